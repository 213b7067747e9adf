// SheetLibrary: sheet frames by name, loaded from sprite sheets in the common property-list format:
// a `frames` dictionary (per frame `frame`, `offset`, `rotated`, `sourceColorRect`, `sourceSize`; the
// older and newer key sets of formats 0, 1 and 3 are read too) and a `metadata` dictionary whose
// `textureFileName` names the picture, relative to the sheet's folder.
#pragma once

#include "base/RefPtr.h"
#include "scene/SheetFrame.h"
#include "system/PropertyList.h"

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class TextureLibrary;

class SheetLibrary {
public:
    // The stage's one SheetLibrary (core/Stage.h); only the stage makes and ends it.
    static SheetLibrary* getInstance();

    // Loads every frame of a sheet (a sheet already loaded is skipped). False, with one log line naming
    // the file and the fault, when the sheet or its picture cannot be read; frames that are malformed
    // are logged and left out.
    bool addSheet(const std::string& plist);
    // The same with the picture given instead of the one the sheet names.
    bool addSheet(const std::string& plist, const std::string& textureFile);
    // Reads a sheet for a later addSheet and has its picture decoded ahead on the texture library's
    // decoder thread; what cannot be read is logged once, here, and addSheet then fails quietly.
    void decodeAhead(const std::string& plist);
    bool hasSheet(const std::string& plist) const;
    void addFrame(SheetFrame* frame, const std::string& name);
    // Null when no frame has that name.
    SheetFrame* findFrame(const std::string& name) const;
    void removeFrame(const std::string& name);
    void removeSheet(const std::string& plist);
    // Drops frames that nothing but the cache holds.
    void removeUnusedFrames();
    void removeAllFrames();

private:
    friend class Stage;
    // Pictures come from `textures`, which the stage makes before and ends after this library.
    explicit SheetLibrary(TextureLibrary& textures)
        : textures_(textures) {}
    bool addFrames(const PropertyList& sheet, Texture* texture, const std::string& plistPath);
    // The sheet at `path` as read ahead, else read now.
    std::optional<PropertyList> readSheet(const std::string& plist, const std::string& path);
    void forgetRemovedFrames();

    TextureLibrary& textures_;
    std::unordered_map<std::string, RefPtr<SheetFrame>> frames_;
    // Frame names of each loaded sheet, by the sheet's full path.
    std::unordered_map<std::string, std::vector<std::string>> sheets_;
    // Sheets read by decodeAhead and not yet added, by full path (empty where they could not be read).
    std::unordered_map<std::string, std::optional<PropertyList>> readAhead_;
};

} // namespace engine
