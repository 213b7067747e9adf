/*
 * Computes each curve from its arguments alone, with no shared state. Inputs are not clamped in
 * general; the exponential and elastic forms test for the ends where their formulas would miss 0
 * or 1. Results can leave [0, 1] in the back and elastic curves.
 */
#include "actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

} // namespace

float linear(float t) {
    return t;
}

float sineIn(float t) {
    return 1.0f - std::cos(t * kPi / 2.0f);
}

float sineOut(float t) {
    return std::sin(t * kPi / 2.0f);
}

float sineInOut(float t) {
    return -(std::cos(kPi * t) - 1.0f) / 2.0f;
}

float quadraticIn(float t) {
    return t * t;
}

float quadraticOut(float t) {
    return t * (2.0f - t);
}

float quadraticInOut(float t) {
    if (t < 0.5f) {
        return 2.0f * t * t;
    }
    // u falls from 1 to 0 over the second half, which mirrors the first: t = 0.75 gives u = 0.5
    // and 0.875, against 0.125 at t = 0.25.
    float u = 2.0f - 2.0f * t;
    return 1.0f - u * u / 2.0f;
}

float cubicIn(float t) {
    return t * t * t;
}

float cubicOut(float t) {
    float u = 1.0f - t;
    return 1.0f - u * u * u;
}

float cubicInOut(float t) {
    if (t < 0.5f) {
        return 4.0f * t * t * t;
    }
    float u = 2.0f - 2.0f * t;
    return 1.0f - u * u * u / 2.0f;
}

float exponentialIn(float t) {
    // At t = 0 the formula would give 2^-10, about 0.001, so the start is pinned; at t = 1 it
    // gives exactly 1.
    return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}

float exponentialOut(float t) {
    // Here the end is pinned, as the formula only reaches about 0.999 at t = 1.
    return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
}

float exponentialInOut(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    if (t < 0.5f) {
        return std::exp2(20.0f * t - 10.0f) / 2.0f;
    }
    return (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
}

float backIn(float t) {
    constexpr float s = kBackOvershoot;
    // Negative until t = s / (s + 1), about 0.63: the pull back before the move.
    return t * t * ((s + 1.0f) * t - s);
}

float backOut(float t) {
    constexpr float s = kBackOvershoot;
    // With u = t - 1 this equals 1 - backIn(1 - t), so the overshoot comes near the end.
    float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

float backInOut(float t) {
    // The in-out form overshoots by the same share of each half.
    constexpr float s = kBackOvershoot * 1.525f;
    if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((s + 1.0f) * u - s) / 2.0f;
    }
    float u = 2.0f * t - 2.0f;
    return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
}

float bounceOut(float t) {
    // Four parabolic arcs of falling height, touching 1 at their ends.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        // Centres t on the arc's lowest point, 0.75. At the arc's end t is 0.5 / d, and since n =
        // d * d the square adds 0.25, which lands on 1.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float bounceIn(float t) {
    // bounceOut reversed in both time and value.
    return 1.0f - bounceOut(1.0f - t);
}

float bounceInOut(float t) {
    if (t < 0.5f) {
        return (1.0f - bounceOut(1.0f - 2.0f * t)) / 2.0f;
    }
    return (1.0f + bounceOut(2.0f * t - 1.0f)) / 2.0f;
}

float elasticIn(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // A quarter period puts the sine at -1 when u = 0, so the curve meets 1 at its end. The period
    // divides below and must not be zero.
    float shift = period / 4.0f;
    float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - shift) * 2.0f * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    float shift = period / 4.0f;
    return std::exp2(-10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) + 1.0f;
}

float elasticInOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    float shift = period / 4.0f;
    // u runs from -1 to 1. At u = 0 the wave is -1 and both branches give 0.5, so the halves join.
    float u = 2.0f * t - 1.0f;
    float wave = std::sin((u - shift) * 2.0f * kPi / period);
    if (u < 0.0f) {
        return -0.5f * std::exp2(10.0f * u) * wave;
    }
    return 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
}

float powerIn(float t, float rate) {
    return std::pow(t, rate);
}

float powerOut(float t, float rate) {
    // The inverse of powerIn: with rate 2, 0.25 maps to 0.5. A zero rate would divide by zero.
    return std::pow(t, 1.0f / rate);
}

float powerInOut(float t, float rate) {
    float u = 2.0f * t;
    if (u < 1.0f) {
        return 0.5f * std::pow(u, rate);
    }
    // With rate 2, t = 0.75 gives u = 1.5 and 1 - 0.5 * 0.25 = 0.875.
    return 1.0f - 0.5f * std::pow(2.0f - u, rate);
}

} // namespace engine::easing
