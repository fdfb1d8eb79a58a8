/*
 * Writes short generated sounds into the current folder: a square wave for each sample name, and
 * one tune from a fixed byte array. The WAV headers are put together field by field through
 * put16() and put32(), which fix the byte order whatever the host. A file that cannot be opened
 * ends the process, so the writers use the handle from create() unchecked.
 */
#include "tests/view/sound/SoundFiles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fixture {

namespace {

// Low byte first, as WAV needs; -12000 goes out as 0x20 0xD1.
void put16(std::FILE* f, int v) {
    std::fputc(v & 0xFF, f);
    std::fputc((v >> 8) & 0xFF, f);
}

void put32(std::FILE* f, uint32_t v) {
    put16(f, static_cast<int>(v & 0xFFFF));
    put16(f, static_cast<int>(v >> 16));
}

std::FILE* create(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::perror(path.c_str());
        std::exit(1);
    }
    return f;
}

void writeWav(const std::string& path, int halfPeriod) {
    const int rate = 22050;
    const int count = rate / 4;
    std::FILE* f = create(path);
    std::fputs("RIFF", f);
    // The RIFF size leaves out its own 8 bytes: 36 header bytes follow it, then two bytes a
    // sample. With 5512 samples that is 11060.
    put32(f, 36 + 2 * count);
    std::fputs("WAVEfmt ", f);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, rate);
    put32(f, 2 * rate);
    put16(f, 2);
    put16(f, 16);
    std::fputs("data", f);
    put32(f, 2 * count);
    for (int i = 0; i < count; i++) {
        // The sign flips every halfPeriod samples, so 20 gives a 40-sample wave, about 551 Hz.
        // halfPeriod must not be 0.
        put16(f, (i / halfPeriod) % 2 == 0 ? 12000 : -12000);
    }
    std::fclose(f);
}

void writeMidi(const std::string& path) {
    static const unsigned char bytes[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6,  0,    0,    0,  1,   0,    96,  // format 0, one track, 96 ticks a beat
        'M', 'T', 'r', 'k', 0, 0, 0, 12, 0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00,
    };
    std::FILE* f = create(path);
    std::fwrite(bytes, 1, sizeof bytes, f);
    std::fclose(f);
}

}  // namespace

void writeSoundFiles() {
    const char* samples[] = {"whee",    "hup",    "oof",    "waaa",  "spellcast", "spellhit", "chicken",
                             "capture", "return", "winner", "power", "score",     "nooo"};
    int halfPeriod = 20;
    for (const char* s : samples) {
        writeWav(std::string(s) + ".wav", halfPeriod++);
    }
    writeMidi("jazz.mid");
}

}  // namespace fixture
