// FadeTransition: a scene that stands between the running scene and an incoming one while the screen
// fades to a colour and back: the outgoing scene is shown while a colour layer fades in over it, then
// the incoming scene while the layer fades out, each for half the duration.
//
// The outgoing scene is the stage's running scene when the transition is created. Order of the
// lifecycle calls, which the game's screens rely on (the incoming scene enters before the outgoing one
// exits):
// 1. the transition enters: outgoing onExiting, incoming onEnter, the fade starts;
// 2. at the end of the duration: outgoing onExit, and the stage is asked to run the incoming scene;
// 3. the stage takes the transition off (its onExit calls the incoming onEntered,
//    its cleanup cleans up the outgoing scene) and runs the incoming scene without entering it again.
// A transition taken off before its end (another scene replaces it, or the stage ends) exits both
// scenes itself, and one replaced before its end hands nothing over when its fade ends.
#pragma once

#include "base/Color.h"
#include "scene/Scene.h"

namespace engine {

class SolidLayer;

class FadeTransition : public Scene {
public:
    // Null when `incoming` is null.
    static FadeTransition* create(float duration, Scene* incoming, const Color3B& color = Color3B::BLACK);
    ~FadeTransition() override;
    const char* getTypeName() const override { return "TransitionFade"; }
    bool isTransition() const override { return true; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Draws the scene shown in the current half, then the colour layer over it.
    void visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) override;

    Scene* getIncomingScene() const { return incoming_; }
    Scene* getOutgoingScene() const { return outgoing_; }
    float getDuration() const { return duration_; }

private:
    bool initWithScene(float duration, Scene* incoming, const Color3B& color);
    // Half way, with the screen covered by the colour.
    void showIncoming();
    void finish();

    float duration_ = 0.0f;
    Scene* incoming_ = nullptr;
    Scene* outgoing_ = nullptr;
    SolidLayer* layer_ = nullptr;
    bool incomingShown_ = false;
    bool finished_ = false;
};

} // namespace engine
