// LayoutFileReader: builds a widget tree from a layout file (our JSON format, described in docs/formats.md)
// and hands the file's editor animations to the EditorAnimationLibrary under the file's name. A file that is
// missing, is not JSON, breaks the format anywhere, or whose root is not a panel gives one error line
// naming the file and the fault, and no tree. A picture the file names but that cannot be loaded is
// logged by the widget and leaves that widget without its picture.
// Uses: ui/ (widgets, animations), base/FieldReader, platform/Files, platform/JsonRecord, RapidJSON.
#pragma once

#include <string>

namespace engine {

class Panel;

class LayoutFileReader {
public:
    // The stage's one LayoutFileReader (core/Stage.h); only the stage makes and ends it.
    static LayoutFileReader* getInstance();

    // The root panel (autoreleased), or null.
    Panel* readFile(const std::string& file);
    // The same from text already read; `file` names the source in the log and keys the animations.
    Panel* readText(const std::string& text, const std::string& file);

    // Widgets deeper than this (counting the root as 1) make the file malformed.
    static constexpr int MAX_DEPTH = 64;

private:
    friend class Stage;
    LayoutFileReader() = default;
};

} // namespace engine
