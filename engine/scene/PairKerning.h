// PairKerning: the horizontal kerning of a font's glyph-positioning table: the pair adjustments
// (single pairs and pairs of glyph classes, also behind extension lookups) of its "kern" feature, in
// font units, applied lookup by lookup in table order. Every offset is checked against the table, so a
// damaged table gives no kerning for what it damages and is never read beyond its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PairKerning {
public:
    // Takes the table's bytes ("GPOS"); an empty or unreadable table kerns nothing.
    void setTable(std::vector<std::uint8_t> table);
    // The change of the first glyph's advance when `right` follows `left`, in font units.
    int adjustment(unsigned int left, unsigned int right) const;

private:
    // Big-endian fields at an offset; 0 beyond the table's end.
    unsigned int u16(std::size_t at) const;
    std::uint32_t u32(std::size_t at) const;
    // The glyph's index in a coverage table, or -1.
    long coverageIndex(std::size_t coverage, unsigned int glyph) const;
    unsigned int glyphClass(std::size_t classes, unsigned int glyph) const;
    // A pair-adjustment subtable: true, with the first glyph's advance change, when it holds the pair.
    bool pairSubtable(std::size_t subtable, unsigned int left, unsigned int right, int& change) const;

    std::vector<std::uint8_t> table_;
    // Where each pair-adjustment subtable of the kern feature's lookups starts, by lookup in table order.
    std::vector<std::vector<std::size_t>> lookups_;
};

} // namespace engine
