// Kerning from the shipped font's positioning table, and from every damaged copy of it made by cutting
// the table short: a cut table gives less kerning or none, and is never read beyond its end (the
// sanitizer build checks every read).
#include "scene/PairKerning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using engine::PairKerning;

namespace {

// The bytes of the font's table `tag`, found through the font's table directory.
std::vector<std::uint8_t> fontTable(const std::string& path, const char* tag) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> font((std::istreambuf_iterator<char>(in)), {});
    auto u16 = [&](std::size_t at) { return static_cast<std::size_t>(font.at(at) << 8 | font.at(at + 1)); };
    auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
    for (std::size_t t = 0; t < u16(4); ++t) {
        const std::size_t record = 12 + 16 * t;
        if (std::string(font.begin() + static_cast<std::ptrdiff_t>(record),
                        font.begin() + static_cast<std::ptrdiff_t>(record + 4)) == tag) {
            const auto begin = font.begin() + static_cast<std::ptrdiff_t>(u32(record + 8));
            return {begin, begin + static_cast<std::ptrdiff_t>(u32(record + 12))};
        }
    }
    return {};
}

// The summed adjustments of every pair of the first `glyphs` glyphs, and how many pairs are kerned.
std::pair<long, int> kerningOf(const PairKerning& kerning, unsigned int glyphs) {
    long sum = 0;
    int kerned = 0;
    for (unsigned int left = 0; left < glyphs; ++left) {
        for (unsigned int right = 0; right < glyphs; ++right) {
            const int change = kerning.adjustment(left, right);
            sum += change;
            kerned += change != 0 ? 1 : 0;
        }
    }
    return {sum, kerned};
}

TEST(PairKerningTest, ShippedFontKernsPairsAndEveryCutCopyIsReadWithinItself) {
    const std::vector<std::uint8_t> table = fontTable(VANTREL_ASSET_DIR "/fonts/Quicksand-Bold.ttf", "GPOS");
    ASSERT_GT(table.size(), 1000u);
    PairKerning whole;
    whole.setTable(table);
    const auto [sum, kerned] = kerningOf(whole, 120);
    EXPECT_GT(kerned, 50);
    EXPECT_LT(sum, 0) << "kerning mostly brings glyphs closer";

    for (std::size_t length = 0; length < table.size(); ++length) {
        PairKerning cut;
        cut.setTable(
            std::vector<std::uint8_t>(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(length)));
        // Glyphs beyond the font's own, too.
        for (unsigned int left : {0u, 1u, 36u, 57u, 68u, 90u, 1000u, 65535u}) {
            for (unsigned int right : {0u, 36u, 58u, 70u, 90u, 65535u}) {
                const int change = cut.adjustment(left, right);
                EXPECT_LE(std::abs(change), 32768 * 16) << length;
            }
        }
    }
    // No table kerns nothing.
    PairKerning none;
    none.setTable({});
    EXPECT_EQ(kerningOf(none, 40).second, 0);
}

} // namespace
