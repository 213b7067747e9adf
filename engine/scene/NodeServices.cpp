/*
 * Keeps one process-wide pointer to the installed services and answers the static lookups through
 * it. install and uninstall set and clear that pointer, designSize falls back to a constant when
 * it is null, and the library getters share one helper that asserts on a missing library.
 */
#include "scene/NodeServices.h"

#include "base/Log.h"

namespace engine {

namespace {

NodeServices*& installed() {
    static NodeServices* services = nullptr;
    return services;
}

// Both a missing stage and a stage whose getter returns null end in the same assertion and a null
// result, so callers still have to check the pointer.
template <typename Library>
Library* reach(Library* (NodeServices::*get)() const, const char* missing) {
    NodeServices* services = installed();
    Library* library = services ? (services->*get)() : nullptr;
    ENGINE_ASSERT(library, missing);
    return library;
}

} // namespace

NodeServices* NodeServices::current() {
    return installed();
}

Size NodeServices::designSize() {
    NodeServices* services = installed();
    return services ? services->getDesignSize() : DesignSizeWithoutView;
}

TextureLibrary* NodeServices::textures() {
    return reach(&NodeServices::getTextureLibrary, "the texture library asked for while no stage holds one");
}

ShaderLibrary* NodeServices::shaders() {
    return reach(&NodeServices::getShaderLibrary, "the shader library asked for while no stage holds one");
}

SheetLibrary* NodeServices::sheets() {
    return reach(&NodeServices::getSheetLibrary, "the sheet library asked for while no stage holds one");
}

SkeletonLibrary* NodeServices::skeletons() {
    return reach(&NodeServices::getSkeletonLibrary,
                 "the skeleton library asked for while no stage holds one");
}

void NodeServices::install(NodeServices* services) {
    ENGINE_ASSERT(!installed(), "a second stage installs its services over the live one");
    installed() = services;
}

void NodeServices::uninstall(NodeServices* services) {
    // Only the installed object can clear the pointer; a call from another one changes nothing.
    if (installed() == services) {
        installed() = nullptr;
    }
}

} // namespace engine
