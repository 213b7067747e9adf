// LayoutFileReader: builds a widget tree from a layout file (our JSON format, described in docs/formats.md)
// and hands the file's editor animations to the EditorAnimationLibrary under the file's name. A file that is
// missing, is not JSON, breaks the format anywhere, or whose root is not a panel gives one error line
// naming the file and the fault, and no tree. A picture the file names but that cannot be loaded is
// logged by the widget and leaves that widget without its picture. Values beyond their bounds (below) are
// brought to the nearest bound with one warning each.
// Uses: ui/ (widgets, animations), base/FieldReader, platform/Files, platform/JsonRecord, RapidJSON.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class EditorAnimationLibrary;
class Panel;
class TextureLibrary;

class LayoutFileReader {
public:
    // The stage's one LayoutFileReader (core/Stage.h); only the stage makes and ends it.
    static LayoutFileReader* getInstance();

    // The root panel (autoreleased), or null.
    // The fault, when there is no tree, is logged in one line, or handed to `fault` instead when one is
    // given.
    Panel* readFile(const std::string& file, std::string* fault = nullptr);
    // The same from text already read; `file` names the source in the log and keys the animations.
    Panel* readText(const std::string& text, const std::string& file);
    // Has the picture files the layout file names decoded ahead on the texture library's decoder thread,
    // for a later readFile. Quiet: a file that cannot be read is left for readFile to report.
    void decodePicturesAhead(const std::string& file);
    // The error line the last read logged when it gave no tree; empty when it gave one.
    const std::string& getLastFault() const { return lastFault_; }

    // Widgets deeper than this (counting the root as 1) make the file malformed.
    static constexpr int MAX_DEPTH = 64;
    // Bounds of the values a widget is built from. A value beyond its bound is logged (one warning naming
    // the file, the place and the bound) and the widget is built with the nearest bound; text longer than
    // MAX_TEXT_LENGTH characters is cut to that length with one warning naming the file and the widget.
    // Positions, sizes, inner sizes and list margins, in points, on either side of 0.
    static constexpr float MAX_EXTENT = 16384.0f;
    // Sides of a text widget's box. Its label is a picture of the whole box, so a box from a layout value
    // costs its area in memory and drawing whatever the text; no box the game shows comes near two
    // screens a side (the largest is 440 x 190).
    static constexpr float MAX_TEXT_BOX = 2048.0f;
    // Scales, on either side of 0.
    static constexpr float MAX_SCALE = 1000.0f;
    static constexpr float MIN_FONT_SIZE = 1.0f;
    static constexpr float MAX_FONT_SIZE = 512.0f;
    // Characters (UTF-8 code points) of a text or a button title.
    static constexpr std::size_t MAX_TEXT_LENGTH = 4096;

private:
    friend class Stage;
    // Pictures are decoded ahead by `textures` and the editor animations go to `animations`; the stage
    // makes both before and ends both after this reader.
    LayoutFileReader(TextureLibrary& textures, EditorAnimationLibrary& animations)
        : textures_(textures)
        , animations_(animations) {}
    // The tree of `text`, or null with the fault in lastFault_ (not logged).
    Panel* build(const std::string& text, const std::string& file);

    TextureLibrary& textures_;
    EditorAnimationLibrary& animations_;
    std::string lastFault_;
};

} // namespace engine
