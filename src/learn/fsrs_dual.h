#pragma once
// A number that carries its derivatives with respect to the scheduler's 21
// weights (forward-mode differentiation), so the memory model written once
// for plain doubles also gives the gradient the optimiser descends. Only the
// operations the model uses are defined.

#include <array>
#include <cmath>

struct Dual {
    static constexpr int kSize = 21;
    double v = 0;
    std::array<double, kSize> d{};

    Dual() = default;
    Dual(double value) : v(value) {}  // NOLINT: constants mix with duals
    static Dual Variable(double value, int index) {
        Dual x(value);
        x.d[index] = 1.0;
        return x;
    }
};

inline double Value(double x) {
    return x;
}
inline double Value(const Dual& x) {
    return x.v;
}

// x with value `v` and derivatives `scale` times those of `x`.
inline Dual Chain(const Dual& x, double v, double scale) {
    Dual r(v);
    for (int i = 0; i < Dual::kSize; ++i)
        r.d[i] = scale * x.d[i];
    return r;
}

inline Dual operator+(const Dual& a, const Dual& b) {
    Dual r(a.v + b.v);
    for (int i = 0; i < Dual::kSize; ++i)
        r.d[i] = a.d[i] + b.d[i];
    return r;
}
inline Dual operator-(const Dual& a, const Dual& b) {
    Dual r(a.v - b.v);
    for (int i = 0; i < Dual::kSize; ++i)
        r.d[i] = a.d[i] - b.d[i];
    return r;
}
inline Dual operator-(const Dual& a) {
    return Chain(a, -a.v, -1.0);
}
inline Dual operator*(const Dual& a, const Dual& b) {
    Dual r(a.v * b.v);
    for (int i = 0; i < Dual::kSize; ++i)
        r.d[i] = a.d[i] * b.v + b.d[i] * a.v;
    return r;
}
inline Dual operator/(const Dual& a, const Dual& b) {
    const double inv = 1.0 / b.v;
    Dual r(a.v * inv);
    for (int i = 0; i < Dual::kSize; ++i)
        r.d[i] = (a.d[i] - r.v * b.d[i]) * inv;
    return r;
}
// With plain numbers, which carry no derivatives.
inline Dual operator+(const Dual& a, double b) {
    Dual r = a;
    r.v += b;
    return r;
}
inline Dual operator+(double a, const Dual& b) {
    return b + a;
}
inline Dual operator-(const Dual& a, double b) {
    return a + -b;
}
inline Dual operator-(double a, const Dual& b) {
    return Chain(b, a - b.v, -1.0);
}
inline Dual operator*(const Dual& a, double b) {
    return Chain(a, a.v * b, b);
}
inline Dual operator*(double a, const Dual& b) {
    return b * a;
}
inline Dual operator/(const Dual& a, double b) {
    return a * (1.0 / b);
}
inline Dual operator/(double a, const Dual& b) {
    const double r = a / b.v;
    return Chain(b, r, -r / b.v);
}

inline Dual exp(const Dual& x) {
    const double e = std::exp(x.v);
    return Chain(x, e, e);
}
inline Dual log(const Dual& x) {
    return Chain(x, std::log(x.v), 1.0 / x.v);
}
inline Dual pow(const Dual& base, double exponent) {
    const double p = std::pow(base.v, exponent);
    return Chain(base, p, exponent * std::pow(base.v, exponent - 1.0));
}
// base > 0
inline Dual pow(const Dual& base, const Dual& exponent) {
    const double p = std::pow(base.v, exponent.v);
    const double dBase = exponent.v * std::pow(base.v, exponent.v - 1.0);
    const double dExp = p * std::log(base.v);
    Dual r(p);
    for (int i = 0; i < Dual::kSize; ++i)
        r.d[i] = dBase * base.d[i] + dExp * exponent.d[i];
    return r;
}
inline Dual pow(double base, const Dual& exponent) {
    const double p = std::pow(base, exponent.v);
    return Chain(exponent, p, p * std::log(base));
}

// Clamping: a value held at a bound no longer moves with the weights.
inline Dual ClampValue(const Dual& x, double low, double high) {
    if (x.v < low)
        return Dual(low);
    if (x.v > high)
        return Dual(high);
    return x;
}
inline double ClampValue(double x, double low, double high) {
    return x < low ? low : (x > high ? high : x);
}
template <class T>
const T& MinValue(const T& a, const T& b) {
    return Value(b) < Value(a) ? b : a;
}
template <class T>
const T& MaxValue(const T& a, const T& b) {
    return Value(b) > Value(a) ? b : a;
}
