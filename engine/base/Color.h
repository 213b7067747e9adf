// Colours: 8-bit RGB, 8-bit RGBA and float RGBA.
#pragma once

#include <cstdint>

namespace engine {

// Carries no alpha; Color4B's converting constructor adds one. Default construction gives white.
struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static const Color3B WHITE;
    static const Color3B BLACK;
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    // Default construction gives opaque white, not a transparent colour.
    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red)
        , g(green)
        , b(blue)
        , a(alpha) {}
    constexpr Color4B(const Color3B& c, std::uint8_t alpha)
        : r(c.r)
        , g(c.g)
        , b(c.b)
        , a(alpha) {}
    constexpr bool operator==(const Color4B&) const = default;

    static const Color4B WHITE;
    static const Color4B BLACK;
    static const Color4B TRANSPARENT;
};

struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red)
        , g(green)
        , b(blue)
        , a(alpha) {}
    // Maps 0 to 255 onto 0 to 1, so a channel of 51 becomes 0.2. Being explicit, the conversion
    // has to be spelled out at the call.
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.0f)
        , g(c.g / 255.0f)
        , b(c.b / 255.0f)
        , a(c.a / 255.0f) {}
    constexpr bool operator==(const Color4F&) const = default;
};

// The constants are defined after their structs because a class is incomplete inside its own body;
// inline lets several source files include the definitions.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
// Black with zero alpha, so it compares unequal to white with zero alpha.
inline constexpr Color4B Color4B::TRANSPARENT{0, 0, 0, 0};

} // namespace engine
