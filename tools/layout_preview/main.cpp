// layout_preview: draws one layout file as the game would show it before fitting, headless, into PNG
// pictures, so that a screen can be judged by eye. The search paths and sprite sheets are the game's;
// skeletal animations and particle systems can be added to the layout and run for some frames, with
// pictures taken along the way to see them move. Widgets can be shown, hidden or given a text first.
// Uses: the engine (files, headless GL view, renderer, stage, layout reader, skeleton, particles) and the
// game's loading-step table, for the sheets.
#include "PreviewOptions.h"

#include "PSScene/PSLogo/PSLoadingStep.h"

#include "HeadlessView.h"
#include "base/Log.h"
#include "core/Stage.h"
#include "particles/ParticleEmitter.h"
#include "render/Bitmap.h"
#include "render/GlesRenderDevice.h"
#include "render/Renderer.h"
#include "render/ShaderLibrary.h"
#include "scene/Scene.h"
#include "scene/SheetLibrary.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonLibrary.h"
#include "skeleton/SkeletonPlayer.h"
#include "system/Files.h"
#include "ui/LayoutFileReader.h"
#include "ui/Panel.h"
#include "ui/TextWidget.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

void setUpFiles(const preview::PreviewOptions& options) {
    engine::Files* files = engine::Files::getInstance();
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::absolute(options.assets, ec);
    files->setAssetRoot((ec ? std::filesystem::path(options.assets) : root).lexically_normal().string() +
                        "/");
    files->setSearchPaths({"ui/bg640x1136", "ani", "ui", "data"});
}

bool registerSheets(const preview::PreviewOptions& options) {
    bool ok = true;
    // The sheets the loading screen registers, in its order; the screens find their frames in them.
    std::vector<std::string> sheets = PSLoadingSheets();
    sheets.insert(sheets.end(), options.sheets.begin(), options.sheets.end());
    for (const std::string& sheet : sheets) {
        if (!engine::SheetLibrary::getInstance()->addSheet(sheet)) {
            ENGINE_LOG_ERROR("%s: the sprite sheet does not load", sheet.c_str());
            ok = false;
        }
    }
    return ok;
}

// The named widget of the tree, or the root itself for an empty name; null (logged) when absent.
engine::Node* findParent(engine::Widget* root, const std::string& name) {
    if (name.empty()) {
        return root;
    }
    engine::Widget* widget = root->findWidget(name);
    if (!widget) {
        ENGINE_LOG_ERROR("no widget '%s' in the layout", name.c_str());
    }
    return widget;
}

// Where the game puts a node given no position: the parent's anchor point in the parent's own space.
engine::Vec2 placement(const engine::Node* parent, const preview::AddedNode& added) {
    if (added.position) {
        return *added.position;
    }
    const engine::Size& size = parent->getContentSize();
    return {size.width * parent->getAnchorPoint().x, size.height * parent->getAnchorPoint().y};
}

bool applyWidgetChanges(engine::Widget* root, const preview::PreviewOptions& options) {
    bool ok = true;
    auto each = [&](const std::vector<std::string>& names, bool visible) {
        for (const std::string& name : names) {
            engine::Node* widget = findParent(root, name);
            ok = widget && ok;
            if (widget) {
                widget->setVisible(visible);
            }
        }
    };
    each(options.hide, false);
    each(options.show, true);
    for (const auto& [name, string] : options.texts) {
        auto* text = dynamic_cast<engine::TextWidget*>(findParent(root, name));
        if (!text) {
            ENGINE_LOG_ERROR("'%s' is not a text widget", name.c_str());
            ok = false;
            continue;
        }
        text->setString(string);
    }
    return ok;
}

bool addArmatures(engine::Widget* root, const preview::PreviewOptions& options) {
    for (const preview::AddedNode& added : options.armatures) {
        engine::Node* parent = findParent(root, added.parent);
        if (!parent || !engine::SkeletonLibrary::getInstance()->addFile(added.file)) {
            return false;
        }
        engine::Skeleton* armature = engine::Skeleton::create(added.armature);
        if (!armature) {
            ENGINE_LOG_ERROR("%s: no armature '%s'", added.file.c_str(), added.armature.c_str());
            return false;
        }
        armature->setPosition(placement(parent, added));
        parent->addChild(armature);
        if (!armature->getPlayer()->play(added.movement)) {
            ENGINE_LOG_ERROR("%s: armature '%s' has no movement '%s'", added.file.c_str(),
                             added.armature.c_str(), added.movement.c_str());
            return false;
        }
    }
    return true;
}

bool addParticles(engine::Widget* root, const preview::PreviewOptions& options) {
    for (const preview::AddedNode& added : options.particles) {
        engine::Node* parent = findParent(root, added.parent);
        engine::ParticleEmitter* system = engine::ParticleEmitter::create(added.file);
        if (!parent || !system) {
            return false;
        }
        system->setPosition(placement(parent, added));
        parent->addChild(system);
    }
    return true;
}

void printTree(const engine::Node* node, int depth) {
    const auto* widget = dynamic_cast<const engine::Widget*>(node);
    if (!widget) {
        return;
    }
    const engine::Vec2 world = node->toWorldAnchored(engine::Vec2::ZERO);
    std::printf("%*s%s \"%s\" at (%g, %g) world (%g, %g) size %g x %g%s\n", depth * 2, "",
                node->getTypeName(), node->getName().c_str(), node->getPositionX(), node->getPositionY(),
                world.x, world.y, node->getContentSize().width, node->getContentSize().height,
                node->isVisible() ? "" : " hidden");
    for (const engine::Node* child : widget->getWidgetChildren()) {
        printTree(child, depth + 1);
    }
}

// The picture of frame `frame`: the plain name for a single shot, else the name with the frame number.
std::string shotName(const preview::PreviewOptions& options, int frame) {
    if (options.shots == 1) {
        return options.out;
    }
    const std::filesystem::path out(options.out);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%03d", frame);
    return (out.parent_path() / (out.stem().string() + suffix + out.extension().string())).string();
}

bool runAndShoot(engine::Renderer& renderer, const preview::PreviewOptions& options) {
    bool ok = true;
    int nextShot = 1;
    for (int frame = 1; frame <= options.frames; ++frame) {
        engine::Stage::getInstance()->runFrame(kFrameSeconds);
        // Shots spread evenly, the last one on the last frame.
        if (frame * options.shots < nextShot * options.frames) {
            continue;
        }
        ++nextShot;
        const std::string name = shotName(options, frame);
        engine::Bitmap* image = renderer.readPixels(0, 0, options.width, options.height);
        if (!image || !image->saveToFile(name)) {
            ENGINE_LOG_ERROR("%s: the picture cannot be written", name.c_str());
            ok = false;
        }
    }
    return ok;
}

int drawLayout(const preview::PreviewOptions& options, engine::Renderer& renderer) {
    if (!registerSheets(options)) {
        return 1;
    }
    engine::Scene* scene = engine::Scene::create();
    engine::Widget* root = engine::Panel::create();
    root->setContentSize(engine::Size(static_cast<float>(options.width), static_cast<float>(options.height)));
    if (!options.layout.empty()) {
        root = engine::LayoutFileReader::getInstance()->readFile(options.layout);
        if (!root) {
            return 1;
        }
    }
    scene->addChild(root);
    if (!applyWidgetChanges(root, options) || !addArmatures(root, options) || !addParticles(root, options)) {
        return 1;
    }
    engine::Stage::getInstance()->startWithScene(scene);
    if (!runAndShoot(renderer, options)) {
        return 1;
    }
    if (options.printTree) {
        printTree(root, 0);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<preview::PreviewOptions> options = preview::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "layout_preview: %s\n%s", error.c_str(), preview::usage());
        return 2;
    }
    setUpFiles(*options);
    // 1. A headless frame of the layout's editor size, shown without any fitting.
    desktop::HeadlessView view;
    if (!view.create(options->width, options->height)) {
        std::fprintf(stderr, "layout_preview: no headless GLES 2 context\n");
        return 1;
    }
    engine::GlesRenderDevice device;
    engine::RenderDevice::install(&device);
    engine::Renderer renderer(device);
    if (!renderer.init(*engine::ShaderLibrary::getInstance())) {
        std::fprintf(stderr, "layout_preview: the renderer's built-in programs cannot be built\n");
        return 1;
    }
    view.setDesignResolution(static_cast<float>(options->width), static_cast<float>(options->height),
                             engine::FitPolicy::Stretch);
    renderer.setClearColor(engine::Color4F(0.1f, 0.1f, 0.1f, 1.0f));
    engine::Stage::getInstance()->setView(&view);
    engine::Stage::getInstance()->setRenderer(&renderer);
    // 2. The layout, what is added to it, the frames and the pictures.
    const int status = drawLayout(*options, renderer);
    // 3. The engine lets go of its GL objects while the context still exists.
    engine::shutdown();
    engine::RenderDevice::install(nullptr);
    view.end();
    return status;
}
