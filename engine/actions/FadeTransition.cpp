#include "actions/FadeTransition.h"

#include "actions/Call.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "scene/NodeServices.h"
#include "scene/SolidLayer.h"

namespace engine {

FadeTransition* FadeTransition::create(float duration, Scene* incoming, const Color3B& color) {
    if (!ENGINE_ASSERT(incoming, "the incoming scene must not be null")) {
        return nullptr;
    }
    auto* transition = new FadeTransition();
    transition->initWithScene(duration, incoming, color);
    transition->autorelease();
    return transition;
}

bool FadeTransition::initWithScene(float duration, Scene* incoming, const Color3B& color) {
    Scene::init();
    duration_ = duration;
    assignRetained(incoming_, incoming);
    NodeServices* services = NodeServices::current();
    assignRetained(outgoing_, services ? services->getRunningScene() : nullptr);
    layer_ = SolidLayer::create(Color4B(color, 0));
    addChild(layer_);
    return true;
}

FadeTransition::~FadeTransition() {
    if (incoming_) {
        incoming_->release();
    }
    if (outgoing_) {
        outgoing_->release();
    }
}

void FadeTransition::onEnter() {
    Scene::onEnter();
    // 1. The outgoing scene starts leaving; the incoming one enters now, before the outgoing one exits.
    if (outgoing_) {
        outgoing_->onExiting();
    }
    incoming_->onEnter();
    // 2. Fade to the colour, swap the scenes, fade back.
    float half = duration_ / 2.0f;
    layer_->runAction(Sequence::create({FadeIn::create(half), Call::create([this] { showIncoming(); }),
                                        FadeOut::create(half), Call::create([this] { finish(); })}));
}

void FadeTransition::showIncoming() {
    incomingShown_ = true;
}

void FadeTransition::finish() {
    // Replaced meanwhile (by another transition that now fades from this one, or by a pending request):
    // hand nothing over; whoever replaced this transition ends it, and it then ends both its scenes.
    NodeServices* stage = services();
    if (stage->getRunningScene() != this || stage->getNextScene()) {
        return;
    }
    finished_ = true;
    if (outgoing_) {
        outgoing_->onExit();
    }
    stage->switchScene(incoming_);
}

void FadeTransition::onExit() {
    Scene::onExit();
    if (finished_) {
        incoming_->onEntered();
        return;
    }
    // Taken off before its end: nobody else will end the two scenes it holds.
    if (outgoing_) {
        outgoing_->onExit();
    }
    incoming_->onExiting();
    incoming_->onExit();
}

void FadeTransition::cleanup() {
    Scene::cleanup();
    if (outgoing_) {
        outgoing_->cleanup();
    }
    if (!finished_) {
        incoming_->cleanup();
    }
}

void FadeTransition::visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!isVisible()) {
        return;
    }
    if (Scene* shown = incomingShown_ ? incoming_ : outgoing_) {
        shown->visit(renderer, parentTransform, parentDirty);
    }
    Scene::visit(renderer, parentTransform, parentDirty);
}

} // namespace engine
