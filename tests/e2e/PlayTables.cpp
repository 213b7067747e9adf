/*
 * Turns asset text into lookups: a word list of pictures, and JSON rows keyed by ClassID whose
 * fields are kept as text. A list inside such a field is split into numbers in a separate call. A
 * file that cannot be read gives an empty result, not an error.
 */
#include "PlayTables.h"

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

namespace e2e {

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::vector<FixedPicture> FixedPictures(const std::string& kind) {
    std::istringstream lines(ReadFile(std::string(VANTREL_ASSET_DIR) + "/../tools/asset-names.txt"));
    std::vector<FixedPicture> out;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        FixedPicture picture;
        // Reading stops at the first missing or mistyped word, so blank lines and lines of another
        // kind add nothing.
        if (words >> first && first == kind && words >> picture.type >> picture.name >> picture.parent) {
            out.push_back(picture);
        }
    }
    return out;
}

std::map<int, std::map<std::string, std::string>> TableRows(const std::string& table) {
    rapidjson::Document rows;
    rows.Parse(ReadFile(std::string(VANTREL_ASSET_DIR) + "/data/" + table).c_str());
    std::map<int, std::map<std::string, std::string>> out;
    if (!rows.IsArray()) {
        return out;
    }
    for (const rapidjson::Value& row : rows.GetArray()) {
        if (!row.IsObject() || !row.HasMember("ClassID") || !row["ClassID"].IsInt()) {
            continue;
        }
        // Rows that share a ClassID merge here, the later one overwriting fields of the same name.
        std::map<std::string, std::string>& fields = out[row["ClassID"].GetInt()];
        for (const auto& member : row.GetObject()) {
            if (member.value.IsString()) {
                fields[member.name.GetString()] = member.value.GetString();
            } else if (member.value.IsNumber()) {
                // Default stream formatting keeps six significant digits: 5 becomes "5", but
                // 1234567 becomes "1.23457e+06".
                std::ostringstream number;
                number << member.value.GetDouble();
                fields[member.name.GetString()] = number.str();
            }
        }
    }
    return out;
}

std::vector<float> NumberList(const std::string& text) {
    std::string list = text;
    for (char& c : list) {
        // "{1,2.5}" becomes " 1 2.5 " here; the loop below ends at the first word that is no
        // number.
        c = (c == '{' || c == '}' || c == ',') ? ' ' : c;
    }
    std::istringstream numbers(list);
    std::vector<float> out;
    for (float value = 0.0f; numbers >> value;) {
        out.push_back(value);
    }
    return out;
}

} // namespace e2e
