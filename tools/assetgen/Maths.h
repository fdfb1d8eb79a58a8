// Arithmetic that gives the same bits on every machine: the generator's
// output (maps above all) must be identical wherever it runs, so nothing
// here leans on the C library's transcendental functions.
#pragma once

#include <cmath>
#include <cstdint>

namespace gen {

constexpr double pi = 3.14159265358979323846;

// sin(x) by reduction to [-pi/2, pi/2] and a Taylor series (error < 1e-12).
inline double sine(double x) {
    double turns = x / (2 * pi);
    turns -= std::floor(turns);
    double a = turns * 2 * pi;
    if (a > pi) a -= 2 * pi;
    if (a > pi / 2) a = pi - a;
    if (a < -pi / 2) a = -pi - a;
    double a2 = a * a;
    double term = a;
    double sum = a;
    for (int n = 1; n <= 9; n++) {
        term *= -a2 / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

inline double cosine(double x) { return sine(x + pi / 2); }

// e^x by halving into a short series and squaring back.
inline double expo(double x) {
    int halvings = 0;
    while (std::fabs(x) > 0.25 && halvings < 60) {
        x /= 2;
        halvings++;
    }
    double term = 1;
    double sum = 1;
    for (int n = 1; n <= 14; n++) {
        term *= x / n;
        sum += term;
    }
    for (int i = 0; i < halvings; i++) sum *= sum;
    return sum;
}

// Natural logarithm of x > 0: powers of two out, then the atanh series.
inline double logn(double x) {
    int twos = 0;
    while (x > 1.5) {
        x /= 2;
        twos++;
    }
    while (x < 0.75) {
        x *= 2;
        twos--;
    }
    double z = (x - 1) / (x + 1), z2 = z * z, term = z, sum = 0;
    for (int n = 1; n < 40; n += 2) {
        sum += term / n;
        term *= z2;
    }
    return 2 * sum + twos * 0.69314718055994530942;
}

inline double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double smooth(double t) { return t * t * (3 - 2 * t); }

// A well-mixed 32-bit hash of a few integers: the seed of every texture.
inline uint32_t hash3(int a, int b, int c) {
    uint32_t h = 0x9E3779B9u;
    h ^= static_cast<uint32_t>(a) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(b) * 0xC2B2AE35u;
    h = (h << 17) | (h >> 15);
    h ^= static_cast<uint32_t>(c) * 0x27D4EB2Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Uniform in [0, 1) from a hash.
inline double unit(int a, int b, int c) { return (hash3(a, b, c) >> 8) / 16777216.0; }

// Smooth value noise in [0, 1) with a lattice of the given cell size.
inline double valueNoise(double x, double y, double cell, int seed) {
    double fx = x / cell;
    double fy = y / cell;
    int ix = static_cast<int>(std::floor(fx));
    int iy = static_cast<int>(std::floor(fy));
    double tx = smooth(fx - ix);
    double ty = smooth(fy - iy);
    double a = unit(ix, iy, seed);
    double b = unit(ix + 1, iy, seed);
    double c = unit(ix, iy + 1, seed);
    double d = unit(ix + 1, iy + 1, seed);
    return lerp(lerp(a, b, tx), lerp(c, d, tx), ty);
}

// A few octaves of value noise, in [0, 1).
inline double fractalNoise(double x, double y, double cell, int octaves, int seed) {
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int o = 0; o < octaves; o++) {
        sum += weight * valueNoise(x, y, cell, seed + 101 * o);
        total += weight;
        weight *= 0.5;
        cell *= 0.5;
    }
    return sum / total;
}

// A small deterministic generator for sequences (melodies, star fields).
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed ? seed : 1) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double unit() { return (next() >> 8) / 16777216.0; }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

private:
    uint32_t state_;
};

}  // namespace gen
