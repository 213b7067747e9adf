/*
 * Builds one scene from a coloured background, a picture and a title, with positions taken as
 * fractions of the size the director reports. The view must exist before the design resolution is
 * set, and the size is read only after that. Two listeners tied to the scene move the picture and
 * end the run, while the background and foreground methods stop and restart the director's
 * animation.
 */
#include "DemoApplication.h"

#include "core/Director.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerKeyboard.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "platform/GLView.h"
#include "scene/Label.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace desktop {

bool DemoApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        engine::GLView* view = engine::GLView::createWithRect("Vantrel", engine::Rect(0, 0, 480, 800), 1.0f);
        if (!view) {
            return false;
        }
        director->setOpenGLView(view);
    }
    // The window's 480 × 800 has nearly the same shape as the design size: 480 / 640 = 0.75 and
    // 800 / 1066 ≈ 0.7505, so an exact fit hardly distorts anything.
    director->getOpenGLView()->setDesignResolutionSize(640, 1066, engine::ResolutionPolicy::EXACT_FIT);
    const engine::Size size = director->getWinSize();

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(255, 236, 214, 255)));
    engine::Sprite* picture = engine::Sprite::create("demo/smile.png");
    if (picture) {
        picture->setName("picture");
        picture->setPosition(size.width * 0.5f, size.height * 0.5f);
        picture->setScale(1.5f);
        scene->addChild(picture);
    }
    if (engine::Label* title = engine::Label::createWithTTF("Vantrel", "fonts/Quicksand-Bold.ttf", 72)) {
        title->setName("title");
        title->setTextColor(engine::Color4B(220, 80, 110, 255));
        title->setPosition(size.width * 0.5f, size.height * 0.82f);
        scene->addChild(title);
    }

    auto* touches = engine::EventListenerTouchOneByOne::create();
    // The lambda keeps a plain pointer, null when the image could not be loaded, so the picture
    // has to stay in the scene for as long as this listener can fire.
    touches->onTouchBegan = [picture](engine::Touch* touch, engine::Event*) {
        if (picture) {
            picture->setPosition(touch->getLocation());
        }
        return true;
    };
    touches->onTouchMoved = touches->onTouchBegan;
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::EventKeyboard::KeyCode key, engine::Event*) {
        // Acts on the release, so holding the key down does not end the run yet.
        if (key == engine::EventKeyboard::KeyCode::KEY_BACK) {
            engine::Director::getInstance()->end();
        }
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    director->runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void DemoApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

} // namespace desktop
