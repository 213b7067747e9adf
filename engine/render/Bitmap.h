// Bitmap: a picture in memory, RGBA 8888 (or, decoded for a texture, RGB 565 without alpha or S3TC blocks;
// see Storage), top row first. Decodes PNG and JPEG (through stb) and premultiplies the colours by alpha on
// load, in the same pass over the decoder's pixels, so that pictures compose with GL_ONE,
// GL_ONE_MINUS_SRC_ALPHA; encodes PNG (straight alpha, as the format expects) and JPEG (no alpha: the picture
// as it looks over black). A picture is checked before it is decoded: a PNG whose chunks claim more bytes
// than the file holds, and a picture whose header gives a side above MAX_SIDE or a decoded size above the
// decode budget, are refused with one line naming the file, the size and the limit, and nothing is allocated
// for them.
#pragma once

#include "base/Color.h"
#include "base/Ref.h"
#include "render/PixelFormat.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Bitmap : public Ref {
public:
    static Bitmap* create();

    // No picture side is larger: no texture can be, on the GL drivers the game runs on.
    static constexpr int MAX_SIDE = 16384;
    // Bytes of RGBA pixels one decoded picture may take (64 MiB unless changed).
    static constexpr std::size_t DEFAULT_DECODE_BUDGET = std::size_t{64} << 20;
    static void setDecodeBudget(std::size_t bytes);
    static std::size_t getDecodeBudget();

    // How a picture is kept for a texture. Full: RGBA 8888. Reduced: a picture without alpha (a JPEG; a
    // PNG of grey or RGB without a transparent colour) as RGB 565 with a 4 x 4 ordered dither, half the
    // memory; on the shipped pictures the dither keeps the mean error of every 8 x 8 block within 1.4 levels
    // of 255, where plain rounding leaves bands of 4 levels (bench/depth). The block storages take the
    // compressed blocks the asset build prepared beside a picture file (BlockFile::nameBeside) for a GL
    // that takes them: S3TC (DXT1 without alpha, an eighth of RGBA 8888; DXT5 with it, a quarter), ASTC
    // 4 x 4 (a quarter), or either, S3TC first; a picture without such a file is kept as Reduced keeps it.
    // Nothing is compressed at run time.
    enum class Storage {
        Full = 0,
        Reduced = 1,
        S3tcBlocks = 2,
        AstcBlocks = 4,
        AnyBlocks = 6,
    };

    // Reads and decodes a picture file found through Files (or its prepared blocks, as `storage` says).
    // False, with one log line naming the file and the fault, when it is missing or cannot be decoded; a
    // block file that cannot be read is logged and the picture decoded instead.
    bool initWithImageFile(const std::string& name, Storage storage = Storage::Full);
    // Decodes PNG or JPEG bytes; `description` names the source in the log.
    bool initWithImageData(const std::uint8_t* data, std::size_t length, const std::string& description,
                           Storage storage = Storage::Full);
    // Takes RGBA 8888 pixels, top row first, as they are.
    bool initWithRawData(const std::uint8_t* pixels, int width, int height, bool premultipliedAlpha);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    PixelFormat getPixelFormat() const { return format_; }
    // The pixels in the picture's format, top row first.
    const std::uint8_t* getData() const { return pixels_.get(); }
    std::size_t getDataLength() const { return length_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    // The pixel at column x of row y (row 0 is the top); transparent black outside the picture, and for
    // ASTC blocks, which only the GL decodes.
    Color4B getPixel(int x, int y) const;
    // Turns the picture upside down.
    void flipVertically();
    // Frees the pixels once they have been handed on (to a texture); the picture is then empty.
    void discardPixels();

    // PNG bytes (empty when the image is empty or encoding fails).
    std::vector<std::uint8_t> encodePNG() const;
    // JPEG bytes at `quality` (1 to 100); empty when the image is empty or encoding fails.
    std::vector<std::uint8_t> encodeJPEG(int quality = 90) const;
    // Writes the picture to a file in one go: JPEG when the name ends in .jpg or .jpeg (any letter case),
    // PNG otherwise; true on success. A failure is logged in one line with its reason, or handed to
    // `failure` instead when one is given.
    bool saveToFile(const std::string& path, std::string* failure = nullptr) const;

private:
    friend class PictureDecoder;
    Bitmap() = default;
    // Takes the blocks prepared beside the picture at `path` in a kind `storage` allows: false when there
    // are none (or they cannot be read, logged).
    bool takePreparedBlocks(const std::string& path, Storage storage);
    // The pixels as RGBA 8888, whatever their format.
    std::vector<std::uint8_t> rgba8888() const;

    struct FreePixels {
        void operator()(std::uint8_t* pixels) const;
    };
    // Allocated as the decoder allocates, so that its buffer is kept without a copy.
    std::unique_ptr<std::uint8_t[], FreePixels> pixels_;
    std::size_t length_ = 0;
    PixelFormat format_ = PixelFormat::Rgba8888;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
};

} // namespace engine
