// The 13 sound effects, synthesised: voices from harmonics shaped by vowel
// formants, zaps from pitch sweeps, hits from noise, chimes from bell
// partials. 16-bit mono PCM at 22050 Hz.
#include <cmath>
#include <functional>
#include <vector>

#include "Assets.h"
#include "Canvas.h"
#include "Maths.h"

namespace gen {

namespace {

constexpr int rate = 22050;
using Samples = std::vector<double>;

Samples silence(double seconds) { return Samples(static_cast<size_t>(seconds * rate), 0.0); }

// Attack-decay envelope with a linear attack and an exponential tail.
double envelope(double t, double length, double attack, double release) {
    if (t < attack) return t / attack;
    double left = length - t;
    if (left < release) return left <= 0 ? 0 : left / release;
    return 1;
}

struct Vowel {
    double f1, f2, f3;
};

// A voiced sound whose pitch follows pitch(t) (Hz), its spectrum shaped by
// the vowel's formants (which may glide from one vowel to another).
void addVoice(Samples& s, double start, double length, const std::function<double(double)>& pitch, Vowel from,
              Vowel to, double gain, double breath = 0.0, int seed = 1) {
    double phase = 0;
    Random noise(seed);
    size_t first = static_cast<size_t>(start * rate);
    size_t count = static_cast<size_t>(length * rate);
    for (size_t n = 0; n < count && first + n < s.size(); n++) {
        double t = static_cast<double>(n) / rate;
        double u = t / length;
        double f = pitch(t);
        phase += f / rate;
        Vowel v{lerp(from.f1, to.f1, u), lerp(from.f2, to.f2, u), lerp(from.f3, to.f3, u)};
        double sum = 0, power = 0;
        for (int k = 1; k * f < 5000; k++) {
            double h = k * f;
            auto peak = [&](double fc, double bw, double g) {
                double d = (h - fc) / bw;
                return g * expo(-d * d);
            };
            double a = peak(v.f1, 120, 1.0) + peak(v.f2, 160, 0.55) + peak(v.f3, 220, 0.25) + 0.04;
            double amplitude = a / std::sqrt(static_cast<double>(k));
            sum += amplitude * sine(2 * pi * k * phase);
            power += amplitude * amplitude;
        }
        sum /= std::sqrt(power) + 1e-9;  // the same loudness whatever harmonics meet the formants
        double env = envelope(t, length, 0.02, 0.08);
        double air = breath * (noise.unit() * 2 - 1);
        s[first + n] += gain * env * (sum * 0.5 + air);
    }
}

// A sine sweep from f0 to f1, exponential in pitch, with its own envelope.
void addSweep(Samples& s, double start, double length, double f0, double f1, double gain, double decay,
              double wobble = 0.0) {
    double phase = 0;
    size_t first = static_cast<size_t>(start * rate);
    size_t count = static_cast<size_t>(length * rate);
    for (size_t n = 0; n < count && first + n < s.size(); n++) {
        double t = static_cast<double>(n) / rate;
        double u = t / length;
        double f = f0 * expo(u * logn(f1 / f0));
        f *= 1 + wobble * sine(2 * pi * 38 * t);
        phase += f / rate;
        double env = envelope(t, length, 0.005, 0.03) * expo(-decay * t);
        s[first + n] += gain * env * sine(2 * pi * phase);
    }
}

// Filtered noise: a one-pole low pass with a cutoff that may glide.
void addNoise(Samples& s, double start, double length, double cut0, double cut1, double gain, double decay,
              int seed) {
    Random rnd(seed);
    double y = 0;
    size_t first = static_cast<size_t>(start * rate);
    size_t count = static_cast<size_t>(length * rate);
    for (size_t n = 0; n < count && first + n < s.size(); n++) {
        double t = static_cast<double>(n) / rate;
        double cut = lerp(cut0, cut1, t / length);
        double a = 1 - expo(-2 * pi * cut / rate);
        y += a * ((rnd.unit() * 2 - 1) - y);
        double env = envelope(t, length, 0.003, 0.03) * expo(-decay * t);
        s[first + n] += gain * env * y;
    }
}

// A bell: inharmonic partials, each dying at its own rate.
void addBell(Samples& s, double start, double length, double f, double gain) {
    const double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    const double gains[] = {1.0, 0.5, 0.45, 0.2, 0.15};
    size_t first = static_cast<size_t>(start * rate);
    size_t count = static_cast<size_t>(length * rate);
    for (size_t n = 0; n < count && first + n < s.size(); n++) {
        double t = static_cast<double>(n) / rate;
        double sum = 0;
        for (int k = 0; k < 5; k++) sum += gains[k] * expo(-(3 + 3 * k) * t) * sine(2 * pi * f * ratios[k] * t);
        s[first + n] += gain * envelope(t, length, 0.002, 0.05) * sum;
    }
}

// A brassy or square tone: odd and even harmonics, softly filtered.
void addTone(Samples& s, double start, double length, double f, double gain, double brightness, bool square) {
    size_t first = static_cast<size_t>(start * rate);
    size_t count = static_cast<size_t>(length * rate);
    for (size_t n = 0; n < count && first + n < s.size(); n++) {
        double t = static_cast<double>(n) / rate;
        double vib = 1 + 0.006 * sine(2 * pi * 5.5 * t) * clamp01(t * 4);
        double sum = 0;
        for (int k = 1; k * f < 6000 && k <= 16; k++) {
            if (square && k % 2 == 0) continue;
            sum += expo(-k / brightness) * sine(2 * pi * k * f * vib * t) / k;
        }
        s[first + n] += gain * envelope(t, length, 0.015, 0.06) * sum;
    }
}

void save(const std::string& path, Samples s) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    double scale = peak > 0 ? 0.89 / peak : 0;
    std::string bytes;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; i++) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](uint16_t v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>(v >> 8);
    };
    uint32_t dataSize = static_cast<uint32_t>(s.size() * 2);
    bytes += "RIFF";
    put32(36 + dataSize);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    bytes += "data";
    put32(dataSize);
    for (double v : s) {
        double x = std::floor(v * scale * 32767 + 0.5);
        x = x > 32767 ? 32767 : (x < -32768 ? -32768 : x);
        put16(static_cast<uint16_t>(static_cast<int16_t>(x)));
    }
    saveFile(path, bytes);
}

const Vowel ee{270, 2290, 3010}, oo{300, 870, 2240}, ah{730, 1090, 2440}, uh{640, 1190, 2390},
    oh{450, 800, 2830}, aw{570, 840, 2410};

}  // namespace

void writeSounds(const std::string& dir) {
    {  // whee: a breathy rise and fall on "ee"
        Samples s = silence(0.8);
        addNoise(s, 0, 0.12, 3000, 1500, 0.25, 8, 11);
        addVoice(s, 0.05, 0.75, [](double t) { return 330 + 420 * sine(pi * clamp01(t / 0.62)) - 60 * t; },
                 oo, ee, 1.0, 0.03, 12);
        save(dir + "/whee.wav", s);
    }
    {  // hup: a short grunt
        Samples s = silence(0.15);
        addVoice(s, 0, 0.15, [](double t) { return 170 + 250 * t; }, uh, ah, 1.0, 0.05, 13);
        save(dir + "/hup.wav", s);
    }
    {  // oof: a thud and a low grunt
        Samples s = silence(0.25);
        addSweep(s, 0, 0.2, 110, 45, 1.0, 14);
        addNoise(s, 0, 0.08, 900, 300, 0.6, 30, 14);
        addVoice(s, 0.03, 0.2, [](double t) { return 150 - 120 * t; }, oo, uh, 0.7, 0.04, 15);
        save(dir + "/oof.wav", s);
    }
    {  // waaa: a falling wail with vibrato
        Samples s = silence(1.0);
        addVoice(s, 0, 1.0, [](double t) { return (560 - 380 * t) * (1 + 0.03 * sine(2 * pi * 6 * t)); }, ah, aw,
                 1.0, 0.03, 16);
        save(dir + "/waaa.wav", s);
    }
    {  // spellcast: a zap down in pitch over a whoosh
        Samples s = silence(0.28);
        addSweep(s, 0, 0.26, 1800, 380, 0.8, 6, 0.08);
        addSweep(s, 0, 0.2, 2700, 900, 0.3, 10);
        addNoise(s, 0, 0.28, 6000, 1200, 0.5, 9, 17);
        save(dir + "/spellcast.wav", s);
    }
    {  // spellhit: a crackling impact
        Samples s = silence(0.3);
        addSweep(s, 0, 0.15, 220, 60, 0.9, 18);
        addNoise(s, 0, 0.3, 7000, 2000, 0.9, 14, 18);
        Random rnd(19);
        for (int i = 0; i < 14; i++) addNoise(s, rnd.unit() * 0.24, 0.02, 9000, 4000, 0.6, 60, 20 + i);
        save(dir + "/spellhit.wav", s);
    }
    {  // chicken: "b-bawk"
        Samples s = silence(0.5);
        addVoice(s, 0, 0.09, [](double t) { return 620 + 900 * t; }, uh, ah, 0.7, 0.05, 21);
        addVoice(s, 0.13, 0.34, [](double t) { return 820 + 500 * sine(pi * clamp01(t / 0.12)) - 500 * t; }, ah,
                 aw, 1.0, 0.06, 22);
        save(dir + "/chicken.wav", s);
    }
    {  // capture: a two-tone horn, four times
        Samples s = silence(0.8);
        for (int i = 0; i < 4; i++) addTone(s, i * 0.2, 0.19, i % 2 ? 587 : 784, 0.6, 5, true);
        save(dir + "/capture.wav", s);
    }
    {  // return: a two-note chime
        Samples s = silence(0.6);
        addBell(s, 0, 0.6, 1318.5, 0.6);
        addBell(s, 0.15, 0.45, 987.8, 0.6);
        save(dir + "/return.wav", s);
    }
    {  // winner: a brass fanfare ending on a held chord
        Samples s = silence(1.8);
        const double notes[] = {523.25, 659.26, 783.99};
        for (int i = 0; i < 3; i++) addTone(s, i * 0.14, 0.13, notes[i], 0.5, 6, false);
        addTone(s, 0.42, 0.2, 783.99, 0.5, 6, false);
        addTone(s, 0.64, 1.16, 1046.5, 0.45, 7, false);
        addTone(s, 0.64, 1.16, 783.99, 0.3, 6, false);
        addTone(s, 0.64, 1.16, 659.26, 0.3, 6, false);
        addTone(s, 0.64, 1.16, 523.25, 0.3, 5, false);
        save(dir + "/winner.wav", s);
    }
    {  // power: a quick rising arpeggio
        Samples s = silence(0.4);
        const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
        for (int i = 0; i < 4; i++) addTone(s, i * 0.08, 0.1 + (i == 3 ? 0.08 : 0), notes[i], 0.5, 3, true);
        save(dir + "/power.wav", s);
    }
    {  // score: a bright jingle
        Samples s = silence(1.0);
        const double notes[] = {783.99, 1046.5, 1318.5, 1568.0, 1318.5, 1568.0};
        const double at[] = {0, 0.1, 0.2, 0.3, 0.45, 0.55};
        for (int i = 0; i < 6; i++) addBell(s, at[i], i == 5 ? 0.45 : 0.3, notes[i], 0.45);
        for (int i = 0; i < 6; i++) addTone(s, at[i], i == 5 ? 0.4 : 0.1, notes[i] / 2, 0.2, 4, true);
        save(dir + "/score.wav", s);
    }
    {  // nooo: a long falling moan
        Samples s = silence(1.5);
        addVoice(s, 0, 1.5, [](double t) { return (230 - 90 * t) * (1 + 0.025 * sine(2 * pi * 5 * t)); },
                 oo, oh, 1.0, 0.02, 23);
        save(dir + "/nooo.wav", s);
    }
}

}  // namespace gen
