#include "scene/Label.h"

#include "base/Log.h"
#include "render/Texture.h"
#include "system/Files.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Open fonts by full path and pixel size, kept for the life of the process (or until closeFonts). The
// table is never destroyed, so the fonts stay reachable to the very end (leak checkers run after static
// destructors).
std::map<std::pair<std::string, int>, TTF_Font*>& openFonts() {
    static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>();
    return fonts;
}

TTF_Font* openFont(const std::string& path, int size) {
    auto& fonts = openFonts();
    auto found = fonts.find({path, size});
    if (found != fonts.end()) {
        return found->second;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        ENGINE_LOG_ERROR("%s: the font engine cannot start: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        ENGINE_LOG_ERROR("%s: font cannot be opened: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    fonts[{path, size}] = font;
    return font;
}

// A side from data in whole pixels: 0 for none, at most MAX_TEXTURE_SIDE (the float is cut first, so the
// conversion is always defined).
int boxSide(float side) {
    return static_cast<int>(std::clamp(side, 0.0f, static_cast<float>(Label::MAX_TEXTURE_SIDE)));
}

// The first characters of a text for a log line, so that a long text is never copied whole, and its line
// breaks written out, so that the line stays one line.
std::string excerpt(const std::string& text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) {
        return printableText(text);
    }
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return printableText(text.substr(0, cut)) + "...";
}

// An upper bound of the picture the font renders `text` into, wrapped at `wrap` pixels (0: only at line
// ends), measured without rendering. A wrapped line holds more than half the width, or one word that
// does not fit, so a paragraph of width w needs at most 2 * ceil(w / wrap) + 1 lines.
void measure(TTF_Font* font, const std::string& text, int wrap, long long& width, long long& height) {
    long long lines = 0;
    width = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string paragraph = text.substr(start, end - start);
        int w = 0;
        int h = 0;
        if (!paragraph.empty() && TTF_SizeUTF8(font, paragraph.c_str(), &w, &h) != 0) {
            w = 0;
        }
        if (wrap > 0) {
            lines += 2 * ((static_cast<long long>(w) + wrap - 1) / wrap) + 1;
            width = std::max<long long>(width, std::min(w, wrap));
        } else {
            lines += 1;
            width = std::max<long long>(width, w);
        }
        start = end + 1;
    }
    height = lines * std::max(1, TTF_FontLineSkip(font));
}

int alignedOffset(int space, int used, int alignment) {
    if (space <= used || alignment == 0) {
        return 0;
    }
    return alignment == 1 ? (space - used) / 2 : space - used;
}

} // namespace

void Label::closeFonts() {
    for (const auto& [key, font] : openFonts()) {
        TTF_CloseFont(font);
    }
    openFonts().clear();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    init();
    const std::string path = Files::getInstance()->resolvePath(fontFile);
    if (path.empty()) {
        ENGINE_LOG_ERROR("%s: font not found", fontFile.c_str());
        return false;
    }
    font_ = openFont(path, static_cast<int>(std::lround(std::clamp(fontSize, 1.0f, MAX_FONT_SIZE))));
    if (!font_) {
        return false;
    }
    text_ = text;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    updateTexture();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    updateTexture();
}

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) {
        return;
    }
    textColor_ = color;
    updateTexture();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    updateTexture();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    updateTexture();
}

void Label::updateTexture() {
    auto* font = static_cast<TTF_Font*>(font_);
    // 1. The text in white coverage, wrapped at the width when there is one.
    const int boxWidth = boxSide(dimensions_.width);
    const int boxHeight = boxSide(dimensions_.height);
    SDL_Surface* rendered = nullptr;
    long long needWidth = 0;
    long long needHeight = 0;
    if (!text_.empty()) {
        measure(font, text_, boxWidth, needWidth, needHeight);
    }
    if (needWidth > MAX_TEXTURE_SIDE || needHeight > MAX_TEXTURE_SIDE) {
        ENGINE_LOG_ERROR("text \"%s\" (%zu bytes) would need up to %lldx%lld pixels, beyond the largest "
                         "texture side of %d; it is not drawn",
                         excerpt(text_).c_str(), text_.size(), needWidth, needHeight, MAX_TEXTURE_SIDE);
    } else if (!text_.empty()) {
        TTF_SetFontWrappedAlign(font, hAlignment_ == TextHAlignment::CENTER  ? TTF_WRAPPED_ALIGN_CENTER
                                      : hAlignment_ == TextHAlignment::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                                             : TTF_WRAPPED_ALIGN_LEFT);
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(
            font, text_.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(boxWidth));
        if (glyphs) {
            rendered = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(glyphs);
        }
        if (!rendered) {
            ENGINE_LOG_ERROR("text \"%s\" cannot be rendered: %s", excerpt(text_).c_str(), TTF_GetError());
        } else if (rendered->w > MAX_TEXTURE_SIDE || rendered->h > MAX_TEXTURE_SIDE) {
            // A damaged font's metrics can make the picture larger than it measured.
            ENGINE_LOG_ERROR("text \"%s\" came out as %dx%d pixels, beyond the largest texture side of %d; "
                             "it is not drawn",
                             excerpt(text_).c_str(), rendered->w, rendered->h, MAX_TEXTURE_SIDE);
            SDL_FreeSurface(rendered);
            rendered = nullptr;
        }
    }
    const int textWidth = rendered ? rendered->w : 0;
    const int textHeight = rendered ? rendered->h : 0;
    const int width = boxWidth > 0 ? boxWidth : textWidth;
    const int height = boxHeight > 0 ? boxHeight : textHeight;
    if (width <= 0 || height <= 0) {
        if (rendered) {
            SDL_FreeSurface(rendered);
        }
        setTextureRect(Rect::ZERO, false, Size(static_cast<float>(width), static_cast<float>(height)));
        return;
    }
    // 2. Placed in its box by the alignment, in the text colour, premultiplied.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                                     0);
    const int left = alignedOffset(width, textWidth, static_cast<int>(hAlignment_));
    const int top = alignedOffset(height, textHeight, static_cast<int>(vAlignment_));
    for (int y = 0; rendered && y < textHeight && top + y < height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rendered->pixels) + y * rendered->pitch;
        for (int x = 0; x < textWidth && left + x < width; ++x) {
            const unsigned int alpha = row[x * 4 + 3] * textColor_.a / 255u;
            std::uint8_t* out = pixels.data() + (static_cast<std::size_t>(top + y) * width + (left + x)) * 4;
            out[0] = static_cast<std::uint8_t>(textColor_.r * alpha / 255u);
            out[1] = static_cast<std::uint8_t>(textColor_.g * alpha / 255u);
            out[2] = static_cast<std::uint8_t>(textColor_.b * alpha / 255u);
            out[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    if (rendered) {
        SDL_FreeSurface(rendered);
    }
    Texture* texture = Texture::createWithData(pixels.data(), width, height, true);
    if (!texture) {
        return;
    }
    setTexture(texture);
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

} // namespace engine
