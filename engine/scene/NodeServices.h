// NodeServices: what a node needs from the services above the scene graph: running its actions,
// scheduling its callbacks, its input listeners, the scene switch, the design size and the libraries it
// loads what it shows from. The folders below core/ reach the stage only through it (never a service's
// getInstance(), which core/ defines): the stage implements this interface and installs itself for as
// long as it lives. Uses base/ only; the action, listener, scene, renderer and library types are opaque
// here.
#pragma once

#include "base/Size.h"

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class Action;
class EditorAnimationLibrary;
class Event;
class Listener;
class Node;
class Renderer;
class Scene;
class ShaderLibrary;
class SheetLibrary;
class SkeletonLibrary;
class TextureLibrary;

class NodeServices {
public:
    // The services of the live stage, or null while no stage lives (before the first one, after
    // shutdown).
    static NodeServices* current();
    // The design size of the live stage, or the portrait phone size used without a stage or a view.
    static Size designSize();
    // The live stage's libraries, for what nodes and the folders below core/ load: null (with an
    // assertion naming the library) while no stage lives, or once the ending stage has ended it.
    static TextureLibrary* textures();
    static ShaderLibrary* shaders();
    static SheetLibrary* sheets();
    static SkeletonLibrary* skeletons();

    // --- Actions ------------------------------------------------------------------------------------
    virtual void addAction(Action* action, Node* target, bool paused) = 0;
    virtual void removeAction(Action* action) = 0;
    virtual void removeActionByTag(int tag, const Node* target) = 0;
    virtual void removeAllActionsByTag(int tag, const Node* target) = 0;
    virtual void removeAllActionsFrom(const Node* target) = 0;
    virtual Action* getActionByTag(int tag, const Node* target) const = 0;
    virtual std::size_t getRunningActionCount(const Node* target) const = 0;

    // --- Scheduled callbacks (any object can be a target) -------------------------------------------
    virtual void scheduleUpdate(const void* target, int priority, bool paused,
                                std::function<void(float)> callback) = 0;
    virtual void unscheduleUpdate(const void* target) = 0;
    virtual void schedule(std::function<void(float)> callback, const void* target, float interval,
                          unsigned int repeat, float delay, bool paused, const std::string& key) = 0;
    virtual void unschedule(const std::string& key, const void* target) = 0;
    virtual void unscheduleAllFor(const void* target) = 0;

    // --- Input listeners ----------------------------------------------------------------------------
    virtual void addNodeListener(Listener* listener, Node* node) = 0;
    virtual void removeListener(Listener* listener) = 0;
    virtual void removeListenersOf(const Node* node) = 0;
    virtual void dispatchEvent(Event* event) = 0;

    // --- A node as a whole: its callbacks, actions and listeners together ---------------------------
    virtual void pauseTarget(const Node* node) = 0;
    virtual void resumeTarget(const Node* node) = 0;
    // Drops everything that still points at the node (it is being destroyed).
    virtual void forgetTarget(const Node* node) = 0;

    // --- Scenes and drawing -------------------------------------------------------------------------
    virtual Scene* getRunningScene() const = 0;
    virtual Scene* getNextScene() const = 0;
    virtual void switchScene(Scene* scene) = 0;
    virtual Size getDesignSize() const = 0;
    // The renderer frames are drawn with, or null while nothing is drawn.
    virtual Renderer* getRenderer() const = 0;

    // --- Libraries (null once the ending stage has ended them) --------------------------------------
    virtual TextureLibrary* getTextureLibrary() const = 0;
    virtual ShaderLibrary* getShaderLibrary() const = 0;
    virtual SheetLibrary* getSheetLibrary() const = 0;
    virtual SkeletonLibrary* getSkeletonLibrary() const = 0;

    // Design size of a portrait phone screen, used by tests and tools that run without a view.
    static constexpr Size DesignSizeWithoutView{640.0f, 1066.0f};
    // Repeat count of a callback that runs until it is unscheduled.
    static constexpr unsigned int REPEAT_FOREVER = 0xfffffffeu;

protected:
    NodeServices() = default;
    virtual ~NodeServices() = default;
    // The stage installs itself when it is created and removes itself before its services end.
    static void install(NodeServices* services);
    static void uninstall(NodeServices* services);
};

} // namespace engine
