/*
 * Sets up and releases everything one game's view draws with. initialize clears any earlier game
 * and runs the steps of build in turn; the first step that fails ends the set-up, and destroy then
 * releases what the earlier ones made. build loads the chosen pictures, derives a normal and a
 * turned height map, and renders one terrain from each. createWizard dyes flags that initialize
 * has loaded, and createScoreBoard reads numWizards, gameType and me.index, so initialize comes
 * first and those fields are filled before the score board is made.
 */
#include "view/ClientLevel.h"

#include "sim/Geometry.h"
#include "sim/PictureFile.h"
#include "sim/WorldSetup.h"
#include "view/Dye.h"
#include "view/Pictures.h"

namespace {

// Fixed at 32 bits whatever the current colour depth, because the drawing code reads these pixels
// as 32-bit values. The new picture's pixels are undefined until something is drawn.
BITMAP* newPicture(int width, int height) { return create_bitmap_ex(32, width, height); }

// The map picture drawn masked inside its void border, turned by 180 degrees for the flipped view.
BITMAP* borderedMap(BITMAP* map, bool turned) {
    BITMAP* bordered = newPicture(map->w + 2 * borderColumns, map->h + 2 * borderRows);
    if (bordered == nullptr) {
        return nullptr;
    }
    // The masked draw skips pink map pixels, so they keep this 0 just as the border does.
    clear_to_color(bordered, 0);
    if (turned) {
        draw_sprite_vh_flip(bordered, map, borderColumns, borderRows);
    } else {
        draw_sprite(bordered, map, borderColumns, borderRows);
    }
    return bordered;
}

// Brick stacks from the back of the scene to the front, half-row by
// half-row, each stack from its lowest brick up.
void renderTerrain(BITMAP* terrain, BITMAP* heightMap, BITMAP* brick) {
    clear_to_color(terrain, pinkInt);
    for (int hr = 0; hr < 2 * heightMap->h; hr++) {
        // Half-row 5 is row 2 with columns 1, 3, 5 and so on, which sit 18 pixels lower than the
        // even columns of half-row 4 and must be drawn after them to overlap them properly.
        const int r = hr / 2;
        for (int c = hr % 2; c < heightMap->w; c += 2) {
            const int n = color2Height(_getpixel32(heightMap, c, r));
            for (int level = 1; level <= n; level++) {
                // Map point (x, y) lies at terrain pixel (x + 512, y + 364), half a play view in,
                // and a brick starts one pixel before its point. Column 3, row 2, level 2 lands at
                // x = 102 + 511 = 613 and y = 72 + 18 - 32 + 363 = 421.
                draw_sprite(terrain, brick, 34 * c + 511, 36 * r + 18 * (c % 2) - 16 * level + 363);
            }
        }
    }
}

// A chosen name comes from a list file or the network: one that would leave
// its folder is never opened.
BITMAP* loadChosen(const char* folder, const char* name, const PictureBound& bound, PictureFault& fault) {
    // Set before the name check, so a refused name also reports a fault.
    fault = PictureFault::unreadable;
    if (!isPlainFileName(name)) return nullptr;
    return loadPicture32(folderPath(folder, name).c_str(), bound, &fault);
}

// Frees a picture needed only during set-up on each early return. Copying a holder would free its
// picture twice.
struct PictureHolder {
    BITMAP* picture = nullptr;
    ~PictureHolder() { freePicture(picture); }
};

// The set-up steps in order; the caller releases what they made when one fails.
ViewSetupResult build(ClientLevel& level, const char* mapName, const char* backgroundName, const char* brickName) {
    level.pictureFault = PictureFault::none;
    if (!level.sounds.initialize()) {
        return ViewSetupResult::soundNotLoaded;
    }
    if (!level.flags[0].initialize() || !level.flags[1].initialize()) {
        return ViewSetupResult::pictureNotLoaded;
    }

    PictureHolder brick;
    brick.picture = loadChosen("bricks", brickName, screenPictureBound, level.pictureFault);
    if (brick.picture == nullptr) {
        return ViewSetupResult::brickNotLoaded;
    }
    // Unlike the brick picture, the mask is kept: each frame stamps it over sprites that stand
    // behind higher bricks.
    level.brickMask = loadViewPicture("brick3.bmp");
    if (level.brickMask == nullptr) {
        return ViewSetupResult::pictureNotLoaded;
    }

    {
        PictureHolder map;
        map.picture = loadChosen("maps", mapName, mapPictureBound, level.pictureFault);
        if (map.picture == nullptr) {
            return ViewSetupResult::mapNotLoaded;
        }
        // The flipped view's tile centres meet its terrain only for an even width.
        if (map.picture->w % 2 != 0) {
            // Odd columns sit half a row lower, and the turn sends column c to w - 1 - c. With w =
            // 24 column 0 becomes 23, so odd and even swap as the turned half-rows need; with w =
            // 25 it would become 24 and stay even.
            return ViewSetupResult::oddMapWidth;
        }
        // Never true within the map bound; the casts of the terrain's size to int rely on it.
        if (!mapFits(map.picture->w, map.picture->h)) {
            return ViewSetupResult::outOfMemory;
        }
        // Index 0 is the normal view and 1 the flipped one, here and in terrain; the two must stay
        // paired.
        level.heightMap[0] = borderedMap(map.picture, false);
        level.heightMap[1] = borderedMap(map.picture, true);
        if (level.heightMap[0] == nullptr || level.heightMap[1] == nullptr) {
            return ViewSetupResult::outOfMemory;
        }
    }

    level.background = loadChosen("backgrounds", backgroundName, screenPictureBound, level.pictureFault);
    if (level.background == nullptr) {
        return ViewSetupResult::backgroundNotLoaded;
    }

    const int cols = level.heightMap[0]->w;
    const int rows = level.heightMap[0]->h;
    // The flipped view turns map point x into mirrorX - x - 1, and y likewise. The border counts
    // here: 30 bordered columns give mirrorX 1054, so x = 100 becomes 953.
    level.mirrorX = 34 * cols + 34;
    level.mirrorY = 36 * rows + 17;

    for (int v = 0; v < 2; v++) {
        level.terrain[v] = newPicture(static_cast<int>(terrainWidth(cols)), static_cast<int>(terrainHeight(rows)));
        if (level.terrain[v] == nullptr) {
            return ViewSetupResult::outOfMemory;
        }
        renderTerrain(level.terrain[v], level.heightMap[v], brick.picture);
    }
    // The holder's destructor frees the same pointer again, so this early release relies on
    // freePicture clearing it.
    freePicture(brick.picture);

    level.playView = newPicture(playViewWidth, playViewHeight);
    // Shared scratch for wizards and flags, which are both 40 by 60.
    level.spriteBuffer = newPicture(wizardFrameWidth, wizardFrameHeight);
    level.magicBuffer = newPicture(55, 55);
    level.powerupBuffer = newPicture(35, 35);
    if (level.playView == nullptr || level.spriteBuffer == nullptr || level.magicBuffer == nullptr ||
        level.powerupBuffer == nullptr) {
        return ViewSetupResult::outOfMemory;
    }

    level.arrowSheet = loadViewPicture("arrow.bmp", 48, 7);
    if (level.arrowSheet == nullptr) {
        return ViewSetupResult::pictureNotLoaded;
    }
    // Sub-bitmaps share the sheet's pixels, so the sheet has to outlive them.
    level.arrows[0] = create_sub_bitmap(level.arrowSheet, 0, 0, 24, 7);
    level.arrows[1] = create_sub_bitmap(level.arrowSheet, 24, 0, 24, 7);

    level.compassPanel = newPicture(130, 40);
    level.scorePanel = newPicture(184, 40);
    level.messagePanel = newPicture(710, 40);
    if (level.arrows[0] == nullptr || level.arrows[1] == nullptr || level.compassPanel == nullptr ||
        level.scorePanel == nullptr || level.messagePanel == nullptr) {
        return ViewSetupResult::outOfMemory;
    }

    level.powerupSheet = loadViewPicture("powerups.bmp", 35 * powerupKinds, 35);
    if (level.powerupSheet == nullptr) {
        return ViewSetupResult::pictureNotLoaded;
    }

    // The caller sets the real number of wizards after initialize, since this would overwrite it.
    level.numWizards = 0;
    level.drawQueueSize = 0;
    level.eventQueueSize = 0;
    for (MessageLine& line : level.messages) {
        line.message = 0;
    }

    for (int k = 0; k < powerupKinds; k++) {
        level.powerupFrames[k] = create_sub_bitmap(level.powerupSheet, 35 * k, 0, 35, 35);
        if (level.powerupFrames[k] == nullptr) {
            return ViewSetupResult::outOfMemory;
        }
    }

    // The first shown frame carries the empty message panel.
    level.messagesChanged = true;
    level.wizards[1].robeColor = 0;
    return ViewSetupResult::ok;
}

}  // namespace

ViewSetupResult ClientLevel::initialize(const char* mapName, const char* backgroundName, const char* brickName) {
    // The object may still hold a game that nobody released.
    destroy();
    const ViewSetupResult result = build(*this, mapName, backgroundName, brickName);
    if (result != ViewSetupResult::ok) {
        // Members not yet made are still null, so a half-finished set-up can be released.
        // pictureFault is left alone for the caller to read.
        destroy();
    }
    return result;
}

void ClientLevel::createMyWizard(int inputDevice) {
    me.initialize();
    me.inputDevice = inputDevice;
    if (inputDevice == usbJoystick || inputDevice == ps2Joystick) {
        me.joystickSetup();
    }
}

bool ClientLevel::createWizard(Color color, int index) {
    if (index < 0 || index >= maxPlayers) {
        return false;
    }
    ClientWizard& wizard = wizards[index];
    // Reloading gives undyed pictures, so a second call for the same wizard does not dye over the
    // old colour.
    wizard.destroy();
    if (!wizard.initialize()) {
        return false;
    }
    dyeRobe(wizard.sheet, color.red, color.green, color.blue);
    dyeRobe(wizard.magicSprite, color.red, color.green, color.blue);
    dyeRobe(wizard.hitSheet, color.red, color.green, color.blue);
    // Read after the dye, or the text would take the undyed colour.
    wizard.robeColor = _getpixel32(wizard.sheet, 17, 37);
    // Team t's flag and beacon wear the colour of wizard t.
    if (index < 2) {
        dyeRobe(flags[index].flag, color.red, color.green, color.blue);
        dyeRobe(flags[index].beacon, color.red, color.green, color.blue);
    }
    return true;
}

void ClientLevel::createScoreBoard() {
    // Keeps the loop inside scoreBoard: a count of -1 gives no rows, one above maxPlayers gives
    // maxPlayers.
    const int rows = numWizards < 0 ? 0 : (numWizards > maxPlayers ? maxPlayers : numWizards);
    for (int i = 0; i < rows; i++) {
        scoreBoard[i].who = i;
        scoreBoard[i].score = 0;
    }
    if (gameType > chickenFight) {
        teamBoard[0].who = 0;
        teamBoard[0].score = 0;
        teamBoard[1].who = 1;
        teamBoard[1].score = 0;
    }
    // Row i still holds wizard i here, so the rank equals the index until the first score event
    // sorts the rows.
    myRank = me.index;
    scoreChanged = true;
}

void ClientLevel::destroy() {
    // Every wizard, not only the first numWizards: a picture never outlives the game.
    for (ClientWizard& wizard : wizards) {
        wizard.destroy();
    }
    flags[0].destroy();
    flags[1].destroy();
    sounds.destroy();
    freePicture(brickMask);
    freePicture(heightMap[0]);
    freePicture(heightMap[1]);
    freePicture(background);
    freePicture(terrain[0]);
    freePicture(terrain[1]);
    freePicture(playView);
    freePicture(spriteBuffer);
    freePicture(magicBuffer);
    freePicture(powerupBuffer);
    // The arrows go before arrowSheet, and the powerup frames before their sheet, because a
    // sub-bitmap must not outlive its parent.
    freePicture(arrows[0]);
    freePicture(arrows[1]);
    freePicture(arrowSheet);
    freePicture(compassPanel);
    freePicture(scorePanel);
    freePicture(messagePanel);
    // By reference, so that freePicture works on the array's own pointer and not on a copy.
    for (BITMAP*& frame : powerupFrames) {
        freePicture(frame);
    }
    freePicture(powerupSheet);
}
