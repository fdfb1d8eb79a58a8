// Developer tool, not shipped: renders what the view set-up builds from a data
// folder, so a person can judge it. For every map of maps/maps.txt the
// pre-rendered terrain of the normal and the flipped view, and one sheet of
// wizards, flags and beacons dyed in a range of robe colours, as PNG files.
//
//   viewrender <data folder> <output folder>
#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tools/viewshots/PngFile.h"
#include "view/ClientLevel.h"

namespace {

// --- What to render. ---

std::vector<std::string> readList(const char* path) {
    std::ifstream in(path);
    int count = 0;
    std::vector<std::string> names;
    std::string name;
    if (in >> count) {
        while (static_cast<int>(names.size()) < count && in >> name) names.push_back(name);
    }
    return names;
}

// The part of a terrain picture that holds the map, over a dark ground.
BITMAP* terrainShot(BITMAP* terrain, int cols, int rows) {
    const int left = 34 * 2 + 511 - 20, top = 36 + 363 - 16 * 8;
    const int w = 34 * (cols - 2) + 511 + 60 - left, h = 36 * (rows - 1) + 363 + 60 - top;
    BITMAP* shot = create_bitmap_ex(32, w, h);
    clear_to_color(shot, makecol32(40, 44, 52));
    masked_blit(terrain, shot, left, top, 0, 0, w, h);
    return shot;
}

bool renderMaps(ClientLevel& level, const std::string& out, const std::string& background, const std::string& brick) {
    bool ok = true;
    for (const std::string& map : readList("maps/maps.txt")) {
        const ViewSetupResult result = level.initialize(map.c_str(), background.c_str(), brick.c_str());
        if (result != ViewSetupResult::ok) {
            std::fprintf(stderr, "viewrender: %s does not set up (%d)\n", map.c_str(), static_cast<int>(result));
            ok = false;
            continue;
        }
        const std::string stem = map.substr(0, map.rfind('.'));
        for (int v = 0; v < 2; v++) {
            BITMAP* shot = terrainShot(level.terrain[v], level.heightMap[0]->w, level.heightMap[0]->h);
            const std::string path = out + "/terrain-" + stem + (v == 0 ? "" : "-flipped") + ".png";
            ok = savePng(path.c_str(), shot) && ok;
            std::printf("%s\n", path.c_str());
            destroy_bitmap(shot);
        }
        level.destroy();
    }
    return ok;
}

bool renderWizards(ClientLevel& level, const std::string& out, const std::string& map, const std::string& background,
                   const std::string& brick) {
    const Color robes[] = {{255, 0, 0}, {0, 0, 255},     {0, 170, 0},   {255, 221, 0}, {255, 255, 255},
                           {0, 0, 0},   {136, 136, 136}, {170, 0, 255}, {255, 0, 255}, {0, 221, 221}};
    const int n = static_cast<int>(sizeof robes / sizeof robes[0]);
    if (level.initialize(map.c_str(), background.c_str(), brick.c_str()) != ViewSetupResult::ok) return false;
    level.numWizards = n;
    BITMAP* sheet = create_bitmap_ex(32, 250 * n, 540 + 130);
    clear_to_color(sheet, makecol32(96, 104, 96));
    for (int i = 0; i < n; i++) {
        if (!level.createWizard(robes[i], i)) {
            level.destroy();
            destroy_bitmap(sheet);
            return false;
        }
        const ClientWizard& w = level.wizards[i];
        draw_sprite(sheet, w.sheet, 250 * i, 0);
        draw_sprite(sheet, w.magicSprite, 250 * i, 550);
        draw_sprite(sheet, w.hitSheet, 250 * i + 60, 550);
        rectfill(sheet, 250 * i + 150, 550, 250 * i + 240, 570, w.robeColor);  // the text colour
        textout_ex(sheet, font, w.name, 250 * i, 660, w.robeColor, -1);
    }
    // Team 0 and 1 flags and beacons took the colours of wizards 0 and 1.
    for (int t = 0; t < 2; t++) {
        draw_sprite(sheet, level.flags[t].flag, 150 + 120 * t, 600);
        draw_sprite(sheet, level.flags[t].beacon, 190 + 120 * t, 600);
    }
    const std::string path = out + "/wizards.png";
    const bool ok = savePng(path.c_str(), sheet);
    std::printf("%s\n", path.c_str());
    destroy_bitmap(sheet);
    level.destroy();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: viewrender <data folder> <output folder>\n");
        return 2;
    }
    std::string out = argv[2];
    if (out[0] != '/') {
        char here[4096];
        if (getcwd(here, sizeof here) == nullptr) return 1;
        out = std::string(here) + "/" + out;
    }
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    // The pixel layout of the game under X at 24-bit depth.
    _rgb_r_shift_32 = 16;
    _rgb_g_shift_32 = 8;
    _rgb_b_shift_32 = 0;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    set_color_depth(32);

    const std::vector<std::string> backgrounds = readList("backgrounds/backgrounds.txt");
    const std::vector<std::string> bricks = readList("bricks/bricks.txt");
    const std::vector<std::string> maps = readList("maps/maps.txt");
    if (backgrounds.empty() || bricks.empty() || maps.empty()) {
        std::fprintf(stderr, "viewrender: a list file is missing or empty\n");
        return 1;
    }
    static ClientLevel level;
    for (int i = 0; i < maxPlayers; i++)
        std::snprintf(level.wizards[i].name, sizeof level.wizards[i].name, "Wizard %d", i + 1);
    bool ok = renderMaps(level, out, backgrounds[0], bricks[0]);
    ok = renderWizards(level, out, maps[0], backgrounds[0], bricks[0]) && ok;
    return ok ? 0 : 1;
}
