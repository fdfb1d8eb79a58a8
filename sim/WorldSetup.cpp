/*
 * Sets up a game's map and answers which tile lies under a point and what a tile holds.
 * ServerLevel::initialize fills two pictures that the queries share: heightMap, one pixel per tile
 * with 0 for void, and tileLookup, where each pixel holds the number of the tile drawn there.
 * tileUnderPoint reads the second; tilePixel, tileLevel and drawRandomPlace read the first. The
 * pictures belong to the level and are freed by destroy or the next initialize.
 */
#include "sim/WorldSetup.h"

#include <allegro.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "sim/FileNames.h"
#include "sim/Geometry.h"
#include "sim/PictureFile.h"
#include "sim/ServerLevel.h"

namespace {
// A tile's number is row * 2048 + col, so col must stay below 2048. Row 3, col 5 gives 6149, which
// tileUnderPoint splits back into 6149 % 2048 = 5 and 6149 / 2048 = 3.
constexpr int tileNumberStride = 2048;
// The lowest bit of the green channel marks a base: 0x0001FE is 0x0000FE with the mark.
constexpr int flagBaseBit = 0x100;
constexpr int templateSeedX = 34;
constexpr int templateSeedY = 18;

uint32_t* line32(const BITMAP* picture, int y) { return reinterpret_cast<uint32_t*>(picture->line[y]); }

void releasePictures(ServerLevel& level) {
    if (level.heightMap != nullptr) destroy_bitmap(level.heightMap);
    if (level.tileLookup != nullptr) destroy_bitmap(level.tileLookup);
    level.heightMap = nullptr;
    level.tileLookup = nullptr;
}

// The bordered map: the picture inside two void columns on each side and one
// void row above and below; the mask colour stays void.
BITMAP* makeHeightMap(const BITMAP* map) {
    BITMAP* heightMap = create_bitmap_ex(32, map->w + 2 * borderColumns, map->h + 2 * borderRows);
    if (heightMap == nullptr) return nullptr;
    // A new bitmap's contents are undefined, and both the border and the skipped mask pixels rely
    // on this 0.
    clear_to_color(heightMap, 0);
    for (int y = 0; y < map->h; y++) {
        const uint32_t* from = line32(map, y);
        uint32_t* to = line32(heightMap, y + borderRows) + borderColumns;
        for (int x = 0; x < map->w; x++) {
            if (from[x] != static_cast<uint32_t>(pinkInt)) to[x] = from[x];
        }
    }
    return heightMap;
}

bool hasUsableCell(const BITMAP* heightMap) {
    for (int y = 0; y < heightMap->h; y++) {
        const uint32_t* line = line32(heightMap, y);
        for (int x = 0; x < heightMap->w; x++) {
            if (line[x] != 0) return true;
        }
    }
    return false;
}

// Needs baseCol and baseRow settled and heightMap in place, since the height is read from it.
void placeFlagAtBase(ServerLevel& level, Team& team) {
    team.baseX = tileCentreX(team.baseCol);
    team.baseY = tileCentreY(team.baseCol, team.baseRow);
    team.flagX = team.baseX;
    team.flagY = team.baseY;
    team.flagCol = team.baseCol;
    team.flagRow = team.baseRow;
    team.baseHeight = tileLevel(level, team.flagCol, team.flagRow);
    team.flagHeight = team.baseHeight;
    team.flagZ = 0;
    team.carrier = noTarget;
    team.score = 0;
    team.kills = 0;
    team.deaths = 0;
    team.suicides = 0;
}
}  // namespace

WorldSetupResult ServerLevel::initialize(const char* mapName, int points, int type, bool hurtTeamMates) {
    releasePictures(*this);
    pointsToWin = points;
    gameType = type;
    friendlyFire = hurtTeamMates;
    pictureFault = PictureFault::none;

    BITMAP* panel = loadPicture32("panel.bmp", screenPictureBound, &pictureFault);
    if (panel == nullptr) return WorldSetupResult::panelNotLoaded;
    if (panel->w <= templateSeedX || panel->h <= templateSeedY) {
        destroy_bitmap(panel);
        return WorldSetupResult::panelNotLoaded;
    }
    BITMAP* map = nullptr;
    // Stands when mapName is null; otherwise loadPicture32 overwrites it.
    pictureFault = PictureFault::unreadable;
    if (mapName != nullptr) map = loadPicture32(folderPath("maps", mapName).c_str(), gameMapBound, &pictureFault);
    if (map == nullptr) {
        destroy_bitmap(panel);
        return WorldSetupResult::mapNotLoaded;
    }

    if (mapFits(map->w, map->h)) {
        heightMap = makeHeightMap(map);
        if (heightMap != nullptr)
            tileLookup = create_bitmap_ex(32, static_cast<int>(lookupWidth(heightMap->w)),
                                          static_cast<int>(lookupHeight(heightMap->h)));
    }
    destroy_bitmap(map);
    // Also reached when mapFits refuses the size, or when only heightMap could be made, which is
    // then freed here.
    if (heightMap == nullptr || tileLookup == nullptr) {
        destroy_bitmap(panel);
        releasePictures(*this);
        return WorldSetupResult::outOfMemory;
    }

    // White stays wherever no diamond is drawn, and splits into the (2047, 8191) of a point on no
    // tile.
    clear_to_color(tileLookup, whiteInt);
    int basesFound = 0;
    for (int row = 0; row < heightMap->h; row++) {
        for (int col = 0; col < heightMap->w; col++) {
            // The diamond takes this tile's number; later tiles own the overlaps.
            floodfill(panel, templateSeedX, templateSeedY, row * tileNumberStride + col);
            // Odd columns sit 18 lower: col 3, row 2 is drawn at (102, 90), which puts its centre
            // at the (136, 107) of tileCentreX and tileCentreY.
            draw_sprite(tileLookup, panel, 34 * col, 36 * row + 18 * (col % 2));
            // Marks are taken row by row from the top, each row from the left: the first is team
            // 0's base, the second team 1's, and further ones are ignored.
            if ((tilePixel(*this, col, row) & flagBaseBit) != 0 && basesFound < 2) {
                teams[basesFound].baseCol = col;
                teams[basesFound].baseRow = row;
                basesFound++;
            }
        }
    }
    destroy_bitmap(panel);

    // Every random place is drawn among usable cells: without one it would never end.
    if (!hasUsableCell(heightMap)) {
        releasePictures(*this);
        return WorldSetupResult::noUsableCell;
    }
    // With one mark only team 1 draws its base; with two there is no rand() call here.
    for (int k = basesFound; k < 2; k++) drawRandomPlace(*this, teams[k].baseCol, teams[k].baseRow);
    placeFlagAtBase(*this, teams[0]);
    placeFlagAtBase(*this, teams[1]);

    const int firstPlacement[4] = {94, 188, 282, 376};
    for (int p = 0; p < 4; p++) {
        powerups[p].timer = firstPlacement[p];
        powerups[p].type = noPowerup;
    }
    numWizards = 0;
    eventQueueSize = 0;
    finished = false;
    reverseOrder = false;
    return WorldSetupResult::ok;
}

void ServerLevel::destroy() {
    releasePictures(*this);
    for (int i = 0; i < maxPlayers; i++) bots[i].moves.destroy();
}

void tileUnderPoint(const ServerLevel& level, float x, float y, int& col, int& row) {
    int pixel = whiteInt;
    const BITMAP* lookup = level.tileLookup;
    const double rx = static_cast<double>(x) + 0.5;
    const double ry = static_cast<double>(y) + 0.5;
    // Truncation toward zero keeps (-1, 0) on column or row 0; NaN fails every test.
    if (lookup != nullptr && rx > -1.0 && ry > -1.0 && rx < lookup->w && ry < lookup->h) {
        // The range is tested before the casts, as converting a double outside int's range is
        // undefined. The added 0.5 rounds: x = 135.6 reads column 136 of the lookup.
        pixel = static_cast<int>(line32(lookup, static_cast<int>(ry))[static_cast<int>(rx)]);
    }
    col = pixel % tileNumberStride;
    row = pixel / tileNumberStride;
}

int tilePixel(const ServerLevel& level, int col, int row) {
    const BITMAP* map = level.heightMap;
    if (map == nullptr || col < 0 || row < 0 || col >= map->w || row >= map->h) return 0;
    return static_cast<int>(line32(map, row)[col]);
}

int tileLevel(const ServerLevel& level, int col, int row) { return color2Height(tilePixel(level, col, row)); }

int wizardCount(const ServerLevel& level) {
    return level.numWizards < 0 ? 0 : (level.numWizards > maxPlayers ? maxPlayers : level.numWizards);
}

// Without a map, col and row keep their values.
bool drawRandomPlace(ServerLevel& level, int& col, int& row) {
    if (level.heightMap == nullptr) return false;
    const int w = level.heightMap->w;
    const int h = level.heightMap->h;
    do {
        col = std::rand() % w;
        row = std::rand() % h;
    } while (tilePixel(level, col, row) == 0);
    return true;
}

// Leaves carrier and the score alone, and needs the base fields that placeFlagAtBase fills.
void sendFlagHome(Team& team) {
    team.flagX = team.baseX;
    team.flagY = team.baseY;
    team.flagCol = team.baseCol;
    team.flagRow = team.baseRow;
    team.flagHeight = team.baseHeight;
    team.flagZ = 0;
}
