// The sample maps: listed, even widths, editor colours only, bases where
// intended, and for Capture the Flag a route between the bases that the
// bots' own path search finds.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AssetFiles.h"
#include "sim/Geometry.h"
#include "sim/ServerLevel.h"
#include "sim/WorldSetup.h"
#include "tests/sim/SimFixture.h"

namespace {

struct MapCase {
    const char* name;
    int w, h;
    int base0x, base0y, base1x, base1y;  // -1: no marks
};

const MapCase maps[] = {
    {"arena.bmp", 40, 30, 4, 4, 35, 25},   {"towers.bmp", 60, 40, 6, 6, 53, 33},
    {"islands.bmp", 32, 24, 5, 5, 26, 18}, {"flat.bmp", 20, 16, -1, -1, -1, -1},
    {"tiny.bmp", 10, 5, 1, 1, 8, 3},
};

std::vector<std::string> listed(const std::string& file) {
    std::istringstream in(readFile(file));
    int n = 0;
    in >> n;
    std::vector<std::string> names;
    std::string word;
    for (int i = 0; i < n && in >> word; i++) names.push_back(word);
    EXPECT_EQ(static_cast<int>(names.size()), n) << file;
    return names;
}

TEST(Maps, ListFilesNameFilesThatExist) {
    struct List { const char* file; const char* folder; size_t count; };
    for (List l : {List{"maps/maps.txt", "maps", 5}, List{"backgrounds/backgrounds.txt", "backgrounds", 3},
                   List{"bricks/bricks.txt", "bricks", 3}}) {
        SCOPED_TRACE(l.file);
        std::vector<std::string> names = listed(dataDir() + "/" + l.file);
        EXPECT_EQ(names.size(), l.count);
        for (const std::string& n : names) {
            EXPECT_LE(n.size(), 20u);
            EXPECT_EQ(n.find('/'), std::string::npos);
            EXPECT_TRUE(loadData(std::string(l.folder) + "/" + n)) << n;
        }
    }
    EXPECT_EQ(listed(dataDir() + "/maps/maps.txt")[0], "arena.bmp");
}

TEST(Maps, EvenWidthsEditorColoursAndMarks) {
    const int editor[8] = {0x000000, 0x0000FE, 0x00FE00, 0x00FEFE, 0xFE0000, 0xFE00FE, 0xFEFE00, 0xFEFEFE};
    for (const MapCase& m : maps) {
        SCOPED_TRACE(m.name);
        Picture b = loadData(std::string("maps/") + m.name);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->w, m.w);
        EXPECT_EQ(b->h, m.h);
        EXPECT_EQ(b->w % 2, 0);
        std::vector<std::pair<int, int>> marks;
        int usable = 0;
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) {
                int c = px(b.get(), x, y);
                int level = color2Height(c);
                EXPECT_EQ(c & ~0x100, editor[level]) << x << "," << y;
                if (c & 0x100) {
                    EXPECT_GE(level, 1);
                    marks.push_back({x, y});
                }
                usable += c != 0;
                // Both teams get the same ground: symmetric under the half turn.
                EXPECT_EQ(level, color2Height(px(b.get(), b->w - 1 - x, b->h - 1 - y))) << x << "," << y;
            }
        EXPECT_GT(usable, 0);
        if (m.base0x < 0) {
            EXPECT_TRUE(marks.empty());
        } else {
            ASSERT_EQ(marks.size(), 2u);
            EXPECT_EQ(marks[0], std::make_pair(m.base0x, m.base0y));
            EXPECT_EQ(marks[1], std::make_pair(m.base1x, m.base1y));
        }
    }
}

TEST(Maps, TinyIsExactlyAsDesigned) {
    const char* rows[5] = {"1111111111", "1F11221111", "1112332111", "11112211F1", "1111111111"};
    Picture b = loadData("maps/tiny.bmp");
    ASSERT_TRUE(b);
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 10; x++) {
            char want = rows[y][x];
            int c = px(b.get(), x, y);
            EXPECT_EQ(c, want == 'F' ? 0x0001FE : (want == '1' ? 0x0000FE : (want == '2' ? 0x00FE00 : 0x00FEFE)))
                << x << "," << y;
        }
}

// The bots' own search in a world set up on the map: the steps of the path it
// plans from one tile to another, 0 when it plans none.
int stepsOfPath(ServerLevel& level, int fromCol, int fromRow, int toCol, int toRow) {
    placeWizard(level, 0, fromCol, fromRow);
    level.aStar(0, toCol, toRow);
    int steps = 0;
    const MoveNode* last = nullptr;
    for (const MoveNode* n = level.bots[0].moves.head; n != nullptr; n = n->next, steps++) last = n;
    if (last != nullptr && (last->col != toCol || last->row != toRow)) {
        ADD_FAILURE() << "the path ends on " << last->col << "," << last->row;
        return 0;
    }
    return steps;
}

// A listed map set up as the host sets it up for Capture the Flag.
struct MapWorld {
    explicit MapWorld(const std::string& name) : level(std::make_unique<ServerLevel>()) {
        ShippedData data;
        result = level->initialize(name.c_str(), 1, captureTheFlag, true);
    }
    ~MapWorld() { level->destroy(); }
    std::unique_ptr<ServerLevel> level;
    WorldSetupResult result;
};

const MapCase* caseOf(const std::string& name) {
    for (const MapCase& m : maps)
        if (name == m.name) return &m;
    return nullptr;
}

// The bases of every listed map are joined both ways by a path that the
// bots find and that is longer than their guard range. A map without marks
// gets its bases at random, so there every usable tile must be reachable
// from every other.
TEST(Maps, CaptureTheFlagBasesAreJoinedByTheBotsPaths) {
    const std::vector<std::string> names = listed(dataDir() + "/maps/maps.txt");
    ASSERT_EQ(names.size(), sizeof maps / sizeof maps[0]);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const MapCase* m = caseOf(name);
        ASSERT_NE(m, nullptr);
        MapWorld world(name);
        ASSERT_EQ(world.result, WorldSetupResult::ok);
        ServerLevel& level = *world.level;
        if (m->base0x >= 0) {
            const Team& t0 = level.teams[0];
            const Team& t1 = level.teams[1];
            EXPECT_EQ(t0.baseCol, m->base0x + 2);
            EXPECT_EQ(t0.baseRow, m->base0y + 1);
            EXPECT_EQ(t1.baseCol, m->base1x + 2);
            EXPECT_EQ(t1.baseRow, m->base1y + 1);
            EXPECT_GT(stepsOfPath(level, t0.baseCol, t0.baseRow, t1.baseCol, t1.baseRow), 5);
            EXPECT_GT(stepsOfPath(level, t1.baseCol, t1.baseRow, t0.baseCol, t0.baseRow), 5);
            continue;
        }
        const int W = level.heightMap->w, H = level.heightMap->h;
        int fromCol = -1, fromRow = -1;
        std::string cutOff;  // tiles with no path from the first usable tile or back
        for (int row = 0; row < H; row++)
            for (int col = 0; col < W; col++) {
                if (tilePixel(level, col, row) == 0) continue;
                if (fromCol < 0) {
                    fromCol = col;
                    fromRow = row;
                } else if (stepsOfPath(level, fromCol, fromRow, col, row) == 0 ||
                           stepsOfPath(level, col, row, fromCol, fromRow) == 0) {
                    cutOff += " " + std::to_string(col) + "," + std::to_string(row);
                }
            }
        EXPECT_GE(fromCol, 0);
        EXPECT_EQ(cutOff, "");
    }
}

// On the islands map the two small islands in the far corners are cut off
// (a bot finds no path there or back), while every other tile is joined to
// both bases both ways.
TEST(Maps, IslandsHaveCutOffCorners) {
    MapWorld world("islands.bmp");
    ASSERT_EQ(world.result, WorldSetupResult::ok);
    ServerLevel& level = *world.level;
    const int W = level.heightMap->w, H = level.heightMap->h;
    int cut[2] = {0, 0};
    std::string wrong;  // picture cells whose paths are not as drawn
    for (int row = 0; row < H; row++)
        for (int col = 0; col < W; col++) {
            if (tilePixel(level, col, row) == 0) continue;
            const int x = col - 2, y = row - 1;
            const int corner = x >= 22 && y <= 7 ? 0 : (x <= 9 && y >= 16 ? 1 : -1);
            if (corner >= 0) cut[corner]++;
            for (const Team& base : level.teams) {
                if (col == base.baseCol && row == base.baseRow) continue;
                const bool there = stepsOfPath(level, base.baseCol, base.baseRow, col, row) > 0;
                const bool back = stepsOfPath(level, col, row, base.baseCol, base.baseRow) > 0;
                if (there != (corner < 0) || back != (corner < 0))
                    wrong += " " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    EXPECT_EQ(wrong, "");
    EXPECT_GT(cut[0], 0);
    EXPECT_EQ(cut[0], cut[1]);
}

}  // namespace
