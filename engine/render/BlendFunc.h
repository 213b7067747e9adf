// BlendFunc: the source and destination factors of the blend equation. The factors keep the values of
// the OpenGL ES constants, so that code that must not include GL headers can still name them.
#pragma once

#include <bit>
#include <cstdint>

namespace engine {

namespace BlendFactor {
inline constexpr unsigned int ZERO = 0;                     // GL_ZERO
inline constexpr unsigned int ONE = 1;                      // GL_ONE
inline constexpr unsigned int SRC_COLOR = 0x0300;           // GL_SRC_COLOR
inline constexpr unsigned int ONE_MINUS_SRC_COLOR = 0x0301; // GL_ONE_MINUS_SRC_COLOR
inline constexpr unsigned int SRC_ALPHA = 0x0302;           // GL_SRC_ALPHA
inline constexpr unsigned int ONE_MINUS_SRC_ALPHA = 0x0303; // GL_ONE_MINUS_SRC_ALPHA
inline constexpr unsigned int DST_ALPHA = 0x0304;           // GL_DST_ALPHA
inline constexpr unsigned int ONE_MINUS_DST_ALPHA = 0x0305; // GL_ONE_MINUS_DST_ALPHA
inline constexpr unsigned int DST_COLOR = 0x0306;           // GL_DST_COLOR
inline constexpr unsigned int ONE_MINUS_DST_COLOR = 0x0307; // GL_ONE_MINUS_DST_COLOR
} // namespace BlendFactor

struct BlendFunc {
    unsigned int src = BlendFactor::ONE;
    unsigned int dst = BlendFactor::ONE_MINUS_SRC_ALPHA;

    // Both factors in one comparison (the renderer compares blend functions at every quad).
    constexpr bool operator==(const BlendFunc& o) const {
        return std::bit_cast<std::uint64_t>(*this) == std::bit_cast<std::uint64_t>(o);
    }

    // Over-compositing of premultiplied colours, the default for every picture (pictures are
    // premultiplied when they are loaded).
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // Over-compositing of straight (not premultiplied) colours.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    // Source replaces destination.
    static const BlendFunc DISABLE;
};

static_assert(sizeof(BlendFunc) == sizeof(std::uint64_t), "the two factors compare as one word");

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SRC_ALPHA,
                                                              BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SRC_ALPHA, BlendFactor::ONE};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFactor::ONE, BlendFactor::ZERO};

} // namespace engine
