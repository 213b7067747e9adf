#include "actions/TransitionFade.h"

#include "actions/CallFunc.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "core/Director.h"
#include "scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color) {
    if (!ENGINE_ASSERT(incoming, "the incoming scene must not be null")) {
        return nullptr;
    }
    auto* transition = new TransitionFade();
    transition->initWithScene(duration, incoming, color);
    transition->autorelease();
    return transition;
}

bool TransitionFade::initWithScene(float duration, Scene* incoming, const Color3B& color) {
    Scene::init();
    duration_ = duration;
    assignRetained(incoming_, incoming);
    assignRetained(outgoing_, Director::getInstance()->getRunningScene());
    layer_ = LayerColor::create(Color4B(color, 0));
    addChild(layer_);
    return true;
}

TransitionFade::~TransitionFade() {
    if (incoming_) {
        incoming_->release();
    }
    if (outgoing_) {
        outgoing_->release();
    }
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    // 1. The outgoing scene starts leaving; the incoming one enters now, before the outgoing one exits.
    if (outgoing_) {
        outgoing_->onExitTransitionDidStart();
    }
    incoming_->onEnter();
    // 2. Fade to the colour, swap the scenes, fade back.
    float half = duration_ / 2.0f;
    layer_->runAction(Sequence::create({FadeIn::create(half), CallFunc::create([this] { showIncoming(); }),
                                        FadeOut::create(half), CallFunc::create([this] { finish(); })}));
}

void TransitionFade::showIncoming() {
    incomingShown_ = true;
}

void TransitionFade::finish() {
    // Replaced meanwhile (by another transition that now fades from this one, or by a pending request):
    // hand nothing over; whoever replaced this transition ends it, and it then ends both its scenes.
    Director* director = Director::getInstance();
    if (director->getRunningScene() != this || director->getNextScene()) {
        return;
    }
    finished_ = true;
    if (outgoing_) {
        outgoing_->onExit();
    }
    director->replaceScene(incoming_);
}

void TransitionFade::onExit() {
    Scene::onExit();
    if (finished_) {
        incoming_->onEnterTransitionDidFinish();
        return;
    }
    // Taken off before its end: nobody else will end the two scenes it holds.
    if (outgoing_) {
        outgoing_->onExit();
    }
    incoming_->onExitTransitionDidStart();
    incoming_->onExit();
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    if (outgoing_) {
        outgoing_->cleanup();
    }
    if (!finished_) {
        incoming_->cleanup();
    }
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!isVisible()) {
        return;
    }
    if (Scene* shown = incomingShown_ ? incoming_ : outgoing_) {
        shown->visit(renderer, parentTransform, parentDirty);
    }
    Scene::visit(renderer, parentTransform, parentDirty);
}

} // namespace engine
