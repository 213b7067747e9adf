// PSStartHook: where a host starts the game. The desktop launcher and the Android entry point call
// Start before launching (the Android one passes its JNI environment, which the game does not keep);
// it makes the one application object and holds it until Shutdown, which tears the game down.
// Uses: PSApplication.
#pragma once

class PSApplication;

class PSStartHook {
public:
    // A new application; one made earlier is destroyed first.
    static PSApplication* Start(void* jni_env);
    // The application alive now, or null.
    static PSApplication* application();
    // Destroys the application, which tears the game down.
    static void Shutdown();
};
