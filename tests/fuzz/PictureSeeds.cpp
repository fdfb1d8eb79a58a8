// Writes the picture fuzz target's crafted seeds into the folder it is given:
// the refused headers, files beside their whole twins, a BMP without its
// palette, paletted copies in the three formats, and the library's own BMP,
// PCX and TGA of the same small map.
#include <allegro.h>

#include <cstdio>
#include <string>

#include "tests/common/AllegroTestEnv.h"
#include "tests/common/CraftedPictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    startAllegroForTests();
    const std::string dir = argv[1];
    int n = 0;
    bool ok = true;
    for (const crafted::Refusal& c : crafted::refusals())
        ok = crafted::writeFile(dir + "/refused-" + std::to_string(n++) + c.extension, c.bytes) && ok;

    n = 0;
    for (const crafted::Twin& c : crafted::twins()) {
        ok = crafted::writeFile(dir + "/twin-" + std::to_string(n) + c.extension, c.bytes) && ok;
        ok = crafted::writeFile(dir + "/whole-" + std::to_string(n++) + c.extension, c.whole) && ok;
    }
    ok = crafted::writeFile(dir + "/no-palette.bmp", crafted::bmpWithoutPalette()) && ok;

    BITMAP* map = create_bitmap_ex(32, 12, 7);
    const int colours[] = {0x000000, 0x0000FE, 0x00FE00, 0x00FEFE, 0xFE0000, 0xFE00FE, 0xFEFE00, 0xFEFEFE, 0x0001FE, 0xFF00FF};
    for (int y = 0; y < map->h; y++)
        for (int x = 0; x < map->w; x++) putpixel(map, x, y, colours[(x * 3 + y) % 10]);
    ok = crafted::writeFile(dir + "/paletted.bmp", crafted::palettedBmp(map)) && ok;
    ok = crafted::writeFile(dir + "/paletted.pcx", crafted::palettedPcx(map)) && ok;
    ok = crafted::writeFile(dir + "/paletted.tga", crafted::palettedTga(map)) && ok;
    for (const char* name : {"/library.bmp", "/library.pcx", "/library.tga"})
        ok = save_bitmap((dir + name).c_str(), map, nullptr) == 0 && ok;
    destroy_bitmap(map);
    return ok ? 0 : 1;
}
