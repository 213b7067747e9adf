#include "PSScene/PSLayout.h"
#include "PSData/PSCoreFiles.h"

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
    // 1. The UI tree. No screen can be played without its layout: a file that gives none is refused
    // (which ends the run), and an empty panel stands in until it ends.
    std::string fault;
    engine::Panel* root =
        file.empty() ? nullptr : engine::LayoutFileReader::getInstance()->readFile(file, &fault);
    const bool standIn = !root;
    if (standIn) {
        PSCoreFiles::Refuse(file.empty() ? engine::stringf("layout %d: no layout file", static_cast<int>(id))
                                         : fault);
        root = engine::Panel::create();
    }
    engine::assignRetained(ui_, root);
    // 2. The logic of the id and the id's z-order.
    engine::assignRetained(logic_, PSLayoutLogicFactory::CreateLogic(id));
    zorder_ = PSLayoutLogicFactory::ZOrder(id);
    // 3. The logic wires its widgets once; on a stand-in panel it has none to find.
    if (logic_ && !standIn) {
        logic_->InitUI(ui_);
    }
    return true;
}
