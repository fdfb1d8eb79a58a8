/*
 * Builds a folder of small generated pictures, maps and sounds for the view's tests and makes it
 * the current directory. enter() does the building on its first call and only changes directory on
 * later ones. All other paths here are relative, so saveMap() works only once enter() has run.
 * Pictures come from solid() and go to save(), which frees them, and any failed write ends the
 * process.
 */
#include "tests/view/ViewFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/common/AllegroTestEnv.h"
#include "tests/view/sound/SoundFiles.h"

namespace fixture {

namespace {

// 'F' and '#' must be tested before the mask: 'F' - '0' is 22, and 22 & 7 would pick colour 6.
int levelColour(char cell) {
    static const int colours[8] = {0x000000, 0x0000FE, 0x00FE00, 0x00FEFE, 0xFE0000, 0xFE00FE, 0xFEFE00, 0xFEFEFE};
    if (cell == 'F') return 0x0001FE;
    if (cell == '#') return 0xFF00FF;
    return colours[(cell - '0') & 7];
}

void makeAll() {
    mkdir("maps", 0755);
    mkdir("bricks", 0755);
    mkdir("backgrounds", 0755);

    // The margin and the skin patch end at row 19, so the text colour point at row 37 stays
    // sheetGrey.
    BITMAP* sheet = solid(240, 540, makecol32(sheetGrey, sheetGrey, sheetGrey));
    rectfill(sheet, 0, 0, 239, 9, 0xFF00FF);    // transparent margin
    rectfill(sheet, 20, 10, 29, 19, 0xE0B090);  // off-grey skin keeps its colour
    save("wizsm.bmp", sheet);
    save("magic.bmp", solid(55, 21, 0x646464));
    save("magic2.bmp", solid(80, 60, 0x5A5A5A));
    BITMAP* flag = solid(40, 60, 0x808080);
    rectfill(flag, 19, 0, 20, 59, 0x64401E);  // the pole
    save("flag.bmp", flag);
    save("beacon.bmp", solid(58, 39, 0xA0A0A0));
    save("brick3.bmp", solid(brickWidth, brickHeight, 0xFFFFFF));
    save("arrow.bmp", solid(48, 7, 0x202020));
    save("powerups.bmp", solid(175, 35, 0x30A030));

    BITMAP* brick = solid(brickWidth, brickHeight, brickBody);
    rectfill(brick, 0, 0, brickWidth - 1, 3, brickTop);
    save("bricks/test.bmp", brick);
    save("backgrounds/test.bmp", solid(1024, 728, 0x102040));

    writeSoundFiles();
}

}  // namespace

std::string enter() {
    static std::string dir;
    if (dir.empty()) {
        dir = scratchDir() + "/view";
        mkdir(dir.c_str(), 0755);
        if (chdir(dir.c_str()) != 0) std::abort();
        makeAll();
    }
    // Run on every call, since a test may have moved elsewhere in between. The path has to be
    // absolute, as the first call gets here already inside the folder.
    if (chdir(dir.c_str()) != 0) std::abort();
    return dir;
}

BITMAP* solid(int width, int height, int color) {
    BITMAP* b = create_bitmap_ex(32, width, height);
    clear_to_color(b, color);
    return b;
}

void save(const std::string& path, BITMAP* picture) {
    if (save_bitmap(path.c_str(), picture, nullptr) != 0) std::abort();
    destroy_bitmap(picture);
}

void saveMap(const std::string& name, const std::vector<std::string>& rows) {
    // The first row sets the width, so rows must not be empty and no row may be shorter than the
    // first. {"01", "F#"} gives a 2 x 2 picture.
    BITMAP* map = create_bitmap_ex(32, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < map->h; y++) {
        for (int x = 0; x < map->w; x++) {
            _putpixel32(map, x, y, levelColour(rows[y][x]));
        }
    }
    save("maps/" + name, map);
}

const std::vector<std::string>& dataFiles() {
    static const std::vector<std::string> files = {
        "whee.wav",     "hup.wav",         "oof.wav",
        "waaa.wav",     "spellcast.wav",   "spellhit.wav",
        "chicken.wav",  "capture.wav",     "return.wav",
        "winner.wav",   "power.wav",       "score.wav",
        "nooo.wav",     "jazz.mid",        "flag.bmp",
        "beacon.bmp",   "brick3.bmp",      "arrow.bmp",
        "powerups.bmp", "bricks/test.bmp", "backgrounds/test.bmp",
    };
    return files;
}

}  // namespace fixture
