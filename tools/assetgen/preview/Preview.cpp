// assetpreview <data folder> <out folder>: renders a few scenes from the
// generated files, for looking at the art. A developer's tool, not shipped.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "../Canvas.h"
#include "view/Dye.h"

using namespace gen;

namespace {
// main sets this before the first scene, and load puts it and a slash in front of the names it
// opens.
std::string data;

BITMAP* load(const std::string& name) {
    BITMAP* b = load_bitmap((data + "/" + name).c_str(), nullptr);
    if (b == nullptr) std::fprintf(stderr, "cannot load %s\n", name.c_str());
    return b;
}

// Reads a height from the top bit of each channel: blue counts 1, green 2 and red 4, so 0xFE00FE
// is 4 + 1 = 5. The bit positions hold only for the 0x00RRGGBB layout that main sets.
int levelOf(int c) { return ((c >> 7) & 1) + (((c >> 15) & 1) << 1) + (((c >> 23) & 1) << 2); }

// The terrain of a map drawn as the game stacks it, with a few sprites.
void terrainScene(const std::string& out, const char* mapName, const char* brickName, const char* backName) {
    BITMAP* map = load(std::string("maps/") + mapName);
    BITMAP* brick = load(std::string("bricks/") + brickName);
    BITMAP* back = load(std::string("backgrounds/") + backName);
    BITMAP* sheet = load("wizsm.bmp");
    BITMAP* flag = load("flag.bmp");
    BITMAP* power = load("powerups.bmp");
    BITMAP* bolt = load("magic.bmp");
    BITMAP* beacon = load("beacon.bmp");
    BITMAP* glow = load("magic2.bmp");
    // A single file that fails to load drops this whole scene, and main goes on with the next.
    if (!map || !brick || !back || !sheet || !flag || !power || !bolt || !beacon || !glow) return;
    // dyeRobe changes a bitmap in place, so the sheet is copied once for each of the two colours.
    // The bolt, beacon and glow appear in one colour and are dyed directly.
    BITMAP* red = create_bitmap(sheet->w, sheet->h);
    BITMAP* blue = create_bitmap(sheet->w, sheet->h);
    blit(sheet, red, 0, 0, 0, 0, sheet->w, sheet->h);
    blit(sheet, blue, 0, 0, 0, 0, sheet->w, sheet->h);
    dyeRobe(red, 200, 30, 30);
    dyeRobe(blue, 40, 70, 220);
    BITMAP* redFlag = create_bitmap(40, 60);
    blit(flag, redFlag, 0, 0, 0, 0, 40, 60);
    dyeRobe(redFlag, 200, 30, 30);
    dyeRobe(bolt, 40, 70, 220);
    dyeRobe(beacon, 200, 30, 30);
    dyeRobe(glow, 200, 30, 30);

    // An empty border goes round the map, two columns on each side and one row above and below.
    // level counts it in: (2, 1) is pixel (0, 0) of the map, and a border tile gives 0, so no
    // brick is drawn there.
    int W = map->w + 4, H = map->h + 2;
    BITMAP* scene = create_bitmap(34 * W + 40, 36 * H + 140);
    stretch_blit(back, scene, 0, 0, back->w, back->h, 0, 0, scene->w, scene->h);
    auto level = [&](int c, int r) {
        int x = c - 2, y = r - 1;
        if (x < 0 || y < 0 || x >= map->w || y >= map->h) return 0;
        return levelOf(getpixel(map, x, y));
    };
    const int oy = 120;
    // Back to front. Odd columns stand 18 pixels lower than even ones of the same row, so they
    // come second and overlap them; a stack grows from the bottom up.
    for (int r = 0; r < H; r++)
        for (int odd = 0; odd < 2; odd++)
            for (int c = odd; c < W; c += 2)
                for (int L = 1; L <= level(c, r); L++)
                    draw_sprite(scene, brick, 34 * c - 1, oy + 36 * r + 18 * (c % 2) - 16 * L - 1);
    // Gives the centre of the tile's top face, 35 right and 18 down from the corner where its top
    // brick is drawn. A sprite is then placed by taking its own foot point away.
    auto ground = [&](int c, int r, int& x, int& y) {
        x = 34 * c + 34;
        y = oy + 36 * r + 18 * (c % 2) - 16 * level(c, r) + 17;
    };
    int x, y;
    // Wizards in all facings along a row, a chicken, a flag, powerups.
    for (int k = 0; k < 8; k++) {
        ground(3 + k, 3, x, y);
        BITMAP* s = k % 2 ? blue : red;
        if (k == 3) masked_blit(glow, scene, 0, 0, x - 20, y - 48, 40, 60);
        // k is the facing and so the row of the sheet. Wizards 2 and 5 show the middle casting
        // frame, the others the middle walking one, and (20, 48), the feet, lands on the ground
        // point.
        masked_blit(s, scene, 40 * (k % 3 == 2 ? 4 : 1), 60 * k, x - 20, y - 48, 40, 60);
    }
    ground(4, 5, x, y);
    masked_blit(blue, scene, 0, 60 * 8, x - 20, y - 48, 40, 60);
    ground(6, 5, x, y);
    masked_blit(red, scene, 40 * 4, 60 * 8, x - 20, y - 48, 40, 60);
    ground(8, 5, x, y);
    masked_blit(redFlag, scene, 0, 0, x - 20, y - 57, 40, 60);
    // Allegro divides the circle into 256, so 64 is a quarter turn clockwise: the arrow, drawn
    // pointing right, now points down, with its tip (57, 19) held 60 pixels above the ground.
    pivot_sprite(scene, beacon, x, y - 60, 57, 19, itofix(64));
    for (int k = 0; k < 5; k++) {
        ground(3 + 2 * k, 6, x, y);
        masked_blit(power, scene, 35 * k, 0, x - 17, y - 17, 35, 35);
    }
    ground(10, 4, x, y);
    pivot_sprite(scene, bolt, x, y - 28, 27, 10, itofix(0));
    ground(12, 4, x, y);
    pivot_sprite(scene, bolt, x, y - 28, 27, 10, itofix(40));
    save_bitmap(out.c_str(), scene, nullptr);
}

void sheetScene(const std::string& out) {
    BITMAP* sheet = load("wizsm.bmp");
    if (!sheet) return;
    BITMAP* scene = create_bitmap(2 * 240 * 3 + 30, 540 * 3);
    clear_to_color(scene, 0x5A8A50);
    for (int k = 0; k < 2; k++) {
        BITMAP* s = create_bitmap(240, 540);
        blit(sheet, s, 0, 0, 0, 0, 240, 540);
        if (k == 0) dyeRobe(s, 200, 30, 30);
        else dyeRobe(s, 40, 70, 220);
        BITMAP* big = create_bitmap(720, 1620);
        clear_to_color(big, 0xFF00FF);
        // This copies the pink as well; draw_sprite then skips it and the green shows through.
        stretch_blit(s, big, 0, 0, 240, 540, 0, 0, 720, 1620);
        draw_sprite(scene, big, k * 750, 0);
        destroy_bitmap(big);
        destroy_bitmap(s);
    }
    save_bitmap(out.c_str(), scene, nullptr);
}

void menuScene(const std::string& out) {
    BITMAP* logo = load("logo.bmp");
    BITMAP* options = load("options.bmp");
    BITMAP* sliders = load("sliders.bmp");
    BITMAP* wiz = load("wizlg.bmp");
    if (!logo || !options || !sliders || !wiz) return;
    BITMAP* scene = create_bitmap(1024 * 2, 768);
    clear_to_color(scene, 0);
    draw_sprite(scene, logo, 30, 30);
    draw_sprite(scene, options, 262, 348);
    masked_blit(sliders, scene, 0, 128, 230, 354 + 79, 32, 32);
    // The player setup's sliders and the dyed large wizard, on the right.
    BITMAP* right = create_sub_bitmap(scene, 1024, 0, 1024, 768);
    draw_sprite(right, logo, 30, 30);
    // The channels are slider levels 3, 12 and 5 times 17, which would turn 15 into 255. The knobs
    // below stand at the same levels.
    dyeRobe(wiz, 17 * 3, 17 * 12, 17 * 5);
    draw_sprite(right, wiz, 795, 130);
    for (int row = 0; row < 3; row++) {
        for (int k = 0; k < 8; k++) masked_blit(sliders, right, 0, 96, 735 + 32 * k, 585 + 65 * row, 32, 32);
        int levels[3] = {3, 12, 5};
        // A knob moves 14 pixels a level, so level 12 stands at 742 + 168 = 910.
        masked_blit(sliders, right, 0, 32 * row, 742 + 14 * levels[row], 585 + 65 * row, 32, 32);
    }
    masked_blit(sliders, right, 0, 128, 700, 585, 32, 32);
    save_bitmap(out.c_str(), scene, nullptr);
}

void bricksScene(const std::string& out) {
    BITMAP* scene = create_bitmap(3 * 260, 260);
    BITMAP* back = load("backgrounds/night.bmp");
    stretch_blit(back, scene, 0, 0, 1024, 728, 0, 0, scene->w, scene->h);
    const char* names[3] = {"grass.bmp", "stone.bmp", "sand.bmp"};
    for (int k = 0; k < 3; k++) {
        BITMAP* brick = load(std::string("bricks/") + names[k]);
        // A 3 x 3 patch with a stack of three in the middle.
        for (int r = 0; r < 3; r++)
            for (int odd = 0; odd < 2; odd++)
                for (int c = odd; c < 4; c += 2) {
                    // Column 1 of the middle row gets three bricks and column 2 next to it two,
                    // which shows both a step and a taller drop.
                    int levels = (c == 1 && r == 1) ? 3 : (c == 2 && r == 1 ? 2 : 1);
                    for (int L = 1; L <= levels; L++)
                        draw_sprite(scene, brick, 260 * k + 34 * c + 40, 80 + 36 * r + 18 * (c % 2) - 16 * L);
                }
    }
    BITMAP* big = create_bitmap(scene->w * 2, scene->h * 2);
    stretch_blit(scene, big, 0, 0, scene->w, scene->h, 0, 0, big->w, big->h);
    save_bitmap(out.c_str(), big, nullptr);
}

void iconsScene(const std::string& out) {
    BITMAP* scene = create_bitmap(600, 200);
    clear_to_color(scene, 0x707070);
    BITMAP* power = load("powerups.bmp");
    BITMAP* arrow = load("arrow.bmp");
    BITMAP* beacon = load("beacon.bmp");
    BITMAP* bolt = load("magic.bmp");
    BITMAP* flag = load("flag.bmp");
    BITMAP* glow = load("magic2.bmp");
    BITMAP* small = create_bitmap(300, 100);
    clear_to_color(small, 0x607850);
    rectfill(small, 0, 60, 60, 99, 0xFFFFFF);
    draw_sprite(small, power, 5, 5);
    masked_blit(arrow, small, 0, 0, 5, 70, 48, 7);
    // A quarter turn anticlockwise about (3, 3). The whole sheet turns, so both arrows point up.
    pivot_sprite(small, arrow, 40, 90, 3, 3, itofix(-64));
    draw_sprite(small, beacon, 190, 5);
    dyeRobe(bolt, 220, 180, 30);
    draw_sprite(small, bolt, 190, 50);
    dyeRobe(flag, 30, 160, 60);
    draw_sprite(small, flag, 250, 38);
    dyeRobe(glow, 160, 40, 200);
    draw_sprite(small, glow, 90, 40);
    stretch_blit(small, scene, 0, 0, 300, 100, 0, 0, 600, 200);
    save_bitmap(out.c_str(), scene, nullptr);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetpreview <data folder> <out folder>\n");
        return 2;
    }
    // The layout and the depth must be set before a scene runs, since the plain hex colours and
    // levelOf count on them.
    _rgb_r_shift_32 = 16;
    _rgb_g_shift_32 = 8;
    _rgb_b_shift_32 = 0;
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    data = argv[1];
    std::string out = argv[2];
    terrainScene(out + "/terrain-grass.bmp", "arena.bmp", "grass.bmp", "sky.bmp");
    terrainScene(out + "/terrain-stone.bmp", "towers.bmp", "stone.bmp", "night.bmp");
    terrainScene(out + "/terrain-sand.bmp", "islands.bmp", "sand.bmp", "dusk.bmp");
    sheetScene(out + "/sheet.bmp");
    menuScene(out + "/menu.bmp");
    bricksScene(out + "/bricks.bmp");
    iconsScene(out + "/icons.bmp");
    return 0;
}
END_OF_MAIN()
