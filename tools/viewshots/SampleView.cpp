/*
 * Builds a ClientLevel from shapes drawn in code. makeSampleView writes the heights of a SampleMap
 * into a normal and a turned height map, stacks bricks by them into two terrains, then adds
 * wizards, flags, panels, icons and silent sounds. Pictures that carry a robe colour are drawn in
 * grey first and dyed afterwards, and frames are windows into a larger sheet that share its
 * pixels. The tile functions and entryOnTile help a caller put queue entries on that level; their
 * columns and rows count the border round the map. freeSampleView ends the level's life.
 */
#include "tools/viewshots/SampleView.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "sim/GameTypes.h"
#include "sim/Geometry.h"
#include "view/Dye.h"

namespace {

// Teams use this table too: team t has the colour of wizard t. A ninth wizard gets the first
// colour again.
const Color robeColors[8] = {{200, 40, 40},  {40, 80, 220}, {40, 170, 60}, {220, 180, 30},
                             {160, 60, 200}, {30, 180, 190}, {230, 120, 40}, {120, 120, 120}};

BITMAP* newPicture(int w, int h, int color) {
    BITMAP* b = create_bitmap_ex(32, w, h);
    clear_to_color(b, color);
    return b;
}

int grey(int g) { return makecol32(g, g, g); }

// The brick: a top face 70 x 36 around (35, 18) over 16 pixels of sides.
bool inDiamond(int x, int y, int cx, int cy) {
    // This is |dx| / 35 + |dy| / 18 <= 1 multiplied by 630 to stay in whole numbers. Around (35,
    // 18), the point (55, 25) gives 360 + 245 = 605 and is inside; (55, 26) gives 640 and is
    // outside.
    return std::abs(x - cx) * 18 + std::abs(y - cy) * 35 <= 35 * 18;
}

// One wizard frame, in grey (dyed later) with coloured face and sparks.
// Columns 0..2 walk, 3..5 cast; rows 0..7 face, row 8 is the chicken.
void drawWizardFrame(BITMAP* f, int col, int row) {
    clear_to_color(f, pinkInt);
    const int step = col % 3;
    // Added to the left foot and taken from the right one: step 0 puts the feet at 14 and 26, step
    // 2 brings both to 20.
    const int legSpread = step == 1 ? 0 : (step == 0 ? -3 : 3);
    if (row == 8) {
        const int pose = col / 3;
        ellipsefill(f, 20, 38, 11, 8, grey(190));
        circlefill(f, 26, 28, 5, grey(200));
        triangle(f, 30, 27, 30, 30, 35, 29, makecol32(250, 160, 20));
        circlefill(f, 27, 26, 1, makecol32(10, 10, 10));
        rectfill(f, 24, 21, 27, 23, makecol32(220, 30, 30));
        if (pose == 0) {
            ellipsefill(f, 16, 36, 7, 4, grey(140));
        } else {
            triangle(f, 12, 26, 22, 34, 10, 36, grey(140));
        }
        line(f, 18, 46, 18 + legSpread, 48, makecol32(250, 160, 20));
        line(f, 22, 46, 22 - legSpread, 48, makecol32(250, 160, 20));
        return;
    }
    // Each row turns 45 degrees, and y grows downwards: row 0 looks right, row 2 at the viewer,
    // row 4 left and row 6 away. Vertical offsets are about half the horizontal ones, as the
    // ground is seen at a slant.
    const double a = row * M_PI / 4.0;
    const int fx = static_cast<int>(std::lround(std::cos(a) * 4));
    const int fy = static_cast<int>(std::lround(std::sin(a) * 2));
    // Robe, a trapezium from the shoulders to the ground.
    for (int y = 22; y <= 46; ++y) {
        const int half = 4 + (y - 22) * 6 / 24;
        hline(f, 20 - half, y, 20 + half, grey(y < 30 ? 160 : 140));
    }
    line(f, 17, 47, 17 + legSpread, 48, makecol32(60, 40, 30));
    line(f, 23, 47, 23 - legSpread, 48, makecol32(60, 40, 30));
    circlefill(f, 20, 16, 6, makecol32(230, 190, 150));
    triangle(f, 20, 0, 12, 11, 28, 11, grey(110));
    hline(f, 10, 11, 30, grey(90));
    if (row >= 1 && row <= 3) {  // facing the viewer: eyes show
        putpixel(f, 18 + fx, 16 + fy, makecol32(20, 20, 60));
        putpixel(f, 22 + fx, 16 + fy, makecol32(20, 20, 60));
    } else if (row == 0 || row == 4) {
        putpixel(f, 20 + fx, 16, makecol32(20, 20, 60));
    }
    const int hx = 20 + static_cast<int>(std::lround(std::cos(a) * 11));
    const int hy = 30 + static_cast<int>(std::lround(std::sin(a) * 5));
    line(f, 20, 28, hx, hy, makecol32(120, 80, 40));
    if (col >= 3) {
        // The spark grows over the three casting columns, with radius 2, 3 and 4.
        circlefill(f, hx, hy - 2, 2 + step, makecol32(255, 230, 90));
        putpixel(f, hx + 3, hy - 6, makecol32(255, 250, 180));
    }
}

void makeWizard(ClientWizard& w, int index, Color c) {
    w.sheet = newPicture(240, 540, pinkInt);
    for (int col = 0; col < 6; ++col) {
        for (int row = 0; row < 9; ++row) {
            // The frame is a window into the sheet, so drawing on it fills the sheet, and dyeing
            // the sheet below dyes the frames as well. Column 4, row 2 is kept at 4 * 9 + 2 = 38.
            BITMAP* f = create_sub_bitmap(w.sheet, 40 * col, 60 * row, 40, 60);
            drawWizardFrame(f, col, row);
            w.frames[col * 9 + row] = f;
        }
    }
    w.magicSprite = newPicture(40, 21, pinkInt);
    for (int t = 0; t < 5; ++t) circlefill(w.magicSprite, 8 + 4 * t, 10, 1 + t / 2, grey(100 + 20 * t));
    circlefill(w.magicSprite, 27, 10, 6, grey(200));
    circlefill(w.magicSprite, 28, 9, 3, makecol32(255, 250, 200));
    w.hitSheet = newPicture(80, 60, pinkInt);
    for (int k = 0; k < 2; ++k) {
        BITMAP* g = create_sub_bitmap(w.hitSheet, 40 * k, 0, 40, 60);
        ellipsefill(g, 20, 30, 17 - 2 * k, 26 - 2 * k, grey(120 + 40 * k));
        ellipsefill(g, 20, 30, 11, 18, grey(200 - 40 * k));
        w.hitFrames[k] = g;
    }
    dyeRobe(w.sheet, c.red, c.green, c.blue);
    dyeRobe(w.magicSprite, c.red, c.green, c.blue);
    dyeRobe(w.hitSheet, c.red, c.green, c.blue);
    // Read only after dyeing. In the first frame the robe at y = 37 reaches from 13 to 27, so x =
    // 17 is on it and was grey 140 before.
    w.robeColor = _getpixel32(w.sheet, 17, 37);
    std::snprintf(w.name, sizeof w.name, "Wizard %d", index + 1);
}

// With dye false the cloth and the beacon stay grey, for a team that has no wizard to take a
// colour from.
void makeFlag(ClientFlag& f, Color c, bool dye) {
    f.flag = newPicture(40, 60, pinkInt);
    rectfill(f.flag, 19, 8, 20, 57, makecol32(120, 80, 40));
    rectfill(f.flag, 21, 9, 37, 22, grey(170));
    rectfill(f.flag, 21, 9, 37, 10, grey(210));
    ellipsefill(f.flag, 20, 57, 5, 2, makecol32(80, 60, 40));
    f.beacon = newPicture(60, 39, pinkInt);
    rectfill(f.beacon, 4, 15, 42, 23, grey(160));
    triangle(f.beacon, 40, 4, 40, 34, 57, 19, grey(190));
    if (dye) {
        dyeRobe(f.flag, c.red, c.green, c.blue);
        dyeRobe(f.beacon, c.red, c.green, c.blue);
    }
    f.x = f.y = f.col = f.row = f.height = f.z = 0;
}

}  // namespace

// One channel for each bit of the level, so it holds 0 to 7: level 5 becomes 0xFE00FE. With 0xFE
// in place of 0xFF, no level turns into pure white or Allegro's mask pink.
int levelPixel(int level) {
    return ((level & 4) ? 0xFE0000 : 0) | ((level & 2) ? 0x00FE00 : 0) | ((level & 1) ? 0x0000FE : 0);
}

Color sampleRobe(int index) { return robeColors[index % 8]; }

int tileLevel(const ClientLevel& lv, int col, int row) {
    BITMAP* map = lv.heightMap[0];
    // Outside the map the level is 0. The test has to come first, because _getpixel32 checks no
    // bounds.
    if (col < 0 || row < 0 || col >= map->w || row >= map->h) return 0;
    return color2Height(_getpixel32(map, col, row));
}

// Fields not set here stay zero. The height is read from the height map, so that must be filled
// before.
QueueEntry entryOnTile(const ClientLevel& lv, char tag, int index, int col, int row) {
    QueueEntry e{};
    e.tag = tag;
    e.index = index;
    e.col = col;
    e.row = row;
    e.x = tileCenterX(col);
    e.y = tileCenterY(col, row);
    e.height = tileLevel(lv, col, row);
    e.hitBy = noTarget;
    e.carrier = noTarget;
    return e;
}

QueueEntry eventEntry(char tag, int index, int x, int y, int message) {
    QueueEntry e{};
    e.tag = tag;
    e.index = index;
    e.x = x;
    e.y = y;
    e.message = message;
    return e;
}

int tileCenterX(int col) { return 34 * col + 34; }
// Odd columns sit half a row lower: column 3, row 2 gives 72 + 18 + 17 = 107. This is the centre
// at ground level, without the height of the stack. A negative odd column would move up instead,
// as -1 % 2 is -1.
int tileCenterY(int col, int row) { return 36 * row + 18 * (col % 2) + 17; }

BITMAP* makeSampleBrick() {
    BITMAP* b = newPicture(70, 52, pinkInt);
    for (int x = 0; x < 70; ++x) {
        for (int y = 0; y < 52; ++y) {
            const bool top = inDiamond(x, y, 35, 18);
            const bool side = !top && y >= 18 && y <= 52 &&
                              [&] {
                                  // A pixel is on a side if the top face, slid down by 0 to 16
                                  // rows, covers it: (0, 30) counts because the corner (0, 18)
                                  // lies 12 rows above.
                                  for (int d = 0; d <= 16; ++d)
                                      if (inDiamond(x, y - d, 35, 18)) return true;
                                  return false;
                              }();
            if (top) {
                const bool edge = !inDiamond(x, y, 35, 18) || !inDiamond(x + 2, y + 1, 35, 18) ||
                                  !inDiamond(x - 2, y + 1, 35, 18) || !inDiamond(x, y - 2, 35, 18);
                // A speckle of 0 to 16 worked out from the position, so the brick looks the same
                // on every run.
                const int n = ((x * 7 + y * 13) % 9) * 2;
                _putpixel32(b, x, y, edge ? makecol32(110, 120, 90) : makecol32(130 + n, 160 + n, 100 + n));
            } else if (side) {
                const int shade = x < 35 ? 0 : -25;
                const bool mortar = (y % 8 == 0);
                _putpixel32(b, x, y,
                            mortar ? makecol32(70, 60, 55)
                                   : makecol32(140 + shade, 110 + shade, 80 + shade));
            }
        }
    }
    return b;
}

void renderSampleTerrain(BITMAP* terrain, BITMAP* heightMap, BITMAP* brick) {
    clear_to_color(terrain, pinkInt);
    const int W = heightMap->w;
    const int H = heightMap->h;
    // hr counts half rows, so tiles are drawn from back to front: an even hr takes the even
    // columns of row hr / 2, an odd one the odd columns, which stand lower and must overlap them.
    for (int hr = 0; hr < 2 * H; ++hr) {
        const int r = hr / 2;
        for (int c = hr % 2; c < W; c += 2) {
            const int n = color2Height(_getpixel32(heightMap, c, r));
            // With the brick's centre at (35, 18), 511 and 363 move a tile's ground centre by
            // exactly (512, 364), half of a 1024 x 728 view.
            for (int L = 1; L <= n; ++L) draw_sprite(terrain, brick, 34 * c + 511, 36 * r + 18 * (c % 2) - 16 * L + 363);
        }
    }
}

// The caller owns the result and gives it back to freeSampleView. map.levels holds the rows one
// after another, and numWizards must fit lv->wizards.
ClientLevel* makeSampleView(const SampleMap& map, int numWizards, int gameType, int me) {
    ClientLevel* lv = new ClientLevel();
    const int W = map.width + 4;
    const int H = map.height + 2;
    lv->heightMap[0] = newPicture(W, H, 0);
    lv->heightMap[1] = newPicture(W, H, 0);
    for (int r = 0; r < map.height; ++r) {
        for (int c = 0; c < map.width; ++c) {
            const int p = levelPixel(map.levels[r * map.width + c]);
            _putpixel32(lv->heightMap[0], c + 2, r + 1, p);
            // The second height map is the first one turned by 180 degrees.
            _putpixel32(lv->heightMap[1], W - 1 - (c + 2), H - 1 - (r + 1), p);
        }
    }
    // For a map 14 wide this is 510: a centre at 102, column 2, becomes 408, the centre of column
    // 11 in the turned map.
    lv->mirrorX = 34 * W + 34;
    lv->mirrorY = 36 * H + 17;
    BITMAP* brick = makeSampleBrick();
    lv->brickMask = newPicture(brick->w, brick->h, pinkInt);
    for (int x = 0; x < brick->w; ++x)
        for (int y = 0; y < brick->h; ++y)
            if (_getpixel32(brick, x, y) != pinkInt) _putpixel32(lv->brickMask, x, y, whiteInt);
    for (int v = 0; v < 2; ++v) {
        // The mirror sizes plus 1024 and 728, so a view of that size centred on any tile stays
        // inside the terrain.
        lv->terrain[v] = newPicture(34 * W + 1058, 36 * H + 745, pinkInt);
        renderSampleTerrain(lv->terrain[v], lv->heightMap[v], brick);
    }
    destroy_bitmap(brick);

    lv->background = newPicture(playViewWidth, playViewHeight, 0);
    for (int y = 0; y < playViewHeight; ++y) {
        hline(lv->background, 0, y, playViewWidth - 1, makecol32(20 + y / 12, 24 + y / 20, 60 + y / 8));
    }
    // The multipliers scatter the stars without a random source: star 3 is always at (143, 723).
    for (int s = 0; s < 120; ++s) putpixel(lv->background, (s * 389) % 1024, (s * 241) % 728, makecol32(200, 200, 230));
    lv->playView = newPicture(playViewWidth, playViewHeight, 0);
    lv->spriteBuffer = newPicture(40, 60, pinkInt);
    lv->magicBuffer = newPicture(55, 55, pinkInt);
    lv->powerupBuffer = newPicture(35, 35, pinkInt);
    lv->arrowSheet = newPicture(48, 7, pinkInt);
    for (int k = 0; k < 2; ++k) {
        const int color = k == 0 ? makecol32(20, 20, 20) : makecol32(200, 30, 30);
        rectfill(lv->arrowSheet, 24 * k, 2, 24 * k + 17, 4, color);
        triangle(lv->arrowSheet, 24 * k + 17, 0, 24 * k + 17, 6, 24 * k + 23, 3, color);
        lv->arrows[k] = create_sub_bitmap(lv->arrowSheet, 24 * k, 0, 24, 7);
    }
    lv->compassPanel = newPicture(130, 40, whiteInt);
    lv->scorePanel = newPicture(184, 40, whiteInt);
    lv->messagePanel = newPicture(710, 40, whiteInt);
    lv->powerupSheet = newPicture(175, 35, pinkInt);
    const int powerupColors[5] = {makecol32(180, 180, 220), makecol32(240, 200, 40), makecol32(220, 40, 60),
                                  makecol32(240, 120, 20), makecol32(60, 200, 240)};
    const char* powerupLetters[5] = {"I", "S", "H", "D", "R"};
    // Both tables have five entries and the sheet is five icons wide, so powerupKinds may not
    // exceed five without extending them.
    for (int k = 0; k < powerupKinds; ++k) {
        BITMAP* p = create_sub_bitmap(lv->powerupSheet, 35 * k, 0, 35, 35);
        circlefill(p, 17, 17, 14, makecol32(30, 30, 40));
        circlefill(p, 17, 17, 12, powerupColors[k]);
        textout_centre_ex(p, font, powerupLetters[k], 18, 14, makecol32(20, 20, 20), -1);
        lv->powerupFrames[k] = p;
    }

    lv->numWizards = numWizards;
    for (int i = 0; i < numWizards; ++i) makeWizard(lv->wizards[i], i, robeColors[i % 8]);
    // makeWizard did not run for the second slot, so its colour is set by hand.
    if (numWizards == 1) lv->wizards[1].robeColor = 0x808080;
    for (int t = 0; t < 2; ++t) makeFlag(lv->flags[t], robeColors[t], t < numWizards);
    for (int s = 0; s < soundCount; ++s) {
        SAMPLE* sample = create_sample(8, 0, 11025, 1);
        // Allegro's 8-bit samples are unsigned, so 0x80 is the middle value, which is silence.
        std::memset(sample->data, 0x80, 1);
        // A larger soundCount needs a new entry here, or the slot stays null and the write below
        // goes through it.
        SAMPLE** slots[soundCount] = {&lv->sounds.whee,     &lv->sounds.hup,     &lv->sounds.oof,
                                      &lv->sounds.waaa,     &lv->sounds.spellCast, &lv->sounds.spellHit,
                                      &lv->sounds.chicken,  &lv->sounds.capture, &lv->sounds.flagReturn,
                                      &lv->sounds.winner,   &lv->sounds.power,   &lv->sounds.scoreSound,
                                      &lv->sounds.nooo};
        *slots[s] = sample;
    }
    lv->gameType = gameType;
    lv->createMyWizard(keyboard);
    // Set after createMyWizard, so these values stand whatever that call put there.
    lv->me.index = me;
    lv->me.x = tileCenterX(W / 2);
    lv->me.y = tileCenterY(W / 2, H / 2);
    lv->drawQueueSize = 0;
    lv->eventQueueSize = 0;
    for (int k = 0; k < messageLineCount; ++k) lv->messages[k] = MessageLine{0, 0, 0};
    for (int i = 0; i < maxPlayers; ++i) lv->scoreBoard[i] = ScoreRow{i, 0, 0, 0, 0};
    for (int t = 0; t < 2; ++t) lv->teamBoard[t] = ScoreRow{t, 0, 0, 0, 0};
    lv->createScoreBoard();
    lv->messagesChanged = true;
    return lv;
}

void freeSampleView(ClientLevel* lv) {
    lv->destroy();
    delete lv;
}
