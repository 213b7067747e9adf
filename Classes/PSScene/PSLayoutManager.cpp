/*
 * Keeps one retained PSLayout per id: AddLayout returns the registered one or creates, registers
 * and initialises a new one with its file from the UI table. RemoveLayout and Clear take entries
 * out of the map before releasing them, so a lookup made while a layout is being destroyed no
 * longer finds it.
 */
#include "PSScene/PSLayoutManager.h"

#include "PSData/PSStaticUITbl.h"
#include "PSScene/PSLayout.h"

#include "base/Log.h"

PSLayoutManager* PSLayoutManager::SharedLayoutManager() {
    return engine::Singleton<PSLayoutManager>::instance();
}

PSLayoutManager::~PSLayoutManager() {
    Clear();
}

PSLayout* PSLayoutManager::AddLayout(ELayoutId id) {
    if (PSLayout* layout = GetLayout(id)) {
        return layout;
    }
    auto* layout = new PSLayout();
    layout->autorelease();
    // The autorelease gives up the reference from `new`; this one belongs to the registry and is
    // given back in RemoveLayout or Clear.
    layout->retain();
    // Registered before it initialises, so that its logic finds it when it looks itself up.
    layouts_[id] = layout;
    layout->Init(id, GetLayerFilePath(id));
    return layout;
}

PSLayout* PSLayoutManager::GetLayout(ELayoutId id) const {
    const auto it = layouts_.find(id);
    return it == layouts_.end() ? nullptr : it->second;
}

PSLayoutLogic* PSLayoutManager::GetLogic(ELayoutId id) const {
    PSLayout* layout = GetLayout(id);
    return layout ? layout->logic() : nullptr;
}

void PSLayoutManager::RemoveLayout(ELayoutId id) {
    const auto it = layouts_.find(id);
    if (it == layouts_.end()) {
        return;
    }
    PSLayout* layout = it->second;
    layouts_.erase(it);
    if (layout) {
        layout->release();
    }
}

bool PSLayoutManager::ExsitLayout(ELayoutId id) const {
    return layouts_.count(id) > 0;
}

void PSLayoutManager::Clear() {
    // Emptied first: a logic disposing of itself may look the registry up.
    std::map<ELayoutId, PSLayout*> layouts;
    layouts.swap(layouts_);
    for (auto& [id, layout] : layouts) {
        if (layout) {
            layout->release();
        }
    }
}

std::string PSLayoutManager::GetLayerFilePath(ELayoutId id) const {
    const StaticUI* row = PSStaticUITbl::SharedStaticUITbl()->static_ui(id);
    // AddLayout still initialises and keeps the layout when this returns an empty path.
    if (!ENGINE_ASSERT(row, "no UI table row for this layout id")) {
        return {};
    }
    return row->file();
}
