// Picture decoding within its memory budget: headers and chunk lengths are checked before the decoder
// allocates, with one line naming the file, the size and the limit; pictures within the limits decode.
#include "render/Bitmap.h"
#include "render/TextureLibrary.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace engine;
using testing_support::LogCapture;

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// A chunk whose length field says `claimed` bytes, followed by `data` and a check of zeros (the decoder
// does not verify it).
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data,
           std::uint32_t claimed) {
    put32(out, claimed);
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, 0);
}

// A PNG that claims to be `width` × `height` RGBA, with a small IDAT that claims `idatClaim` bytes.
std::vector<std::uint8_t> forgedPng(std::uint32_t width, std::uint32_t height, std::uint32_t idatClaim) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter choice, no interlace
    chunk(png, "IHDR", header, 13);
    // A zlib stream of one row of one transparent pixel (the filter byte and four zeros).
    const std::vector<std::uint8_t> idat = {0x78, 0xda, 0x63, 0x60, 0x00, 0x02, 0x00, 0x00, 0x05, 0x00, 0x01};
    chunk(png, "IDAT", idat, idatClaim);
    chunk(png, "IEND", {}, 0);
    return png;
}

// The start of a JPEG with one Huffman table that lists `codes` codes (17 of length 1 to 16 each and the
// rest of length 16), and their values.
std::vector<std::uint8_t> jpegWithTable(int codes) {
    std::vector<std::uint8_t> counts(16, 0);
    for (int i = 0, left = codes; i < 16; ++i) {
        counts[i] = static_cast<std::uint8_t>(i == 15 ? left : std::min(left, 17));
        left -= counts[i];
    }
    const std::size_t size = 2 + 17 + static_cast<std::size_t>(codes);
    // SOI, the DHT marker and length, a DC table 0, its counts, its values (zeros), EOI.
    std::vector<std::uint8_t> jpeg(7 + 16 + static_cast<std::size_t>(codes) + 2, 0);
    jpeg[0] = 0xFF;
    jpeg[1] = 0xD8;
    jpeg[2] = 0xFF;
    jpeg[3] = 0xC4;
    jpeg[4] = static_cast<std::uint8_t>(size >> 8);
    jpeg[5] = static_cast<std::uint8_t>(size & 0xFF);
    std::copy(counts.begin(), counts.end(), jpeg.begin() + 7);
    jpeg[jpeg.size() - 2] = 0xFF;
    jpeg[jpeg.size() - 1] = 0xD9;
    return jpeg;
}

std::vector<std::uint8_t> smallPng(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 200);
    Bitmap* image = Bitmap::create();
    EXPECT_TRUE(image->initWithRawData(pixels.data(), width, height, false));
    return image->encodePNG();
}

// A baseline JPEG of the engine's own encoder whose scan names Huffman tables 3, which it never defines
// (a fuzzing find: the decoder read its uncleared table memory and indexed far past the table).
std::vector<std::uint8_t> jpegScanWithUndefinedTables() {
    std::vector<std::uint8_t> pixels(16 * 16 * 4, 128);
    Bitmap* image = Bitmap::create();
    EXPECT_TRUE(image->initWithRawData(pixels.data(), 16, 16, false));
    std::vector<std::uint8_t> jpeg = image->encodeJPEG();
    for (std::size_t at = 0; at + 6 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xDA) {
            jpeg[at + 6] = 0x33; // the first component's DC and AC table ids
            break;
        }
    }
    return jpeg;
}

class BitmapTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        Bitmap::setDecodeBudget(Bitmap::DEFAULT_DECODE_BUDGET);
        EngineFixture::TearDown();
    }

    // Decodes `bytes` as "pic.png"; the log lines it wrote go to `lines`.
    bool decode(const std::vector<std::uint8_t>& bytes, std::vector<std::string>& lines) {
        LogCapture log;
        Bitmap* image = Bitmap::create();
        const bool ok = image->initWithImageData(bytes.data(), bytes.size(), "pic.png");
        lines = log.lines();
        return ok;
    }
};

TEST_F(BitmapTest, PicturesBeyondTheBudgetOrWithForgedChunksAreRefusedBeforeDecoding) {
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* line;
    } cases[] = {
        {"16384 x 16384", forgedPng(16384, 16384, 11),
         "picture refused: 16384x16384 pixels take 1073741824 bytes decoded; the budget is 67108864 bytes"},
        {"a side above the largest", forgedPng(20000, 1, 11), "20000x1 pixels"},
        {"IDAT claiming 0x48000000 bytes", forgedPng(1, 1, 0x48000000),
         "picture refused: PNG chunk \"IDAT\" at byte 33 claims 1207959552 bytes and a 4-byte check, only 27 "
         "follow"},
        {"a length above what PNG allows", forgedPng(1, 1, 0xffffffffu), "claims 4294967295 bytes"},
        {"JPEG Huffman table of 257 codes", jpegWithTable(257),
         "picture refused: JPEG Huffman table at byte 6 holds 257 codes, more than 256"},
        {"a JPEG scan with tables no segment defines", jpegScanWithUndefinedTables(),
         "decodes with a Huffman table (3 DC, 3 AC) that no table before it defines"},
        {"a length that leaves no room for the check", forgedPng(1, 1, 24),
         "PNG chunk \"IDAT\" at byte 33 claims 24 bytes and a 4-byte check, only 27 follow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines;
        EXPECT_FALSE(decode(c.bytes, lines));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("pic.png: "), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
    }
    // The forged picture with honest chunk lengths and a side within bounds reaches the decoder.
    std::vector<std::string> lines;
    EXPECT_TRUE(decode(forgedPng(1, 1, 11), lines)) << (lines.empty() ? "" : lines[0]);
    // The same JPEG with its own tables decodes.
    std::vector<std::uint8_t> jpeg = jpegScanWithUndefinedTables();
    for (std::size_t at = 0; at + 6 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xDA) {
            jpeg[at + 6] = 0x00;
            break;
        }
    }
    EXPECT_TRUE(decode(jpeg, lines)) << (lines.empty() ? "" : lines[0]);
    // A full table is the decoder's to judge (this one has no picture after it).
    EXPECT_FALSE(decode(jpegWithTable(256), lines));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot be decoded"), std::string::npos) << lines[0];
}

TEST_F(BitmapTest, TheBudgetIsTheDecodedSizeInBytes) {
    const std::vector<std::uint8_t> png = smallPng(4, 3);
    std::vector<std::string> lines;
    Bitmap::setDecodeBudget(4 * 3 * 4);
    EXPECT_TRUE(decode(png, lines));
    EXPECT_TRUE(lines.empty());
    Bitmap::setDecodeBudget(4 * 3 * 4 - 1);
    EXPECT_FALSE(decode(png, lines));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("4x3 pixels take 48 bytes decoded; the budget is 47 bytes"), std::string::npos)
        << lines[0];
}

// A refused picture file is a missing picture to the game: the texture library logs it and goes on, and the
// next sound picture loads.
TEST_F(BitmapTest, ARefusedPictureFileLeavesTheLibraryWorking) {
    testing_support::TempDir dir;
    const std::vector<std::uint8_t> huge = forgedPng(16384, 16384, 11);
    const std::vector<std::uint8_t> good = smallPng(2, 2);
    dir.write("huge.png", std::string(huge.begin(), huge.end()));
    dir.write("good.png", std::string(good.begin(), good.end()));
    LogCapture log;
    EXPECT_EQ(TextureLibrary::getInstance()->load(dir.path() + "/huge.png"), nullptr);
    EXPECT_EQ(log.count("huge.png: picture refused: 16384x16384"), 1);
    Texture* texture = TextureLibrary::getInstance()->load(dir.path() + "/good.png");
    EXPECT_NE(texture, nullptr);
    TextureLibrary::getInstance()->removeAll();
}

TEST_F(BitmapTest, DecodedPicturesArePremultipliedRoundingToTheNearest) {
    // Straight colours with alpha 255, 128, 1 and 0.
    const std::vector<std::uint8_t> straight = {200, 100, 50,  255, 200, 100, 51, 128,
                                                255, 255, 255, 1,   90,  80,  70, 0};
    Bitmap* source = Bitmap::create();
    ASSERT_TRUE(source->initWithRawData(straight.data(), 4, 1, false));
    const std::vector<std::uint8_t> png = source->encodePNG();
    Bitmap* image = Bitmap::create();
    ASSERT_TRUE(image->initWithImageData(png.data(), png.size(), "pic.png"));
    EXPECT_TRUE(image->hasPremultipliedAlpha());
    const std::vector<std::uint8_t> expected = {200, 100, 50, 255, 100, 50, 26, 128, 1, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(image->getData(), image->getData() + image->getDataLength()),
              expected);
}

} // namespace
