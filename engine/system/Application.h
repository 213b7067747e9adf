// Application: the base of the game's application object. The host (desktop launcher or Android
// activity) creates it, asks it for its GL context attributes, tells it when launching finished and
// when the app goes to the background and comes back.
#pragma once

namespace engine {

struct ContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object currently alive, or null.
    static Application* getInstance();

    virtual void contextAttributes() {}
    // Returns false when the application cannot start.
    virtual bool onLaunch() = 0;
    virtual void onBackground() {}
    virtual void onForeground() {}

    static void setContextAttributes(const ContextAttributes& attrs);
    static const ContextAttributes& getContextAttributes();
};

} // namespace engine
