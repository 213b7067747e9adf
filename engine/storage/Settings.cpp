#include "storage/Settings.h"

#include "base/Log.h"
#include "system/Files.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

enum class ReadResult : int {
    Read = 0,     // the whole file is in the buffer
    Missing = 1,  // there is no file yet
    Failed = 2,   // the file exists but could not be read
    TooLarge = 3, // the file is larger than any settings file the game writes
    Folder = 4,   // a folder stands where the file should be
};

ReadResult readFile(const std::string& path, std::string& out) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        return ReadResult::Missing;
    }
    if (status.type() == std::filesystem::file_type::directory) {
        return ReadResult::Folder;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > Settings::MAX_FILE_BYTES) {
        return ReadResult::TooLarge;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return ReadResult::Failed;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return ReadResult::Read;
}

} // namespace

void Settings::setFilePath(const std::string& path) {
    filePath_ = path;
    document_.clear();
    loaded_ = false;
}

const std::string& Settings::getFilePath() {
    ensureLoaded();
    return filePath_;
}

void Settings::ensureLoaded() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    // The default is looked up this late so that the data directory can be chosen before first use.
    if (filePath_.empty()) {
        filePath_ = Files::getInstance()->getWritablePath() + DefaultFileName;
    }
    load();
}

void Settings::load() {
    // A flush interrupted by a kill leaves its temporary behind; the file itself is still whole.
    std::error_code removeError;
    std::filesystem::remove(filePath_ + ".tmp", removeError);
    std::string text;
    const ReadResult read = readFile(filePath_, text);
    switch (read) {
    case ReadResult::Missing:
        return;
    case ReadResult::Failed:
        ENGINE_LOG_ERROR("settings file \"%s\" cannot be read; starting with no settings", filePath_.c_str());
        return;
    case ReadResult::Folder:
        ENGINE_LOG_ERROR("settings file \"%s\" is a folder, not a file; starting with no settings",
                         filePath_.c_str());
        return;
    case ReadResult::TooLarge:
    case ReadResult::Read:
        break;
    }
    std::string fault;
    if (read == ReadResult::TooLarge) {
        // Too large to be read: damaged like any file the store cannot take.
        fault = "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
    } else if (document_.parse(text, fault)) {
        return;
    }
    std::string why;
    const std::string keptAside = setAside(why);
    if (keptAside.empty()) {
        ENGINE_LOG_ERROR("settings file \"%s\" is damaged: %s; it could not be kept aside (%s); starting "
                         "with no settings",
                         filePath_.c_str(), fault.c_str(), why.c_str());
        return;
    }
    ENGINE_LOG_ERROR("settings file \"%s\" is damaged: %s; kept as \"%s\", starting with no settings",
                     filePath_.c_str(), fault.c_str(), keptAside.c_str());
}

std::string Settings::setAside(std::string& why) const {
    // Keep the damaged file for whoever investigates, out of the way of the next flush, and never over an
    // earlier damaged copy: "<file>.damaged", then "<file>.damaged.2", "<file>.damaged.3", ... A name
    // that cannot be checked (too long for the folder, say) ends the search: no later name would do.
    std::error_code ec;
    for (int copy = 1; copy <= MAX_DAMAGED_COPIES; ++copy) {
        const std::string name = filePath_ + ".damaged" + (copy == 1 ? "" : "." + std::to_string(copy));
        const bool taken = std::filesystem::exists(name, ec);
        if (ec) {
            why = "\"" + name + "\": " + ec.message();
            return {};
        }
        if (taken) {
            continue;
        }
        std::filesystem::rename(filePath_, name, ec);
        if (ec) {
            why = ec.message();
            return {};
        }
        return name;
    }
    why = std::to_string(MAX_DAMAGED_COPIES) + " damaged copies are kept already";
    return {};
}

template <typename T>
const T* Settings::findTyped(const std::string& key, const char* wanted) {
    ensureLoaded();
    const SettingsDocument::Value* value = document_.find(key);
    if (!value) {
        return nullptr;
    }
    if (const T* typed = std::get_if<T>(value)) {
        return typed;
    }
    ENGINE_LOG_WARN("settings key \"%s\" holds %s, not %s; using the default", key.c_str(),
                    SettingsDocument::typeName(*value), wanted);
    return nullptr;
}

bool Settings::getBool(const std::string& key, bool defaultValue) {
    const bool* value = findTyped<bool>(key, "a boolean");
    return value ? *value : defaultValue;
}

int Settings::getInt(const std::string& key, int defaultValue) {
    const int* value = findTyped<int>(key, "an integer");
    return value ? *value : defaultValue;
}

float Settings::getFloat(const std::string& key, float defaultValue) {
    ensureLoaded();
    // Whole numbers are written without a fraction by hand-edited files, so an integer reads as well.
    if (const auto* value = document_.find(key); value && std::holds_alternative<int>(*value)) {
        return static_cast<float>(std::get<int>(*value));
    }
    const float* value = findTyped<float>(key, "a float");
    return value ? *value : defaultValue;
}

std::string Settings::getString(const std::string& key, const std::string& defaultValue) {
    const std::string* value = findTyped<std::string>(key, "a string");
    return value ? *value : defaultValue;
}

void Settings::setBool(const std::string& key, bool value) {
    ensureLoaded();
    document_.set(key, value);
}

void Settings::setInt(const std::string& key, int value) {
    ensureLoaded();
    document_.set(key, value);
}

void Settings::setFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        ENGINE_LOG_WARN("settings key \"%s\": %g cannot be stored; value left unchanged", key.c_str(),
                        static_cast<double>(value));
        return;
    }
    ensureLoaded();
    document_.set(key, value);
}

void Settings::setString(const std::string& key, const std::string& value) {
    ensureLoaded();
    document_.set(key, value);
}

bool Settings::flush() {
    ensureLoaded();
    std::filesystem::path parent = std::filesystem::path(filePath_).parent_path();
    if (!parent.empty() && !Files::createDirectories(parent.string())) {
        ENGINE_LOG_ERROR("settings file \"%s\": cannot create its directory", filePath_.c_str());
        return false;
    }
    std::string failure;
    if (!Files::writeFileAtomically(filePath_, document_.serialize(), &failure)) {
        // A folder that cannot be written fails every flush alike: told once, until a flush works again.
        if (failure != lastFlushFailure_) {
            ENGINE_LOG_ERROR("settings file \"%s\" cannot be written: %s", filePath_.c_str(),
                             failure.c_str());
            lastFlushFailure_ = failure;
        }
        return false;
    }
    lastFlushFailure_.clear();
    return true;
}

} // namespace engine
