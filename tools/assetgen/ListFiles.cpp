// The three list files of the setup screens, and the patch list with which
// DIGMID (Allegro's software synth) plays the music from Debian's freepats.
#include "Assets.h"
#include "Canvas.h"

namespace gen {

namespace {
void writeList(const std::string& path, std::initializer_list<const char*> names) {
    std::string text = std::to_string(names.size()) + "\n";
    for (const char* n : names) text += std::string(n) + "\n";
    saveFile(path, text);
}
}  // namespace

void writeListFiles(const std::string& dir) {
    writeList(dir + "/maps/maps.txt", {"arena.bmp", "towers.bmp", "islands.bmp", "flat.bmp", "tiny.bmp"});
    writeList(dir + "/backgrounds/backgrounds.txt", {"sky.bmp", "night.bmp", "dusk.bmp"});
    writeList(dir + "/bricks/bricks.txt", {"grass.bmp", "stone.bmp", "sand.bmp"});
    // DIGMID's patch list, in Allegro's Gravis style: instruments numbered
    // from 1, then the drum kit as a multipatch whose entries are key
    // numbers; absolute paths into Debian's freepats. The build's
    // allegro.cfg next to the programs points at this file.
    const std::string tones = "/usr/share/midi/freepats/Tone_000/";
    const std::string drums = "/usr/share/midi/freepats/Drum_000/";
    saveFile(dir + "/digmid.cfg",
             "# The instruments of jazz.mid (General MIDI program + 1) and its drums.\n"
             "1 " + tones + "000_Acoustic_Grand_Piano.pat\n"
             "33 " + tones + "032_Acoustic_Bass.pat\n"
             "begin_multipatch 129\n"
             "36 " + drums + "036_Kick_2.pat\n"
             "38 " + drums + "038_Snare_1.pat\n"
             "44 " + drums + "044_Hi-Hat_Pedal.pat\n"
             "51 " + drums + "051_Cymbal_Ride_1.pat\n"
             "end_multipatch\n");
}

}  // namespace gen
