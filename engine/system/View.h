// View: the drawing surface as the engine sees it — the frame (window or device surface) in pixels, the
// design resolution the game lays itself out in, and the policy that maps one onto the other. Knows no
// window system: hosts derive from it or feed it the frame size.
#pragma once

#include "base/Rect.h"
#include "base/Size.h"
#include "base/Vec2.h"

#include <functional>
#include <string>

namespace engine {

enum class FitPolicy : int {
    // The design area is stretched to the frame in x and in y independently: all of it shows, nothing
    // is cropped, the aspect may change.
    Stretch = 0,
    // The design area is scaled by one factor so that all of it shows; the rest of the frame is bars.
    Letterbox = 1,
};

class View {
public:
    View() = default;
    virtual ~View() = default;

    // How the host makes a view when the application asks for one: a window with this title and
    // rectangle (in points) and frame zoom, or whatever stands in for it. The host keeps ownership.
    using Creator = std::function<View*(const std::string& name, const Rect& rect, float frameZoomFactor)>;
    static void setCreator(Creator creator);
    // The host's view; null (logged) when the host installed no creator or cannot make one.
    static View* createWithFrame(const std::string& name, const Rect& rect, float frameZoomFactor = 1.0f);

    void setViewName(const std::string& name) { viewName_ = name; }
    const std::string& getViewName() const { return viewName_; }

    // The frame in pixels (window points times the frame zoom on the desktop).
    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    // Where the frame sits on a larger host surface (a desktop window that keeps the game's shape and
    // shows bars around it): `offset` in pixels from the surface's top-left corner to the frame's,
    // `surface` the whole surface. The viewport then lies in that part of the surface, and convertToDesign
    // takes surface points. By default the frame is the whole surface.
    void setFramePlacement(const Vec2& offset, const Size& surface);
    const Vec2& getFrameOffset() const { return frameOffset_; }
    // The host's whole surface in pixels: the frame, unless a placement says otherwise.
    Size getSurfaceSize() const;
    void setFrameZoomFactor(float zoom) { frameZoomFactor_ = zoom; }
    float getFrameZoomFactor() const { return frameZoomFactor_; }

    void setDesignResolution(float width, float height, FitPolicy policy);
    const Size& getDesignResolution() const { return designResolutionSize_; }
    FitPolicy getFitPolicy() const { return policy_; }
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // Pixels per design point on each axis.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The part of the design area that shows, and where it starts (the whole area under both policies).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Where the design area lands on the surface (the frame, unless placed), in pixels, origin bottom-left.
    const Rect& getViewportRect() const { return viewportRect_; }

    // A point in surface pixels (the frame's, unless placed) with the origin top-left, as windows report
    // touches, in design points with the origin bottom-left.
    Vec2 convertToDesign(const Vec2& surfacePoint) const;

    // Hosts with a real surface override these.
    virtual bool isReady() const { return true; }
    virtual void swapBuffers() {}
    // The framebuffer frames are drawn into: 0 for a window, an offscreen one without a window.
    virtual unsigned int getFramebuffer() const { return 0; }
    virtual void end() {}

private:
    void updateDesignResolution();

    std::string viewName_;
    Size frameSize_;
    Vec2 frameOffset_;
    // Zero: the frame is the whole surface.
    Size surfaceSize_;
    float frameZoomFactor_ = 1.0f;
    Size designResolutionSize_;
    FitPolicy policy_ = FitPolicy::Stretch;
    float contentScaleFactor_ = 1.0f;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Rect viewportRect_;
};

} // namespace engine
