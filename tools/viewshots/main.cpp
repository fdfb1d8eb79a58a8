// viewshots [output folder [data folder map background brick]]: draws scripted frames of a sample game with the
// view's own drawing and writes them, normal and flipped, and the end table,
// as PNG pictures to look at. With a data folder the view is set up from its
// files as the game does; without, from sample pictures drawn in memory.
#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "sim/GameTypes.h"
#include "tools/viewshots/PngFile.h"
#include "tools/viewshots/SampleView.h"
#include "view/Frame.h"
#include "view/SamplePlayer.h"

namespace {

constexpr int mapWidth = 24;
constexpr int mapHeight = 16;

SampleMap sampleMap() {
    SampleMap m{mapWidth, mapHeight, std::vector<int>(mapWidth * mapHeight, 2)};
    auto set = [&](int c, int r, int level) { m.levels[r * mapWidth + c] = level; };
    for (int c = 0; c < mapWidth; ++c) {
        for (int r = 0; r < 3; ++r) set(c, r, 4);  // a high terrace at the back
    }
    for (int c = 8; c <= 15; ++c) set(c, 11, 5);   // a wall in front of the centre
    for (int c = 3; c <= 5; ++c)
        for (int r = 6; r <= 8; ++r) set(c, r, 0);  // a hole to the void
    for (int r = 4; r <= 9; ++r) set(18, r, 3);
    for (int r = 4; r <= 9; ++r) set(19, r, 1);
    set(11, 5, 6);
    set(12, 5, 7);
    return m;
}

struct Scene {
    ClientLevel* lv;
    SampleMap map;

    QueueEntry onTile(char tag, int index, int col, int row) const { return entryOnTile(*lv, tag, index, col, row); }

    void wizard(int index, int col, int row, int facing, int frame, int fire) {
        QueueEntry e = onTile('w', index, col, row);
        e.facing = facing;
        e.frame = frame;
        e.fire = fire;
        push(e);
    }

    void push(const QueueEntry& e) { lv->drawQueue[lv->drawQueueSize++] = e; }

    void event(char tag, int index, int x, int y, int message = 0) {
        lv->eventQueue[lv->eventQueueSize++] = eventEntry(tag, index, x, y, message);
    }

    void sortQueue() {
        std::stable_sort(lv->drawQueue, lv->drawQueue + lv->drawQueueSize,
                         [](const QueueEntry& a, const QueueEntry& b) { return a.y < b.y; });
    }

    void frame(const std::string& path) {
        lv->loadPlayerMap();
        lv->drawQueues();
        lv->loadText();
        lv->viewPlayerMap();
        if (!savePng(path.c_str(), screen)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
        lv->drawQueueSize = 0;
        lv->eventQueueSize = 0;
    }
};

void noSound(SAMPLE*) {}

// The view as the game sets it up, from the pictures of a data folder.
ClientLevel* dataView(const char* dataDir, const char* mapName, const char* backgroundName, const char* brickName,
                      int wizards) {
    if (chdir(dataDir) != 0) return nullptr;
    ClientLevel* lv = new ClientLevel();
    if (lv->initialize(mapName, backgroundName, brickName) != ViewSetupResult::ok) {
        lv->destroy();
        delete lv;
        return nullptr;
    }
    lv->createMyWizard(keyboard);
    lv->me.index = 0;
    lv->gameType = captureTheFlag;
    lv->numWizards = wizards;
    for (int i = 0; i < wizards; ++i) {
        std::snprintf(lv->wizards[i].name, sizeof lv->wizards[i].name, "Wizard %d", i + 1);
        lv->createWizard(sampleRobe(i), i);
    }
    lv->createScoreBoard();
    return lv;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : ".";
    _rgb_r_shift_32 = 16;
    _rgb_g_shift_32 = 8;
    _rgb_b_shift_32 = 0;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    set_color_depth(32);
    playViewSample = noSound;
    unstretchedBuffer = create_bitmap(frameWidth, frameHeight);
    clear_bitmap(unstretchedBuffer);
    BITMAP* target = create_bitmap(frameWidth, frameHeight);
    screen = target;

    Scene s{nullptr, sampleMap()};
    if (argc > 5) {
        s.lv = dataView(argv[2], argv[3], argv[4], argv[5], 10);
        if (s.lv == nullptr) {
            std::fprintf(stderr, "cannot set up the view from %s\n", argv[2]);
            return 1;
        }
    } else {
        s.lv = makeSampleView(s.map, 10, captureTheFlag, 0);
    }
    ClientLevel& lv = *s.lv;
    // The local wizard near the middle of the map, on an even column like
    // the sample's, so that the scene's offsets keep their half-rows.
    const int meCol = (lv.heightMap[0]->w / 2) & ~1, meRow = (lv.heightMap[0]->h - 1) / 2;
    auto col = [&](int dc) { return meCol + dc; };
    auto row = [&](int dr) { return meRow + dr; };
    lv.me.x = tileCenterX(meCol);
    lv.me.y = tileCenterY(meCol, meRow);
    lv.me.direction = 30;
    lv.me.pitch = 2;
    ClientFlag& home = lv.flags[0];
    home.col = col(-8);
    home.row = row(-4);
    home.x = tileCenterX(home.col);
    home.y = tileCenterY(home.col, home.row);
    home.height = tileLevel(lv, home.col, home.row);
    home.z = 0;
    ClientFlag& away = lv.flags[1];
    away.x = lv.me.x + 900;
    away.y = lv.me.y + 700;
    away.height = away.z = 0;

    for (int p = 0; p < 2; ++p) {
        lv.drawQueueSize = 0;
        lv.eventQueueSize = 0;
        // The local wizard, casting, and a ring of wizards in the eight facings.
        s.wizard(0, meCol, meRow, 2, 1, 1);
        const int ring[8][2] = {{3, 0}, {2, 2}, {0, 2}, {-2, 2}, {-3, 0}, {-2, -2}, {0, -2}, {2, -2}};
        for (int f = 0; f < 8; ++f) s.wizard(1 + f % 8, col(ring[f][0]), row(ring[f][1]), f, f % 4, f >= 4 ? 1 : 0);
        // Behind the wall: one seen over it, one hidden up to his hat.
        s.wizard(2, col(-4), row(2), 1, 0, 0);
        s.wizard(3, col(-1), row(3), 2, 2, 0);
        // A hit glow in wizard 4's colour.
        QueueEntry hit = s.onTile('w', 5, col(4), row(-1));
        hit.facing = 3;
        hit.hitBy = 4;
        hit.hitTimer = p;
        s.push(hit);
        // Invisible wizards: one before the ridge, one on open ground.
        QueueEntry ghost = s.onTile('w', 6, col(3), row(-1));
        ghost.facing = 2;
        ghost.invisible = 1;
        s.push(ghost);
        QueueEntry ghost2 = s.onTile('w', 7, col(1), row(-4));
        ghost2.facing = 2;
        ghost2.invisible = 1;
        s.push(ghost2);
        // Chickens in both poses.
        QueueEntry chick = s.onTile('w', 8, col(-5), row(-1));
        chick.facing = 8;
        s.push(chick);
        chick = s.onTile('w', 9, col(-4), row(0));
        chick.facing = 8;
        chick.fire = 1;
        chick.frame = 2;
        s.push(chick);
        // Bolts in flight at several angles and heights.
        for (int b = 0; b < 6; ++b) {
            QueueEntry bolt = s.onTile('m', b, col(-1 + b % 3), row(-1 + b / 3));
            bolt.x += 10;
            bolt.z = -20 - 6 * b;
            bolt.facing = b * 40;
            bolt.flippedAngle = (b * 40 + 128) & 255;
            s.push(bolt);
        }
        // Team 0's flag lying near; team 1's carried, shown only by its beacon.
        s.push(s.onTile('f', 0, home.col, home.row));
        QueueEntry carried = s.onTile('f', 1, col(20), row(20));
        carried.carrier = 3;
        s.push(carried);
        for (int k = 0; k < powerupKinds; ++k) s.push(s.onTile('p', k, col(-5 + 2 * k), row(5)));
        s.sortQueue();

        if (p == 0) {
            s.event('g', 1, 0, 2, 1);
            s.event('c', 1, 0, 1);
            s.event('g', 4, 0, 3, 11);
            s.event('s', soundSpellCast, lv.me.x + 40, lv.me.y);
        } else {
            s.event('g', 5, 0, 6, 2);
            s.event('g', 2, 0, 0, 16);
            s.event('c', 0, 0, 2);
            s.event('c', 1, 0, 3);
            s.event('g', 3, 0, 0, 9);
        }
        lv.me.flipped = false;
        const std::string name = out + "/frame" + std::to_string(p + 1);
        const int entries = lv.drawQueueSize;
        s.frame(name + ".png");
        // The same frame in the turned view; its events were applied once.
        lv.me.flipped = true;
        lv.me.turnLocked = p == 1;
        lv.drawQueueSize = entries;
        s.frame(name + "-flipped.png");
        lv.me.turnLocked = false;
    }

    // Both flags away: the beacons on the edges.
    lv.me.flipped = false;
    lv.flags[0].x = lv.me.x - 900;
    lv.flags[0].y = lv.me.y - 200;
    lv.flags[1].x = lv.me.x + 150;
    lv.flags[1].y = lv.me.y + 900;
    s.frame(out + "/beacons.png");
    lv.me.flipped = true;
    s.frame(out + "/beacons-flipped.png");

    const int finals[10][4] = {{3, 4, 2, 0}, {3, 5, 1, 1}, {1, 2, 4, 0}, {0, 0, 3, 2}, {2, 2, 2, 0},
                               {1, 1, 5, 1}, {0, 1, 1, 0}, {2, 3, 2, 1}, {0, 0, 0, 0}, {1, 2, 2, 0}};
    for (int i = 0; i < lv.numWizards; ++i) {
        lv.scoreBoard[i] = ScoreRow{i, finals[i][0], finals[i][1], finals[i][2], finals[i][3]};
    }
    lv.teamBoard[0] = ScoreRow{0, 3, 12, 10, 3};
    lv.teamBoard[1] = ScoreRow{1, 3, 9, 12, 2};
    lv.endWindow();
    savePng((out + "/endtable.png").c_str(), screen);

    freeSampleView(s.lv);
    screen = nullptr;
    destroy_bitmap(target);
    destroy_bitmap(unstretchedBuffer);
    return 0;
}
