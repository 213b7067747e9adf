// What the JNI entry points offer the rest of the host.
#pragma once

namespace android_host {

// Installs the JNI back-end, for the host class JNI_OnLoad found, on the stage's host calls. JNI_OnLoad
// installs it once; a host that starts the engine again after engine::shutdown() installs it again, since
// the host calls end with the stage. False (logged) before the library is loaded.
bool installHostCalls();

// Installs the sound back-end of this build on the stage's audio, at load and again after an end, like the
// host calls: the engine's mixer, playing into the speaker that the Java host pulls with
// nativeRenderAudio (see README.md).
void installAudio();

} // namespace android_host
