#include "PSScene/PSLayout.h"

#include "PSScene/PSLayoutLogic.h"
#include "PSScene/PSLayoutLogicFactory.h"

#include "base/Log.h"
#include "ui/LayoutFileReader.h"
#include "ui/Panel.h"

PSLayout* PSLayout::Create(ELayoutId id, const std::string& file) {
    auto* layout = new PSLayout();
    layout->Init(id, file);
    layout->autorelease();
    return layout;
}

PSLayout::~PSLayout() {
    if (logic_) {
        logic_->Dispose();
        logic_->release();
    }
    if (ui_) {
        ui_->stopAllActions();
        ui_->cleanup();
        ui_->release();
    }
    layout_id_ = kLayoutNone;
}

bool PSLayout::Init(ELayoutId id, const std::string& file) {
    layout_id_ = id;
    // 1. The UI tree; the reader has logged why a file gives none.
    engine::Panel* root = file.empty() ? nullptr : engine::LayoutFileReader::getInstance()->readFile(file);
    if (!ENGINE_ASSERT(
            root, engine::stringf("layout %d has no panel tree in \"%s\"; it goes on with an empty panel",
                                  static_cast<int>(id), file.c_str()))) {
        root = engine::Panel::create();
    }
    engine::assignRetained(ui_, root);
    // 2. The logic of the id and the id's z-order.
    engine::assignRetained(logic_, PSLayoutLogicFactory::CreateLogic(id));
    zorder_ = PSLayoutLogicFactory::ZOrder(id);
    // 3. The logic wires its widgets once.
    if (logic_) {
        logic_->InitUI(ui_);
    }
    return true;
}
