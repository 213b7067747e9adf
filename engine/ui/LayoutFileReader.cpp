#include "ui/LayoutFileReader.h"

#include "base/FieldReader.h"
#include "base/Log.h"
#include "render/TextureLibrary.h"
#include "system/Files.h"
#include "system/JsonRecord.h"
#include "ui/Button.h"
#include "ui/EditorAnimationLibrary.h"
#include "ui/ImageWidget.h"
#include "ui/ListPanel.h"
#include "ui/TextWidget.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace engine {

namespace {

using Value = rapidjson::Value;
using TextureResType = Widget::TextureResType;

// Used as both the lower and the upper bound when the version is read, so no other version is
// accepted.
constexpr int FORMAT_VERSION = 1;

// The place named in faults about the document's own keys.
const std::string kTopLevel = "top level";

// The keys every widget may have, whatever its class.
constexpr std::array<std::string_view, 14> COMMON_KEYS = {
    "class",    "name",    "tag",     "position", "anchor",       "size",   "scale",
    "rotation", "visible", "opacity", "color",    "touchEnabled", "zOrder", "children"};

// Reads one document into a tree through one field reader; stops at the first fault, which the reader
// keeps, naming the file, the place and the key, for the caller to log.
class TreeBuilder {
public:
    explicit TreeBuilder(const std::string& file)
        : fields_("layout file '" + file + "'") {}

    // Null when there is a fault; `animations` may then already hold some entries, which the
    // caller must not use.
    Panel* build(const Value& document, std::vector<EditorAnimation*>& animations);
    const std::string& fault() const { return fields_.fault(); }
    // Values brought within their bounds and text cut to its length, one line each.
    const std::vector<std::string>& notes() const { return fields_.notes(); }

private:
    // Yields false, which lets a reading method record a fault and leave in one return statement.
    bool fail(const std::string& where, const std::string& what) { return fields_.fail(where, what); }

    Widget* readWidget(const Value& object, const std::string& where, int depth);
    Widget* createWidget(const Value& object, const std::string& where);
    bool readCommon(Widget* widget, const Value& object, const std::string& where);
    bool readClassProperties(Widget* widget, const Value& object, const std::string& where);
    bool readPanel(Panel* panel, const Value& object, const std::string& where);
    bool readScroll(ScrollPanel* view, const Value& object, const std::string& where);
    bool readList(ListPanel* list, const Value& object, const std::string& where);
    bool readButton(Button* button, const Value& object, const std::string& where);
    bool readText(TextWidget* text, const Value& object, const std::string& where);
    bool readChildren(Widget* widget, const Value& object, const std::string& where, int depth);

    bool readAnimations(const Value& list, Panel* root, std::vector<EditorAnimation*>& animations);
    bool readTimeline(const Value& object, Panel* root, const std::string& where,
                      EditorAnimation::Timeline& out);
    bool readKeyFrame(const Value& object, const std::string& where, EditorAnimation::KeyFrame& out);

    // Typed fields: a missing key leaves `out` alone and yields true; a key of the wrong type or out of
    // range is a fault.
    // Every key of `object` is in `allowed` (or, with `common`, one that every widget may have).
    bool checkKeys(const Value& object, std::initializer_list<std::string_view> allowed,
                   const std::string& where, bool common = false);
    bool object(const Value& value, const std::string& where);
    bool optString(const Value& object, const char* key, std::string& out, const std::string& where);
    bool optBool(const Value& object, const char* key, bool& out, const std::string& where);
    bool optInt(const Value& object, const char* key, int& out, int min, int max, const std::string& where);
    bool optFloat(const Value& object, const char* key, float& out, const std::string& where);
    // A pair of numbers; with a `limit` above 0 each is brought within -limit to limit (0 to limit when
    // `nonNegative`, where a negative number is a fault).
    bool optPair(const Value& object, const char* key, Vec2& out, bool nonNegative, float limit,
                 const std::string& where);
    // A number brought within `low` to `high`.
    bool optBounded(const Value& object, const char* key, float& out, float low, float high,
                    const std::string& where);
    // A string cut to MAX_TEXT_LENGTH characters; `widget` names the widget in the warning.
    bool optLongText(const Value& object, const char* key, std::string& out, const std::string& where,
                     const Value& widget);
    bool optColor(const Value& object, const char* key, Color3B& out, const std::string& where);
    bool optPicture(const Value& object, const char* key, std::string& name, TextureResType& type,
                    const std::string& where);
    bool optEnum(const Value& object, const char* key, int& out,
                 std::initializer_list<std::string_view> names, const std::string& where);

    // Shared by all reading methods, so the fault and the notes of the whole document gather in
    // one place.
    FieldReader fields_;
    // Pictures and fonts are loaded only once the whole file has been found sound, so that a refused
    // file logs nothing but its fault.
    std::vector<std::function<void()>> loads_;
    // The list panels made so far, an outer one before those nested in it; build refreshes them
    // after the queued loads.
    std::vector<ListPanel*> lists_;
};

std::string describeKey(const char* key) {
    return std::string("\"") + key + "\"";
}

bool TreeBuilder::checkKeys(const Value& object, std::initializer_list<std::string_view> allowed,
                            const std::string& where, bool common) {
    // `object` must already be known to be a JSON object, since rapidjson asserts on member access
    // to any other type. The callers therefore test that first in their chains of conditions.
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
        // The view takes the stored length, so a key with a NUL character inside is compared in
        // full.
        std::string_view key(it->name.GetString(), it->name.GetStringLength());
        bool known = std::find(allowed.begin(), allowed.end(), key) != allowed.end() ||
                     (common && std::find(COMMON_KEYS.begin(), COMMON_KEYS.end(), key) != COMMON_KEYS.end());
        if (!known) {
            return fail(where, "unknown key \"" + std::string(key) + "\"");
        }
    }
    return true;
}

bool TreeBuilder::object(const Value& value, const std::string& where) {
    return value.IsObject() || fail(where, "must be an object");
}

bool TreeBuilder::optString(const Value& object, const char* key, std::string& out,
                            const std::string& where) {
    // The current value of `out` is passed as the fallback, which is how a caller's default
    // survives a missing key. The flag, integer and real readers below work the same way.
    out = fields_.text(JsonRecord(object, where), key, out);
    return fields_.ok();
}

bool TreeBuilder::optBool(const Value& object, const char* key, bool& out, const std::string& where) {
    out = fields_.flag(JsonRecord(object, where), key, out);
    return fields_.ok();
}

bool TreeBuilder::optInt(const Value& object, const char* key, int& out, int min, int max,
                         const std::string& where) {
    out = fields_.integer(JsonRecord(object, where), key, out, min, max);
    return fields_.ok();
}

bool finiteFloat(const Value& value, float& out) {
    if (!value.IsNumber()) {
        return false;
    }
    // A double too large for a float, such as 1e39, becomes infinite here and is then refused.
    out = static_cast<float>(value.GetDouble());
    return std::isfinite(out);
}

bool TreeBuilder::optFloat(const Value& object, const char* key, float& out, const std::string& where) {
    out = fields_.real(JsonRecord(object, where), key, out);
    return fields_.ok();
}

bool TreeBuilder::optBounded(const Value& object, const char* key, float& out, float low, float high,
                             const std::string& where) {
    // Works on a copy, so `out` keeps its value when the key is faulty. If the key is missing, the
    // default itself goes through the bounds.
    float value = out;
    if (!optFloat(object, key, value, where)) {
        return false;
    }
    fields_.bound(where, key, &value, 1, low, high);
    out = value;
    return true;
}

// The length of the first `limit` UTF-8 characters of `text` in bytes, or the whole length when it has no
// more; a byte that continues a character never starts one, so a cut never splits a character.
std::size_t utf8Prefix(const std::string& text, std::size_t limit, std::size_t& characters) {
    // With a limit of 2, "aéb" holds the bytes a, C3, A9, b. The starts at 0 and 1 are counted, A9
    // is passed over, and the start at 3 finds the limit reached: the result is 3 bytes, and
    // `characters` ends at 3.
    characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have 10 as their top two bits; any other byte starts a
        // character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Tested only at the start of a further character, so a text of exactly `limit`
            // characters is returned whole.
            if (characters == limit) {
                // Count the rest so that the warning can say how long the text was.
                std::size_t cut = i;
                for (; i < text.size(); ++i) {
                    characters += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ? 1 : 0;
                }
                return cut;
            }
            ++characters;
        }
    }
    return text.size();
}

bool TreeBuilder::optLongText(const Value& object, const char* key, std::string& out,
                              const std::string& where, const Value& widget) {
    if (!optString(object, key, out, where)) {
        return false;
    }
    // Receives the full length of the text, not the length kept, for the note below.
    std::size_t characters = 0;
    std::size_t keep = utf8Prefix(out, LayoutFileReader::MAX_TEXT_LENGTH, characters);
    if (keep < out.size()) {
        out.resize(keep);
        std::string who;
        // The name is taken from the JSON because class properties are read before readCommon
        // names the widget. It has not been checked yet at this point, hence the test for a
        // string.
        if (auto name = widget.FindMember("name"); name != widget.MemberEnd() && name->value.IsString()) {
            who =
                " of widget \"" + std::string(name->value.GetString(), name->value.GetStringLength()) + "\"";
        }
        fields_.note(where, describeKey(key) + who + " is " + std::to_string(characters) +
                                " characters long, cut to the first " +
                                std::to_string(LayoutFileReader::MAX_TEXT_LENGTH));
    }
    return true;
}

bool TreeBuilder::optPair(const Value& object, const char* key, Vec2& out, bool nonNegative, float limit,
                          const std::string& where) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        return true;
    }
    const Value& v = it->value;
    // Filled first and copied to `out` at the end, so a pair with one bad number changes nothing.
    Vec2 pair;
    if (!v.IsArray() || v.Size() != 2 || !finiteFloat(v[0], pair.x) || !finiteFloat(v[1], pair.y) ||
        (nonNegative && (pair.x < 0 || pair.y < 0))) {
        return fail(where, describeKey(key) + " must be an array of two " +
                               (nonNegative ? "numbers of at least 0" : "numbers"));
    }
    // A limit of 0 means unbounded, as for anchors. With a limit of 100, (-250, 40) becomes (-100,
    // 40), or a fault above if negatives are not allowed.
    if (limit > 0.0f) {
        float values[2] = {pair.x, pair.y};
        fields_.bound(where, key, values, 2, nonNegative ? 0.0f : -limit, limit);
        pair = Vec2(values[0], values[1]);
    }
    out = pair;
    return true;
}

bool TreeBuilder::optColor(const Value& object, const char* key, Color3B& out, const std::string& where) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        return true;
    }
    const Value& v = it->value;
    // IsInt refuses numbers written with a fraction, even 12.0, so the casts below lose nothing.
    auto channel = [](const Value& c) { return c.IsInt() && c.GetInt() >= 0 && c.GetInt() <= 255; };
    if (!v.IsArray() || v.Size() != 3 || !channel(v[0]) || !channel(v[1]) || !channel(v[2])) {
        return fail(where, describeKey(key) + " must be an array of three whole numbers from 0 to 255");
    }
    out = {static_cast<std::uint8_t>(v[0].GetInt()), static_cast<std::uint8_t>(v[1].GetInt()),
           static_cast<std::uint8_t>(v[2].GetInt())};
    return true;
}

bool TreeBuilder::optPicture(const Value& object, const char* key, std::string& name, TextureResType& type,
                             const std::string& where) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        return true;
    }
    const Value& v = it->value;
    std::string at = where + " " + describeKey(key);
    // The parameter `object` hides the method of that name, hence `this->`.
    if (!this->object(v, at) || !checkKeys(v, {"file", "frame"}, at)) {
        return false;
    }
    bool hasFile = v.HasMember("file");
    // Equal answers mean that both keys are there or neither is.
    if (hasFile == v.HasMember("frame")) {
        return fail(at, "needs exactly one of \"file\" and \"frame\"");
    }
    const char* which = hasFile ? "file" : "frame";
    std::string value;
    if (!optString(v, which, value, at)) {
        return false;
    }
    // Callers take an empty name to mean that no picture was given, so an empty string in the file
    // must not get through as one.
    if (value.empty()) {
        return fail(at, describeKey(which) + " must not be empty");
    }
    name = value;
    // The key used decides the source: "file" is a picture file of its own, "frame" a sprite
    // frame.
    type = hasFile ? TextureResType::LOCAL : TextureResType::PLIST;
    return true;
}

// Yields the position of the text in `names`, which callers cast to an enum or compare, so the
// order of `names` must match the values they expect. In {"none", "vertical", "horizontal",
// "both"}, "horizontal" gives 2.
bool TreeBuilder::optEnum(const Value& object, const char* key, int& out,
                          std::initializer_list<std::string_view> names, const std::string& where) {
    std::string value;
    if (!object.HasMember(key)) {
        return true;
    }
    if (!optString(object, key, value, where)) {
        return false;
    }
    int index = 0;
    std::string choices;
    for (std::string_view name : names) {
        if (value == name) {
            out = index;
            return true;
        }
        // Collects the names passed over; when none matches, this holds the full list for the
        // fault.
        choices += (index ? ", \"" : "\"") + std::string(name) + "\"";
        ++index;
    }
    return fail(where, describeKey(key) + " must be one of " + choices);
}

// --- Widgets ------------------------------------------------------------------------------------

Panel* TreeBuilder::build(const Value& document, std::vector<EditorAnimation*>& animations) {
    // The order matters: the version is settled before anything is built, the tree stands before
    // animations look up their targets in it, and loads run only when no fault can follow.
    if (!object(document, "the document") ||
        !checkKeys(document, {"version", "root", "animations"}, kTopLevel)) {
        return nullptr;
    }
    int version = 0;
    // A missing key is no fault to optInt, so the version has to be required separately.
    if (!fields_.require(JsonRecord(document, kTopLevel), "version") ||
        !optInt(document, "version", version, FORMAT_VERSION, FORMAT_VERSION, kTopLevel)) {
        return nullptr;
    }
    if (!fields_.require(JsonRecord(document, kTopLevel), "root")) {
        return nullptr;
    }
    auto root = document.FindMember("root");
    // The root counts as level 1, so MAX_DEPTH is the number of levels allowed.
    Widget* widget = readWidget(root->value, "root", 1);
    if (!widget) {
        return nullptr;
    }
    // Scroll and list panels pass as well, since both are panels; a button or a text as root is a
    // fault.
    auto* panel = dynamic_cast<Panel*>(widget);
    if (!panel) {
        fail("root", std::string("is a ") + widget->getTypeName() + ", not a panel");
        return nullptr;
    }
    if (auto list = document.FindMember("animations"); list != document.MemberEnd()) {
        if (!readAnimations(list->value, panel, animations)) {
            return nullptr;
        }
    }
    // The queued calls hold plain widget pointers and so have to run before build returns. They
    // run in reading order, a widget's own before those of its children.
    for (const auto& load : loads_) {
        load();
    }
    // Pictures may have given items their sizes.
    for (ListPanel* list : lists_) {
        list->refreshView();
    }
    return panel;
}

Widget* TreeBuilder::readWidget(const Value& object, const std::string& where, int depth) {
    // Each level of widgets is a level of recursion here, so this also bounds the use of the call
    // stack.
    if (depth > LayoutFileReader::MAX_DEPTH) {
        fail(where,
             "widgets are nested deeper than " + std::to_string(LayoutFileReader::MAX_DEPTH) + " levels");
        return nullptr;
    }
    if (!this->object(object, where)) {
        return nullptr;
    }
    Widget* widget = createWidget(object, where);
    // 1. What the class draws (pictures may give the size), 2. what every widget has, 3. children.
    if (!widget || !readClassProperties(widget, object, where) || !readCommon(widget, object, where) ||
        !readChildren(widget, object, where, depth)) {
        return nullptr;
    }
    return widget;
}

// Files written before the widget classes got their present names spell them the old way; both read
// the same.
std::string currentClassName(const std::string& type) {
    // "ListView" becomes "ListPanel". A name not in the table is returned unchanged, so present
    // names work and unknown ones reach the fault in createWidget.
    static const std::pair<const char*, const char*> kEarlierNames[] = {
        {"Layout", "Panel"},          {"ScrollView", "ScrollPanel"}, {"ListView", "ListPanel"},
        {"ImageView", "ImageWidget"}, {"Text", "TextWidget"},
    };
    for (const auto& [earlier, current] : kEarlierNames) {
        if (type == earlier) {
            return current;
        }
    }
    return type;
}

// Makes an empty widget of the named class. Keys are checked first against that class's own keys
// and the common ones, so "image" on a Button is a fault and no widget is made for it.
Widget* TreeBuilder::createWidget(const Value& object, const std::string& where) {
    std::string type;
    if (!fields_.require(JsonRecord(object, where), "class") || !optString(object, "class", type, where)) {
        return nullptr;
    }
    type = currentClassName(type);
    if (type == "Panel") {
        return checkKeys(object, {"panel"}, where, true) ? Panel::create() : nullptr;
    }
    if (type == "ScrollPanel") {
        return checkKeys(object, {"panel", "scroll"}, where, true) ? ScrollPanel::create() : nullptr;
    }
    if (type == "ListPanel") {
        if (!checkKeys(object, {"panel", "list"}, where, true)) {
            return nullptr;
        }
        // Remembered for the refresh at the end of build.
        lists_.push_back(ListPanel::create());
        return lists_.back();
    }
    if (type == "ImageWidget") {
        return checkKeys(object, {"image"}, where, true) ? ImageWidget::create() : nullptr;
    }
    if (type == "Button") {
        return checkKeys(object, {"normal", "pressed", "disabled", "pressZoom", "title"}, where, true)
                   ? Button::create()
                   : nullptr;
    }
    if (type == "TextWidget") {
        return checkKeys(object, {"text"}, where, true) ? TextWidget::create() : nullptr;
    }
    fail(where, "unknown class \"" + type + "\"");
    return nullptr;
}

bool TreeBuilder::readCommon(Widget* widget, const Value& object, const std::string& where) {
    std::string name;
    int tag = widget->getTag();
    Vec2 position = widget->getPosition();
    Vec2 anchor = widget->getAnchorPoint();
    Vec2 size(-1, -1);
    Vec2 scale(widget->getScaleX(), widget->getScaleY());
    float rotation = widget->getRotation();
    bool visible = true;
    int opacity = 255;
    Color3B color = Color3B::WHITE;
    int zOrder = 0;
    bool touchEnabled = widget->isTouchEnabled();
    if (!optString(object, "name", name, where) || !optInt(object, "tag", tag, INT32_MIN, INT32_MAX, where) ||
        !optPair(object, "position", position, false, LayoutFileReader::MAX_EXTENT, where) ||
        !optPair(object, "anchor", anchor, false, 0.0f, where) ||
        !optPair(object, "size", size, true,
                 dynamic_cast<TextWidget*>(widget) ? LayoutFileReader::MAX_TEXT_BOX
                                                   : LayoutFileReader::MAX_EXTENT,
                 where) ||
        !optPair(object, "scale", scale, false, LayoutFileReader::MAX_SCALE, where) ||
        !optFloat(object, "rotation", rotation, where) || !optBool(object, "visible", visible, where) ||
        !optInt(object, "opacity", opacity, 0, 255, where) || !optColor(object, "color", color, where) ||
        !optInt(object, "zOrder", zOrder, INT32_MIN, INT32_MAX, where) ||
        !optBool(object, "touchEnabled", touchEnabled, where)) {
        return false;
    }
    widget->setName(name);
    widget->setTag(tag);
    widget->setAnchorPoint(anchor);
    if (object.HasMember("size")) {
        widget->setContentSize({size.x, size.y});
    }
    widget->setPosition(position);
    widget->setScale(scale.x, scale.y);
    widget->setRotation(rotation);
    widget->setVisible(visible);
    widget->setOpacity(static_cast<std::uint8_t>(opacity));
    widget->setColor(color);
    widget->setLocalZOrder(zOrder);
    widget->setTouchEnabled(touchEnabled);
    return true;
}

bool TreeBuilder::readClassProperties(Widget* widget, const Value& object, const std::string& where) {
    // Lists and scroll panels are panels too, so they are tested before the plain Panel; otherwise
    // their "list" and "scroll" objects would go unread.
    if (auto* list = dynamic_cast<ListPanel*>(widget)) {
        return readPanel(list, object, where) && readList(list, object, where);
    }
    if (auto* view = dynamic_cast<ScrollPanel*>(widget)) {
        return readPanel(view, object, where) && readScroll(view, object, where);
    }
    if (auto* panel = dynamic_cast<Panel*>(widget)) {
        return readPanel(panel, object, where);
    }
    if (auto* button = dynamic_cast<Button*>(widget)) {
        return readButton(button, object, where);
    }
    if (auto* text = dynamic_cast<TextWidget*>(widget)) {
        return readText(text, object, where);
    }
    if (auto* image = dynamic_cast<ImageWidget*>(widget)) {
        std::string picture;
        TextureResType type = TextureResType::LOCAL;
        if (!optPicture(object, "image", picture, type, where)) {
            return false;
        }
        // Without the key the name stays empty and nothing is queued, which leaves the widget
        // without a picture.
        if (!picture.empty()) {
            // Name and type are captured by value, as these locals are gone when the load runs.
            loads_.push_back([image, picture, type] { image->loadTexture(picture, type); });
        }
    }
    return true;
}

bool TreeBuilder::readPanel(Panel* panel, const Value& object, const std::string& where) {
    auto it = object.FindMember("panel");
    if (it == object.MemberEnd()) {
        return true;
    }
    const Value& p = it->value;
    std::string at = where + " \"panel\"";
    Color3B color = Color3B::WHITE;
    int opacity = 255;
    std::string picture;
    TextureResType type = TextureResType::LOCAL;
    // Starts from the panel's present setting, so a "panel" object without "clipping" does not
    // change it.
    bool clipping = panel->isClippingEnabled();
    if (!this->object(p, at) ||
        !checkKeys(p, {"backgroundColor", "backgroundOpacity", "backgroundImage", "clipping"}, at) ||
        !optColor(p, "backgroundColor", color, at) || !optInt(p, "backgroundOpacity", opacity, 0, 255, at) ||
        !optPicture(p, "backgroundImage", picture, type, at) || !optBool(p, "clipping", clipping, at)) {
        return false;
    }
    // The colour key switches the background on. An opacity without a colour is checked but not
    // applied.
    if (p.HasMember("backgroundColor")) {
        panel->setBackgroundColor(color);
        panel->setBackgroundOpacity(static_cast<std::uint8_t>(opacity));
        panel->setBackgroundKind(Panel::BackgroundKind::SOLID);
    }
    if (!picture.empty()) {
        loads_.push_back([panel, picture, type] { panel->setBackgroundPicture(picture, type); });
    }
    panel->setClippingEnabled(clipping);
    return true;
}

bool TreeBuilder::readScroll(ScrollPanel* view, const Value& object, const std::string& where) {
    auto it = object.FindMember("scroll");
    if (it == object.MemberEnd()) {
        return true;
    }
    const Value& s = it->value;
    std::string at = where + " \"scroll\"";
    // The present direction is the default, so leaving out the key sets the same one again.
    int direction = static_cast<int>(view->getDirection());
    Vec2 inner(-1, -1);
    if (!this->object(s, at) || !checkKeys(s, {"direction", "innerSize"}, at) ||
        !optEnum(s, "direction", direction, {"none", "vertical", "horizontal", "both"}, at) ||
        !optPair(s, "innerSize", inner, true, LayoutFileReader::MAX_EXTENT, at)) {
        return false;
    }
    // Relies on ScrollPanel::Direction numbering its values in the order of the names above.
    view->setDirection(static_cast<ScrollPanel::Direction>(direction));
    if (s.HasMember("innerSize")) {
        // The view's own size comes later with the common properties and grows the inner one if needed.
        view->setInnerContainerSize({inner.x, inner.y});
    }
    return true;
}

bool TreeBuilder::readList(ListPanel* list, const Value& object, const std::string& where) {
    auto it = object.FindMember("list");
    if (it == object.MemberEnd()) {
        return true;
    }
    const Value& l = it->value;
    std::string at = where + " \"list\"";
    // An index into the two names below, not a Direction, so it is mapped by hand further down. A
    // "list" object without the key makes the list vertical.
    int direction = 0;
    float margin = 0.0f;
    if (!this->object(l, at) || !checkKeys(l, {"direction", "itemsMargin"}, at) ||
        !optEnum(l, "direction", direction, {"vertical", "horizontal"}, at) ||
        !optBounded(l, "itemsMargin", margin, -LayoutFileReader::MAX_EXTENT, LayoutFileReader::MAX_EXTENT,
                    at)) {
        return false;
    }
    list->setDirection(direction == 0 ? ScrollPanel::Direction::VERTICAL
                                      : ScrollPanel::Direction::HORIZONTAL);
    list->setItemsMargin(margin);
    return true;
}

// Pictures are queued and the zoom is set at once. The title is optional: without it the button
// keeps its own font, size and colour.
bool TreeBuilder::readButton(Button* button, const Value& object, const std::string& where) {
    const char* keys[] = {"normal", "pressed", "disabled"};
    for (int i = 0; i < 3; ++i) {
        // Fresh for each state, so a picture found for one state does not carry over to the next.
        std::string picture;
        TextureResType type = TextureResType::LOCAL;
        if (!optPicture(object, keys[i], picture, type, where)) {
            return false;
        }
        if (picture.empty()) {
            continue;
        }
        // The index is captured by value and picks the loader when the call runs, after the loop
        // has ended.
        loads_.push_back([button, picture, type, i] {
            if (i == 0) {
                button->loadTextureNormal(picture, type);
            } else if (i == 1) {
                button->loadTexturePressed(picture, type);
            } else {
                button->loadTextureDisabled(picture, type);
            }
        });
    }
    float zoom = button->getZoomScale();
    if (!optFloat(object, "pressZoom", zoom, where)) {
        return false;
    }
    // A zoom out of range refuses the file, whereas a font size out of range is brought within its
    // bounds and noted.
    if (zoom < 0.0f || zoom > 1.0f) {
        return fail(where, "\"pressZoom\" must be from 0 to 1");
    }
    button->setZoomScale(zoom);
    // A zoom of 0 turns the press effect off altogether; 0.05 leaves it on.
    button->setPressedActionEnabled(zoom > 0.0f);

    auto it = object.FindMember("title");
    if (it == object.MemberEnd()) {
        return true;
    }
    const Value& t = it->value;
    std::string at = where + " \"title\"";
    std::string text;
    std::string font = button->getTitleFontName();
    float size = button->getTitleFontSize();
    Color3B color = button->getTitleColor();
    if (!this->object(t, at) || !checkKeys(t, {"string", "font", "fontSize", "color"}, at) ||
        !optLongText(t, "string", text, at, object) || !optString(t, "font", font, at) ||
        !optBounded(t, "fontSize", size, LayoutFileReader::MIN_FONT_SIZE, LayoutFileReader::MAX_FONT_SIZE,
                    at) ||
        !optColor(t, "color", color, at)) {
        return false;
    }
    // Setting a font opens its file, so it waits with the other loads. Size, colour and text are
    // in place by then, and the title can be built from them.
    loads_.push_back([button, font] { button->setTitleFontName(font); });
    button->setTitleFontSize(size);
    button->setTitleColor(color);
    button->setTitleText(text);
    return true;
}

// Starts from the widget's own font, size and alignments, so missing keys keep them; a missing
// string becomes an empty text.
bool TreeBuilder::readText(TextWidget* text, const Value& object, const std::string& where) {
    auto it = object.FindMember("text");
    if (it == object.MemberEnd()) {
        return true;
    }
    const Value& t = it->value;
    std::string at = where + " \"text\"";
    std::string string;
    std::string font = text->getFontName();
    float size = text->getFontSize();
    int hAlign = static_cast<int>(text->getTextHorizontalAlignment());
    int vAlign = static_cast<int>(text->getTextVerticalAlignment());
    if (!this->object(t, at) || !checkKeys(t, {"string", "font", "fontSize", "hAlign", "vAlign"}, at) ||
        !optLongText(t, "string", string, at, object) || !optString(t, "font", font, at) ||
        !optBounded(t, "fontSize", size, LayoutFileReader::MIN_FONT_SIZE, LayoutFileReader::MAX_FONT_SIZE,
                    at) ||
        !optEnum(t, "hAlign", hAlign, {"left", "center", "right"}, at) ||
        !optEnum(t, "vAlign", vAlign, {"top", "center", "bottom"}, at)) {
        return false;
    }
    // Queued like the pictures, so a font that cannot be opened is not logged for a file that is
    // refused.
    loads_.push_back([text, font] { text->setFontName(font); });
    text->setFontSize(size);
    // Needs TextHAlignment to count left, center, right from 0, and TextVAlignment below to count
    // top, center, bottom.
    text->setTextHorizontalAlignment(static_cast<TextHAlignment>(hAlign));
    text->setTextVerticalAlignment(static_cast<TextVAlignment>(vAlign));
    text->setString(string);
    return true;
}

bool TreeBuilder::readChildren(Widget* widget, const Value& object, const std::string& where, int depth) {
    auto it = object.FindMember("children");
    if (it == object.MemberEnd()) {
        return true;
    }
    if (!it->value.IsArray()) {
        return fail(where, "\"children\" must be an array");
    }
    for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
        // The place grows with the nesting: the third child of the root is "root/children[2]",
        // which is how a fault deep in the tree can be found.
        Widget* child = readWidget(it->value[i], where + "/children[" + std::to_string(i) + "]", depth + 1);
        if (!child) {
            return false;
        }
        // The child is complete, with its own children, before it is added, and siblings are added
        // in file order.
        widget->addChild(child, child->getLocalZOrder());
    }
    return true;
}

// --- Animations ---------------------------------------------------------------------------------

// The widget at a path of names from the root ("Panel_a/Image_b"); the root itself for "".
Widget* widgetAtPath(Panel* root, const std::string& path) {
    // For "Panel_a/Image_b" the first round takes the 7 characters before the slash and goes on
    // from 8; the second finds no further slash, takes "Image_b" and ends the loop.
    Widget* current = root;
    std::size_t start = 0;
    while (current && start < path.size()) {
        std::size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Widget* next = nullptr;
        for (Node* child : current->getWidgetChildren()) {
            auto* widget = dynamic_cast<Widget*>(child);
            // Among siblings of the same name the first one is taken.
            if (widget && widget->getName() == name) {
                next = widget;
                break;
            }
        }
        // Null when no child has the name, which ends the loop and makes the result null.
        current = next;
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
        if (start == path.size()) {
            return nullptr; // a trailing slash names nothing
        }
    }
    return current;
}

// Needs the finished tree, since each timeline is tied to its widget here. An empty "timelines"
// array is accepted; such an animation ends at its first update.
bool TreeBuilder::readAnimations(const Value& list, Panel* root, std::vector<EditorAnimation*>& animations) {
    if (!list.IsArray()) {
        return fail(kTopLevel, "\"animations\" must be an array");
    }
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        std::string where = "animations[" + std::to_string(i) + "]";
        const Value& a = list[i];
        std::string name;
        float fps = 0.0f;
        if (!object(a, where) || !checkKeys(a, {"name", "fps", "timelines"}, where) ||
            !optString(a, "name", name, where) || !optFloat(a, "fps", fps, where)) {
            return false;
        }
        if (name.empty()) {
            return fail(where, "\"name\" is missing or empty");
        }
        // The library keeps animations by name, so a second one of the same name would silently
        // replace the first.
        for (const EditorAnimation* earlier : animations) {
            if (earlier->getName() == name) {
                return fail(where, "a second animation is called \"" + name + "\"");
            }
        }
        // fps starts at 0, so a missing key is refused here too. At a rate of 0 the frame number
        // would never move and the animation would not end.
        if (fps <= 0.0f || fps > 1000.0f) {
            return fail(where, "\"fps\" must be above 0 and at most 1000");
        }
        auto timelines = a.FindMember("timelines");
        if (timelines == a.MemberEnd() || !timelines->value.IsArray()) {
            return fail(where, "\"timelines\" must be an array");
        }
        std::vector<EditorAnimation::Timeline> read;
        for (rapidjson::SizeType t = 0; t < timelines->value.Size(); ++t) {
            EditorAnimation::Timeline timeline;
            std::string at = where + ".timelines[" + std::to_string(t) + "]";
            if (!readTimeline(timelines->value[t], root, at, timeline)) {
                return false;
            }
            read.push_back(std::move(timeline));
        }
        // The new animation is autoreleased; it stays only if the library takes it over in
        // readText.
        animations.push_back(EditorAnimation::create(name, fps, std::move(read)));
    }
    return true;
}

bool TreeBuilder::readTimeline(const Value& object, Panel* root, const std::string& where,
                               EditorAnimation::Timeline& out) {
    std::string target;
    if (!this->object(object, where) || !checkKeys(object, {"target", "frames"}, where)) {
        return false;
    }
    // Required because a missing target would read as an empty path, and an empty path means the
    // root.
    if (!fields_.require(JsonRecord(object, where), "target") ||
        !optString(object, "target", target, where)) {
        return false;
    }
    out.target = widgetAtPath(root, target);
    if (!out.target) {
        return fail(where, "no widget at \"" + target + "\"");
    }
    auto frames = object.FindMember("frames");
    // An empty list is refused, so every timeline read from a file has at least one key to sample.
    if (frames == object.MemberEnd() || !frames->value.IsArray() || frames->value.Empty()) {
        return fail(where, "\"frames\" must be a non-empty array");
    }
    for (rapidjson::SizeType i = 0; i < frames->value.Size(); ++i) {
        EditorAnimation::KeyFrame key;
        std::string at = where + ".frames[" + std::to_string(i) + "]";
        if (!readKeyFrame(frames->value[i], at, key)) {
            return false;
        }
        // Strictly increasing frames are what playback relies on: it stops at the first key later
        // than the wanted frame and takes the last key as the end. Frames 0, 10, 10 fail at the
        // third key.
        if (!out.frames.empty() && key.frame <= out.frames.back().frame) {
            return fail(at, "\"frame\" must be greater than the previous key frame's");
        }
        out.frames.push_back(key);
    }
    return true;
}

// Reads into plain locals first, as the typed readers cannot fill an optional, then sets only
// those properties whose key is in the file.
bool TreeBuilder::readKeyFrame(const Value& object, const std::string& where,
                               EditorAnimation::KeyFrame& out) {
    if (!this->object(object, where) ||
        !checkKeys(object, {"frame", "position", "scale", "rotation", "opacity", "visible"}, where)) {
        return false;
    }
    if (!fields_.require(JsonRecord(object, where), "frame")) {
        return false;
    }
    Vec2 position;
    Vec2 scale;
    float rotation = 0.0f;
    int opacity = 0;
    bool visible = true;
    // Whole numbers up to this bound stay exact when playback converts them to float.
    if (!optInt(object, "frame", out.frame, 0, 1000000, where) ||
        !optPair(object, "position", position, false, LayoutFileReader::MAX_EXTENT, where) ||
        !optPair(object, "scale", scale, false, LayoutFileReader::MAX_SCALE, where) ||
        !optFloat(object, "rotation", rotation, where) ||
        !optInt(object, "opacity", opacity, 0, 255, where) || !optBool(object, "visible", visible, where)) {
        return false;
    }
    // Presence decides, not the value: a property left out stays unset, so sampling skips this key
    // frame and blends between its neighbours. A position of (0, 0) in the file is set like any
    // other.
    if (object.HasMember("position")) {
        out.position = position;
    }
    if (object.HasMember("scale")) {
        out.scale = scale;
    }
    if (object.HasMember("rotation")) {
        out.rotation = rotation;
    }
    if (object.HasMember("opacity")) {
        out.opacity = static_cast<std::uint8_t>(opacity);
    }
    if (object.HasMember("visible")) {
        out.visible = visible;
    }
    return true;
}

} // namespace

void LayoutFileReader::decodePicturesAhead(const std::string& file) {
    Files* files = Files::getInstance();
    const std::string path = file.empty() ? std::string() : files->resolvePath(file);
    if (path.empty()) {
        return;
    }
    const std::string text = files->readText(path);
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        return;
    }
    // Every picture is an object {"file": name}, wherever it stands in the tree.
    std::vector<const rapidjson::Value*> pending = {&document};
    while (!pending.empty()) {
        const rapidjson::Value* value = pending.back();
        pending.pop_back();
        if (value->IsArray()) {
            for (const rapidjson::Value& item : value->GetArray()) {
                pending.push_back(&item);
            }
        } else if (value->IsObject()) {
            for (const auto& member : value->GetObject()) {
                if (std::string_view(member.name.GetString()) == "file" && member.value.IsString()) {
                    textures_.decodeAhead(member.value.GetString());
                } else {
                    pending.push_back(&member.value);
                }
            }
        }
    }
}

Panel* LayoutFileReader::readFile(const std::string& file, std::string* fault) {
    Files* files = Files::getInstance();
    std::string text;
    std::string failure;
    Panel* root = nullptr;
    if (file.empty() || files->resolvePath(file).empty()) {
        lastFault_ = "layout file '" + file + "': not found";
    } else if (!files->readFile(file, text, &failure)) {
        lastFault_ = "layout file '" + file + "': " + failure;
    } else {
        root = build(text, file);
    }
    if (!root) {
        if (fault) {
            *fault = lastFault_;
        } else {
            ENGINE_LOG_ERROR("%s", lastFault_.c_str());
        }
    }
    return root;
}

Panel* LayoutFileReader::readText(const std::string& text, const std::string& file) {
    Panel* root = build(text, file);
    if (!root) {
        ENGINE_LOG_ERROR("%s", lastFault_.c_str());
    }
    return root;
}

Panel* LayoutFileReader::build(const std::string& text, const std::string& file) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    lastFault_.clear();
    if (document.HasParseError()) {
        lastFault_ = "layout file '" + file + "': not JSON (offset " +
                     std::to_string(document.GetErrorOffset()) + ": " +
                     rapidjson::GetParseError_En(document.GetParseError()) + ")";
        return nullptr;
    }
    TreeBuilder builder(file);
    std::vector<EditorAnimation*> animations;
    Panel* root = builder.build(document, animations);
    if (!root) {
        lastFault_ = builder.fault();
        return nullptr;
    }
    for (const std::string& note : builder.notes()) {
        ENGINE_LOG_WARN("%s", note.c_str());
    }
    animations_.setAnimations(file, animations);
    return root;
}

} // namespace engine
