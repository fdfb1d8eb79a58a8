// digmid-check <data folder> <seconds> <captured output>: starts Allegro's
// sound the way the game does (in the data folder, with the allegro.cfg that
// Allegro finds next to this program, as next to the game), loads the view's
// sounds and starts their music as a game does, and then checks that the
// ALSA file device captured sound.
#include <allegro.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "view/SoundEffects.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: digmid-check <data folder> <seconds> <captured output>\n");
        return 2;
    }
    if (chdir(argv[1]) != 0) {
        std::fprintf(stderr, "digmid-check: no folder %s\n", argv[1]);
        return 2;
    }
    if (allegro_init() != 0 || install_timer() != 0) {
        std::fprintf(stderr, "digmid-check: cannot start Allegro\n");
        return 1;
    }
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0) {
        std::fprintf(stderr, "digmid-check: cannot start sound: %s\n", allegro_error);
        return 1;
    }
    std::printf("digital driver: %s\nmidi driver: %s\npatches: %s\n", digi_driver->name, midi_driver->name,
                get_config_string("sound", "patches", "(none)"));
    if (midi_driver->id != MIDI_DIGMID) {
        std::fprintf(stderr, "digmid-check: the MIDI driver is not DIGMID\n");
        return 1;
    }
    load_midi_patches();  // as the game does: DIGMID's drums come only so
    SoundEffects sounds;
    if (!sounds.initialize()) {
        std::fprintf(stderr, "digmid-check: the view's samples or jazz.mid do not load\n");
        return 1;
    }
    set_volume(255, 86);
    play_midi(sounds.music, TRUE);
    rest(static_cast<unsigned>(std::atof(argv[2]) * 1000));
    sounds.destroy();  // freeing the music stops it
    remove_sound();

    // Silence is one constant word (0 or 0x8000, as the format has it);
    // music spreads over many values.
    FILE* f = std::fopen(argv[3], "rb");
    if (f == nullptr) {
        std::fprintf(stderr, "digmid-check: nothing captured in %s\n", argv[3]);
        return 1;
    }
    unsigned char word[2];
    long words = 0;
    int low = 65535, high = 0;
    std::set<int> values;
    while (std::fread(word, 1, 2, f) == 2) {
        int v = word[0] | (word[1] << 8);
        low = v < low ? v : low;
        high = v > high ? v : high;
        if (values.size() < 5000) values.insert(v);
        words++;
    }
    std::fclose(f);
    std::printf("captured %ld words, range %d..%d, %zu distinct values\n", words, low, high, values.size());
    if (words < 20000 || high - low < 4000 || values.size() < 500) {
        std::fprintf(stderr, "digmid-check: the captured output is silent\n");
        return 1;
    }
    return 0;
}
END_OF_MAIN()
