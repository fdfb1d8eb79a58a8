// A sample played through SoundEffects reaches the sound output: Allegro's
// ALSA driver mixes into a `file` device, and the file must hold silence
// before the sample and the sample after it. Runs under a display (Allegro's
// sound needs a real system driver and its timer).
#include <allegro.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sim/GameTypes.h"
#include "tests/view/sound/SoundFiles.h"
#include "view/SoundEffects.h"

// Allegro and ALSA are built without frame pointers: only the slow unwinder
// finds the library frames that the leak suppressions name.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

namespace {

const char* const soundFiles[] = {
    "whee.wav",   "hup.wav",    "oof.wav",   "waaa.wav",  "spellcast.wav", "spellhit.wav", "chicken.wav", "capture.wav",
    "return.wav", "winner.wav", "power.wav", "score.wav", "nooo.wav",      "jazz.mid",     "out.raw",     ".asoundrc"};

// The probe's working folder, removed on every way out.
const char* scratch = nullptr;

void removeScratch() {
    if (scratch == nullptr) return;
    for (const char* f : soundFiles) unlink((std::string(scratch) + "/" + f).c_str());
    rmdir(scratch);
    scratch = nullptr;
}

int fail(const char* why) {
    std::fprintf(stderr, "sound probe: %s\n", why);
    removeScratch();
    return 1;
}

std::vector<unsigned char> readAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main() {
    char pattern[] = "/tmp/tambrel-sound-XXXXXX";
    scratch = mkdtemp(pattern);
    if (scratch == nullptr || chdir(scratch) != 0) return fail("no scratch folder");
    // ALSA reads ~/.asoundrc when the driver opens the device.
    std::FILE* rc = std::fopen(".asoundrc", "w");
    if (rc == nullptr) return fail("cannot write .asoundrc");
    std::fputs("pcm.!default { type file slave.pcm \"null\" file \"out.raw\" format \"raw\" }\n", rc);
    std::fclose(rc);
    setenv("HOME", scratch, 1);
    fixture::writeSoundFiles();

    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) return fail("no Allegro system driver");
    if (install_timer() != 0) return fail("no timer");
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) != 0) return fail("install_sound failed");
    if (digi_driver == nullptr || digi_driver->id == DIGI_NONE) return fail("no digital sound driver");

    SoundEffects sounds;
    if (!sounds.initialize()) return fail("SoundEffects did not load");
    rest(300);
    std::size_t silentBytes = readAll("out.raw").size();
    play_sample(sounds.sample(soundChicken), 255, 128, 1000, 0);
    rest(400);
    const std::string driver = digi_driver->ascii_name;
    remove_sound();
    sounds.destroy();

    const std::vector<unsigned char> out = readAll("out.raw");
    removeScratch();
    std::printf("driver %s: %zu bytes before the sample, %zu in all\n", driver.c_str(), silentBytes,
                out.size());
    if (silentBytes < 4 || out.size() < silentBytes + 4000) return fail("the device received too little");
    // Silence is one repeated 16-bit value; the sample's square wave is not.
    silentBytes &= ~static_cast<std::size_t>(1);
    int noisyBefore = 0, noisyAfter = 0;
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        const bool silent = out[i] == out[0] && out[i + 1] == out[1];
        (i < silentBytes ? noisyBefore : noisyAfter) += silent ? 0 : 1;
    }
    std::printf("%d sounding values before the sample, %d after\n", noisyBefore, noisyAfter);
    if (noisyBefore != 0) return fail("noise before any sample was played");
    if (noisyAfter < 2000) return fail("the sample did not reach the output");
    return 0;
}
