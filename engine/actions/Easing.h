// Easing curves: the standard Penner curves as pure functions of progress t in [0, 1], each 0 at t = 0
// and 1 at t = 1. `Eased` applies them to an inner action; tests sample them directly.
#pragma once

namespace engine::easing {

// Overshoot of the back curves, about 10 % of the distance.
inline constexpr float kBackOvershoot = 1.70158f;
// Period of the elastic curves unless one is given.
inline constexpr float kDefaultElasticPeriod = 0.3f;

float linear(float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float quadraticIn(float t);
float quadraticOut(float t);
float quadraticInOut(float t);

float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

float backIn(float t);
float backOut(float t);
float backInOut(float t);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

// Power curves: t^rate; the out form t^(1/rate); the in-out form runs t^rate over the first half and its
// mirror image over the second.
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);

} // namespace engine::easing
