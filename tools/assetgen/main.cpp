// assetgen: writes every picture, sound, tune, map and list file of the
// game and the editor into the folder given. The output is the same bytes
// on every run and every machine: remote players load the host's map by
// name from their own disks.
#include <allegro.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "Assets.h"
#include "Canvas.h"

namespace {
bool makeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return true;
    std::fprintf(stderr, "assetgen: cannot make %s\n", path.c_str());
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen <data folder>\n");
        return 2;
    }
    // The layout the game's pictures use: 0x00RRGGBB.
    _rgb_r_shift_32 = 16;
    _rgb_g_shift_32 = 8;
    _rgb_b_shift_32 = 0;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "assetgen: cannot start Allegro\n");
        return 1;
    }
    set_color_depth(32);

    std::string dir = argv[1];
    for (const char* sub : {"", "/maps", "/backgrounds", "/bricks"})
        if (!makeFolder(dir + sub)) return 1;

    gen::writeFrontPictures(dir);
    gen::writeViewSprites(dir);
    gen::writeViewExtras(dir);
    gen::writeTerrain(dir);
    gen::writeMaps(dir);
    gen::writeEditorPictures(dir);
    gen::writeSounds(dir);
    gen::writeMusic(dir);
    gen::writeListFiles(dir);
    return gen::anyFailure() ? 1 : 0;
}
END_OF_MAIN()
