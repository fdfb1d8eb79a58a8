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

#include "view/ClientLevel.h"

namespace {

// --- A plain PNG writer: RGB, zlib with stored blocks. ---

uint32_t crcTable[256];

void makeCrcTable() {
    for (uint32_t n = 0; n < 256; n++) {
        uint32_t c = n;
        for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        crcTable[n] = c;
    }
}

void putBig32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void writeChunk(std::FILE* f, const char* type, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> chunk;
    putBig32(chunk, static_cast<uint32_t>(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 4; i < chunk.size(); i++) crc = crcTable[(crc ^ chunk[i]) & 0xFF] ^ (crc >> 8);
    putBig32(chunk, crc ^ 0xFFFFFFFFu);
    std::fwrite(chunk.data(), 1, chunk.size(), f);
}

bool savePng(const std::string& path, BITMAP* b) {
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<std::size_t>(b->h) * (3 * b->w + 1));
    for (int y = 0; y < b->h; y++) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < b->w; x++) {
            const int p = _getpixel32(b, x, y);
            raw.push_back(static_cast<unsigned char>(getr32(p)));
            raw.push_back(static_cast<unsigned char>(getg32(p)));
            raw.push_back(static_cast<unsigned char>(getb32(p)));
        }
    }
    std::vector<unsigned char> z = {0x78, 0x01};
    uint32_t a = 1, s = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        s = (s + a) % 65521;
    }
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t len = std::min<std::size_t>(65535, raw.size() - at);
        z.push_back(at + len >= raw.size() ? 1 : 0);
        z.push_back(static_cast<unsigned char>(len & 0xFF));
        z.push_back(static_cast<unsigned char>(len >> 8));
        z.push_back(static_cast<unsigned char>(~len & 0xFF));
        z.push_back(static_cast<unsigned char>((~len >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + len);
    }
    putBig32(z, (s << 16) | a);

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::fwrite(signature, 1, sizeof signature, f);
    std::vector<unsigned char> header;
    putBig32(header, static_cast<uint32_t>(b->w));
    putBig32(header, static_cast<uint32_t>(b->h));
    header.insert(header.end(), {8, 2, 0, 0, 0});
    writeChunk(f, "IHDR", header);
    writeChunk(f, "IDAT", z);
    writeChunk(f, "IEND", {});
    return std::fclose(f) == 0;
}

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
            ok = savePng(path, shot) && ok;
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
    const bool ok = savePng(path, sheet);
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
    makeCrcTable();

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
