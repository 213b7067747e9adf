// StencilClip: shows its children only where its stencil node draws (or, inverted, only where it does
// not). The stencil is not shown; it is drawn with the clipping node's transform into the stencil
// buffer. With an alpha threshold below 1, only stencil fragments whose alpha is above it count.
#pragma once

#include "base/RefPtr.h"
#include "scene/Node.h"

namespace engine {

class StencilClip : public Node {
public:
    static StencilClip* create();
    static StencilClip* create(Node* stencil);
    const char* getTypeName() const override { return "StencilClip"; }

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // 1 (the default) lets every drawn stencil fragment count.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) override;

private:
    StencilClip() = default;

    RefPtr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1.0f;
};

} // namespace engine
