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
    // DIGMID's patch list: Gravis style, instruments numbered from 1, with
    // absolute paths into Debian's freepats. The build's allegro.cfg next
    // to the programs points at this file.
    saveFile(dir + "/digmid.cfg",
             "# Patches for jazz.mid (General MIDI program + 1), from freepats.\n"
             "1 /usr/share/midi/freepats/Tone_000/000_Acoustic_Grand_Piano.pat\n"
             "33 /usr/share/midi/freepats/Tone_000/032_Acoustic_Bass.pat\n");
}

}  // namespace gen
