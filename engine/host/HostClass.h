// HostClass: the name of the host application's class whose static methods the game calls and which
// carries the native entry points, in JNI form (slashes between the package parts).
#pragma once

namespace engine {

inline constexpr const char* kHostActivityClass = "org/vantrel/app/VantrelActivity";

} // namespace engine
