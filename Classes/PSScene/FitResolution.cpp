/*
 * Moves and scales nodes from editor coordinates to the current design size. FitX and FitY hold
 * the placement rules, and the node methods apply them either to the local position or to a world
 * position that is then converted into the parent's space. Results depend on the design size at
 * the moment of the call, so InitResolutionInfo, where it is used, has to run before nodes are
 * fitted. Nothing is remembered per node, so fitting an already fitted node can shift it again.
 */
#include "PSScene/FitResolution.h"

#include "base/Log.h"
#include "core/Stage.h"
#include "scene/Node.h"
#include "system/View.h"

FitResolution* FitResolution::instance_ = nullptr;

namespace {

engine::Size designSize() {
    return engine::Stage::getInstance()->getDesignSize();
}

} // namespace

FitResolution* FitResolution::SharedFitResolution() {
    if (!instance_) {
        instance_ = new FitResolution();
    }
    return instance_;
}

void FitResolution::PurgeFitResolution() {
    if (instance_) {
        instance_->release();
        // Clearing the pointer lets the next SharedFitResolution call build a new instance, which
        // starts again with the 640 × 960 editor size whatever had been set before.
        instance_ = nullptr;
    }
}

float FitResolution::FitX(FitType fx, float x) const {
    const float w = designSize().width;
    const float we = editor_resolution_.width;
    // With a design width of 720 and an editor width of 640, x = 600 becomes 675 by scale, 640 by
    // centre and 680 by right, and stays 600 otherwise. The vertical rules fall into the default
    // here.
    switch (fx) {
    case kFitScale:
        return x * w / we;
    case kFitCenter:
        return w / 2.0f - (we / 2.0f - x);
    case kFitRight:
        return w - (we - x);
    default:
        return x;
    }
}

float FitResolution::FitY(FitType fy, float y) const {
    const float h = designSize().height;
    const float he = editor_resolution_.height;
    switch (fy) {
    // With a design height of 1200 and an editor height of 960, y = 900 becomes 1125 by scale,
    // 1020 by centre and 1140 by top. The horizontal rules leave y alone.
    case kFitScale:
        return y * h / he;
    case kFitCenter:
        return h / 2.0f - (he / 2.0f - y);
    case kFitTop:
        return h - (he - y);
    default:
        return y;
    }
}

void FitResolution::FitNodeRelativeEditor(engine::Node* node, FitType fx, FitType fy) {
    if (node) {
        // The node's present position is taken as the editor position, so this should run once per
        // layout: at width 720 the right rule moves 600 to 680, and a second call would move it to
        // 760.
        FitNodeRelativeEditor(node, fx, fy, node->getPosition());
    }
}

void FitResolution::FitNodeRelativeEditor(engine::Node* node, FitType fx, FitType fy,
                                          const engine::Vec2& point) {
    if (!node) {
        return;
    }
    node->setPositionX(FitX(fx, point.x));
    node->setPositionY(FitY(fy, point.y));
}

void FitResolution::FitNodeHorizontalRelativeEditor(engine::Node* node, FitType fx, float x) {
    if (node) {
        node->setPositionX(FitX(fx, x));
    }
}

void FitResolution::FitNodeVerticalRelativeEditor(engine::Node* node, FitType fy, float y) {
    if (node) {
        node->setPositionY(FitY(fy, y));
    }
}

void FitResolution::FitNodeHorizontalRelativeEditorInWord(engine::Node* node, FitType fx, float x) {
    if (!node || !node->getParent()) {
        return;
    }
    // The fitted value is a world x; the 0 only fills the vector, and just the x of the converted
    // point is used.
    const engine::Vec2 local = node->getParent()->toLocalAnchored(engine::Vec2(FitX(fx, x), 0.0f));
    node->setPositionX(local.x);
}

void FitResolution::FitNodeVerticalRelativeEditorInWord(engine::Node* node, FitType fy, float y) {
    if (!node || !node->getParent()) {
        return;
    }
    const engine::Vec2 local = node->getParent()->toLocalAnchored(engine::Vec2(0.0f, FitY(fy, y)));
    node->setPositionY(local.y);
}

void FitResolution::FitNodeRelativeEditorInWorld(engine::Node* node, FitType fx, FitType fy) {
    if (!node || !node->getParent()) {
        return;
    }
    // The world position is taken before either axis moves, so the vertical step still works from
    // the original y.
    FitNodeRelativeEditorInWorld(node, fx, fy, node->toWorldAnchored(engine::Vec2::ZERO));
}

void FitResolution::FitNodeRelativeEditorInWorld(engine::Node* node, FitType fx, FitType fy,
                                                 const engine::Vec2& point) {
    if (!node || !node->getParent()) {
        return;
    }
    FitNodeHorizontalRelativeEditorInWord(node, fx, point.x);
    FitNodeVerticalRelativeEditorInWord(node, fy, point.y);
}

void FitResolution::FitNode(engine::Node*, FitType, FitType) {}

void FitResolution::FitNodeScaleForEdit(engine::Node* node) {
    if (node) {
        const auto [sx, sy] = GetResolutionScale();
        // Replaces the node's scale, so repeating the call changes nothing.
        node->setScale(sx, sy);
    }
}

void FitResolution::FitNodeResolutionScale(engine::Node* node) {
    if (node) {
        const auto [sx, sy] = GetResolutionScale();
        // Multiplies the existing scale, so each call compounds: a factor of 1.125 applied twice
        // gives about 1.27.
        node->setScale(node->getScaleX() * sx, node->getScaleY() * sy);
    }
}

std::pair<float, float> FitResolution::GetResolutionScale() const {
    const engine::Size size = designSize();
    // The axes are independent, so the two factors differ when the design aspect is not the
    // editor's.
    return {size.width / editor_resolution_.width, size.height / editor_resolution_.height};
}

void FitResolution::InitResolutionInfo() {
    engine::View* view = engine::Stage::getInstance()->getView();
    if (!ENGINE_ASSERT(view, "no GL view to set up")) {
        return;
    }
    const engine::Size frame = view->getFrameSize();
    const float we = editor_resolution_.width;
    const float he = editor_resolution_.height;
    // The design area takes the frame's aspect and never gets smaller than the editor area. A 1024
    // × 768 frame is wider than 640 × 960, so the height stays 960 and the width becomes 1280; a
    // 1080 × 1920 frame keeps width 640 and gets a height of about 1138.
    if (frame.width / frame.height > we / he) {
        view->setDesignResolution(frame.width / frame.height * he, he, engine::FitPolicy::Letterbox);
    } else {
        view->setDesignResolution(we, frame.height / frame.width * we, engine::FitPolicy::Letterbox);
    }
    view->setContentScaleFactor(1.0f);
}
