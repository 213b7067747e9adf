/*
 * Reads pair kerning out of a font's glyph-positioning table in two stages. setTable walks the
 * feature and lookup lists once and keeps only the offsets of the pair-adjustment subtables,
 * grouped by lookup. adjustment then searches those subtables in the kept bytes for each pair,
 * through coverage tables, pair sets and class matrices. All reads go through u16, which gives 0
 * outside the table, so offsets need no checks of their own. The offsets are valid only for the
 * bytes they were found in, which is why both are replaced together.
 */
#include "scene/PairKerning.h"

#include <bit>
#include <set>
#include <utility>

namespace engine {

namespace {

constexpr std::uint32_t kKernFeature = 0x6B65726E; // "kern"
constexpr unsigned int kPairAdjustment = 2;
constexpr unsigned int kExtension = 9;
// Value record fields before the horizontal advance: the x and y placements.
constexpr unsigned int kXAdvance = 0x0004;
constexpr unsigned int kPlacements = 0x0003;
// Entries read at most from the feature list, and subtables kept at most: a font has a few dozen, so a
// table that claims more is damaged, and reading it must stay quick.
constexpr std::size_t kMaxFeatureEntries = 65536;
constexpr std::size_t kMaxSubtables = 1024;

// Bytes of a value record of `format` (one 16-bit field per bit set among the low eight).
std::size_t recordSize(unsigned int format) {
    return 2 * static_cast<std::size_t>(std::popcount(format & 0xFFu));
}

// The horizontal advance field of a value record at `at`, 0 when the format has none.
std::size_t advanceField(std::size_t at, unsigned int format) {
    // Each placement present takes two bytes ahead of the advance: format 5 has one of them, so
    // the advance sits at `at` + 2. The result means something only when the format has the
    // kXAdvance bit, which the caller tests first.
    return at + 2 * static_cast<std::size_t>(std::popcount(format & kPlacements));
}

} // namespace

unsigned int PairKerning::u16(std::size_t at) const {
    // The position is compared with the size first, because the unsigned subtraction would wrap
    // for a position past the end.
    if (at > table_.size() || table_.size() - at < 2) {
        return 0;
    }
    return static_cast<unsigned int>(table_[at] << 8 | table_[at + 1]);
}

std::uint32_t PairKerning::u32(std::size_t at) const {
    return static_cast<std::uint32_t>(u16(at)) << 16 | u16(at + 2);
}

void PairKerning::setTable(std::vector<std::uint8_t> table) {
    table_ = std::move(table);
    // Cleared before any early return, so offsets into the previous table cannot outlive it.
    lookups_.clear();
    // 1. The lookups of every "kern" feature, once each, in the order of the lookup list.
    const std::size_t features = u16(6);
    const std::size_t lookupList = u16(8);
    if (features == 0 || lookupList == 0) {
        return;
    }
    // A set, because several features may name the same lookup, which must count once; its
    // ascending order is also the order in which lookups apply.
    std::set<unsigned int> indices;
    std::size_t entries = 0;
    const unsigned int featureCount = u16(features);
    // One budget covers both loops: feature records and the lookup indices inside them all count
    // towards kMaxFeatureEntries.
    for (unsigned int f = 0; f < featureCount && entries < kMaxFeatureEntries; ++f, ++entries) {
        const std::size_t record = features + 2 + 6 * static_cast<std::size_t>(f);
        if (u32(record) != kKernFeature) {
            continue;
        }
        // Feature offsets are relative to the start of the feature list, not to the record that
        // holds them.
        const std::size_t feature = features + u16(record + 4);
        const unsigned int count = u16(feature + 2);
        for (unsigned int i = 0; i < count && entries < kMaxFeatureEntries; ++i, ++entries) {
            indices.insert(u16(feature + 4 + 2 * static_cast<std::size_t>(i)));
        }
    }
    // 2. Their pair-adjustment subtables, those behind extension lookups included.
    const unsigned int lookupCount = u16(lookupList);
    std::size_t kept = 0;
    for (unsigned int index : indices) {
        if (index >= lookupCount) {
            continue;
        }
        const std::size_t lookup = lookupList + u16(lookupList + 2 + 2 * static_cast<std::size_t>(index));
        const unsigned int type = u16(lookup);
        const unsigned int subtables = u16(lookup + 4);
        std::vector<std::size_t> pairs;
        for (unsigned int s = 0; s < subtables && kept < kMaxSubtables; ++s) {
            std::size_t subtable = lookup + u16(lookup + 6 + 2 * static_cast<std::size_t>(s));
            // An extension subtable names the real type and holds a 32-bit offset relative to
            // itself, so the offset is added to the subtable's own start. Extensions to other
            // types are skipped by the next branch.
            if (type == kExtension && u16(subtable + 2) == kPairAdjustment) {
                subtable += u32(subtable + 4);
            } else if (type != kPairAdjustment) {
                continue;
            }
            pairs.push_back(subtable);
            ++kept;
        }
        // A lookup without pair subtables leaves no group, as it could never add to a total.
        if (!pairs.empty()) {
            lookups_.push_back(std::move(pairs));
        }
    }
}

long PairKerning::coverageIndex(std::size_t coverage, unsigned int glyph) const {
    const unsigned int format = u16(coverage);
    const unsigned int count = u16(coverage + 2);
    if (format == 1) {
        // Glyphs in ascending order.
        unsigned int low = 0;
        unsigned int high = count;
        // Binary search over the half-open span from low to high; an empty coverage ends at once
        // with -1.
        while (low < high) {
            const unsigned int middle = (low + high) / 2;
            const unsigned int at = u16(coverage + 4 + 2 * static_cast<std::size_t>(middle));
            if (at == glyph) {
                return middle;
            }
            if (at < glyph) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
    } else if (format == 2) {
        // Ranges of glyphs: first, last, coverage index of the first.
        for (unsigned int r = 0; r < count; ++r) {
            const std::size_t range = coverage + 4 + 6 * static_cast<std::size_t>(r);
            if (glyph >= u16(range) && glyph <= u16(range + 2)) {
                // A range of glyphs 10 to 14 whose first index is 3 gives glyph 12 the index 3 +
                // (12 - 10) = 5.
                return static_cast<long>(u16(range + 4) + (glyph - u16(range)));
            }
        }
    }
    return -1;
}

unsigned int PairKerning::glyphClass(std::size_t classes, unsigned int glyph) const {
    const unsigned int format = u16(classes);
    if (format == 1) {
        const unsigned int first = u16(classes + 2);
        if (glyph >= first && glyph - first < u16(classes + 4)) {
            return u16(classes + 6 + 2 * static_cast<std::size_t>(glyph - first));
        }
    } else if (format == 2) {
        const unsigned int count = u16(classes + 2);
        for (unsigned int r = 0; r < count; ++r) {
            const std::size_t range = classes + 4 + 6 * static_cast<std::size_t>(r);
            if (glyph >= u16(range) && glyph <= u16(range + 2)) {
                return u16(range + 4);
            }
        }
    }
    // Glyphs that no entry lists belong to class 0, which is a real row or column of the matrix,
    // so this is not a failure.
    return 0;
}

bool PairKerning::pairSubtable(std::size_t subtable, unsigned int left, unsigned int right,
                               int& change) const {
    // The coverage lists first glyphs only; the right glyph is looked for further down, in a pair
    // set or by its class.
    const long covered = coverageIndex(subtable + u16(subtable + 2), left);
    if (covered < 0) {
        return false;
    }
    const unsigned int format1 = u16(subtable + 4);
    const unsigned int format2 = u16(subtable + 6);
    // Size of one pair set entry: the second glyph's two bytes and both value records. With
    // format1 4 and format2 0 it is 2 + 2 + 0 = 4 bytes. The second record must be counted even
    // though its value is never used, or the search would land between entries.
    const std::size_t record = 2 + recordSize(format1) + recordSize(format2);
    std::size_t value = 0;
    if (u16(subtable) == 1) {
        // Pair sets by first glyph, each listing second glyphs in ascending order.
        if (static_cast<unsigned long>(covered) >= u16(subtable + 8)) {
            return false;
        }
        const std::size_t set = subtable + u16(subtable + 10 + 2 * static_cast<std::size_t>(covered));
        unsigned int low = 0;
        unsigned int high = u16(set);
        while (low < high) {
            const unsigned int middle = (low + high) / 2;
            const std::size_t at = set + 2 + record * middle;
            const unsigned int second = u16(at);
            if (second == right) {
                value = at + 2;
                break;
            }
            if (second < right) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        // Zero can stand for "not found" because a match sets the value at least two bytes into
        // the table.
        if (value == 0) {
            return false;
        }
    } else if (u16(subtable) == 2) {
        // A matrix of values by the classes of the two glyphs.
        const unsigned int class1 = glyphClass(subtable + u16(subtable + 8), left);
        const unsigned int class2 = glyphClass(subtable + u16(subtable + 10), right);
        const unsigned int class1Count = u16(subtable + 12);
        const unsigned int class2Count = u16(subtable + 14);
        if (class1 >= class1Count || class2 >= class2Count) {
            return false;
        }
        // Matrix cells carry no glyph id, so its two bytes come off again.
        const std::size_t pairRecord = record - 2;
        // Rows are first classes and columns second classes. For classes 2 and 3 with five columns
        // and 2-byte cells, the cell starts at 16 + (2 * 5 + 3) * 2 = 42 from the subtable.
        value = subtable + 16 + (static_cast<std::size_t>(class1) * class2Count + class2) * pairRecord;
    } else {
        return false;
    }
    // The cast restores the sign: 0xFFCE becomes -50. A pair found without an advance field still
    // counts as found, with change 0.
    change = (format1 & kXAdvance) ? static_cast<std::int16_t>(u16(advanceField(value, format1))) : 0;
    return true;
}

int PairKerning::adjustment(unsigned int left, unsigned int right) const {
    int total = 0;
    for (const auto& lookup : lookups_) {
        for (std::size_t subtable : lookup) {
            int change = 0;
            if (pairSubtable(subtable, left, right, change)) {
                total += change;
                // The first subtable holding the pair ends its lookup, even with a change of 0,
                // while separate lookups add up: -50 from one and 10 from the next give -40.
                break;
            }
        }
    }
    return total;
}

} // namespace engine
