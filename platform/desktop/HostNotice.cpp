/*
 * Puts a temporary text band on the running scene and leaves its removal to the band's own action
 * sequence. The class keeps no pointer to it: a later call finds the band by its node name and
 * replaces it.
 */
#include "HostNotice.h"

#include "actions/Call.h"
#include "actions/Delay.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "core/Stage.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/SolidLayer.h"

namespace desktop {

namespace {

// Above every layout the game shows, its message box included.
constexpr int kNoticeZOrder = 100000;
constexpr float kFontSize = 34.0f;
constexpr float kBandHeight = 120.0f;
constexpr float kTextMargin = 40.0f;
// Length of each fade, so a notice lasts 0.25 + 2.5 + 0.25 = 3 s in all.
constexpr float kFadeSeconds = 0.25f;

} // namespace

bool HostNotice::show(const std::string& text) {
    engine::Stage* stage = engine::Stage::getInstance();
    engine::Scene* scene = stage->getRunningScene();
    if (!scene) {
        ENGINE_LOG_WARN("host notice \"%s\": no scene to show it on", text.c_str());
        return false;
    }
    if (engine::Node* shown = scene->getChildByName(kNodeName)) {
        shown->removeFromParent();
    }
    const engine::Size visible = stage->getVisibleSize();
    const engine::Vec2 origin = stage->getVisibleOrigin();
    engine::Label* label = engine::Label::createWithTTF(
        text, kFont, kFontSize, engine::Size(visible.width - 2.0f * kTextMargin, kBandHeight),
        engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    // An older notice is already gone by now, so a failure here leaves none on the scene.
    if (!label) {
        return false;
    }
    // 1. The band, a fifth of the way up the screen, clear of the home page's buttons' labels.
    engine::SolidLayer* band =
        engine::SolidLayer::create(engine::Color4B(30, 40, 70, 215), visible.width, kBandHeight);
    band->setName(kNodeName);
    band->setPosition(origin.x, origin.y + visible.height * 0.2f);
    // The fades act on the band alone; cascading makes the text fade with it.
    band->setOpacityCascades(true);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    // Relative to the band, so the visible origin is not added again.
    label->setPosition(visible.width * 0.5f, kBandHeight * 0.5f);
    band->addChild(label);
    // Hidden before it joins the scene, so that it cannot show at full strength before the fade in
    // starts.
    band->setOpacity(0);
    scene->addChild(band, kNoticeZOrder);
    // 2. In, a moment, out, gone.
    band->runAction(engine::Sequence::create(
        {engine::FadeIn::create(kFadeSeconds), engine::Delay::create(kShownSeconds),
         engine::FadeOut::create(kFadeSeconds),
         engine::Call::create([](engine::Node* node) { node->removeFromParent(); })}));
    return true;
}

} // namespace desktop
