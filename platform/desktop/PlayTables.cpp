/*
 * Turns data/role.json and data/item.json into maps of patients and tools, and holds the fixed
 * lists of picture names beside them. List fields such as "{1,2,3}" pass through Numbers to become
 * floats and, where they stand for types or events, through Whole to become integers. Class ids
 * and targets count from 1 in the file and from 0 in the maps. Patients and tools can be looked up
 * after load has succeeded, while the picture lists need no loading. Rows without usable key
 * fields are skipped, and load fails when a file cannot be used or either map stays empty.
 */
#include "PlayTables.h"

#include "system/Files.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace desktop {

namespace {

// A picture name alone does not identify a tool: "Image_yaogao" is type 10 in the outer panel and
// type 12 in the inner one, so a search has to use the panel too. The rows stand in type order,
// which makes the index equal to the type.
const PictureName kTools[PlayTables::kToolCount] = {
    {0, "Image_penshuiqi", ""},
    {1, "Image_xishuiqi", ""},
    {2, "Image_baitaiyaoshui", "Panel_items_out"},
    {3, "Image_penhu", "Panel_items_out"},
    {4, "Image_wannengxi", "Panel_items_out"},
    {5, "Image_yaoshui", "Panel_items_out"},
    {6, "Image_penwu", "Panel_items_out"},
    {7, "Image_zhentong", "Panel_items_out"},
    {8, "Image_kuiyang", "Panel_items_out"},
    {9, "Image_diguan", "Panel_items_out"},
    {10, "Image_yaogao", "Panel_items_out"},
    {11, "Image_jiguang", "Panel_items_in"},
    {12, "Image_yaogao", "Panel_items_in"},
    {13, "Image_shajunpenhu", "Panel_items_in"},
    {14, "Image_wannengxi", "Panel_items_in"},
    {15, "Image_neikuijing_free", ""},
    {16, "Image_neikuijing_pay", ""},
};

// As with the tools, names repeat between panels: "Image_canzha1" is type 9 in Panel_down_monster
// and type 21 in Panel_monster_in. Keep the index equal to the type, and change kAilmentCount
// together with the rows, since a row too few would leave a default entry of type 0 with empty
// names.
const PictureName kAilments[PlayTables::kAilmentCount] = {
    {0, "Image_kouqi", "Panel_monster_out"},      {1, "Image_shetai", "Panel_down_monster"},
    {2, "Image_pao1", "Panel_down_monster"},      {3, "Image_pao2", "Panel_down_monster"},
    {4, "Image_liewen1", "Panel_down_monster"},   {5, "Image_liewen2", "Panel_down_monster"},
    {6, "Image_liewen3", "Panel_down_monster"},   {7, "Image_liewen4", "Panel_down_monster"},
    {8, "Image_liewen5", "Panel_down_monster"},   {9, "Image_canzha1", "Panel_down_monster"},
    {10, "Image_canzha2", "Panel_down_monster"},  {11, "Image_canzha3", "Panel_down_monster"},
    {12, "Image_shui", "Panel_down_monster"},     {13, "Image_baiban1", "Panel_up_monster"},
    {14, "Image_baiban2", "Panel_up_monster"},    {15, "Image_shangkou1", "Panel_up_monster"},
    {16, "Image_shangkou2", "Panel_up_monster"},  {17, "Image_kuiyang1", "Panel_up_monster"},
    {18, "Image_kuiyang2", "Panel_up_monster"},   {19, "Image_nangzhong1", "Panel_up_monster"},
    {20, "Image_nangzhong2", "Panel_up_monster"}, {21, "Image_canzha1", "Panel_monster_in"},
    {22, "Image_canzha2", "Panel_monster_in"},    {23, "Image_canzha3", "Panel_monster_in"},
    {24, "Image_nangzhong1", "Panel_monster_in"}, {25, "Image_nangzhong2", "Panel_monster_in"},
    {26, "Image_shangkou1", "Panel_monster_in"},  {27, "Image_shangkou2", "Panel_monster_in"},
    {28, "Image_xijun1", "Panel_monster_in"},     {29, "Image_xijun2", "Panel_monster_in"},
    {30, "Image_xijun3", "Panel_monster_in"},     {31, "Image_tongue_up", "Panel_monster_out"},
};

// "{1,2,3}" as numbers; anything that is not a number separates.
std::vector<float> Numbers(const rapidjson::Value& row, const char* key) {
    std::vector<float> out;
    // A missing field and one that is not text both give an empty list, the same as "{}".
    if (!row.HasMember(key) || !row[key].IsString()) {
        return out;
    }
    std::string text = row[key].GetString();
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '{' || c == '}' || c == ','; }, ' ');
    std::istringstream words(text);
    // Extraction ends at the first word that does not read as a number, so "{1,2,3}" gives 1, 2, 3
    // but "{1,x,3}" gives just 1.
    for (float value = 0; words >> value;) {
        out.push_back(value);
    }
    return out;
}

// The whole numbers among `values`, each moved by `offset`; a number that is not whole or lies beyond
// ±1,000,000 names nothing in the tables and is left out (converting it would be undefined).
std::vector<int> Whole(const std::vector<float>& values, int offset) {
    constexpr float kLargest = 1000000.0f;
    std::vector<int> out;
    for (float value : values) {
        // The range is tested before the cast, and the offset is added after it: with offset -1, 5
        // becomes 4, while 2.5 is dropped.
        if (std::isfinite(value) && std::fabs(value) <= kLargest && value == std::trunc(value)) {
            out.push_back(static_cast<int>(value) + offset);
        }
    }
    return out;
}

bool Parse(const char* name, rapidjson::Document& rows, std::string& error) {
    const std::string path = std::string("data/") + name;
    const std::string text = engine::Files::getInstance()->readText(path);
    // An empty file is reported in the same way as one that could not be read.
    if (text.empty()) {
        error = path + ": cannot be read";
        return false;
    }
    rows.Parse(text.c_str());
    // Malformed JSON leaves the document null, so this one test covers both a syntax error and a
    // top level that is not an array.
    if (!rows.IsArray()) {
        error = path + ": not a list of rows";
        return false;
    }
    return true;
}

} // namespace

bool ToolRow::handles(int event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
}

bool PlayTables::load(std::string& error) {
    rapidjson::Document roles;
    rapidjson::Document items;
    // The roles come first; if they fail, the items are not read and `error` keeps the message
    // about the roles.
    if (!Parse("role.json", roles, error) || !Parse("item.json", items, error)) {
        return false;
    }
    // The index is the page number less one: menuItem1 to menuItem3 fill the outer pages 0 to 2,
    // menuItem4 the inner page 3.
    static const char* const kPageKeys[4] = {"menuItem1", "menuItem2", "menuItem3", "menuItem4"};
    for (const rapidjson::Value& row : roles.GetArray()) {
        if (!row.IsObject() || !row.HasMember("ID") || !row["ID"].IsInt() || !row.HasMember("checkImg") ||
            !row["checkImg"].IsString()) {
            continue;
        }
        PatientRow patient;
        patient.id = row["ID"].GetInt();
        patient.checkImage = row["checkImg"].GetString();
        for (int page = 0; page < 4; ++page) {
            // Offset 0, because the pages already list tool types, unlike the targets below, which
            // list class ids.
            patient.pageTools[page] = Whole(Numbers(row, kPageKeys[page]), 0);
        }
        // When an ID occurs twice, the later row replaces the earlier one.
        patients_[patient.id] = patient;
    }
    for (const rapidjson::Value& row : items.GetArray()) {
        // Tool types are 0 to kToolCount - 1: any other class names no tool.
        if (!row.IsObject() || !row.HasMember("ClassID") || !row["ClassID"].IsInt() ||
            row["ClassID"].GetInt() < 1 || row["ClassID"].GetInt() > kToolCount) {
            continue;
        }
        ToolRow tool;
        // ClassID 1 becomes type 0 and ClassID 17 becomes type 16, the last row of kTools.
        tool.type = row["ClassID"].GetInt() - 1;
        tool.name = row.HasMember("Name") && row["Name"].IsString() ? row["Name"].GetString() : "";
        tool.targets = Whole(Numbers(row, "Target"), -1);
        tool.events = Whole(Numbers(row, "HandleEvents"), 0);
        const std::vector<float> trigger = Numbers(row, "Trigger");
        // Anything but exactly four numbers leaves the trigger as a default rectangle; the tool
        // itself is still kept.
        if (trigger.size() == 4) {
            tool.trigger = engine::Rect(trigger[0], trigger[1], trigger[2], trigger[3]);
        }
        tools_[tool.type] = tool;
    }
    // Both files can be valid arrays and still hold no usable row, which would leave nothing to
    // play with.
    if (patients_.empty() || tools_.empty()) {
        error = "data/role.json, data/item.json: no patient or no tool rows";
        return false;
    }
    return true;
}

// Null for an unknown id. The pointer leads into the map, so it must not outlive this object.
const PatientRow* PlayTables::patient(int id) const {
    auto found = patients_.find(id);
    return found == patients_.end() ? nullptr : &found->second;
}

const ToolRow* PlayTables::tool(int type) const {
    auto found = tools_.find(type);
    return found == tools_.end() ? nullptr : &found->second;
}

const PictureName (&PlayTables::toolPictures())[kToolCount] {
    return kTools;
}

const PictureName (&PlayTables::ailmentPictures())[kAilmentCount] {
    return kAilments;
}

} // namespace desktop
