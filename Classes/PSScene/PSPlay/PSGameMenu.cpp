/*
 * Turns touches on the examination screen into events for two state machines, one for the game
 * flow and one for the tool in use, whose handlers move trays, tools, hints and panels. InitUI
 * must run first: it binds the widgets, builds the board and magnifier, and registers the handlers
 * last. A replay then goes Close, RefreshData, Open. The touch handlers share touched_item_tag_,
 * the tool under a finger or -1, while the tool handlers work on current_item_. Cure notices fill
 * page_cleared_, which decides when the arrows appear.
 */
#include "PSScene/PSPlay/PSGameMenu.h"

#include "Custom/GraphicsBoard.h"
#include "PSData/PSAniTbl.h"
#include "PSData/PSDataLevel.h"
#include "PSData/PSItemInfo.h"
#include "PSData/PSMonsterInfo.h"
#include "PSData/PSRoleInfo.h"
#include "PSData/PSRuntimeInfo.h"
#include "PSData/PSSoundManage.h"
#include "PSData/StaticItem.h"
#include "PSData/StaticRole.h"
#include "PSScene/FitResolution.h"
#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSMenu/PSMenuFrame.h"
#include "PSScene/PSPlay/GameMonsterWidget.h"
#include "PSScene/PSPlay/GameRoleWidget.h"
#include "PSScene/PSPlay/PSGameContent.h"
#include "PSScene/PSPlay/PSGamePass.h"
#include "PSScene/PSPlay/PSStringObject.h"
#include "PSScene/PSSceneManager.h"
#include "PSScene/PSWidgetLookup.h"
#include "PSTrace.h"
#include "StateMachine/Fsm.h"
#include "StateMachine/StateCallback.h"

#include "actions/Call.h"
#include "actions/Delay.h"
#include "actions/Eased.h"
#include "actions/MoveTo.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "core/Stage.h"
#include "events/NotificationCenter.h"
#include "events/TiltListener.h"
#include "events/Touch.h"
#include "events/TouchListener.h"
#include "particles/ParticleEmitter.h"
#include "scene/NodeServices.h"
#include "scene/ShapeNode.h"
#include "scene/Sprite.h"
#include "scene/StencilClip.h"
#include "skeleton/Skeleton.h"
#include "system/Device.h"
#include "ui/Button.h"
#include "ui/ImageWidget.h"
#include "ui/Panel.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using TouchType = engine::Widget::TouchEventType;

// The values index the parents array in InitUI, so their order must stay root, outer tray, inner
// tray, the same as in that array.
enum ToolParent { kRoot, kItemsOut, kItemsIn };
struct ToolPicture {
    const char* name;
    ToolParent parent;
    // Laid out for 640 x 960 and moved onto the design area by the tool widget.
    bool fit_position;
};
// The row number is the tool's type, its slot in items_ and the tag of its picture, so rows cannot
// be reordered alone. Two names occur twice: Image_wannengxi in rows 4 and 14, Image_yaogao in
// rows 10 and 12. Only the parent tells such a pair apart, which is why each picture is looked up
// inside its own panel. The two endoscope rows come last because InitUI gives every type from
// kItemEndoscope upwards the endoscope listener.
constexpr ToolPicture kTools[kGameItemTypeCount] = {
    {"Image_penshuiqi", kRoot, false},        {"Image_xishuiqi", kRoot, false},
    {"Image_baitaiyaoshui", kItemsOut, true}, {"Image_penhu", kItemsOut, true},
    {"Image_wannengxi", kItemsOut, true},     {"Image_yaoshui", kItemsOut, true},
    {"Image_penwu", kItemsOut, true},         {"Image_zhentong", kItemsOut, true},
    {"Image_kuiyang", kItemsOut, true},       {"Image_diguan", kItemsOut, true},
    {"Image_yaogao", kItemsOut, true},        {"Image_jiguang", kItemsIn, true},
    {"Image_yaogao", kItemsIn, true},         {"Image_shajunpenhu", kItemsIn, true},
    {"Image_wannengxi", kItemsIn, true},      {"Image_neikuijing_free", kRoot, false},
    {"Image_neikuijing_pay", kRoot, false},
};

// The tools whose cure the page celebrates, by game state (outer pages 1 to 3, inner page).
const std::vector<int>* CelebratedTools(int game_state) {
    // The numbers are slots in items_. Tool 1 counts for both page 1 and page 2, and tool 0 is in
    // none of the lists, so its progress does not hold a celebration back. The vectors are static
    // because the function hands out pointers to them.
    static const std::vector<int> page1 = {1, 2, 3, 4};
    static const std::vector<int> page2 = {1, 5, 6};
    static const std::vector<int> page3 = {7, 8, 9, 10};
    static const std::vector<int> inner = {11, 12, 13, 14};
    switch (game_state) {
    case kGameStateOuterMenu1:
        return &page1;
    case kGameStateOuterMenu2:
        return &page2;
    case kGameStateOuterMenu3:
        return &page3;
    case kGameStateInnerMenu:
        return &inner;
    default:
        // In the other states there is nothing to celebrate; menu_item_use_complete takes null as
        // its sign to stop.
        return nullptr;
    }
}

// Measured from where the finger went down, not from its last position.
constexpr float kEyeFollowDistance = 20.0f;
constexpr float kBrushStep = 20.0f;
constexpr float kFade = 0.2f;
constexpr float kLightDelay = 0.5f;
constexpr float kInnerDelay = 0.6f;
constexpr float kDrawMenuDelay = 0.6f;
constexpr float kBannerDelay = 5.0f;
constexpr float kGlassSoundGap = 0.2f;
constexpr float kTakeAwayDrop = 300.0f;
// The slides between the outer pages start and end at this height, so the tray moves only sideways
// there; OutItemsMenuEnter brings it up to the same height.
constexpr float kTrayY = 80.0f;
constexpr float kArrowHintStep = 0.3f;
// Where the pointing hands sit: right of the lamp and a little below, right of the left arrow.
constexpr engine::Vec2 kLampHintSide{0.94f, -0.34f};
constexpr engine::Vec2 kWayOutHintSide{1.0f, 0.0f};
constexpr int kStencilPoints = 200;
// One two-hundredth of a full turn: 200 points times 0.03141593 gives 6.283186, about two pi. A
// change to kStencilPoints needs a matching step, or the circle stays open or overlaps itself.
constexpr float kStencilAngleStep = 0.03141593f;
const char* const kBrushFile = "ui/pen/brush.png";
const char* const kEraserFile = "ui/pen/clean_brush.png";

// Looked up afresh at each call and null after the assertion when the layout has no such logic, so
// callers test the result before using it.
PSGameContent* Content() {
    auto* content = PSLayoutManager::SharedLayoutManager()->GetLogicOf<PSGameContent>(kLayoutGameContent);
    ENGINE_ASSERT(content, "no game content logic");
    return content;
}

GameRoleWidget* ContentRole() {
    PSGameContent* content = Content();
    return content ? content->role() : nullptr;
}

PSMenuFrame* MenuFrame() {
    auto* frame = PSLayoutManager::SharedLayoutManager()->GetLogicOf<PSMenuFrame>(kLayoutMenuFrame);
    ENGINE_ASSERT(frame, "no menu frame logic");
    return frame;
}

// Accepts null, so a widget that the layout lacks costs only its own effect and the helpers below
// need no tests of their own.
void SetVisible(engine::Node* node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

void SetEnabled(engine::Widget* widget, bool enabled) {
    if (widget) {
        widget->setEnabled(enabled);
    }
}

engine::Size DesignSize() {
    return engine::Stage::getInstance()->getDesignSize();
}

// The touch listener of a widget: the callback with the phase as the int the handlers take.
template <typename Handler>
void Listen(engine::Widget* widget, PSGameMenu* menu, Handler handler) {
    if (!widget) {
        return;
    }
    // Touches are switched on here as well, so passing a widget through Listen is all the handlers
    // need. The callback keeps a bare pointer to the menu, which therefore has to outlive any
    // touch on the widget.
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([menu, handler](engine::Ref* sender, TouchType type) {
        (menu->*handler)(sender, static_cast<int>(type));
    });
}

// A sender that is not a node gives -1, the same value that means no tool is held; IsHeldBy tests
// for that value first, so such a sender is not taken for the held tool.
int SenderTag(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : -1;
}

} // namespace

PSGameMenu::PSGameMenu(ELayoutId id)
    : PSLayoutLogic(id) {}

PSGameMenu::~PSGameMenu() {
    // The notification callback and the tilt callback both capture this object, so both are
    // withdrawn before it goes; a later notice or sample would otherwise reach a destroyed menu.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    RemoveAccListener();
}

// --- InitUI --------------------------------------------------------------------------------------

void PSGameMenu::InitUI(engine::Panel* root) {
    if (!ENGINE_ASSERT(root, "no game menu layout")) {
        return;
    }
    // Set before the other steps because FitWidgets looks up tools by name through root_, and the
    // drawing menu, the celebration and RemoveAccListener use it later.
    root_ = root;
    // 1. The widgets and their fits.
    BindWidgets(root);
    // Depends on BindWidgets having filled the members: null entries are skipped without a word,
    // so in the opposite order the table would fit nothing.
    FitWidgets();
    // 2. The pen pictures.
    ENGINE_ASSERT(engine::Sprite::create(kBrushFile), "the brush picture cannot be loaded");
    ENGINE_ASSERT(engine::Sprite::create(kEraserFile), "the eraser picture cannot be loaded");
    // 3. The drawing board.
    BuildBoard();
    // 4. The listeners, then the tools.
    BindListeners();
    // Indexed by ToolParent, so these three entries follow the order of that enum.
    engine::Widget* parents[] = {root, items_out_panel_, items_in_panel_};
    for (int type = 0; type < kGameItemTypeCount; ++type) {
        const ToolPicture& tool = kTools[type];
        auto* picture = PSFindWidget<engine::ImageWidget>(parents[tool.parent], tool.name);
        if (picture) {
            // The tag is the link from a touch to its tool: the listeners copy it into
            // touched_item_tag_, and item_touch_begin uses that number as an index into items_.
            picture->setTag(type);
            // The endoscopes report to the game flow machine, because bringing one to the throat
            // changes the page. The other tools report to the item machine, which follows one tool
            // through its drag, parking and work.
            Listen(picture, this,
                   type >= kItemEndoscope ? &PSGameMenu::onEndoscopeTouchListener
                                          : &PSGameMenu::onItemTouchListener);
        }
        // Runs even when the picture was not found, so every slot of items_ knows its type and its
        // menu; GameReset and Open later walk all the slots without exception.
        items_[static_cast<std::size_t>(type)].Init(this, static_cast<EGameItemType>(type), picture, true,
                                                    tool.fit_position);
    }
    // 5. The magnifier.
    BuildMagnifier();
    lamp_hint_.Init(root);
    way_out_hint_.Init(root);
    // 6. The machines.
    regist_game_fsm();
    // Registration closes the set-up because the handlers use the widgets, tools and hints made
    // above.
    regist_item_fsm();
}

void PSGameMenu::BindWidgets(engine::Panel* root) {
    item_bg_image_ = PSFindWidget<engine::ImageWidget>(root, "Image_item_bg");
    tips_image_ = PSFindWidget<engine::ImageWidget>(root, "Image_tips");
    arrow_left_btn_ = PSFindWidget<engine::Button>(root, "Button_arrow_left");
    arrow_right_btn_ = PSFindWidget<engine::Button>(root, "Button_arrow_right");
    draw_menu_bg_image_ = PSFindWidget<engine::ImageWidget>(root, "Image_draw_menu_bg");
    draw_menu_btn_ = PSFindWidget<engine::Button>(root, "Button_draw_menu");
    mask_image_ = PSFindWidget<engine::ImageWidget>(root, "Image_mask");
    glass_image_ = PSFindWidget<engine::ImageWidget>(root, "Image_toushijing");
    if (glass_image_) {
        // The layout's own position is kept before BuildMagnifier moves the magnifier to the
        // centre. Its y is the lowest height a drag may reach in inner_menu_glass_touch_move; read
        // after the centring, it would confine the magnifier to the upper half of the screen.
        glass_start_position_ = glass_image_->getPosition();
    }
    camera_btn_ = PSFindWidget<engine::Button>(root, "Button_camera");
    clip_panel_ = PSFindWidget<engine::Panel>(root, "Panel_clip");
    bg_mask_image_ = PSFindWidget<engine::ImageWidget>(clip_panel_, "Image_bg_mask");
    light_off_image_ = PSFindWidget<engine::ImageWidget>(root, "Image_light_off");
    light_on_image_ = PSFindWidget<engine::ImageWidget>(root, "Image_light_on");
    items_out_panel_ = PSFindWidget<engine::Panel>(root, "Panel_items_out");
    items_in_panel_ = PSFindWidget<engine::Panel>(root, "Panel_items_in");
    if (items_in_panel_) {
        // Only the width is stretched to the design area; the height stays as laid out.
        items_in_panel_->setContentSize(
            engine::Size(DesignSize().width, items_in_panel_->getContentSize().height));
    }
    draw_sth_menu_panel_ = PSFindWidget<engine::Panel>(root, "Panel_draw_menu");
    draw_bg_image_ = PSFindWidget<engine::ImageWidget>(draw_sth_menu_panel_, "Image_bg");
    draw_di_image_ = PSFindWidget<engine::ImageWidget>(draw_sth_menu_panel_, "Image_di");
    back_btn_ = PSFindWidget<engine::Button>(draw_di_image_, "Button_back");
    brush_on_image_ = PSFindWidget<engine::ImageWidget>(draw_di_image_, "Image_brush_on");
    eraser_on_image_ = PSFindWidget<engine::ImageWidget>(draw_di_image_, "Image_eraser_on");
    brush_off_image_ = PSFindWidget<engine::ImageWidget>(draw_di_image_, "Image_brush_off");
    eraser_off_image_ = PSFindWidget<engine::ImageWidget>(draw_di_image_, "Image_eraser_off");
    tongue_down_image_ = PSFindWidget<engine::ImageWidget>(root, "Image_change_tongue_down");
    tongue_up_image_ = PSFindWidget<engine::ImageWidget>(root, "Image_change_tongue_up");
    draw_sth_panel_ = PSFindWidget<engine::Panel>(root, "Panel_draw_sth");
    if (draw_sth_panel_) {
        // The panel is the touch surface for drawing, so it must cover the whole design area for
        // strokes to begin anywhere. FitWidgets then aligns it to the lower left corner.
        draw_sth_panel_->setContentSize(DesignSize());
    }
    touch_panel_ = PSFindWidget<engine::Panel>(root, "Panel_touch");
}

void PSGameMenu::FitWidgets() {
    using Fit = FitResolution;
    struct Entry {
        engine::Node* node;
        Fit::FitType x;
        Fit::FitType y;
    };
    // "Image_bg" and "Image_di" first; the rest in the order the widgets were looked up.
    const Entry entries[] = {
        {draw_bg_image_, Fit::kFitCenter, Fit::kFitTop},
        {draw_di_image_, Fit::kFitCenter, Fit::kFitTop},
        {item_bg_image_, Fit::kFitCenter, Fit::kFitBottom},
        {arrow_left_btn_, Fit::kFitRight, Fit::kFitTop},
        {arrow_right_btn_, Fit::kFitRight, Fit::kFitTop},
        {draw_menu_bg_image_, Fit::kFitRight, Fit::kFitTop},
        {draw_menu_btn_, Fit::kFitRight, Fit::kFitTop},
        {mask_image_, Fit::kFitCenter, Fit::kFitCenter},
        {camera_btn_, Fit::kFitCenter, Fit::kFitBottom},
        {bg_mask_image_, Fit::kFitCenter, Fit::kFitCenter},
        {light_off_image_, Fit::kFitCenter, Fit::kFitCenter},
        {light_on_image_, Fit::kFitCenter, Fit::kFitCenter},
    };
    FitResolution* fit = FitResolution::SharedFitResolution();
    for (const Entry& entry : entries) {
        if (entry.node) {
            fit->FitNodeRelativeEditor(entry.node, entry.x, entry.y);
        }
    }
    // The tools of the root and the tongue choice, by name (their widgets are bound after the fits).
    struct Named {
        const char* name;
        Fit::FitType x;
        Fit::FitType y;
    };
    const Named named[] = {
        {"Image_neikuijing_free", Fit::kFitLeft, Fit::kFitBottom},
        {"Image_neikuijing_pay", Fit::kFitRight, Fit::kFitBottom},
        {"Image_penshuiqi", Fit::kFitLeft, Fit::kFitBottom},
        {"Image_xishuiqi", Fit::kFitRight, Fit::kFitBottom},
    };
    // These four pictures have no members yet, since the tool loop in InitUI finds them only after
    // this step. In kTools they have fit_position false, so the positions set here are the only
    // fit asked for them; the tray tools have it true.
    for (const Named& entry : named) {
        if (engine::Widget* widget = root_->findWidget(entry.name)) {
            fit->FitNodeRelativeEditor(widget, entry.x, entry.y);
        }
    }
    for (engine::Node* node :
         {static_cast<engine::Node*>(tongue_down_image_), static_cast<engine::Node*>(tongue_up_image_)}) {
        if (node) {
            fit->FitNodeRelativeEditor(node, Fit::kFitCenter, Fit::kFitTop);
        }
    }
    if (draw_sth_panel_) {
        fit->FitNodeRelativeEditor(draw_sth_panel_, Fit::kFitLeft, Fit::kFitBottom);
    }
}

void PSGameMenu::BuildBoard() {
    engine::Stage* stage = engine::Stage::getInstance();
    const engine::Rect visible(stage->getVisibleOrigin(), stage->getVisibleSize());
    // The board covers the visible part of the stage and starts with the brush picture. It becomes
    // a child of the drawing panel, so showing or hiding that panel takes the drawing with it.
    board_ = GraphicsBoard::Create(visible, kBrushFile, brush_color_);
    if (!ENGINE_ASSERT(board_, "the drawing board cannot be made")) {
        return;
    }
    board_->setAnchorPoint(engine::Vec2::ZERO);
    if (draw_sth_panel_) {
        draw_sth_panel_->addChild(board_);
    }
}

void PSGameMenu::BindListeners() {
    // Only the unlit lamp gets a listener. Once ShowLightOn has swapped the two pictures, a tap on
    // the lamp sends nothing.
    Listen(light_off_image_, this, &PSGameMenu::onLightBtnClick);
    if (arrow_left_btn_) {
        // Both arrows share onArrowBtnClick, which tells them apart by this tag alone and ignores
        // any other value.
        arrow_left_btn_->setTag(kArrowBtnLeft);
    }
    if (arrow_right_btn_) {
        arrow_right_btn_->setTag(kArrowBtnRight);
    }
    Listen(arrow_left_btn_, this, &PSGameMenu::onArrowBtnClick);
    Listen(arrow_right_btn_, this, &PSGameMenu::onArrowBtnClick);
    Listen(draw_menu_btn_, this, &PSGameMenu::onDrawSthMenuBtnClick);
    Listen(glass_image_, this, &PSGameMenu::onGlassTouchListener);
    Listen(camera_btn_, this, &PSGameMenu::onPhotographListener);
    Listen(back_btn_, this, &PSGameMenu::onDrawSthBackBtnClick);
    Listen(brush_off_image_, this, &PSGameMenu::onBrushEraserBtnClick);
    Listen(eraser_off_image_, this, &PSGameMenu::onBrushEraserBtnClick);
    Listen(tongue_down_image_, this, &PSGameMenu::onSelectTongueListener);
    Listen(tongue_up_image_, this, &PSGameMenu::onSelectTongueListener);
    Listen(draw_sth_panel_, this, &PSGameMenu::onDrawSthListener);
}

void PSGameMenu::BuildMagnifier() {
    if (!ENGINE_ASSERT(glass_image_ && clip_panel_ && bg_mask_image_, "no magnifier or mask to build on")) {
        return;
    }
    // The circle the dark mask leaves open.
    glass_stencil_ = engine::ShapeNode::create(2.0f);
    // The counted reference keeps the circle alive for the menu's lifetime, because the bare
    // pointer beside it is used on every later move of the magnifier.
    glass_stencil_ref_ = engine::RefPtr<engine::ShapeNode>(glass_stencil_);
    // Slightly less than half the picture's width, so the opening ends inside the rim: a picture
    // 200 wide gives 100 times 0.96, a radius of 96.
    const float radius = glass_image_->getContentSize().width * 0.5f * 0.96f;
    std::vector<engine::Vec2> points;
    points.reserve(kStencilPoints);
    for (int i = 0; i < kStencilPoints; ++i) {
        // The points run counter-clockwise from the right-hand side. With a radius of 96, point 0
        // is (96, 0) and point 50, at about 1.571 radians, is (0, 96).
        const float angle = static_cast<float>(i) * kStencilAngleStep;
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    const engine::Color4F yellow(1.0f, 1.0f, 0.0f, 1.0f);
    glass_stencil_->drawPolygon(points.data(), kStencilPoints, yellow, 0.0f, yellow);
    // The circle is placed in world coordinates, at the magnifier's anchor point. It does not
    // follow the picture by itself, so inner_menu_on_enter and every move of the magnifier repeat
    // this line after placing the picture.
    glass_stencil_->setPosition(glass_image_->toWorld(glass_image_->getAnchorPointInPoints()));
    // The mask drawn everywhere but inside the circle.
    clipping_node_ = engine::StencilClip::create(glass_stencil_);
    const engine::Size mask_size = bg_mask_image_->getContentSize();
    clipping_node_->setContentSize(mask_size);
    clipping_node_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    clipping_node_->setPosition(engine::Vec2(mask_size.width / 2.0f, mask_size.height / 2.0f));
    clipping_node_->setInverted(true);
    // Holds the mask while it changes parents. removeFromParent gives up the parent's reference,
    // and if that was the last one the mask would be destroyed before addChild could take it.
    engine::RefPtr<engine::ImageWidget> keep(bg_mask_image_);
    bg_mask_image_->removeFromParent();
    clipping_node_->addChild(bg_mask_image_);
    clip_panel_->addChild(clipping_node_);
    // The magnifier at the centre, with its hint.
    const engine::Size design = DesignSize();
    glass_image_->setPosition(design.width / 2.0f, design.height / 2.0f);
    const engine::Size glass = glass_image_->getContentSize();
    glass_hint_node_ = AddAnimationAndPlay(kGlassHintAniId, glass_image_,
                                           engine::Vec2(glass.width / 2.0f, glass.height / 2.0f));
    if (ENGINE_ASSERT(glass_hint_node_, "the magnifier's hint animation cannot be made")) {
        // The high order keeps the hint above the magnifier's other children. Open hides it, and
        // it is shown again when the inner page has finished opening.
        glass_hint_node_->setLocalZOrder(10000);
    }
}

// --- Lifecycle -----------------------------------------------------------------------------------

void PSGameMenu::RefreshData() {
    // 1. The eyes.
    FollowFingerWithEyes();
    // 2. The sparkles circling the arrows.
    AddArrowHints();
    // 3. A new level.
    GameReset();
    // 4. and 5. The host's advertisements.
    if (PSDataLevel* host = PSDataLevel::sharedInstance()) {
        host->ShowPopAD();
    }
    // The banner comes five seconds after entry, through ShowBannerLater, and not together with
    // the advertisement asked for just above.
    DelayTimeFunc(kBannerDelay, this, AsMember(&PSGameMenu::ShowBannerLater));
}

void PSGameMenu::ShowBannerLater() {
    if (PSDataLevel* host = PSDataLevel::sharedInstance()) {
        host->showBannerAD();
    }
}

void PSGameMenu::FollowFingerWithEyes() {
    if (!ENGINE_ASSERT(touch_panel_, "no touch panel for the patient's eyes")) {
        return;
    }
    // Added at every entry, the listener would pile up: each touch would move the eyes once per visit.
    if (eye_listener_ && eye_listener_->isRegistered()) {
        return;
    }
    eye_listener_ = engine::TouchListener::create();
    // The listener only watches. Swallowing touches would keep them from the tools and buttons
    // that the same finger may be using.
    eye_listener_->setSwallowTouches(false);
    // Accepting the touch is what makes its later moves and its end arrive here.
    eye_listener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    eye_listener_->onTouchMoved = [](engine::Touch* touch, engine::Event*) {
        // The offset runs from the start of the touch. A finger moved by (10, 10) is about 14
        // points away and is ignored; (12, 16) is exactly 20 and already turns the eyes.
        const engine::Vec2 offset = touch->getLocation() - touch->getStartLocation();
        if (offset.length() < kEyeFollowDistance) {
            return;
        }
        if (GameRoleWidget* role = ContentRole()) {
            role->MoveRoleEye(offset);
        }
    };
    eye_listener_->onTouchEnded = [](engine::Touch*, engine::Event*) {
        if (GameRoleWidget* role = ContentRole()) {
            // Lifting the finger hands over a zero offset, whatever the last move was, so the eyes
            // do not keep the direction of a finger that has gone.
            role->MoveRoleEye(engine::Vec2::ZERO);
        }
    };
    touch_panel_->services()->addNodeListener(eye_listener_.get(), touch_panel_);
}

void PSGameMenu::AddArrowHints() {
    engine::Button* arrows[] = {arrow_left_btn_, arrow_right_btn_};
    engine::Node** holders[] = {&arrow_hint_left_, &arrow_hint_right_};
    for (int i = 0; i < 2; ++i) {
        engine::Button* arrow = arrows[i];
        *holders[i] = nullptr;
        if (!arrow) {
            continue;
        }
        // RefreshData runs at each entry and each replay, so the holder from the last time is
        // taken off first; otherwise another sparkle would be added to the arrow at every visit.
        if (engine::Node* old = arrow->getChildByTag(kArrowHintTag)) {
            old->removeFromParent();
        }
        const engine::Size size = arrow->getContentSize();
        const engine::Vec2 centre(size.width / 2.0f, size.height / 2.0f);
        // The holder does the travelling and the emitter sits at its origin. The path therefore
        // exists only once, and if the particles cannot be made the holder simply circles empty.
        engine::Node* holder = engine::Node::create();
        arrow->addChild(holder, 0, kArrowHintTag);
        *holders[i] = holder;
        engine::ParticleEmitter* sparkle = engine::ParticleEmitter::create(kArrowHintParticle);
        if (ENGINE_ASSERT(sparkle, "the arrow hint's particles cannot be made")) {
            sparkle->setPosition(engine::Vec2::ZERO);
            holder->addChild(sparkle);
        }
        // Once round the arrow, clockwise, every 2.4 s.
        const engine::Vec2 path[] = {{-40, 30}, {0, 50},  {40, 30},   {50, 0},
                                     {40, -30}, {0, -50}, {-40, -30}, {-50, 0}};
        std::vector<engine::FiniteAction*> steps;
        for (const engine::Vec2& offset : path) {
            steps.push_back(engine::MoveTo::create(kArrowHintStep, centre + offset));
        }
        // The start is the path's last point, (-50, 0) from the centre. The first step leads to
        // (-40, 30) and the eighth returns here, so the endless repeat closes without a jump.
        holder->setPosition(centre + engine::Vec2(-50, 0));
        holder->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
    }
}

void PSGameMenu::GameReset() {
    // 1. The tools back in their trays, aiming at every ailment again. A tool whose last use ended
    // without its release (an endoscope stays in the throat when the inner page opens) would otherwise
    // start the level with its picture transparent.
    for (GameItemWidget& tool : items_) {
        // This part runs from RefreshData, on entry and replay, and also from game_reset_on_enter.
        // Each step of the reset sets a definite state instead of toggling one, so a second run
        // right after the first leaves the same screen.
        tool.InitTriggerTarget();
        tool.GoInitialPos();
        tool.ShowInTray();
    }
    // 2. The outer tray waits below the screen; the two big tools aside.
    OutItemsMenuExit();
    // 3. The lamp off.
    ShowLightOff();
    ShowItemsBg();
    // Besides hiding the bubble this asks the menu frame for its second menu, unless the inner
    // page is the current state.
    HideItemTips();
    // The level waits for the lamp (the machine may have reached that state before the screen opened).
    lamp_hint_.PointAt(light_off_image_, kLampHintSide);
    way_out_hint_.Hide();
    // 4. Every panel hidden.
    engine::Node* hidden[] = {draw_menu_bg_image_, draw_menu_btn_, draw_sth_menu_panel_, draw_sth_panel_,
                              items_out_panel_,    mask_image_,    clip_panel_,          clipping_node_,
                              glass_image_,        glass_stencil_, items_in_panel_,      arrow_left_btn_,
                              arrow_right_btn_,    camera_btn_,    tongue_down_image_,   tongue_up_image_};
    for (engine::Node* node : hidden) {
        SetVisible(node, false);
    }
    // The endoscope pictures belong to their tool widgets and have no members in the list above,
    // so they are hidden separately.
    HideEndoscope();
    // 5. Full opacity for what fades.
    for (engine::Node* node :
         {static_cast<engine::Node*>(items_out_panel_), static_cast<engine::Node*>(items_in_panel_),
          static_cast<engine::Node*>(draw_menu_btn_), static_cast<engine::Node*>(draw_sth_panel_)}) {
        if (node) {
            // Pages are left by fading these nodes out. Made visible again later without a fade,
            // they would still be transparent if the opacity were not restored here.
            node->setOpacity(255);
        }
    }
    // 6. No page cleared, no tool marked.
    removeDaoJuNotice();
    // 7. No tool held: a finger that held one when the last level ended (a second finger answered the
    // back key's question) never lifts on it, and its tag would leave every tool dead.
    touched_item_tag_ = -1;
}

void PSGameMenu::Close() {
    // The screen is left: whatever finger held a tool lifts elsewhere, if at all.
    touched_item_tag_ = -1;
}

void PSGameMenu::Open() {
    engine::Widget* widgets[] = {arrow_left_btn_, arrow_right_btn_, draw_menu_btn_, glass_image_,
                                 camera_btn_};
    for (engine::Widget* widget : widgets) {
        // Open is the counterpart that makes the screen touchable again after it was closed; the
        // loops below do the same for all tools, endoscopes included, and for the drawing
        // controls.
        OpenWidgetTouchEventDispatcher(widget);
    }
    for (GameItemWidget& tool : items_) {
        OpenWidgetTouchEventDispatcher(tool.image());
    }
    for (engine::Widget* widget :
         {static_cast<engine::Widget*>(back_btn_), static_cast<engine::Widget*>(brush_off_image_),
          static_cast<engine::Widget*>(eraser_off_image_), static_cast<engine::Widget*>(draw_sth_panel_)}) {
        OpenWidgetTouchEventDispatcher(widget);
    }
    if (board_) {
        // Each visit and each replay begins with an empty board, so one patient's drawing does not
        // carry over to the next.
        board_->ClearRenderTexture();
    }
    HideGlassTips();
}

void PSGameMenu::removeDaoJuNotice() {
    // The three steps belong together: the tools forget their cures, the pages count as not
    // cleared, and notices are no longer heard. GameReset uses it to start a level and
    // draw_menu_on_enter to end the treatment.
    for (GameItemWidget& tool : items_) {
        tool.resetMonsterComplete();
    }
    page_cleared_.fill(false);
    engine::NotificationCenter::getInstance()->removeObserver(this, "MonsterComplete");
}

void PSGameMenu::addDaoJuNotice() {
    // The observer is registered under this object and the name MonsterComplete, the same pair
    // that removeDaoJuNotice uses to take it off. Both places have to change together.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* object) { onNoticeMonsterCompleteCall(object); }, "MonsterComplete",
        nullptr);
}

// --- Tools ---------------------------------------------------------------------------------------

GameItemWidget* PSGameMenu::item(EGameItemType type) {
    // The tools of the pages; the endoscopes are the flow's own and asked for by no page.
    ENGINE_ASSERT(type <= kItemUniversalSuckerIn, "not a tool of a page");
    // The range test is wider than the assertion: asking for an endoscope trips the assertion but
    // still returns its widget, and only numbers outside items_ give null. Patient rows supply
    // these numbers in onNoticeMonsterCompleteCall, so callers test for null.
    if (type < 0 || type >= kGameItemTypeCount) {
        return nullptr;
    }
    return &items_[static_cast<std::size_t>(type)];
}

void PSGameMenu::ResetItemTrigger(EGameMonsterType type) {
    // Only the first kTrackedToolCount slots take part, here and in RemoveItemTrigger; the two
    // loops must cover the same tools so that a removed ailment can be given back to all of them.
    for (int i = 0; i < kTrackedToolCount; ++i) {
        items_[static_cast<std::size_t>(i)].ResetTriggerTarget(type);
    }
}

void PSGameMenu::RemoveItemTrigger(EGameMonsterType type) {
    for (int i = 0; i < kTrackedToolCount; ++i) {
        items_[static_cast<std::size_t>(i)].RemoveTrigger(type);
    }
}

// --- Touch routing -------------------------------------------------------------------------------

void PSGameMenu::onLightBtnClick(engine::Ref*, int type) {
    // The lamp answers as soon as the finger lands, while the arrows and the drawing buttons wait
    // for it to lift.
    if (type == static_cast<int>(TouchType::BEGAN)) {
        SendGameEvent(kGameEventLightBtnClick);
    }
}

void PSGameMenu::onArrowBtnClick(engine::Ref* sender, int type) {
    // A cancelled touch is dropped here too, so only a completed press plays the sound and turns
    // the page.
    if (type != static_cast<int>(TouchType::ENDED)) {
        return;
    }
    PSSoundManage::sharedInstance()->playSound(kSoundButton, false, false);
    const int tag = SenderTag(sender);
    if (tag == kArrowBtnRight) {
        SendGameEvent(kGameEventArrowRightClick);
    } else if (tag == kArrowBtnLeft) {
        SendGameEvent(kGameEventArrowLeftClick);
    }
}

void PSGameMenu::onDrawSthMenuBtnClick(engine::Ref*, int type) {
    if (type == static_cast<int>(TouchType::ENDED)) {
        PSSoundManage::sharedInstance()->playSound(kSoundButton, false, false);
        SendGameEvent(kGameEventDrawMenuBtnClick);
    }
}

void PSGameMenu::onDrawSthBackBtnClick(engine::Ref*, int type) {
    if (type == static_cast<int>(TouchType::ENDED)) {
        PSSoundManage::sharedInstance()->playSound(kSoundButton, false, false);
        SendGameEvent(kGameEventDrawSthBackClick);
    }
}

void PSGameMenu::onGlassTouchListener(engine::Ref*, int type) {
    switch (static_cast<TouchType>(type)) {
    case TouchType::BEGAN:
        SendGameEvent(kGameEventGlassTouchBegin);
        break;
    case TouchType::MOVED:
        SendGameEvent(kGameEventGlassTouchMove);
        break;
    case TouchType::ENDED:
    // A cancelled touch ends the drag just like a lift, so that the sound lock is always released
    // by inner_menu_glass_touch_end.
    case TouchType::CANCELLED:
        SendGameEvent(kGameEventGlassTouchEnd);
        break;
    }
}

void PSGameMenu::onDrawSthListener(engine::Ref*, int type) {
    if (type == static_cast<int>(TouchType::BEGAN) && draw_sth_panel_) {
        // The start of a stroke is stored directly, without an event. Without it the first segment
        // would run from the end of the previous stroke to the new finger position. Drawing itself
        // goes through the machine, so moves count only in the drawing state.
        last_brush_point_ = draw_sth_panel_->getTouchBeganPosition();
    } else if (type == static_cast<int>(TouchType::MOVED)) {
        SendGameEvent(kGameEventDrawSthTouchDraw);
    }
}

bool PSGameMenu::IsHeldBy(engine::Ref* sender) const {
    // Moves and ends count only from the held tool's own widget: a second finger lifted from another tool
    // would otherwise send the held tool home from under the first finger.
    return touched_item_tag_ != -1 && SenderTag(sender) == touched_item_tag_;
}

void PSGameMenu::onItemTouchListener(engine::Ref* sender, int type) {
    switch (static_cast<TouchType>(type)) {
    case TouchType::BEGAN:
        // The first finger claims the tool, and a press on any other tool is ignored while the tag
        // is set. Lifting does not clear the tag here: the item machine decides when, which for a
        // tool flying home is on its arrival, so no second tool is picked up during that flight.
        if (touched_item_tag_ == -1) {
            touched_item_tag_ = SenderTag(sender);
            SendItemEvent(kItemEventTouchBegin);
        }
        break;
    case TouchType::MOVED:
        if (IsHeldBy(sender)) {
            SendItemEvent(kItemEventTouchMove);
        }
        break;
    case TouchType::ENDED:
    case TouchType::CANCELLED:
        if (IsHeldBy(sender)) {
            SendItemEvent(kItemEventTouchEnd);
        }
        break;
    }
}

void PSGameMenu::onEndoscopeTouchListener(engine::Ref* sender, int type) {
    const bool alt = SenderTag(sender) == kItemEndoscopeAlt;
    switch (static_cast<TouchType>(type)) {
    case TouchType::BEGAN:
        if (touched_item_tag_ == -1) {
            // The endoscopes use the same tag as the other tools, so an endoscope and a tool
            // cannot be held at once. Their tag is cleared when they are back in place or when the
            // state is left.
            touched_item_tag_ = SenderTag(sender);
            SendGameEvent(alt ? kGameEventPayEndoscopeTouchBegin : kGameEventFreeEndoscopeTouchBegin);
        }
        break;
    case TouchType::MOVED:
        if (IsHeldBy(sender)) {
            SendGameEvent(alt ? kGameEventPayEndoscopeTouchMove : kGameEventFreeEndoscopeTouchMove);
        }
        break;
    case TouchType::ENDED:
    case TouchType::CANCELLED:
        if (IsHeldBy(sender)) {
            SendGameEvent(alt ? kGameEventPayEndoscopeTouchEnd : kGameEventFreeEndoscopeTouchEnd);
        }
        break;
    }
}

void PSGameMenu::onBrushEraserBtnClick(engine::Ref* sender, int type) {
    if (type != static_cast<int>(TouchType::BEGAN)) {
        return;
    }
    // A stroke still being drawn keeps its tool.
    if (board_ && !board_->IsBrushIntelligentDone()) {
        return;
    }
    PSSoundManage::sharedInstance()->playSound(kSoundButton, false, false);
    // The selected tool shows its picture without a listener, so only the other tool can be tapped
    // and a tap is always a change.
    if (sender == brush_off_image_) {
        SelectBtnBrush();
    } else if (sender == eraser_off_image_) {
        SelectBtnEraser();
    }
}

void PSGameMenu::onSelectTongueListener(engine::Ref* sender, int type) {
    if (type != static_cast<int>(TouchType::BEGAN) || !tongue_down_image_ || !tongue_up_image_) {
        return;
    }
    // Both pictures are shown first and then the touched one is hidden, which leaves exactly the
    // other visible. Touching the lower tongue's picture leaves the upper one, so the test below
    // shows the upper tongue and hides the lower.
    tongue_down_image_->setVisible(true);
    tongue_up_image_->setVisible(true);
    if (auto* touched = dynamic_cast<engine::Node*>(sender)) {
        touched->setVisible(false);
    }
    PSGameContent* content = Content();
    if (!content) {
        return;
    }
    if (tongue_up_image_->isVisible()) {
        content->HideTongueDown();
        content->ShowTongueUp();
    } else if (tongue_down_image_->isVisible()) {
        content->ShowTongueDown();
        content->HideTongueUp();
    }
}

void PSGameMenu::onPhotographListener(engine::Ref*, int type) {
    if (type != static_cast<int>(TouchType::ENDED)) {
        return;
    }
    PSSoundManage::sharedInstance()->playSound(kSoundCamera, false, false);
    if (PSMenuFrame* frame = MenuFrame()) {
        frame->Photograph();
    }
    PSSceneManager::SharedSceneManager()->CloseTouchble();
}

// --- Tip bubble, arrows, drawing tools -----------------------------------------------------------

void PSGameMenu::FadeInHomeMenu() {
    if (PSMenuFrame* frame = MenuFrame()) {
        frame->FindInMenu();
    }
}

void PSGameMenu::FadeOutHomeMenu() {
    if (PSMenuFrame* frame = MenuFrame()) {
        frame->FindOutMenu();
    }
}

void PSGameMenu::ScaleOutItemTips(EGameItemType type, bool pop) {
    GameItemWidget* tool = item(type);
    // Any link that is absent, from the bubble to the tool's table row, means no tip; the drag
    // itself goes on.
    if (!tips_image_ || !tool || !tool->item_info() || !tool->item_info()->static_item()) {
        return;
    }
    const StaticItem* row = tool->item_info()->static_item();
    tips_image_->setVisible(true);
    tips_image_->loadTexture(row->tips(), engine::Widget::TextureResType::PLIST);
    // The table position is written before each fit, so the fit starts from the layout coordinates
    // and not from where the previous tool's bubble ended up.
    tips_image_->setPosition(row->tips_pos());
    FitResolution::SharedFitResolution()->FitNodeRelativeEditor(tips_image_, FitResolution::kFitLeft,
                                                                FitResolution::kFitTop);
    // With pop set, the bubble starts to rock once it has grown to full size; without it, the
    // bubble stays still.
    BulgeNode(tips_image_, 0.0f, 1.0f, pop ? AsMember(&PSGameMenu::ScaleOutItemTipsComplete) : nullptr);
}

void PSGameMenu::ScaleOutItemTipsComplete() {
    RockNode(tips_image_, 3.0f, true);
}

void PSGameMenu::ScaleInItemTips() {
    BulgeNodeReverse(tips_image_, 0.0f, 1.0f, AsMember(&PSGameMenu::HideItemTips));
}

void PSGameMenu::ShowItemTips() {
    SetVisible(tips_image_, true);
}

void PSGameMenu::HideItemTips() {
    // This is also the callback at the end of the shrinking bubble, so the state is read when the
    // animation ends, not when it began. On the inner page the frame's menu is left alone, since
    // inner_menu_on_enter has faded it out.
    if (game_state() != kGameStateInnerMenu) {
        if (PSMenuFrame* frame = MenuFrame()) {
            frame->showMenu2();
        }
    }
    SetVisible(tips_image_, false);
}

void PSGameMenu::ShowArrowBtn(EArrowBtn_Type type) {
    if (type == kArrowBtnLeft || type == kArrowBtnBoth) {
        SetVisible(arrow_left_btn_, true);
    }
    if (type == kArrowBtnRight || type == kArrowBtnBoth) {
        SetVisible(arrow_right_btn_, true);
    }
}

void PSGameMenu::HideArrowBtn(EArrowBtn_Type type) {
    if (type == kArrowBtnLeft || type == kArrowBtnBoth) {
        SetVisible(arrow_left_btn_, false);
    }
    if (type == kArrowBtnRight || type == kArrowBtnBoth) {
        SetVisible(arrow_right_btn_, false);
    }
}

void PSGameMenu::FadeInArrowBtn(EArrowBtn_Type type) {
    for (auto [which, button] :
         {std::pair{kArrowBtnLeft, arrow_left_btn_}, std::pair{kArrowBtnRight, arrow_right_btn_}}) {
        if (type == which || type == kArrowBtnBoth) {
            // Fading and touchability change together, here and in FadeOutArrowBtn. A button
            // fading out refuses touches at once, not after the 0.2 seconds, so a quick second tap
            // cannot turn another page. ShowArrowBtn and HideArrowBtn change only visibility.
            FadeInNode(button, false, kFade);
            SetEnabled(button, true);
        }
    }
}

void PSGameMenu::FadeOutArrowBtn(EArrowBtn_Type type) {
    for (auto [which, button] :
         {std::pair{kArrowBtnLeft, arrow_left_btn_}, std::pair{kArrowBtnRight, arrow_right_btn_}}) {
        if (type == which || type == kArrowBtnBoth) {
            FadeOutNode(button, kFade, nullptr);
            SetEnabled(button, false);
        }
    }
}

void PSGameMenu::SelectBtnBrush() {
    // The four pictures form a switch: the chosen tool appears as on, the other as off, and only
    // the off pictures listen for touches.
    SetVisible(brush_on_image_, true);
    SetVisible(eraser_on_image_, false);
    SetVisible(brush_off_image_, false);
    SetVisible(eraser_off_image_, true);
    engine::Sprite* brush = engine::Sprite::create(kBrushFile);
    if (!ENGINE_ASSERT(brush, "the brush picture cannot be loaded")) {
        return;
    }
    brush->setScale(0.3f);
    // Each channel drawn in turn, from 128 to 254: light, friendly colours.
    const auto channel = []() { return static_cast<std::uint8_t>(std::rand() % 127 + 128); };
    // Three named values fix the order in which the random numbers are drawn; C++ does not set the
    // order in which the arguments of one call are evaluated. The colour changes with each
    // selection of the brush, which includes every entry to the drawing page.
    const std::uint8_t r = channel();
    const std::uint8_t g = channel();
    const std::uint8_t b = channel();
    if (board_) {
        board_->SetBrush(brush, engine::Color4B(r, g, b, 255));
    }
}

void PSGameMenu::SelectBtnEraser() {
    SetVisible(brush_on_image_, false);
    SetVisible(eraser_on_image_, true);
    SetVisible(brush_off_image_, true);
    SetVisible(eraser_off_image_, false);
    engine::Sprite* eraser = engine::Sprite::create(kEraserFile);
    if (!ENGINE_ASSERT(eraser, "the eraser picture cannot be loaded")) {
        return;
    }
    if (board_) {
        board_->SetEraser(eraser, false);
    }
}

void PSGameMenu::ShowSelectTypeTongue() {
    PSGameContent* content = Content();
    if (!content) {
        return;
    }
    // The picture on offer is that of the tongue now showing, and touching it changes to the other
    // one in onSelectTongueListener.
    SetVisible(tongue_down_image_, content->IsTongueDownShow());
    SetVisible(tongue_up_image_, content->IsTongueUpShow());
}

void PSGameMenu::HideSelectTypeTongue() {
    SetVisible(tongue_down_image_, false);
    SetVisible(tongue_up_image_, false);
}

// --- Show and hide helpers -----------------------------------------------------------------------

void PSGameMenu::ShowLightOn() {
    SetVisible(light_on_image_, true);
    SetVisible(light_off_image_, false);
}
void PSGameMenu::ShowLightOff() {
    SetVisible(light_off_image_, true);
    SetVisible(light_on_image_, false);
}
void PSGameMenu::HideLight() {
    SetVisible(light_off_image_, false);
    SetVisible(light_on_image_, false);
}
void PSGameMenu::ShowItemsBg() {
    SetVisible(item_bg_image_, true);
}
void PSGameMenu::HideItemsBg() {
    SetVisible(item_bg_image_, false);
}
void PSGameMenu::ShowItemOutMenu() {
    SetVisible(items_out_panel_, true);
}
void PSGameMenu::HideItemOutMenu() {
    SetVisible(items_out_panel_, false);
}
void PSGameMenu::ShowItemInMenu() {
    SelectFreeEndoscope();
    SetVisible(items_in_panel_, true);
    if (PSDataLevel* host = PSDataLevel::sharedInstance()) {
        host->hideBannerAD();
    }
}
void PSGameMenu::HideItemInMenu() {
    // Called here for what it hides: the mask, the clip panel and the magnifier go together with
    // the inner tray, whichever endoscope was used.
    SelectPayEndoscope();
    SetVisible(items_in_panel_, false);
}
void PSGameMenu::SelectFreeEndoscope() {
    // The mask, its clip panel and node, the magnifier and its circle are switched as one set,
    // here and in SelectPayEndoscope. A node added to the magnifier needs an entry in both lists
    // and in GameReset.
    for (engine::Node* node :
         {static_cast<engine::Node*>(mask_image_), static_cast<engine::Node*>(clip_panel_),
          static_cast<engine::Node*>(clipping_node_), static_cast<engine::Node*>(glass_image_),
          static_cast<engine::Node*>(glass_stencil_)}) {
        SetVisible(node, true);
    }
}
void PSGameMenu::SelectPayEndoscope() {
    for (engine::Node* node :
         {static_cast<engine::Node*>(mask_image_), static_cast<engine::Node*>(clip_panel_),
          static_cast<engine::Node*>(clipping_node_), static_cast<engine::Node*>(glass_image_),
          static_cast<engine::Node*>(glass_stencil_)}) {
        SetVisible(node, false);
    }
}
void PSGameMenu::ShowEndoscope() {
    SetVisible(items_[kItemEndoscope].image(), true);
    SetVisible(items_[kItemEndoscopeAlt].image(), true);
}
void PSGameMenu::HideEndoscope() {
    SetVisible(items_[kItemEndoscope].image(), false);
    SetVisible(items_[kItemEndoscopeAlt].image(), false);
}
void PSGameMenu::ShowCamera() {
    SetVisible(camera_btn_, true);
}
void PSGameMenu::HideCamera() {
    SetVisible(camera_btn_, false);
}
void PSGameMenu::ShowGlassTips() {
    SetVisible(glass_hint_node_, true);
}
void PSGameMenu::HideGlassTips() {
    SetVisible(glass_hint_node_, false);
}
void PSGameMenu::ShowDrawSthMenu() {
    SetVisible(draw_sth_menu_panel_, true);
}
void PSGameMenu::HideDrawSthMenu() {
    SetVisible(draw_sth_menu_panel_, false);
}
void PSGameMenu::ShowOnDraw() {
    SetVisible(draw_sth_panel_, true);
}
void PSGameMenu::HideOnDraw() {
    SetVisible(draw_sth_panel_, false);
}
void PSGameMenu::ShowDrawMenuBtn() {
    SetVisible(draw_menu_bg_image_, true);
    SetVisible(draw_menu_btn_, true);
}
void PSGameMenu::HideDrawMenuBtn() {
    SetVisible(draw_menu_bg_image_, false);
    SetVisible(draw_menu_btn_, false);
}

void PSGameMenu::OutItemsMenuExit() {
    // The tray waits at 300 points below its origin, out of view, so making the panel visible does
    // not yet show any tools.
    SetNodePostion(items_out_panel_, engine::Vec2(0.0f, -300.0f));
    items_[kItemWaterSprayer].GoConfigPos();
    items_[kItemWaterSucker].GoConfigPos();
}

void PSGameMenu::OutItemsMenuEnter() {
    // The tray rises from -220 to 80, a way of 300 points. The sprayer and the sucker are not
    // children of the tray, so they are set to their configured places and brought in on their
    // own.
    SetNodePostion(items_out_panel_, engine::Vec2(0.0f, -220.0f));
    MoveTo2(items_out_panel_, engine::Vec2(0.0f, kTrayY), 0.0f);
    for (GameItemWidget* tool : {&items_[kItemWaterSprayer], &items_[kItemWaterSucker]}) {
        tool->GoConfigPos();
        tool->TurnInitialPos(nullptr);
    }
}

void PSGameMenu::OutItemsMenu1To2() {
    const float w = DesignSize().width;
    // The outer pages lie side by side in one tray, page n standing at minus (n - 1) times the
    // width: with a width of 640 that is 0, -640 and -1280. The start is written before each
    // slide, so a slide cut short by a quick tap does not shift the next one.
    SetNodePostion(items_out_panel_, engine::Vec2(0.0f, kTrayY));
    MoveTo2(items_out_panel_, engine::Vec2(-w, kTrayY), 0.0f);
    // Hiding takes the arrows away at once, and the fade call after it also disables them; the
    // next page brings back its own arrow when it is cleared.
    HideArrowBtn(kArrowBtnBoth);
    FadeOutArrowBtn(kArrowBtnBoth);
}

void PSGameMenu::OutItemsMenu2To1() {
    const float w = DesignSize().width;
    SetNodePostion(items_out_panel_, engine::Vec2(-w, kTrayY));
    MoveTo2(items_out_panel_, engine::Vec2(0.0f, kTrayY), 0.0f);
    // The right arrow returns immediately because the player has already gone on from page 1 once
    // and need not clear it again.
    SetVisible(arrow_right_btn_, true);
    FadeInArrowBtn(kArrowBtnRight);
    FadeOutArrowBtn(kArrowBtnLeft);
}

void PSGameMenu::OutItemsMenu2To3() {
    const float w = DesignSize().width;
    SetNodePostion(items_out_panel_, engine::Vec2(-w, kTrayY));
    // The third page stands two widths to the left, -1280 for a width of 640.
    MoveTo2(items_out_panel_, engine::Vec2(-2.0f * w, kTrayY), 0.0f);
    HideArrowBtn(kArrowBtnRight);
    FadeOutArrowBtn(kArrowBtnBoth);
}

// --- Machines ------------------------------------------------------------------------------------

bool PSGameMenu::ToolHandles(EGameItemFsmEventId flag) const {
    // The tool's table row lists the events it answers. The machine sends the same events for
    // every tool, and the handlers ask here whether the present one takes part. A false result
    // covers the case of no tool, so code that runs only after a true result can use current_item_
    // without testing it again.
    if (!current_item_ || !current_item_->item_info() || !current_item_->item_info()->static_item()) {
        return false;
    }
    return current_item_->item_info()->static_item()->ExistEventId(flag);
}

void PSGameMenu::SendItemEvent(int event_id) const {
    Fsm* fsm = PSRuntimeInfo::SharedRuntimeInfo()->item_fsm();
    // Without a machine the event is dropped after the assertion; the other three senders below
    // behave alike.
    if (ENGINE_ASSERT(fsm, "no item machine")) {
        fsm->HandleEvent(event_id);
    }
}

void PSGameMenu::SendGameEvent(int event_id) const {
    Fsm* fsm = PSRuntimeInfo::SharedRuntimeInfo()->game_fsm();
    if (ENGINE_ASSERT(fsm, "no game flow machine")) {
        fsm->HandleEvent(event_id);
    }
}

void PSGameMenu::GoItemState(int state_id) const {
    Fsm* fsm = PSRuntimeInfo::SharedRuntimeInfo()->item_fsm();
    if (ENGINE_ASSERT(fsm, "no item machine")) {
        fsm->GoState(kStateIdMachine, state_id);
    }
}

void PSGameMenu::GoGameState(int state_id) const {
    Fsm* fsm = PSRuntimeInfo::SharedRuntimeInfo()->game_fsm();
    if (ENGINE_ASSERT(fsm, "no game flow machine")) {
        fsm->GoState(kStateIdMachine, state_id);
    }
}

int PSGameMenu::game_state() const {
    Fsm* fsm = PSRuntimeInfo::SharedRuntimeInfo()->game_fsm();
    // The value -1 stands for having no machine, so the callers can compare the result with a
    // state without a test of their own.
    return fsm ? fsm->current_state_id() : -1;
}

int PSGameMenu::item_state() const {
    Fsm* fsm = PSRuntimeInfo::SharedRuntimeInfo()->item_fsm();
    return fsm ? fsm->current_state_id() : -1;
}

void PSGameMenu::StopRoleAnimation() {
    if (GameRoleWidget* role = ContentRole()) {
        role->StopRoleAnimation();
    }
}

// --- Game flow machine ---------------------------------------------------------------------------

void PSGameMenu::regist_game_fsm() {
    Fsm* fsm = PSRuntimeInfo::SharedRuntimeInfo()->game_fsm();
    if (!ENGINE_ASSERT(fsm, "no game flow machine")) {
        return;
    }
    // Registered on the machine itself and not on one state, since a replay is not tied to a
    // particular page.
    fsm->state_info().AddEventInfo(kGameEventGameReplay, this, AsStateMethod(&PSGameMenu::event_game_replay));
    ENGINE_ASSERT(fsm->FindNativeState(kGameStateReset), "the game flow machine has no reset state");
    struct Entry {
        int state;
        StateActiveMethod enter;
        StateActiveMethod exit;
    };
    const Entry entries[] = {
        {kGameStateReset, AsStateMethod(&PSGameMenu::game_reset_on_enter),
         AsStateMethod(&PSGameMenu::game_reset_on_exit)},
        {kGameStateOuterMenuReady, AsStateMethod(&PSGameMenu::outer_menu_ready_on_enter),
         AsStateMethod(&PSGameMenu::outer_menu_ready_on_exit)},
        {kGameStateOuterMenu1, AsStateMethod(&PSGameMenu::outer_menu1_on_enter),
         AsStateMethod(&PSGameMenu::outer_menu1_on_exit)},
        {kGameStateOuterMenu2, AsStateMethod(&PSGameMenu::outer_menu2_on_enter),
         AsStateMethod(&PSGameMenu::outer_menu2_on_exit)},
        {kGameStateOuterMenu3, AsStateMethod(&PSGameMenu::outer_menu3_on_enter),
         AsStateMethod(&PSGameMenu::outer_menu3_on_exit)},
        {kGameStateInnerMenuReady, AsStateMethod(&PSGameMenu::inner_menu_ready_on_enter),
         AsStateMethod(&PSGameMenu::inner_menu_ready_on_exit)},
        {kGameStateInnerMenu, AsStateMethod(&PSGameMenu::inner_menu_on_enter),
         AsStateMethod(&PSGameMenu::inner_menu_on_exit)},
        {kGameStateDrawMenu, AsStateMethod(&PSGameMenu::draw_menu_on_enter),
         AsStateMethod(&PSGameMenu::draw_menu_on_exit)},
        {kGameStateDrawSth, AsStateMethod(&PSGameMenu::draw_sth_on_enter),
         AsStateMethod(&PSGameMenu::draw_sth_on_exit)},
    };
    for (const Entry& entry : entries) {
        NativeState* state = fsm->FindNativeState(entry.state);
        if (!state) {
            // A state that the machine does not have is passed over and the remaining entries are
            // still registered.
            continue;
        }
        state->state_info().AddOnEnterInfo(this, entry.enter);
        state->state_info().AddOnExitInfo(this, entry.exit);
    }
    struct Handler {
        int state;
        int event;
        StateEventMethod method;
    };
    const StateEventMethod touch_begin = AsStateMethod(&PSGameMenu::endoscope_touch_begin);
    const StateEventMethod touch_move = AsStateMethod(&PSGameMenu::endoscope_touch_move);
    const StateEventMethod touch_end = AsStateMethod(&PSGameMenu::endoscope_touch_end);
    // The state decides what a button means. The right arrow has four handlers, for the three
    // outer pages and the endoscope page, and the left arrow has two. An event has no handler of
    // this class in a state without a row, which is how strokes are ignored outside the drawing
    // page. Both endoscopes share three handlers that tell them apart by the event number.
    const Handler handlers[] = {
        {kGameStateOuterMenuReady, kGameEventLightBtnClick,
         AsStateMethod(&PSGameMenu::outer_menu_ready_light_btn_click)},
        {kGameStateOuterMenu1, kGameEventArrowRightClick,
         AsStateMethod(&PSGameMenu::outer_menu1_arrow_right_btn_click)},
        {kGameStateOuterMenu2, kGameEventArrowLeftClick,
         AsStateMethod(&PSGameMenu::outer_menu2_arrow_left_btn_click)},
        {kGameStateOuterMenu2, kGameEventArrowRightClick,
         AsStateMethod(&PSGameMenu::outer_menu2_arrow_right_btn_click)},
        {kGameStateOuterMenu3, kGameEventArrowRightClick,
         AsStateMethod(&PSGameMenu::outer_menu3_arrow_right_btn_click)},
        {kGameStateInnerMenuReady, kGameEventFreeEndoscopeTouchBegin, touch_begin},
        {kGameStateInnerMenuReady, kGameEventPayEndoscopeTouchBegin, touch_begin},
        {kGameStateInnerMenuReady, kGameEventFreeEndoscopeTouchMove, touch_move},
        {kGameStateInnerMenuReady, kGameEventPayEndoscopeTouchMove, touch_move},
        {kGameStateInnerMenuReady, kGameEventFreeEndoscopeTouchEnd, touch_end},
        {kGameStateInnerMenuReady, kGameEventPayEndoscopeTouchEnd, touch_end},
        {kGameStateInnerMenuReady, kGameEventArrowRightClick,
         AsStateMethod(&PSGameMenu::inner_menu_ready_arrow_right_btn_click)},
        {kGameStateInnerMenu, kGameEventGlassTouchBegin,
         AsStateMethod(&PSGameMenu::inner_menu_glass_touch_begin)},
        {kGameStateInnerMenu, kGameEventGlassTouchMove,
         AsStateMethod(&PSGameMenu::inner_menu_glass_touch_move)},
        {kGameStateInnerMenu, kGameEventGlassTouchEnd,
         AsStateMethod(&PSGameMenu::inner_menu_glass_touch_end)},
        {kGameStateInnerMenu, kGameEventArrowLeftClick,
         AsStateMethod(&PSGameMenu::inner_menu_arrow_left_btn_click)},
        {kGameStateDrawMenu, kGameEventDrawMenuBtnClick, AsStateMethod(&PSGameMenu::draw_menu_btn_click)},
        {kGameStateDrawSth, kGameEventDrawSthBackClick, AsStateMethod(&PSGameMenu::draw_sth_back_btn_click)},
        {kGameStateDrawSth, kGameEventDrawSthTouchDraw, AsStateMethod(&PSGameMenu::draw_sth_touch_draw)},
    };
    for (const Handler& handler : handlers) {
        if (NativeState* state = fsm->FindNativeState(handler.state)) {
            state->state_info().AddEventInfo(handler.event, this, handler.method);
        }
    }
}

void PSGameMenu::event_game_replay(int) {
    // A replay repeats leaving and entering the screen in the same order: the held tool is
    // dropped, the level is reset, then touches are opened and the drawing is wiped.
    Close();
    RefreshData();
    Open();
}

void PSGameMenu::game_reset_on_enter(BaseState*) {
    GameReset();
    // The reset state is only passed through; the machine goes on at once to wait for the lamp.
    GoGameState(kGameStateOuterMenuReady);
}
void PSGameMenu::game_reset_on_exit(BaseState*) {}
void PSGameMenu::outer_menu_ready_on_enter(BaseState*) {}
void PSGameMenu::outer_menu_ready_on_exit(BaseState*) {}

void PSGameMenu::outer_menu_ready_light_btn_click(int) {
    lamp_hint_.Used();
    if (GameRoleWidget* role = ContentRole()) {
        role->playAnimationByName("ani_normal_02");
    }
    ShowLightOn();
    // The panel becomes visible while the tray is still below the screen, where GameReset put it;
    // it rises only when the delayed step runs.
    ShowItemOutMenu();
    // The state changes half a second later, in the completion. Until then the machine is still in
    // the ready state, but ShowLightOn has already hidden the picture that listens for taps.
    DelayTimeFunc(kLightDelay, this, AsMember(&PSGameMenu::outer_menu_ready_light_btn_click_complete));
}

void PSGameMenu::outer_menu_ready_light_btn_click_complete() {
    OutItemsMenuEnter();
    GoGameState(kGameStateOuterMenu1);
}

void PSGameMenu::outer_menu1_on_enter(BaseState*) {
    // Cures are heard from the first page on, and the notices stay registered through the
    // following pages until removeDaoJuNotice.
    addDaoJuNotice();
}
void PSGameMenu::outer_menu1_on_exit(BaseState*) {}

void PSGameMenu::outer_menu1_arrow_right_btn_click(int) {
    GoGameState(kGameStateOuterMenu2);
    OutItemsMenu1To2();
}

void PSGameMenu::outer_menu2_on_enter(BaseState*) {
    if (PSDataLevel* host = PSDataLevel::sharedInstance()) {
        host->ShowPopAD();
    }
}
void PSGameMenu::outer_menu2_on_exit(BaseState*) {}

void PSGameMenu::outer_menu2_arrow_left_btn_click(int) {
    GoGameState(kGameStateOuterMenu1);
    OutItemsMenu2To1();
}

void PSGameMenu::outer_menu2_arrow_right_btn_click(int) {
    // The state change comes first, so the entry work of page 3, which takes the arrows away, is
    // done before the tray starts to slide.
    GoGameState(kGameStateOuterMenu3);
    OutItemsMenu2To3();
    // The two big tools leave the tray for the upper tongue.
    for (GameItemWidget* tool : {&items_[kItemWaterSprayer], &items_[kItemWaterSucker]}) {
        // The reverse of their entrance in OutItemsMenuEnter: they are set to the working place
        // first, so that the way out begins there even if something had moved them.
        tool->GoInitialPos();
        tool->TurnConfigPos();
    }
}

void PSGameMenu::outer_menu3_on_enter(BaseState*) {
    HideArrowBtn(kArrowBtnRight);
    FadeOutArrowBtn(kArrowBtnLeft);
    FadeOutArrowBtn(kArrowBtnRight);
    if (PSDataLevel* host = PSDataLevel::sharedInstance()) {
        host->ShowPopAD();
    }
}
void PSGameMenu::outer_menu3_on_exit(BaseState*) {}

void PSGameMenu::outer_menu3_arrow_right_btn_click(int) {
    GoGameState(kGameStateInnerMenuReady);
    FadeOutNode(items_out_panel_, kFade, nullptr);
}

void PSGameMenu::inner_menu_ready_on_enter(BaseState*) {
    ShowItemsBg();
    HideOnDraw();
    HideItemInMenu();
    HideItemOutMenu();
    HideArrowBtn(kArrowBtnBoth);
    // This state is reached from outer page 3 and again from the inner page by its left arrow. On
    // the return the inner page may be cleared, and then the right arrow is offered, which leads
    // to the end of the level.
    if (page_cleared(kPageInner)) {
        FadeInArrowBtn(kArrowBtnRight);
    }
    ShowEndoscope();
    // Both endoscopes are set to their configured places so that the entrance has a known start;
    // only the first one is then moved to its initial place.
    items_[kItemEndoscope].GoConfigPos();
    items_[kItemEndoscopeAlt].GoConfigPos();
    items_[kItemEndoscope].TurnInitialPos(nullptr);
}

void PSGameMenu::inner_menu_ready_on_exit(BaseState*) {
    // The finger is usually still down when the endoscope reaches the throat and the inner page
    // opens. Clearing the tag makes IsHeldBy refuse the rest of that touch and leaves the tools of
    // the inner page free to be picked up.
    touched_item_tag_ = -1;
}

void PSGameMenu::endoscope_touch_begin(int event_id) {
    const EGameItemType type =
        event_id == kGameEventPayEndoscopeTouchBegin ? kItemEndoscopeAlt : kItemEndoscope;
    items_[type].OnItemTouch(this);
}

void PSGameMenu::endoscope_touch_move(int event_id) {
    const EGameItemType type =
        event_id == kGameEventPayEndoscopeTouchMove ? kItemEndoscopeAlt : kItemEndoscope;
    // A tool that is idle is not being carried, so moves of the finger do not shift it.
    if (!items_[type].is_idle()) {
        EndoscopeMove(items_[type]);
    }
}

void PSGameMenu::EndoscopeMove(GameItemWidget& endoscope) {
    // The test comes before the move and so judges where the endoscope stood after the previous
    // one. On a hit it is drawn to the target and no longer follows the finger.
    if (endoscope.CheckTrigger(true) == kMonsterTongueUp) {
        // In the throat: the inner page opens. Reaching it is the endoscope's whole treatment.
        PSTrace::Cured(kMonsterTongueUp);
        endoscope.MoveTarget();
        SendGameEvent(kGameEventEndoscopeArrive);
        GoGameState(kGameStateInnerMenu);
        // Written after the state change, which works because inner_menu_on_enter only starts a
        // delay and the value is first read 0.6 seconds later, in its completion. If that
        // completion ran at once, it would use the kind from the previous visit.
        endoscope_kind_ = endoscope.item_type() == kItemEndoscopeAlt ? 1 : 0;
        return;
    }
    endoscope.TouchMove();
    PSSoundManage::sharedInstance()->playSound(kSoundToushijingMove, false, false);
}

void PSGameMenu::endoscope_touch_end(int event_id) {
    if (event_id == kGameEventPayEndoscopeTouchEnd) {
        // The endoscope flies back first, and only on arrival is it released and the tag cleared,
        // so until then no other tool can be taken. A lift after the throat was reached does not
        // come here, because the tag is gone by then.
        items_[kItemEndoscopeAlt].TurnInitialPos(
            engine::Call::create([this]() { pay_endoscope_touch_end_complete(); }));
    } else {
        items_[kItemEndoscope].TurnInitialPos(
            engine::Call::create([this]() { free_endoscope_touch_end_complete(); }));
    }
}

void PSGameMenu::free_endoscope_touch_end_complete() {
    items_[kItemEndoscope].OnItemRelease(this);
    touched_item_tag_ = -1;
}

void PSGameMenu::pay_endoscope_touch_end_complete() {
    items_[kItemEndoscopeAlt].OnItemRelease(this);
    touched_item_tag_ = -1;
}

void PSGameMenu::inner_menu_ready_arrow_right_btn_click(int) {
    auto* pass = PSLayoutManager::SharedLayoutManager()->GetLogicOf<PSGamePass>(kLayoutGamePass);
    if (ENGINE_ASSERT(pass, "no level-complete logic")) {
        // The end of the level is a layout of its own, so this arrow opens it directly and does
        // not set a state here.
        pass->EnterGamePass();
    }
}

void PSGameMenu::inner_menu_on_enter(BaseState*) {
    const engine::Size design = DesignSize();
    if (glass_image_) {
        // Each visit starts with the magnifier in the centre. The circle is placed after it
        // because toWorld reads the position just written; in the opposite order the opening would
        // stand where the magnifier was last left.
        glass_image_->setPosition(design.width / 2.0f, design.height / 2.0f);
        if (glass_stencil_) {
            glass_stencil_->setPosition(glass_image_->toWorld(glass_image_->getAnchorPointInPoints()));
        }
    }
    // The tray, the mask and the hint wait 0.6 seconds for this completion.
    DelayTimeFunc(kInnerDelay, this, AsMember(&PSGameMenu::inner_menu_on_enter_compelete));
    FadeOutHomeMenu();
    if (arrow_left_btn_) {
        // The left arrow shares the right side of the screen with the other arrow on the outer
        // pages. On the inner page it moves near the left edge, and inner_menu_on_exit returns it
        // to the width minus 180, which is 460 for a width of 640.
        arrow_left_btn_->setPositionX(70.0f);
    }
}

void PSGameMenu::inner_menu_on_enter_compelete() {
    if (PSDataLevel* host = PSDataLevel::sharedInstance()) {
        host->hideBannerAD();
    }
    HideLight();
    HideItemsBg();
    FadeInNode(items_in_panel_, true, kFade);
    HideArrowBtn(kArrowBtnRight);
    // On a first visit the arrow appears only when the last ailment is cured. On a return to a
    // page already cleared it is offered at once, so the player is not held there.
    if (page_cleared(kPageInner)) {
        FadeInArrowBtn(kArrowBtnLeft);
    }
    // The first endoscope looks through the magnifier; the second lights the whole throat.
    if (endoscope_kind_ == 1) {
        SelectPayEndoscope();
    } else if (endoscope_kind_ == 0) {
        SelectFreeEndoscope();
    }
    HideEndoscope();
    items_[kItemEndoscope].set_visible(false);
    items_[kItemEndoscopeAlt].set_visible(false);
    ShowGlassTips();
}

void PSGameMenu::inner_menu_on_exit(BaseState*) {
    HideGlassTips();
    way_out_hint_.Hide();
    // The lamp was hidden when the page opened, and the pages outside show it lit.
    ShowLightOn();
    FadeOutNode(items_in_panel_, kFade, nullptr);
    FadeInHomeMenu();
    if (arrow_left_btn_) {
        arrow_left_btn_->setPositionX(DesignSize().width - 180.0f);
    }
}

void PSGameMenu::inner_menu_glass_touch_begin(int) {
    if (!glass_image_) {
        return;
    }
    // Stops a pending unlock from the last drag and opens the lock, so the first move of this drag
    // is heard without delay.
    glass_image_->stopActionByTag(kGlassSoundActionTag);
    glass_sound_lock_ = false;
    HideGlassTips();
    // The distance from the magnifier's position to the finger is kept for the whole drag, so the
    // magnifier does not jump to the finger. With the magnifier at (320, 480) and the finger at
    // (330, 500), the offset is (10, 20), and a finger moved to (350, 520) gives (340, 500).
    glass_grab_offset_ = glass_image_->getTouchBeganPosition() - glass_image_->getPosition();
}

void PSGameMenu::inner_menu_glass_touch_move(int) {
    if (!glass_image_) {
        return;
    }
    // 1. The magnifier cannot go below where the layout put it.
    engine::Vec2 position = glass_image_->getTouchMovePosition() - glass_grab_offset_;
    if (position.y < glass_start_position_.y) {
        // Only the lower side is limited, and only in height: with a layout height of 200, a drag
        // to 150 stays at 200 while the sideways part of the move still counts.
        position.y = glass_start_position_.y;
    }
    // 2. The magnifier and the open circle of the mask move together.
    glass_image_->setPosition(position);
    if (glass_stencil_) {
        glass_stencil_->setPosition(glass_image_->toWorld(glass_image_->getAnchorPointInPoints()));
    }
    // 3. The move sound, at most once every 0.2 s.
    if (!glass_sound_lock_) {
        glass_sound_lock_ = true;
        glass_image_->stopActionByTag(kGlassSoundActionTag);
        PSSoundManage::sharedInstance()->playSound(kSoundToushijingMove, false, false);
        engine::FiniteAction* unlock =
            engine::Sequence::create({engine::Delay::create(kGlassSoundGap),
                                      engine::Call::create([this]() { glass_sound_lock_ = false; })});
        // The tag lets the start and the end of a touch cancel exactly this timer and leave other
        // actions of the magnifier running.
        unlock->setTag(kGlassSoundActionTag);
        glass_image_->runAction(unlock);
    }
}

void PSGameMenu::inner_menu_glass_touch_end(int) {
    if (glass_image_) {
        glass_image_->stopActionByTag(kGlassSoundActionTag);
    }
    // Needed because the line above may have cancelled the timer that would have opened the lock;
    // left closed, it would depend on the next touch to open it.
    glass_sound_lock_ = false;
}

void PSGameMenu::inner_menu_arrow_left_btn_click(int) {
    // Tells the pointing hand that its advice was followed, then goes back to the endoscope page,
    // where a cleared inner page brings the right arrow.
    way_out_hint_.Used();
    GoGameState(kGameStateInnerMenuReady);
}

void PSGameMenu::draw_menu_on_enter(BaseState*) {
    // 1. and 2. No page is cleared any more; no arrow.
    removeDaoJuNotice();
    // The arrows go because this state registers no arrow handler here; the ways on are the
    // drawing button, the camera and the frame's next patient button.
    HideArrowBtn(kArrowBtnBoth);
    // 3. The drawing button on its turning halo, and the camera.
    FadeInNode(draw_menu_btn_, true, kFade);
    FadeInNode(draw_menu_bg_image_, true, kFade);
    if (draw_menu_bg_image_) {
        // Half a turn in 5 seconds, repeated without end, so a full turn takes 10.
        // draw_menu_on_exit stops it and sets the angle to zero; otherwise every return from
        // drawing would add another rotation.
        draw_menu_bg_image_->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.0f, 180.0f)));
    }
    FadeInNode(camera_btn_, true, kFade);
    // 4. The tools of play away.
    HideEndoscope();
    HideLight();
    // 5. The drawing menu's animation.
    if (ENGINE_ASSERT(PSAniTbl::SharedAniTbl()->ani(kDrawMenuAniId),
                      "no animation row for the drawing menu") &&
        root_) {
        // The animation is looked up by its tag before one is made, so entering the state again
        // replays the same node instead of stacking a second one.
        auto* node = dynamic_cast<engine::Skeleton*>(root_->getChildByTag(kDrawMenuAnimationTag));
        if (!node) {
            // The centre of the 640 x 960 layout.
            node = AddAnimation(kDrawMenuAniId, root_, engine::Vec2(320.0f, 480.0f));
        }
        if (ENGINE_ASSERT(node, "the drawing menu's animation cannot be made")) {
            node->setTag(kDrawMenuAnimationTag);
            node->setLocalZOrder(1000);
            PlayAnimation(node, kDrawMenuAniId);
        }
    }
    // 6. and 7.
    DelayTimeFunc(kDrawMenuDelay, this, AsMember(&PSGameMenu::draw_menu_on_enter_complete));
    if (PSMenuFrame* frame = MenuFrame()) {
        frame->ShowNextPatientBtn();
    }
    // Offers the tongue switch on this page only; draw_menu_on_exit takes it away again.
    ShowSelectTypeTongue();
}

void PSGameMenu::draw_menu_on_enter_complete() {
    // In the 0.6 seconds since entry the player may already have gone on to drawing. Without this
    // test the camera would be enabled and the photo animation started on the wrong page, after
    // draw_menu_on_exit had ended both.
    if (game_state() != kGameStateDrawMenu) {
        return;
    }
    PulseNode(camera_btn_, 1.1f, 0.9f, 1.0f, true, true);
    SetEnabled(camera_btn_, true);
    if (GameRoleWidget* role = ContentRole()) {
        role->PlayPhotoAnimation();
    }
}

void PSGameMenu::draw_menu_on_exit(BaseState*) {
    FadeOutNode(draw_menu_btn_, 0.5f, AsMember(&PSGameMenu::HideDrawMenuBtn));
    if (draw_menu_bg_image_) {
        // Comes before the fade of the same picture a few lines below. Called after it, stopping
        // all actions would stop the fade as well and leave the halo on the screen.
        draw_menu_bg_image_->stopAllActions();
        draw_menu_bg_image_->setRotation(0.0f);
    }
    FadeOutNode(draw_menu_bg_image_, kFade, nullptr);
    FadeOutNode(camera_btn_, 0.5f, AsMember(&PSGameMenu::HideCamera));
    if (root_) {
        if (engine::Node* node = root_->getChildByTag(kDrawMenuAnimationTag)) {
            node->removeFromParent();
        }
    }
    SetEnabled(camera_btn_, false);
    if (GameRoleWidget* role = ContentRole()) {
        role->StopPhotoAnimation();
        role->StopRoleAnimation();
        // The normal expression comes after the two stops, which would otherwise end it at once.
        role->PlayRoleAnimation(kExpressionNormal);
    }
    if (PSMenuFrame* frame = MenuFrame()) {
        frame->HideNextPatientBtn();
    }
    HideSelectTypeTongue();
}

void PSGameMenu::draw_menu_btn_click(int) {
    GoGameState(kGameStateDrawSth);
}

void PSGameMenu::draw_sth_on_enter(BaseState*) {
    SelectBtnBrush();
    FadeInNode(draw_sth_menu_panel_, true, kFade);
    // The drawing surface appears when the menu has finished fading in, 0.2 seconds later, so no
    // stroke can begin before. draw_sth_on_exit does not hide it, which keeps the finished drawing
    // in view on the page with the camera.
    DelayTimeFunc(kFade, this, AsMember(&PSGameMenu::ShowOnDraw));
    HideEndoscope();
    if (PSMenuFrame* frame = MenuFrame()) {
        frame->HideMenu();
    }
    HideItemsBg();
    FadeOutHomeMenu();
}

void PSGameMenu::draw_sth_on_exit(BaseState*) {
    FadeOutNode(draw_sth_menu_panel_, kFade, AsMember(&PSGameMenu::HideDrawSthMenu));
    if (PSMenuFrame* frame = MenuFrame()) {
        frame->ShowMenu();
    }
    ShowItemsBg();
    FadeInHomeMenu();
}

void PSGameMenu::draw_sth_back_btn_click(int) {
    GoGameState(kGameStateDrawMenu);
}

void PSGameMenu::draw_sth_touch_draw(int) {
    if (!draw_sth_panel_) {
        return;
    }
    // Short moves add up until the finger is more than 20 points from where the last segment ended.
    const engine::Vec2 position = draw_sth_panel_->getTouchMovePosition();
    // A distance of exactly 20 still waits. With the last point at (100, 100), moves to (112, 100)
    // and (120, 100) draw nothing, and a move to (125, 100) draws one segment from (100, 100) and
    // becomes the new last point.
    if (position.distance(last_brush_point_) <= kBrushStep) {
        return;
    }
    if (board_) {
        board_->BrushMoveIntelligent(last_brush_point_, position);
    }
    last_brush_point_ = position;
}

// --- Item machine --------------------------------------------------------------------------------

void PSGameMenu::regist_item_fsm() {
    Fsm* fsm = PSRuntimeInfo::SharedRuntimeInfo()->item_fsm();
    if (!ENGINE_ASSERT(fsm, "no item machine")) {
        return;
    }
    // The lift and the end of a treatment are registered on the machine itself, and item_touch_end
    // looks up the current state on its own. All other events are registered per state below.
    fsm->state_info().AddEventInfo(kItemEventTouchEnd, this, AsStateMethod(&PSGameMenu::item_touch_end));
    fsm->state_info().AddEventInfo(kItemEventMenuItemUseComplete, this,
                                   AsStateMethod(&PSGameMenu::menu_item_use_complete));
    struct Entry {
        int state;
        StateActiveMethod enter;
        StateActiveMethod exit;
    };
    const Entry entries[] = {
        {kItemStateControl, AsStateMethod(&PSGameMenu::item_control_on_enter),
         AsStateMethod(&PSGameMenu::item_control_on_exit)},
        {kItemStateOperation, AsStateMethod(&PSGameMenu::item_operation_on_enter),
         AsStateMethod(&PSGameMenu::item_operation_on_exit)},
        {kItemStateTrigger, AsStateMethod(&PSGameMenu::item_trigger_on_enter),
         AsStateMethod(&PSGameMenu::item_trigger_on_exit)},
        {kItemStateDragTarget, AsStateMethod(&PSGameMenu::item_drag_target_on_enter),
         AsStateMethod(&PSGameMenu::item_drag_target_on_exit)},
    };
    for (const Entry& entry : entries) {
        NativeState* state = fsm->GetState(entry.state);
        if (ENGINE_ASSERT(state, "the item machine lacks a state")) {
            state->state_info().AddOnEnterInfo(this, entry.enter);
            state->state_info().AddOnExitInfo(this, entry.exit);
        }
    }
    struct Handler {
        int state;
        int event;
        StateEventMethod method;
    };
    const StateEventMethod begin = AsStateMethod(&PSGameMenu::item_touch_begin);
    const StateEventMethod move = AsStateMethod(&PSGameMenu::item_touch_move);
    const StateEventMethod control = AsStateMethod(&PSGameMenu::item_turn_control);
    const StateEventMethod operation = AsStateMethod(&PSGameMenu::item_turn_operation);
    const StateEventMethod trigger = AsStateMethod(&PSGameMenu::item_turn_trigger);
    const StateEventMethod hit_complete = AsStateMethod(&PSGameMenu::item_hit_target_complete);
    const StateEventMethod to_control_begin = AsStateMethod(&PSGameMenu::item_hit_complete_2_control_begin);
    const StateEventMethod to_control_move = AsStateMethod(&PSGameMenu::item_hit_complete_2_control_move);
    const StateEventMethod to_operation = AsStateMethod(&PSGameMenu::item_hit_compelet_2_operation);
    const StateEventMethod bone = AsStateMethod(&PSGameMenu::item_logic_refresh_ani_bone);
    const StateEventMethod plate_out = AsStateMethod(&PSGameMenu::item_logic_platte_out);
    // The gaps in this table matter as much as its rows. The operation state has no row for moves,
    // so a parked tool does not follow the finger. The three follow-ups of a finished hit are
    // answered only in the trigger and drag states, so once one of them has led elsewhere the
    // others have no effect.
    const Handler handlers[] = {
        {kItemStateControl, kItemEventTouchBegin, begin},
        {kItemStateControl, kItemEventTouchMove, move},
        {kItemStateControl, kItemEventTurnOperation, operation},
        {kItemStateControl, kItemEventTurnTrigger, trigger},
        {kItemStateControl, kItemEventHitTargetComplete, hit_complete},
        {kItemStateControl, kItemEventPlateIn, AsStateMethod(&PSGameMenu::item_logic_plate_in)},
        {kItemStateControl, kItemEventPlateOut, plate_out},
        {kItemStateControl, kItemEventRefreshAniBone, bone},
        {kItemStateOperation, kItemEventTouchBegin, begin},
        {kItemStateOperation, kItemEventShakeDevice, AsStateMethod(&PSGameMenu::item_shake_device)},
        {kItemStateOperation, kItemEventTurnTrigger, trigger},
        {kItemStateOperation, kItemEventRefreshAniBone, bone},
        {kItemStateTrigger, kItemEventTouchBegin, begin},
        {kItemStateTrigger, kItemEventTouchMove, move},
        {kItemStateTrigger, kItemEventTurnControl, control},
        {kItemStateTrigger, kItemEventTurnOperation, operation},
        {kItemStateTrigger, kItemEventTurnDragTarget, AsStateMethod(&PSGameMenu::item_turn_drag_target)},
        {kItemStateTrigger, kItemEventHitTargetComplete, hit_complete},
        {kItemStateTrigger, kItemEventHitCompleteToControlBegin, to_control_begin},
        {kItemStateTrigger, kItemEventHitCompleteToControlMove, to_control_move},
        {kItemStateTrigger, kItemEventHitCompleteToOperation, to_operation},
        {kItemStateTrigger, kItemEventRefreshAniBone, bone},
        {kItemStateDragTarget, kItemEventTurnControl, control},
        {kItemStateDragTarget, kItemEventTouchMove, move},
        {kItemStateDragTarget, kItemEventPlateOut, plate_out},
        {kItemStateDragTarget, kItemEventHitTargetComplete, hit_complete},
        {kItemStateDragTarget, kItemEventHitCompleteToControlBegin, to_control_begin},
        {kItemStateDragTarget, kItemEventHitCompleteToControlMove, to_control_move},
        {kItemStateDragTarget, kItemEventHitCompleteToOperation, to_operation},
        {kItemStateDragTarget, kItemEventTakeInPlate, AsStateMethod(&PSGameMenu::item_logic_take_in_platte)},
        {kItemStateDragTarget, kItemEventTakeAway, AsStateMethod(&PSGameMenu::item_logic_take_away)},
    };
    for (const Handler& handler : handlers) {
        if (NativeState* state = fsm->GetState(handler.state)) {
            state->state_info().AddEventInfo(handler.event, this, handler.method);
        }
    }
}

void PSGameMenu::item_control_on_enter(BaseState*) {}
void PSGameMenu::item_control_on_exit(BaseState*) {}
void PSGameMenu::item_trigger_on_exit(BaseState*) {}
void PSGameMenu::item_drag_target_on_enter(BaseState*) {}
void PSGameMenu::item_drag_target_on_exit(BaseState*) {}

void PSGameMenu::item_touch_begin(int) {
    switch (item_state()) {
    case kItemStateControl: {
        // Guards the index: the tag can be -1 when the sender was no node, and then there is no
        // tool to pick up.
        if (touched_item_tag_ < 0 || touched_item_tag_ >= kGameItemTypeCount) {
            return;
        }
        GameItemWidget* tool = &items_[static_cast<std::size_t>(touched_item_tag_)];
        // The tool stays current after its release, because the completion of its flight and the
        // follow-up events still need it. It changes only here, in the control state, so a tool
        // that is parked or working keeps its place even if another one is touched.
        current_item_ = tool;
        ScaleOutItemTips(tool->item_type(), true);
        if (game_state() != kGameStateInnerMenu) {
            FadeOutHomeMenu();
        }
        tool->OnItemTouch(this);
        if (GameRoleWidget* role = ContentRole();
            role && tool->item_info() && tool->item_info()->static_item()) {
            role->PlayRoleAnimation(
                static_cast<ERoleExpression>(tool->item_info()->static_item()->role_ani_type()));
        }
        SendItemEvent(kItemEventPlateIn);
        break;
    }
    case kItemStateOperation:
        // The same tool tapped again works; another tool's tap does nothing.
        if (current_item_ && touched_item_tag_ == current_item_->item_type()) {
            SendItemEvent(kItemEventTurnTrigger);
            // The tap has done its work, so the finger is let go at once: its moves and its lift
            // no longer pass IsHeldBy and cannot send the working tool home.
            touched_item_tag_ = -1;
        }
        break;
    default:
        break;
    }
}

void PSGameMenu::item_touch_move(int) {
    if (!current_item_ || current_item_->is_idle()) {
        return;
    }
    switch (item_state()) {
    case kItemStateControl:
        current_item_->TouchMove();
        // The tool is moved first and then tested at its new place; -1 means that it touches none
        // of its ailments.
        if (current_item_->CheckTrigger(true) == -1) {
            return;
        }
        // Parking comes before working. A tool whose row lists the operation event is set down on
        // the ailment and waits for a tap or a shake; one that lists only the trigger event starts
        // to work on contact.
        if (ToolHandles(kItemEventTurnOperation)) {
            SendItemEvent(kItemEventTurnOperation);
        } else if (ToolHandles(kItemEventTurnTrigger)) {
            SendItemEvent(kItemEventTurnTrigger);
        }
        break;
    case kItemStateTrigger:
        // A parked tool does not move; a working contact tool moved off its ailment stops the hit.
        if (ToolHandles(kItemEventTurnOperation)) {
            return;
        }
        current_item_->TouchMove();
        if (current_item_->CheckTrigger(false) != current_item_->target_monster()) {
            current_item_->HitEnd();
        }
        break;
    case kItemStateDragTarget:
        current_item_->TouchMove();
        // Each step of the drag reports the plate again, after the move.
        SendItemEvent(kItemEventTakeInPlate);
        break;
    default:
        break;
    }
}

void PSGameMenu::item_touch_end(int) {
    if (!ENGINE_ASSERT(PSRuntimeInfo::SharedRuntimeInfo()->item_fsm(), "no item machine") || !current_item_) {
        return;
    }
    switch (item_state()) {
    case kItemStateOperation:
        // The lift only frees the hand. A tool parked on its ailment stays there and waits for the
        // next tap; if the finger had touched another tool, that tool can now be touched again.
        touched_item_tag_ = -1;
        return;
    case kItemStateTrigger:
        if (ToolHandles(kItemEventTurnOperation)) {
            // A parking tool that is already at work is not interrupted by the lift;
            // item_hit_compelet_2_operation parks it again or sends it home once the hit is over.
            return;
        }
        break;
    case kItemStateDragTarget:
        if (ToolHandles(kItemEventTakeAway)) {
            SendItemEvent(kItemEventTakeAway);
            // A tool that carries something off goes on below the screen first; its return follows
            // from the completion of that move.
            return;
        }
        break;
    default:
        break;
    }
    // Remembered before the calls below, which may themselves send events. The control state has
    // no row for the turn to control, so the event is sent only when the lift came in another
    // state.
    const int state = item_state();
    ReturnCurrentItem();
    current_item_->HitEnd();
    SendItemEvent(kItemEventPlateOut);
    if (state != kItemStateControl) {
        SendItemEvent(kItemEventTurnControl);
    }
    StopRoleAnimation();
}

void PSGameMenu::ReturnCurrentItem() {
    if (current_item_) {
        // The tag is left alone here and cleared in the completion, so after an ordinary lift the
        // next tool can be picked only when this one is back. The completion uses whatever
        // current_item_ is when the flight ends.
        current_item_->TurnInitialPos(engine::Call::create([this]() { item_touch_end_complete(); }));
    }
}

void PSGameMenu::item_touch_end_complete() {
    // The bubble shrinks only after the tool has arrived, and HideItemTips at the end of that
    // animation brings the menu back.
    BulgeNodeReverse(tips_image_, 0.0f, 1.0f, AsMember(&PSGameMenu::HideItemTips));
    if (current_item_) {
        current_item_->OnItemRelease(this);
    }
    touched_item_tag_ = -1;
}

void PSGameMenu::item_turn_control(int) {
    GoItemState(kItemStateControl);
}

void PSGameMenu::item_turn_operation(int) {
    if (!current_item_) {
        return;
    }
    // The tool is first set on the ailment it touched and told of the trigger, and its picture is
    // refreshed; only then is the operation state entered, whose entry may start listening for a
    // shake with the tool already in place.
    current_item_->MoveTarget(current_item_->target_monster());
    current_item_->OnItemTrigger(this);
    SendItemEvent(kItemEventRefreshAniBone);
    GoItemState(kItemStateOperation);
}

void PSGameMenu::item_turn_trigger(int) {
    GoItemState(kItemStateTrigger);
}

void PSGameMenu::item_turn_drag_target(int) {
    GoItemState(kItemStateDragTarget);
}

void PSGameMenu::item_trigger_on_enter(BaseState*) {
    // The picture is brought up to date before the treatment starts, so that the work is shown
    // with the right skin from the beginning.
    SendItemEvent(kItemEventRefreshAniBone);
    if (current_item_) {
        current_item_->OnItemPlay(this);
    }
}

void PSGameMenu::item_hit_target_complete(int) {
    // Three possible continuations are offered and the tool's row picks the one that applies: park
    // again or go home, go home at once, or stay in the hand. When one of them has left the
    // trigger state, those sent after it find no handler.
    SendItemEvent(kItemEventHitCompleteToOperation);
    SendItemEvent(kItemEventHitCompleteToControlBegin);
    SendItemEvent(kItemEventHitCompleteToControlMove);
    StopRoleAnimation();
}

void PSGameMenu::item_hit_compelet_2_operation(int) {
    if (!current_item_ || !ToolHandles(kItemEventHitCompleteToOperation)) {
        return;
    }
    GameMonsterWidget* target = current_item_->monster_widget(current_item_->target_monster());
    // An ailment without a widget or without data also counts as cured, so a tool is not parked
    // again on something that is no longer there.
    const bool cured = !target || !target->monster_info() || target->monster_info()->IsTriggerDone();
    if (!cured) {
        // Parked on the ailment again for its next hit.
        SendItemEvent(kItemEventTurnOperation);
        // The ailment needs more hits: the tool is parked again, and freeing the tag lets the next
        // tap through, since onItemTouchListener accepts a press only when no tool is held.
        touched_item_tag_ = -1;
        return;
    }
    SendItemEvent(kItemEventTurnControl);
    ReturnCurrentItem();
    StopRoleAnimation();
}

void PSGameMenu::item_hit_complete_2_control_begin(int) {
    if (ToolHandles(kItemEventHitCompleteToControlBegin)) {
        // Tools of this kind finish with one hit and fly home by themselves, even with the finger
        // still on them.
        SendItemEvent(kItemEventTurnControl);
        ReturnCurrentItem();
    }
}

void PSGameMenu::item_hit_complete_2_control_move(int) {
    if (ToolHandles(kItemEventHitCompleteToControlMove)) {
        // Unlike the handler above, the tool is not sent home: it returns to the control state
        // under the finger and can be dragged straight to the next ailment.
        SendItemEvent(kItemEventTurnControl);
    }
}

void PSGameMenu::item_operation_on_enter(BaseState*) {
    if (ENGINE_ASSERT(PSRuntimeInfo::SharedRuntimeInfo()->item_fsm(), "no item machine")) {
        SendItemEvent(kItemEventShakeDevice);
    }
}

void PSGameMenu::item_shake_device(int) {
    if (!ToolHandles(kItemEventShakeDevice) || !current_item_->image()) {
        return;
    }
    // An earlier listener is taken off first, since a tool that needs several hits comes through
    // here once for each parking and would otherwise gather several.
    RemoveAccListener();
    engine::Device::setTiltEnabled(true);
    acc_listener_ = engine::RefPtr<engine::TiltListener>(
        engine::TiltListener::create([this](engine::Acceleration* sample, engine::Event*) {
            PSRuntimeInfo* runtime = PSRuntimeInfo::SharedRuntimeInfo();
            const PSRuntimeInfo::AccSample acc{sample->x, sample->y, sample->z, sample->timestamp};
            // Every sample is handed to the runtime before the question is asked. A recognised
            // shake then has the same effect as a tap on the parked tool: it starts the treatment.
            runtime->use_acc(acc);
            if (runtime->is_shake(acc)) {
                SendItemEvent(kItemEventTurnTrigger);
            }
        }));
    current_item_->image()->services()->addNodeListener(acc_listener_.get(), current_item_->image());
}

void PSGameMenu::item_operation_on_exit(BaseState*) {
    // The test must give the same answer as when the state was entered. It does because
    // current_item_ changes only in the control state, so the tool that started the tilt sensor is
    // also the one that stops it.
    if (!ToolHandles(kItemEventShakeDevice)) {
        return;
    }
    PSRuntimeInfo::SharedRuntimeInfo()->stop_acc();
    engine::Device::setTiltEnabled(false);
    RemoveAccListener();
}

void PSGameMenu::RemoveAccListener() {
    if (!acc_listener_) {
        return;
    }
    // The removal goes through the root's services and is left out when the listener is no longer
    // registered or the root has none; the reference is dropped in every case, so a second call
    // does nothing.
    if (acc_listener_->isRegistered() && root_ && root_->services()) {
        root_->services()->removeListener(acc_listener_.get());
    }
    acc_listener_.reset();
}

void PSGameMenu::item_logic_take_away(int) {
    if (!current_item_ || !ToolHandles(kItemEventTakeAway) || !current_item_->image()) {
        return;
    }
    // Straight down from where the tool is, to 300 points below its resting height: a resting
    // height of 100 gives -200. The sideways position stays, so the tool falls out of the picture
    // and does not cross it.
    const engine::Vec2 below(current_item_->image()->getPositionX(),
                             current_item_->initial_position().y - kTakeAwayDrop);
    current_item_->TurnPos(below, engine::Call::create([this]() { item_logic_take_away_complete(); }));
}

void PSGameMenu::item_logic_take_away_complete() {
    if (current_item_) {
        // The treatment counts only when the tool has arrived below. Reporting the hit as complete
        // then starts the usual follow-ups, which bring the tool home according to its row.
        current_item_->HitStart();
    }
    SendItemEvent(kItemEventHitTargetComplete);
}

void PSGameMenu::item_logic_platte_out(int) {
    if (!current_item_ || !ToolHandles(kItemEventPlateOut)) {
        return;
    }
    // The tool lets go only of an ailment that is still among its targets; one already removed
    // from them is left alone.
    if (!Content() || !current_item_->HasTarget(current_item_->target_monster())) {
        return;
    }
    current_item_->LoosenBug();
}

void PSGameMenu::item_logic_plate_in(int) {
    if (ToolHandles(kItemEventPlateIn)) {
        Content();
    }
}

void PSGameMenu::item_logic_take_in_platte(int) {
    if (ToolHandles(kItemEventTakeInPlate)) {
        Content();
    }
}

void PSGameMenu::item_logic_refresh_ani_bone(int) {
    if (current_item_ && ToolHandles(kItemEventRefreshAniBone)) {
        current_item_->AniSkinChange();
    }
}

void PSGameMenu::menu_item_use_complete(int) {
    const std::vector<int>* group = CelebratedTools(game_state());
    if (!group) {
        return;
    }
    for (int type : *group) {
        // One unfinished tool is enough to put the celebration off: on page 2 the tools 1, 5 and 6
        // must all be done. This fixed list is separate from the clearing of a page, which follows
        // the tools in the patient's row.
        if (!items_[static_cast<std::size_t>(type)].IsClearMonsterComplete()) {
            return;
        }
    }
    Celebrate();
}

void PSGameMenu::Celebrate() {
    if (!ENGINE_ASSERT(PSAniTbl::SharedAniTbl()->ani(kCelebrationAniId),
                       "no animation row for the celebration") ||
        !root_) {
        return;
    }
    // Found by its tag or made once, so several celebrations in a level replay one node.
    auto* node = dynamic_cast<engine::Skeleton*>(root_->getChildByTag(kCelebrationTag));
    if (!node) {
        node = AddAnimation(kCelebrationAniId, root_, engine::Vec2(320.0f, 0.0f));
    }
    if (!ENGINE_ASSERT(node, "the celebration cannot be made")) {
        return;
    }
    node->setTag(kCelebrationTag);
    node->setLocalZOrder(1000);
    PlayAnimation(node, kCelebrationAniId);
    PSSoundManage::sharedInstance()->playSound(kSoundMenuComplete, false, false);
}

// --- Page clearing -------------------------------------------------------------------------------

void PSGameMenu::onNoticeMonsterCompleteCall(engine::Ref* object) {
    auto* text = dynamic_cast<PSStringObject*>(object);
    // The notice carries the number as text. An object of another type gives 0, and so does text
    // that does not begin with a number.
    const int class_id = text ? std::atoi(text->text().c_str()) : 0;
    PSRoleInfo* role = PSRuntimeInfo::SharedRuntimeInfo()->current_role();
    const StaticRole* row = role ? role->static_role() : nullptr;
    if (!ENGINE_ASSERT(row, "no current patient for the page's tools")) {
        return;
    }
    const std::vector<int>* tools = nullptr;
    EPage page = kPageOuter1;
    // The cure is credited to the page that is open when the notice arrives. In the other states,
    // such as the endoscope page, it is ignored.
    switch (game_state()) {
    case kGameStateOuterMenu1:
        tools = &row->menu_item1();
        page = kPageOuter1;
        break;
    case kGameStateOuterMenu2:
        tools = &row->menu_item2();
        page = kPageOuter2;
        break;
    case kGameStateOuterMenu3:
        tools = &row->menu_item3();
        page = kPageOuter3;
        break;
    case kGameStateInnerMenu:
        tools = &row->menu_item4();
        page = kPageInner;
        break;
    default:
        return;
    }
    // Every tool of the page hears of the cure, even after one of them is not done yet.
    bool done = true;
    for (int type : *tools) {
        GameItemWidget* tool = item(static_cast<EGameItemType>(type));
        // The call stands to the left of the and, so it runs even when done is already false; the
        // other way round, the tools after the first unfinished one would miss the cure. An empty
        // list leaves done true, so a page without tools for this patient counts as cleared at the
        // first notice.
        done = (tool && tool->onMonsterComplete(class_id)) && done;
    }
    if (!done) {
        return;
    }
    // The trace reports a page only the first time, while the arrow below is offered again with
    // every later notice on a cleared page.
    const bool newly = !page_cleared_[static_cast<std::size_t>(page)];
    page_cleared_[static_cast<std::size_t>(page)] = true;
    if (newly) {
        PSTrace::PageCleared(page + 1);
    }
    // The outer pages lead onwards to the right. The inner page is a side room whose only way out
    // is back to the endoscope page on the left, and the pointing hand marks that arrow too.
    FadeInArrowBtn(page == kPageInner ? kArrowBtnLeft : kArrowBtnRight);
    if (page == kPageInner) {
        way_out_hint_.PointAt(arrow_left_btn_, kWayOutHintSide);
    }
}
