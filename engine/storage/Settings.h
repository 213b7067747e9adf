// Settings: the key-value settings store. Values are booleans, integers, floats and strings by key;
// they live in one JSON file (SettingsDocument) in the writable data directory unless setFilePath names
// another. The file is read on first use; flush() replaces it in one step (temporary file, sync,
// rename, folder sync), so a crash leaves either the old or the new file. A damaged file (or one larger
// than MAX_FILE_BYTES) is set aside as "<file>.damaged", or "<file>.damaged.2" and on up to
// MAX_DAMAGED_COPIES when earlier copies exist, and the store starts empty; when it cannot be set aside
// (no free name, a name too long for the folder) the store starts empty all the same, with one line
// saying why. A temporary left by an interrupted flush is removed when the file is read. Depends on
// system/Files.
#pragma once

#include "storage/SettingsDocument.h"

#include <cstddef>
#include <string>

namespace engine {

class Settings {
public:
    // No settings file the game writes comes near this; a larger one is treated as damaged.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{4} << 20;
    // Damaged copies kept beside the file; with this many, a further damaged file is not kept.
    static constexpr int MAX_DAMAGED_COPIES = 20;
    // The stage's one Settings (core/Stage.h); only the stage makes and ends it. Ending the stage drops the
    // store without flushing it.
    static Settings* getInstance();

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Each getter returns the default when the key is absent or holds a value of another type
    // (an integer also reads as a float).
    bool getBool(const std::string& key, bool defaultValue = false);
    int getInt(const std::string& key, int defaultValue = 0);
    float getFloat(const std::string& key, float defaultValue = 0.0f);
    std::string getString(const std::string& key, const std::string& defaultValue = {});

    // Setters change the store in memory; flush() writes it.
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    // A value that is not finite has no JSON form; it is refused with a log line.
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    // Writes every value to the file. False when the file could not be replaced; the previous file is
    // then left as it was. A failure is logged with its reason once, not again at later flushes that
    // fail alike.
    bool flush();

    // Uses `path` as the settings file from now on; it is read on next use, and values not flushed to
    // the previous file are dropped. An empty path returns to the default file.
    void setFilePath(const std::string& path);
    // The settings file in use (the default one once the store has been used).
    const std::string& getFilePath();

    static constexpr const char* DefaultFileName = "settings.json";

private:
    friend class Stage;
    Settings() = default;

    void ensureLoaded();
    void load();
    // Moves the damaged file to the first free "<file>.damaged" name and returns that name, or returns ""
    // with the reason in `why`.
    std::string setAside(std::string& why) const;
    // The stored value of `key` when it holds a `T`, otherwise null (a mismatch is logged).
    template <typename T>
    const T* findTyped(const std::string& key, const char* wanted);

    SettingsDocument document_;
    std::string filePath_;
    bool loaded_ = false;
    // The reason of the last failed flush, logged; empty after a flush that worked.
    std::string lastFlushFailure_;
};

} // namespace engine
