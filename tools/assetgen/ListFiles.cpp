// The three list files of the setup screens, and the Allegro config that
// lets DIGMID (Allegro's software synth) play the music with Debian's
// freepats patch set.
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
    saveFile(dir + "/allegro.cfg",
             "# Allegro reads this next to the program: DIGMID plays jazz.mid\n"
             "# with the freepats patch set (Debian package freepats).\n"
             "[sound]\n"
             "patches = /etc/timidity/freepats.cfg\n");
}

}  // namespace gen
