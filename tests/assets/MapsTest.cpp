// The sample maps: listed, even widths, editor colours only, bases where
// intended, and for Capture the Flag a route between the bases that never
// climbs two levels in one step.
#include <gtest/gtest.h>

#include <queue>
#include <sstream>
#include <vector>

#include "AssetFiles.h"

namespace {

int levelOf(int c) { return ((c >> 7) & 1) | (((c >> 15) & 1) << 1) | (((c >> 23) & 1) << 2); }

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
                int level = levelOf(c);
                EXPECT_EQ(c & ~0x100, editor[level]) << x << "," << y;
                if (c & 0x100) {
                    EXPECT_GE(level, 1);
                    marks.push_back({x, y});
                }
                usable += c != 0;
                // Both teams get the same ground: symmetric under the half turn.
                EXPECT_EQ(level, levelOf(px(b.get(), b->w - 1 - x, b->h - 1 - y))) << x << "," << y;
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

// Breadth-first over 4-neighbours: a step may climb one level at most,
// drop any amount, never enter void.
std::vector<int> reach(BITMAP* b, int sx, int sy) {
    std::vector<int> dist(b->w * b->h, -1);
    std::queue<int> q;
    dist[sy * b->w + sx] = 0;
    q.push(sy * b->w + sx);
    while (!q.empty()) {
        int i = q.front();
        q.pop();
        int x = i % b->w, y = i / b->w;
        int here = levelOf(px(b, x, y));
        const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
        for (int k = 0; k < 4; k++) {
            int nx = x + dx[k], ny = y + dy[k];
            if (nx < 0 || ny < 0 || nx >= b->w || ny >= b->h) continue;
            int there = levelOf(px(b, nx, ny));
            int j = ny * b->w + nx;
            if (there == 0 || there - here > 1 || dist[j] >= 0) continue;
            dist[j] = dist[i] + 1;
            q.push(j);
        }
    }
    return dist;
}

TEST(Maps, CaptureTheFlagBasesAreJoinedByClimbableRoutes) {
    for (const MapCase& m : maps) {
        if (m.base0x < 0) continue;
        SCOPED_TRACE(m.name);
        Picture b = loadData(std::string("maps/") + m.name);
        ASSERT_TRUE(b);
        std::vector<int> from0 = reach(b.get(), m.base0x, m.base0y);
        std::vector<int> from1 = reach(b.get(), m.base1x, m.base1y);
        int there = from0[m.base1y * b->w + m.base1x];
        int back = from1[m.base0y * b->w + m.base0x];
        EXPECT_GT(there, 5);  // beyond the bots' guard range
        EXPECT_GT(back, 5);
    }
}

// On the islands map the corner islands are cut off (a bot finds no path
// there), while everything else hangs together.
TEST(Maps, IslandsHaveCutOffCorners) {
    Picture b = loadData("maps/islands.bmp");
    ASSERT_TRUE(b);
    std::vector<int> from0 = reach(b.get(), 5, 5);
    int cut = 0;
    for (int i = 0; i < b->w * b->h; i++)
        if (px(b.get(), i % b->w, i / b->w) != 0 && from0[i] < 0) cut++;
    EXPECT_GT(cut, 0);
    EXPECT_LT(cut, 60);
}

}  // namespace
