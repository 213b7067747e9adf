// ServiceAccess: the getInstance() of every service the stage owns, for the game, the hosts and the
// tests; each one asks the live stage (making it when none lives) for its member. The folders below
// core/ never call them (their objects would link up to core/): they go through scene/NodeServices or
// are handed their services when the stage makes them.
#include "audio/Audio.h"
#include "base/Log.h"
#include "core/Stage.h"
#include "events/NotificationCenter.h"
#include "host/HostCalls.h"
#include "render/ShaderLibrary.h"
#include "render/TextureLibrary.h"
#include "scene/SheetLibrary.h"
#include "skeleton/SkeletonLibrary.h"
#include "storage/Settings.h"
#include "ui/EditorAnimationLibrary.h"
#include "ui/LayoutFileReader.h"

namespace engine {

namespace {

// Null only while the stage is being made or ended, for a service not made yet or already ended (no
// service asks for a later one while it is made).
template <typename Service>
Service* reach(Service* (Stage::*get)() const, const char* whenEnded) {
    Service* service = (Stage::getInstance()->*get)();
    ENGINE_ASSERT(service, whenEnded);
    return service;
}

} // namespace

NotificationCenter* NotificationCenter::getInstance() {
    return reach(&Stage::getNotificationCenter, "the notification centre asked for after the stage ended it");
}

HostCalls* HostCalls::getInstance() {
    return reach(&Stage::getHostCalls, "the host calls asked for after the stage ended it");
}

Settings* Settings::getInstance() {
    return reach(&Stage::getSettings, "the settings store asked for after the stage ended it");
}

Audio* Audio::getInstance() {
    return reach(&Stage::getAudio, "the audio asked for after the stage ended it");
}

ShaderLibrary* ShaderLibrary::getInstance() {
    return reach(&Stage::getShaderLibrary, "the shader library asked for after the stage ended it");
}

TextureLibrary* TextureLibrary::getInstance() {
    return reach(&Stage::getTextureLibrary, "the texture library asked for after the stage ended it");
}

SheetLibrary* SheetLibrary::getInstance() {
    return reach(&Stage::getSheetLibrary, "the sheet library asked for after the stage ended it");
}

SkeletonLibrary* SkeletonLibrary::getInstance() {
    return reach(&Stage::getSkeletonLibrary, "the skeleton library asked for after the stage ended it");
}

EditorAnimationLibrary* EditorAnimationLibrary::getInstance() {
    return reach(&Stage::getEditorAnimationLibrary,
                 "the editor-animation library asked for after the stage ended it");
}

LayoutFileReader* LayoutFileReader::getInstance() {
    return reach(&Stage::getLayoutFileReader, "the layout file reader asked for after the stage ended it");
}

} // namespace engine
