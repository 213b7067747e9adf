#include "scene/StencilClip.h"

#include "render/Renderer.h"

namespace engine {

StencilClip* StencilClip::create() {
    return create(nullptr);
}

StencilClip* StencilClip::create(Node* stencil) {
    auto* node = new StencilClip();
    node->init();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

void StencilClip::setStencil(Node* stencil) {
    if (stencil_.get() == stencil) {
        return;
    }
    // The stencil follows the clipping node on and off the stage, so that its actions run.
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExit();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
    }
}

void StencilClip::onEnter() {
    Node::onEnter();
    if (stencil_) {
        stencil_->onEnter();
    }
}

void StencilClip::onExit() {
    if (stencil_) {
        stencil_->onExit();
    }
    Node::onExit();
}

void StencilClip::cleanup() {
    Node::cleanup();
    if (stencil_) {
        stencil_->cleanup();
    }
}

void StencilClip::visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!isVisible()) {
        return;
    }
    if (!renderer || !stencil_ || !renderer->beginStencil(inverted_, alphaThreshold_)) {
        Node::visit(renderer, parentTransform, parentDirty);
        return;
    }
    // 1. Mark the stencil, 2. draw the children where it allows, 3. drop the layer again.
    const AffineTransform world = getLocalTransform().concat(parentTransform);
    stencil_->visit(renderer, world, true);
    renderer->beginClippedContent();
    Node::visit(renderer, parentTransform, parentDirty);
    renderer->endClipping();
}

} // namespace engine
