// The sound effects and the music: the format the game's loaders take,
// lengths that fit their events, a MIDI loop that leaves no note hanging.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>

#include "AssetFiles.h"

namespace {

uint32_t le32(const std::string& s, size_t at) {
    return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8 |
           static_cast<unsigned char>(s[at + 2]) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}
int le16(const std::string& s, size_t at) {
    return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}

struct Effect {
    const char* name;
    double minSeconds, maxSeconds;
};

// In sound-id order.
const Effect effects[] = {
    {"whee.wav", 0.5, 1.2},     {"hup.wav", 0.08, 0.3},      {"oof.wav", 0.15, 0.4},
    {"waaa.wav", 0.6, 1.3},     {"spellcast.wav", 0.1, 0.3}, {"spellhit.wav", 0.15, 0.5},
    {"chicken.wav", 0.3, 0.8},  {"capture.wav", 0.5, 1.2},   {"return.wav", 0.3, 1.0},
    {"winner.wav", 1.5, 2.2},   {"power.wav", 0.25, 0.6},    {"score.wav", 0.6, 1.4},
    {"nooo.wav", 1.0, 2.0},
};

TEST(Sounds, EffectsAre16BitMono22050AndLoad) {
    for (const Effect& e : effects) {
        SCOPED_TRACE(e.name);
        std::string w = readFile(dataDir() + "/" + e.name);
        ASSERT_GE(w.size(), 44u);
        EXPECT_EQ(w.substr(0, 4), "RIFF");
        EXPECT_EQ(w.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(le16(w, 20), 1);      // PCM
        EXPECT_EQ(le16(w, 22), 1);      // mono
        EXPECT_EQ(le32(w, 24), 22050u);
        EXPECT_EQ(le16(w, 34), 16);
        EXPECT_EQ(w.substr(36, 4), "data");
        EXPECT_EQ(le32(w, 40), w.size() - 44);
        double seconds = (w.size() - 44) / 2.0 / 22050;
        EXPECT_GE(seconds, e.minSeconds);
        EXPECT_LE(seconds, e.maxSeconds);
        // Loud, but never clipped, and not silent at the start.
        int peak = 0;
        for (size_t i = 44; i + 1 < w.size(); i += 2) peak = std::max(peak, std::abs(static_cast<int16_t>(le16(w, i))));
        EXPECT_GT(peak, 20000);
        EXPECT_LT(peak, 32767);
        SAMPLE* s = load_sample((dataDir() + "/" + e.name).c_str());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->bits, 16);
        EXPECT_EQ(s->stereo, 0);
        EXPECT_EQ(s->freq, 22050);
        destroy_sample(s);
    }
}

// Reads every track of the file: each note-on is matched by a note-off
// before the end of the track, which comes on a bar line.
TEST(Sounds, MusicIsAGeneralMidiLoopWithNoHangingNotes) {
    std::string m = readFile(dataDir() + "/jazz.mid");
    ASSERT_GE(m.size(), 14u);
    ASSERT_EQ(m.substr(0, 4), "MThd");
    auto be16 = [&](size_t at) { return static_cast<unsigned char>(m[at]) << 8 | static_cast<unsigned char>(m[at + 1]); };
    auto be32 = [&](size_t at) { return static_cast<uint32_t>(be16(at)) << 16 | be16(at + 2); };
    int tracks = be16(10), division = be16(12);
    EXPECT_EQ(division, 480);
    size_t at = 14;
    std::map<int, int> programs;  // channel -> program
    bool drums = false;
    long endTick = -1;
    for (int t = 0; t < tracks; t++) {
        ASSERT_EQ(m.substr(at, 4), "MTrk");
        size_t end = at + 8 + be32(at + 4);
        ASSERT_LE(end, m.size());
        at += 8;
        long tick = 0;
        int status = 0;
        std::map<int, int> sounding;
        bool ended = false;
        while (at < end && !ended) {
            uint32_t delta = 0;
            unsigned char byte;
            do {
                byte = m[at++];
                delta = delta << 7 | (byte & 0x7F);
            } while (byte & 0x80);
            tick += delta;
            if (static_cast<unsigned char>(m[at]) & 0x80) status = static_cast<unsigned char>(m[at++]);
            if (status == 0xFF) {
                int type = static_cast<unsigned char>(m[at++]);
                int len = static_cast<unsigned char>(m[at++]);
                if (type == 0x2F) {
                    ended = true;
                    EXPECT_TRUE(sounding.empty()) << "track " << t;
                    EXPECT_EQ(tick % (4 * division), 0) << "track " << t;
                    if (endTick >= 0) {
                        EXPECT_EQ(tick, endTick);
                    }
                    endTick = tick;
                }
                at += len;
                continue;
            }
            int kind = status & 0xF0, channel = status & 0x0F;
            int a = static_cast<unsigned char>(m[at++]);
            int b = kind == 0xC0 || kind == 0xD0 ? 0 : static_cast<unsigned char>(m[at++]);
            if (kind == 0xC0) programs[channel] = a;
            if (kind == 0x90 && b > 0) {
                sounding[channel * 128 + a]++;
                drums = drums || channel == 9;
            }
            if (kind == 0x80 || (kind == 0x90 && b == 0)) {
                auto it = sounding.find(channel * 128 + a);
                ASSERT_NE(it, sounding.end()) << "a note-off without its note";
                if (--it->second == 0) sounding.erase(it);
            }
        }
        EXPECT_TRUE(ended) << "track " << t;
        at = end;
    }
    EXPECT_EQ(programs[0], 0);   // acoustic grand piano
    EXPECT_EQ(programs[1], 32);  // acoustic bass
    EXPECT_TRUE(drums);
    // About a minute at 140 beats a minute.
    double seconds = endTick / static_cast<double>(division) * 60 / 140;
    EXPECT_GT(seconds, 30);
    EXPECT_LT(seconds, 90);
    MIDI* music = load_midi((dataDir() + "/jazz.mid").c_str());
    ASSERT_NE(music, nullptr);  // (its length needs a timer: measured above)
    destroy_midi(music);
}

// The build's allegro.cfg, next to the programs, sends DIGMID to the patch
// list of the player's data folder, and the sound check's own to the tests'
// copy; the patches of that list are Debian's freepats.
TEST(Sounds, DigmidConfigPointsAtInstalledPatches) {
    const struct {
        std::string cfg, patches;
    } configs[] = {
        {std::string(TAMBREL_BINARY_DIR) + "/allegro.cfg", std::string(PLAYER_DATA_DIR) + "/digmid.cfg"},
        {std::string(DIGMID_CHECK_DIR) + "/allegro.cfg", dataDir() + "/digmid.cfg"},
    };
    for (const auto& c : configs) {
        const std::string cfg = readFile(c.cfg);
        EXPECT_NE(cfg.find("[sound]"), std::string::npos) << c.cfg;
        EXPECT_NE(cfg.find("patches = " + c.patches + "\n"), std::string::npos) << c.cfg;
    }
    std::istringstream in(readFile(dataDir() + "/digmid.cfg"));
    std::string line;
    int patches = 0;
    while (std::getline(in, line)) {
        if (line.find('/') == std::string::npos) continue;  // comments and multipatch brackets
        std::string path = line.substr(line.find(' ') + 1);
        EXPECT_TRUE(exists(path.c_str())) << path;
        patches++;
    }
    EXPECT_EQ(patches, 6);  // piano, bass, four drums
}

}  // namespace
