/*
 * Creates views through a function the host installs, and fits a design resolution into the frame.
 * A change to either size recomputes scales and viewport, which convertToDesign then uses to map
 * frame points. The creator must be installed before a view is requested, or the result is null.
 */
#include "platform/View.h"

#include "base/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

View::Creator& creator() {
    static View::Creator installed;
    return installed;
}

} // namespace

void View::setCreator(Creator make) {
    creator() = std::move(make);
}

View* View::createWithFrame(const std::string& name, const Rect& rect, float frameZoomFactor) {
    if (!creator()) {
        ENGINE_LOG_ERROR("view \"%s\" asked for, but the host makes no views", name.c_str());
        return nullptr;
    }
    View* view = creator()(name, rect, frameZoomFactor);
    if (!view) {
        ENGINE_LOG_ERROR("view \"%s\" of %gx%g cannot be made", name.c_str(), rect.size.width,
                         rect.size.height);
    }
    return view;
}

void View::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    updateDesignResolution();
}

void View::setDesignResolution(float width, float height, FitPolicy policy) {
    // A size that is not positive is ignored together with its policy, so the previous settings
    // stay.
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    designResolutionSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

void View::updateDesignResolution() {
    if (designResolutionSize_.width <= 0.0f || designResolutionSize_.height <= 0.0f) {
        viewportRect_ = Rect(0, 0, frameSize_.width, frameSize_.height);
        return;
    }
    scaleX_ = frameSize_.width / designResolutionSize_.width;
    scaleY_ = frameSize_.height / designResolutionSize_.height;
    // The smaller scale keeps the whole design visible. A 400x300 design in a 1000x600 frame has
    // scales 2.5 and 2; with 2 the view is 800x600, centred with 100 free on each side.
    if (policy_ == FitPolicy::Letterbox) {
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    }
    float viewWidth = designResolutionSize_.width * scaleX_;
    float viewHeight = designResolutionSize_.height * scaleY_;
    viewportRect_ = Rect((frameSize_.width - viewWidth) * 0.5f, (frameSize_.height - viewHeight) * 0.5f,
                         viewWidth, viewHeight);
}

Size View::getVisibleSize() const {
    return designResolutionSize_;
}

Vec2 View::getVisibleOrigin() const {
    return Vec2::ZERO;
}

Vec2 View::convertToDesign(const Vec2& framePoint) const {
    // Flips a y measured from the top into one measured from the bottom. In that example, frame
    // point (100, 600) becomes design point (0, 0).
    float fromBottom = frameSize_.height - framePoint.y;
    float x = scaleX_ > 0.0f ? (framePoint.x - viewportRect_.origin.x) / scaleX_ : framePoint.x;
    float y = scaleY_ > 0.0f ? (fromBottom - viewportRect_.origin.y) / scaleY_ : fromBottom;
    return {x, y};
}

} // namespace engine
