// jazz.mid: three choruses of a swinging F blues (comping, the head, then
// an improvised line) for General MIDI piano, acoustic bass and drums, at
// 140 beats a minute: a loop of about a minute that ends on a bar line,
// every note off before the track ends.
#include <algorithm>
#include <vector>

#include "Assets.h"
#include "Canvas.h"
#include "Maths.h"

namespace gen {

namespace {

constexpr int beat = 480;
constexpr int bar = 4 * beat;
constexpr int offBeat = 320;  // swung eighths: two thirds of the beat
constexpr int choruses = 3;
constexpr int bars = 12 * choruses;

struct Event {
    int tick;
    int order;  // note-offs before note-ons at the same tick
    std::vector<unsigned char> bytes;
};

class Track {
public:
    void note(int channel, int key, int velocity, int start, int length) {
        events_.push_back({start, 1, {static_cast<unsigned char>(0x90 | channel), static_cast<unsigned char>(key),
                                      static_cast<unsigned char>(velocity)}});
        events_.push_back({start + length, 0,
                           {static_cast<unsigned char>(0x80 | channel), static_cast<unsigned char>(key), 0}});
    }
    void raw(int tick, std::vector<unsigned char> bytes) { events_.push_back({tick, -1, std::move(bytes)}); }

    std::string encode(int endTick) {
        std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::string data;
        int now = 0;
        auto delta = [&](int tick) {
            unsigned v = static_cast<unsigned>(tick - now);
            now = tick;
            unsigned char buf[5];
            int n = 0;
            buf[n++] = v & 0x7F;
            while ((v >>= 7) != 0) buf[n++] = 0x80 | (v & 0x7F);
            while (n > 0) data += static_cast<char>(buf[--n]);
        };
        for (const Event& e : events_) {
            delta(e.tick);
            data.append(e.bytes.begin(), e.bytes.end());
        }
        delta(endTick);
        data += "\xFF\x2F";
        data += '\0';
        std::string chunk = "MTrk";
        uint32_t size = static_cast<uint32_t>(data.size());
        for (int i = 3; i >= 0; i--) chunk += static_cast<char>((size >> (8 * i)) & 0xFF);
        return chunk + data;
    }

private:
    std::vector<Event> events_;
};

struct Chord {
    int root;   // pitch class of the root: F = 5
    bool minor;
};

// The twelve bars of the blues in F: F7 Bb7 F7 F7 Bb7 Bb7 F7 D7 Gm7 C7 F7 C7.
const Chord changes[12] = {{5, false}, {10, false}, {5, false}, {5, false}, {10, false}, {10, false},
                           {5, false}, {2, false},  {7, true},  {0, false}, {5, false},  {0, false}};

int bassRoot(int pitchClass) { return 36 + (pitchClass + 12 - 4) % 12 + 4; }  // E2 .. D#3

void walkingBass(Track& t, Random& rnd) {
    for (int b = 0; b < bars; b++) {
        const Chord& c = changes[b % 12];
        int root = bassRoot(c.root) - 12;
        int next = bassRoot(changes[(b + 1) % 12].root) - 12;
        int third = root + (c.minor ? 3 : 4);
        int line[4];
        switch (rnd.below(3)) {
            case 0: line[1] = third, line[2] = root + 7; break;
            case 1: line[1] = root + 2, line[2] = third; break;
            default: line[1] = root + 7, line[2] = root + 9; break;
        }
        line[0] = root;
        line[3] = next + (line[2] > next ? 1 : -1);  // a chromatic step into the next bar
        for (int k = 0; k < 4; k++)
            t.note(1, line[k], k % 2 ? 88 : 100, b * bar + k * beat, beat - 40);
    }
}

// Rootless voicings (3, 7, 9, 13 or 3, 7, 9, 5 on minor) in the middle of
// the keyboard, on Charleston and off-beat rhythms; softer once the piano
// also plays the tune.
void comping(Track& t, Random& rnd) {
    for (int b = 0; b < bars; b++) {
        const Chord& c = changes[b % 12];
        int root = 48 + c.root;
        if (root < 50) root += 12;
        int voicing[4] = {c.minor ? 3 : 4, 10, 14, c.minor ? 19 : 21};
        int rhythm = rnd.below(4);
        std::vector<std::pair<int, int>> hits;  // start, length
        if (rhythm == 0) hits = {{0, beat}, {beat + offBeat, beat / 3}};
        else if (rhythm == 1) hits = {{beat, beat / 2}, {3 * beat, beat / 2}};
        else if (rhythm == 2) hits = {{offBeat, beat / 3}, {2 * beat, beat}};
        else hits = {{0, beat / 2}, {2 * beat + offBeat, beat / 3}, {3 * beat + offBeat, beat / 3}};
        for (auto [start, length] : hits)
            for (int v : voicing) {
                int key = root + v;
                while (key > 76) key -= 12;
                t.note(0, key, b < 12 ? 66 : 50, b * bar + start, length);
            }
    }
}

// The head (chorus 2): a blues riff, stated twice and answered.
void head(Track& t, int firstBar) {
    struct N { int eighth, key, eighths; };
    const N riff[] = {{1, 72, 1}, {2, 75, 1}, {3, 77, 3}, {6, 75, 1}, {7, 72, 2}, {10, 70, 1}, {11, 72, 4}};
    const N answer[] = {{0, 74, 2}, {2, 72, 1}, {3, 70, 1}, {4, 69, 2}, {6, 67, 2}, {8, 72, 1}, {9, 69, 1},
                        {10, 65, 5}};
    auto at = [](int eighth) { return (eighth / 2) * beat + (eighth % 2) * offBeat; };
    auto play = [&](const N* ns, int count, int startBar) {
        for (int i = 0; i < count; i++) {
            int start = startBar * bar + at(ns[i].eighth);
            int end = startBar * bar + at(ns[i].eighth + ns[i].eighths);
            t.note(0, ns[i].key, 92, start, end - start - 30);
        }
    };
    play(riff, 7, firstBar);
    play(riff, 7, firstBar + 4);
    play(answer, 8, firstBar + 8);
}

// Chorus 3: a line improvised from the F blues scale in swung eighths,
// coming home to F on the last bar's turnaround.
void solo(Track& t, Random& rnd, int firstBar) {
    const int scale[] = {65, 68, 69, 70, 72, 75, 77, 80, 81, 82, 84};
    int at = 4;
    for (int b = firstBar; b < firstBar + 12; b++) {
        for (int e = 0; e < 8; e++) {
            if (rnd.below(7) < 2) continue;  // rests give it air
            if (b % 2 == 1 && e >= 6) continue;
            at = std::max(0, std::min(10, at + rnd.below(5) - 2));
            int start = b * bar + (e / 2) * beat + (e % 2) * offBeat;
            int length = (e % 2 ? beat - offBeat : offBeat) - 20;
            int key = b == firstBar + 11 && e >= 4 ? 72 - (e - 4) : scale[at];
            t.note(0, key, e % 2 ? 78 : 90, start, length);
        }
    }
}

void drums(Track& t, Random& rnd) {
    for (int b = 0; b < bars; b++) {
        int s = b * bar;
        // Ride: ding, ding-a, ding, ding-a.
        for (int k = 0; k < 4; k++) t.note(9, 51, k % 2 ? 92 : 76, s + k * beat, 60);
        t.note(9, 51, 62, s + beat + offBeat, 60);
        t.note(9, 51, 62, s + 3 * beat + offBeat, 60);
        t.note(9, 44, 72, s + beat, 60);
        t.note(9, 44, 72, s + 3 * beat, 60);
        for (int k = 0; k < 4; k++) t.note(9, 36, 38, s + k * beat, 60);
        // Snare comping here and there; a small fill at each chorus end.
        if (b % 12 == 11) {
            t.note(9, 38, 70, s + 2 * beat + offBeat, 60);
            t.note(9, 38, 80, s + 3 * beat, 60);
            t.note(9, 38, 90, s + 3 * beat + offBeat, 60);
        } else if (rnd.below(3) == 0) {
            t.note(9, 38, 44 + rnd.below(16), s + rnd.below(4) * beat + offBeat, 60);
        }
    }
}

}  // namespace

void writeMusic(const std::string& dir) {
    Random rnd(2024);
    const int end = bars * bar;
    Track meta, piano, bass, kit;
    meta.raw(0, {0xFF, 0x58, 4, 4, 2, 24, 8});                   // 4/4
    meta.raw(0, {0xFF, 0x51, 3, 0x06, 0x8A, 0x1B});              // 428571 us a beat: 140 bpm
    piano.raw(0, {0xC0, 0});                                     // acoustic grand piano
    piano.raw(0, {0xB0, 7, 92});
    bass.raw(0, {0xC1, 32});                                     // acoustic bass
    bass.raw(0, {0xB1, 7, 118});
    kit.raw(0, {0xB9, 7, 90});
    walkingBass(bass, rnd);
    comping(piano, rnd);
    head(piano, 12);
    solo(piano, rnd, 24);
    drums(kit, rnd);

    std::string file = "MThd";
    const unsigned char header[] = {0, 0, 0, 6, 0, 1, 0, 4, beat >> 8, beat & 0xFF};
    file.append(reinterpret_cast<const char*>(header), sizeof header);
    file += meta.encode(end);
    file += piano.encode(end);
    file += bass.encode(end);
    file += kit.encode(end);
    saveFile(dir + "/jazz.mid", file);
}

}  // namespace gen
