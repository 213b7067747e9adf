/*
 * Keeps the mapping between design points and surface pixels. The setters for frame size,
 * placement and design resolution store their input and call updateDesignResolution, which derives
 * the scales and the viewport; convertToDesign applies the same numbers in reverse. Making a view
 * is left to the function installed with setCreator, which must come before createWithFrame.
 */
#include "system/View.h"

#include "base/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// A static inside a function is built on first use, so a creator can be installed even during
// static initialisation.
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

void View::setFramePlacement(const Vec2& offset, const Size& surface) {
    frameOffset_ = offset;
    surfaceSize_ = surface;
    updateDesignResolution();
}

Size View::getSurfaceSize() const {
    return surfaceSize_.width > 0.0f && surfaceSize_.height > 0.0f ? surfaceSize_ : frameSize_;
}

void View::setDesignResolution(float width, float height, FitPolicy policy) {
    // A size that is not positive leaves the previous resolution and policy in force.
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    designResolutionSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

void View::updateDesignResolution() {
    // The frame's lower-left corner on the surface, as GL counts.
    const Vec2 frameOrigin(frameOffset_.x, getSurfaceSize().height - frameOffset_.y - frameSize_.height);
    // Before a design resolution is set the viewport is the whole frame and the scales are left as
    // they were.
    if (designResolutionSize_.width <= 0.0f || designResolutionSize_.height <= 0.0f) {
        viewportRect_ = Rect(frameOrigin.x, frameOrigin.y, frameSize_.width, frameSize_.height);
        return;
    }
    scaleX_ = frameSize_.width / designResolutionSize_.width;
    scaleY_ = frameSize_.height / designResolutionSize_.height;
    if (policy_ == FitPolicy::Letterbox) {
        // A 960x640 design in a 1920x1080 frame has scales 2 and 1.6875; taking the smaller gives
        // a 1620x1080 viewport with bars of 150 pixels left and right.
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    }
    float viewWidth = designResolutionSize_.width * scaleX_;
    float viewHeight = designResolutionSize_.height * scaleY_;
    viewportRect_ = Rect(frameOrigin.x + (frameSize_.width - viewWidth) * 0.5f,
                         frameOrigin.y + (frameSize_.height - viewHeight) * 0.5f, viewWidth, viewHeight);
}

Size View::getVisibleSize() const {
    return designResolutionSize_;
}

Vec2 View::getVisibleOrigin() const {
    return Vec2::ZERO;
}

Vec2 View::convertToDesign(const Vec2& surfacePoint) const {
    // Surface points count down from the top and the viewport counts up from the bottom, so y is
    // flipped before the origin is subtracted. In the letterbox example, with the frame filling
    // the surface, (150, 0) becomes (0, 640); points on the bars fall outside the design area.
    const float fromBottom = getSurfaceSize().height - surfacePoint.y;
    // A frame of zero size makes the scales zero, and the test avoids dividing by them.
    float x = scaleX_ > 0.0f ? (surfacePoint.x - viewportRect_.origin.x) / scaleX_ : surfacePoint.x;
    float y = scaleY_ > 0.0f ? (fromBottom - viewportRect_.origin.y) / scaleY_ : fromBottom;
    return {x, y};
}

} // namespace engine
