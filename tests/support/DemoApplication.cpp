/*
 * Puts a small interactive scene on the engine's stage. Launching makes sure the stage has a view,
 * fixes the design size, fills one scene, ties a touch and a key listener to it and starts it;
 * later, the background and foreground calls only pause and resume the stage's frames. Input acts
 * on the running scene through those listeners, which move the picture or end the stage.
 */
#include "support/DemoApplication.h"

#include "core/Stage.h"
#include "events/EventDispatcher.h"
#include "events/KeyListener.h"
#include "events/Touch.h"
#include "events/TouchListener.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/SolidLayer.h"
#include "scene/Sprite.h"
#include "system/View.h"

namespace testing_support {

bool DemoApplication::onLaunch() {
    engine::Stage* director = engine::Stage::getInstance();
    // A view already on the stage is kept, so a host may attach its own before launching. If a new
    // one cannot be made, launch returns false before any scene is built.
    if (!director->getView()) {
        engine::View* view = engine::View::createWithFrame("Vantrel", engine::Rect(0, 0, 480, 800), 1.0f);
        if (!view) {
            return false;
        }
        director->setView(view);
    }
    director->getView()->setDesignResolution(640, 1066, engine::FitPolicy::Stretch);
    const engine::Size size = director->getDesignSize();

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::SolidLayer::create(engine::Color4B(255, 236, 214, 255)));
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

    auto* touches = engine::TouchListener::create();
    // The pointer is captured by value and is null when the picture did not load; a touch then
    // moves nothing, but the handler still returns true.
    touches->onTouchBegan = [picture](engine::Touch* touch, engine::Event*) {
        if (picture) {
            picture->setPosition(touch->getLocation());
        }
        return true;
    };
    // Dragging runs the same handler, so this has to come after onTouchBegan is set.
    touches->onTouchMoved = touches->onTouchBegan;
    director->getEventDispatcher()->addNodeListener(touches, scene);
    auto* keys = engine::KeyListener::create();
    keys->onKeyReleased = [](engine::KeyEvent::KeyCode key, engine::Event*) {
        if (key == engine::KeyEvent::KeyCode::KEY_BACK) {
            engine::Stage::getInstance()->end();
        }
    };
    director->getEventDispatcher()->addNodeListener(keys, scene);
    director->startWithScene(scene);
    return true;
}

void DemoApplication::onBackground() {
    engine::Stage::getInstance()->pauseFrames();
}

void DemoApplication::onForeground() {
    engine::Stage::getInstance()->resumeFrames();
}

} // namespace testing_support
