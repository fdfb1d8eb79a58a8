/*
 * Runs the two setup screens of the game, one for the host's map and rules and one for a player's
 * looks, name, address and input device. Each screen draws everything once into unstretchedBuffer
 * and then loops: it checks ENTER, rests, checks the cancel keys and lets the arrow keys move a
 * cursor or change the value it points at. Only the changed part is redrawn, so each text must
 * cover the one before it. The spot number ties the cursor tables to the switch statements, so
 * both must keep the same order. Pictures are freed on each way out, before any failure is
 * reported.
 */
#include "front/SetupScreens.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "front/Cursor.h"
#include "front/ListFile.h"
#include "front/Pacing.h"
#include "sim/PictureFile.h"
#include "sim/WorldSetup.h"
#include "view/Dye.h"
#include "view/Frame.h"
#include "view/MyWizard.h"
#include "view/Pictures.h"

namespace {

// These three wrap Allegro's key buffer for typedKeys. readkey waits when the buffer is empty, so
// the player screen asks whether a key is waiting before it takes one.
int keyWaiting() { return keypressed(); }
int nextKey() { return readkey(); }
void dropKeys() { clear_keybuf(); }

constexpr int white = 0xFFFFFF;
constexpr int passMs = 100;

// `format` needs exactly one %s. Background 0 paints the cells behind the letters, so new text
// replaces old without a separate clear; callers add trailing blanks to wipe the tail of a longer
// earlier text.
void drawText(int x, int y, const char* format, const char* text) {
    textprintf_ex(unstretchedBuffer, font, x, y, white, 0, format, text);
}

// Into a 21-byte buffer: at most 20 characters and the terminator.
void copyName(char* target, const char* name) {
    const size_t length = strnlen(name, listEntryLength);
    std::memcpy(target, name, length);
    target[length] = '\0';
}

// key[] holds which keys are down now, not a queue, so a press is seen only if it is still held
// when the loop looks.
bool cancelHeld() { return key[KEY_ESC] || key[KEY_F10]; }

// A list or a program picture that cannot be shown ends the screen: the
// frame says why, and the player goes back to the menu after C.
int failScreen(const std::string& why) {
    // The result is always setupCancelled, so a caller can return it directly. Callers free their
    // pictures before calling, since control does not come back into their loop.
    clear_bitmap(unstretchedBuffer);
    statusLine = 0;
    // The text goes in as an argument and not as the format, so a percent sign in a file name is
    // printed as it stands.
    std::fprintf(stderr, "Tambrel: %s\n", why.c_str());
    printStatus("%s", why.c_str());
    reportFailure("Setup Screen Failed!");
    return setupCancelled;
}

// The tile is a view into the sheet's own pixels, not a copy: it must be freed before the sheet,
// and the sheet must live as long as the tile is drawn. The tiles used start at 0, 32 and 64
// (knobs), 96 (track) and 128 (cursor).
BITMAP* cutTile(BITMAP* sheet, int y) { return create_sub_bitmap(sheet, 0, y, 32, 32); }

// ---- Game setup --------------------------------------------------------

constexpr CursorSpot gameSpots[4] = {{20, 447}, {42, 713}, {282, 713}, {522, 713}};
const char* const gameTypeNames[3] = {"Chicken Fight", "Team Chicken Fight", "Capture the Flag"};

void drawPointsLine(int pointsToWin) {
    // The trailing blanks matter when the number gets shorter: stepping from 10 to 9 would
    // otherwise leave the old 0 standing.
    textprintf_ex(unstretchedBuffer, font, 77, 724, white, 0, "Points to Win: %i  ", pointsToWin);
}
void drawFriendlyFireLine(bool friendlyFire) {
    textout_ex(unstretchedBuffer, font, friendlyFire ? "Friendly Fire: On " : "Friendly Fire: Off", 337, 724,
               white, 0);
}
// gameType indexes the name table unchecked, so it must be 0 to 2. Six blanks are enough: "Chicken
// Fight" has 13 letters and, padded to 19, covers the 18 of "Team Chicken Fight".
void drawGameTypeLine(int gameType) { drawText(557, 724, "Game Type: %s      ", gameTypeNames[gameType]); }

// The caption of a list entry whose picture was refused, with the reason.
void drawRefusal(int x, int y, const char* entry, PictureFault fault) {
    textprintf_ex(unstretchedBuffer, font, x, y, white, 0, "%s %s          ", entry, pictureFaultText(fault));
}

// Draws the preview of one maps-list entry; false when its picture cannot be loaded.
bool drawMapPreview(const char* entry) {
    PictureFault fault = PictureFault::none;
    BITMAP* map = loadPicture32(folderPath("maps", entry).c_str(), gameMapBound, &fault);
    // Clears the whole 600 x 300 area first, because the next map may be scaled to a smaller size;
    // a refused map leaves the area black.
    rectfill(unstretchedBuffer, 90, 307, 690, 607, 0);
    if (map == nullptr) {
        drawRefusal(90, 292, entry, fault);
        return false;
    }
    const PreviewSize size = mapPreviewSize(map->w, map->h);
    stretch_sprite(unstretchedBuffer, map, 90, 307, size.width, size.height);
    textprintf_ex(unstretchedBuffer, font, 90, 292, white, 0, "%s %i x %i          ", entry, map->w, map->h);
    destroy_bitmap(map);
    return true;
}

// ---- Player setup ------------------------------------------------------

constexpr CursorSpot playerSpots[8] = {{80, 420},  {480, 420}, {450, 590}, {80, 680},
                                       {395, 680}, {670, 585}, {670, 650}, {670, 715}};
// All three are padded to 19 characters, so each fully covers the one it replaces.
const char* const inputLines[3] = {"Input: USB Joystick", "Input: PS2 Joystick", "Input: Keyboard    "};
constexpr int sliderRowY[3] = {585, 650, 715};
constexpr int maxTyped = 20;

// Owns the pictures of the player screen. The knobs, track and cursor are tiles cut from
// `sliders`; the other pictures stand alone.
struct PlayerPictures {
    BITMAP* logo = nullptr;
    BITMAP* wizard = nullptr;
    BITMAP* sliders = nullptr;
    BITMAP* knobs[3] = {};
    BITMAP* sliderTrack = nullptr;
    BITMAP* menuCursor = nullptr;

    // The tiles go before `sliders`, as Allegro requires sub-bitmaps to be destroyed before their
    // parent.
    void release() {
        for (BITMAP*& knob : knobs) freePicture(knob);
        freePicture(sliderTrack);
        freePicture(menuCursor);
        freePicture(logo);
        freePicture(wizard);
        freePicture(sliders);
    }
};

// The large wizard, dyed afresh from its grey picture.
bool drawLargeWizard(PlayerPictures& p, const int levels[3]) {
    // Dyeing changes the bitmap itself, so a second dye would start from coloured pixels; the
    // picture is therefore loaded again for each new colour. Levels 0 to 15 times 17 give channels
    // 0 to 255.
    freePicture(p.wizard);
    p.wizard = loadViewPicture("wizlg.bmp");
    if (p.wizard == nullptr) return false;
    dyeRobe(p.wizard, 17 * levels[0], 17 * levels[1], 17 * levels[2]);
    draw_sprite(unstretchedBuffer, p.wizard, 795, 130);
    return true;
}

// The result is kept in backgroundShown by the caller, which holds ENTER back while it is false.
// Every picture is stretched to the same 256 x 182 area, whatever its own size.
bool drawBackgroundPreview(const char* entry) {
    PictureFault fault = PictureFault::none;
    BITMAP* picture = loadViewPicture(folderPath("backgrounds", entry), &fault);
    if (picture == nullptr) {
        drawRefusal(130, 325, entry, fault);
        return false;
    }
    stretch_sprite(unstretchedBuffer, picture, 130, 340, 256, 182);
    drawText(130, 325, "%s          ", entry);
    destroy_bitmap(picture);
    return true;
}

bool drawBrickPreview(const char* entry) {
    PictureFault fault = PictureFault::none;
    BITMAP* picture = loadViewPicture(folderPath("bricks", entry), &fault);
    if (picture == nullptr) {
        drawRefusal(540, 395, entry, fault);
        return false;
    }
    draw_sprite(unstretchedBuffer, picture, 540, 410);
    drawText(540, 395, "%s          ", entry);
    destroy_bitmap(picture);
    return true;
}

void drawNameLine(const char* wizardName) { drawText(130, 695, "Wizard Name: %s   ", wizardName); }
void drawAddressLine(const char* hostIp) { drawText(445, 695, "Host IP: %s   ", hostIp); }
void drawInputLine(int inputDevice) {
    textout_ex(unstretchedBuffer, font, inputLines[inputDevice], 500, 605, white, 0);
}

void drawSliderRow(const PlayerPictures& p, int channel, int level) {
    // Eight tiles of 32 pixels make a track from x 735 to 990. The knob moves 14 pixels a level,
    // from 742 at level 0 to 952 at level 15, so with its 32 pixels it stays on the track; level 5
    // puts it at 812.
    for (int k = 0; k < 8; k++) draw_sprite(unstretchedBuffer, p.sliderTrack, 735 + 32 * k, sliderRowY[channel]);
    draw_sprite(unstretchedBuffer, p.knobs[channel], 742 + 14 * level, sliderRowY[channel]);
}

bool isNameCharacter(int c) { return c >= 32 && c <= 126; }
bool isAddressCharacter(int c) { return (c >= '0' && c <= '9') || c == '.'; }

// One typing step on a text of at most 20 characters.
void typeInto(char* text, bool (*allowed)(int), void (*redraw)(const char*)) {
    size_t length = std::strlen(text);
    // Backspace is read from the key table, not the buffer, and comes first so that it still works
    // when the text is full.
    if (key[KEY_BACKSPACE]) {
        if (length > 0) text[length - 1] = '\0';
    } else if (length < static_cast<size_t>(maxTyped)) {
        // readkey holds the character in its low byte. The signed cast turns codes above 127
        // negative, so both filters refuse them.
        const int c = static_cast<signed char>(typedKeys.next() & 0xFF);
        if (allowed(c)) {
            text[length] = static_cast<char>(c);
            text[length + 1] = '\0';
        }
    }
    redraw(text);
    showFrame();
    // Drops whatever else was buffered, including a backspace or a key pressed on a full text,
    // neither of which was taken above. At most one character is added per pass.
    typedKeys.drop();
}

int colorLevel(int channel) {
    if (channel < 0) return 0;
    if (channel > 255) return 15;
    // Rounds down to a slider level: 100 gives 5, and confirming then stores 17 * 5 = 85, so a
    // colour that is no multiple of 17 changes even if no slider is touched.
    return channel / 17;
}

// Steps a slider; false when the picture cannot be made.
bool stepSlider(PlayerPictures& p, int levels[3], int channel, int step) {
    const int next = levels[channel] + step;
    // A step past either end is ignored and is not a failure; false is kept for a wizard picture
    // that would not load, which ends the screen.
    if (next < 0 || next > 15) return true;
    const int y = sliderRowY[channel];
    // Covers the old knob with a piece of track, so this must come before the level changes.
    draw_sprite(unstretchedBuffer, p.sliderTrack, 742 + 14 * levels[channel], y);
    levels[channel] = next;
    draw_sprite(unstretchedBuffer, p.knobs[channel], 742 + 14 * levels[channel], y);
    const bool ok = drawLargeWizard(p, levels);
    showFrame();
    return ok;
}

// Adding count keeps the sum from going negative when stepping back from 0: with 5 entries, (5 + 0
// - 1) % 5 is 4, and a step on from 4 gives 0. count must be at least 1, as it is the divisor.
int stepIndex(int index, int count, int step) { return (count + index + step) % count; }

}  // namespace

TypedKeys typedKeys{keyWaiting, nextKey, dropKeys};

// Fits a map into 600 x 300 with its proportions kept. A map more than twice as wide as high is
// limited by its width: 400 x 100 scales by 1.5 to 600 x 150. Any other is limited by its height:
// 100 x 100 becomes 300 x 300.
PreviewSize mapPreviewSize(int w, int h) {
    const float scale = w > 2 * h ? 600.0f / static_cast<float>(w) : 300.0f / static_cast<float>(h);
    // The products are cut toward zero from double precision: 18 x 9 gives 599 x 299, not 600 x 300.
    return {static_cast<int>(w * static_cast<double>(scale)), static_cast<int>(h * static_cast<double>(scale))};
}

// The index, points, game type and friendly fire are changed in place, so they keep the player's
// changes even after a cancel; mapName is written only on confirmation. Points outside 1 to 99 and
// unknown game types are reset before anything is drawn.
int serverSplashScreen(char* mapName, int& mapIndex, int& pointsToWin, int& gameType, bool& friendlyFire) {
    if (pointsToWin < 1 || pointsToWin > 99) pointsToWin = 1;
    if (gameType < chickenFight || gameType > captureTheFlag) gameType = chickenFight;

    int selection = 0;
    BITMAP* sliders = loadViewPicture("sliders.bmp", 32, 160);
    if (sliders == nullptr) return failScreen("Cannot load sliders.bmp");
    BITMAP* menuCursor = cutTile(sliders, 128);
    auto release = [&] {
        freePicture(menuCursor);
        freePicture(sliders);
    };
    draw_sprite(unstretchedBuffer, menuCursor, gameSpots[0].x, gameSpots[0].y);

    BITMAP* logo = loadViewPicture("logo.bmp");
    if (logo == nullptr) {
        release();
        return failScreen("Cannot load logo.bmp");
    }
    draw_sprite(unstretchedBuffer, logo, 30, 30);
    // The logo can go at once, since its pixels are now in the buffer; the cursor tile is needed
    // until the loop ends, and with it the sheet.
    freePicture(logo);

    const ListFile maps = readListFile("maps");
    if (maps.status != ListStatus::ok) {
        release();
        return failScreen(listFailureText(maps));
    }
    mapIndex = maps.validIndex(mapIndex);
    bool mapShown = drawMapPreview(maps.entry(mapIndex));
    drawPointsLine(pointsToWin);
    drawFriendlyFireLine(friendlyFire);
    drawGameTypeLine(gameType);
    showFrame();

    for (;;) {
        // A map that cannot be loaded cannot be hosted: ENTER waits for another.
        if (key[KEY_ENTER] && mapShown) {
            // Releasing here is harmless to the name copied next, as the entry belongs to the list
            // and not to a picture.
            release();
            copyName(mapName, maps.entry(mapIndex));
            return setupConfirmed;
        }
        // Held keys count again on each pass, so this rest sets the repeat speed: about ten steps
        // a second at most.
        programRest(passMs);
        if (cancelHeld()) {
            release();
            return setupCancelled;
        }
        for (int step : {1, -1}) {
            if (!key[step > 0 ? KEY_RIGHT : KEY_LEFT]) continue;
            switch (selection) {
                case 0:
                    mapIndex = stepIndex(mapIndex, maps.count(), step);
                    mapShown = drawMapPreview(maps.entry(mapIndex));
                    break;
                case 1:
                    // Wraps within 1 to 99: from 99 a step up gives 198 % 99 + 1 = 1, and from 1 a
                    // step down gives 98 % 99 + 1 = 99.
                    pointsToWin = (pointsToWin + 98 + step) % 99 + 1;
                    drawPointsLine(pointsToWin);
                    break;
                case 2:
                    // With only two states, left and right do the same.
                    friendlyFire = !friendlyFire;
                    drawFriendlyFireLine(friendlyFire);
                    break;
                default:
                    gameType = (gameType + 3 + step) % 3;
                    drawGameTypeLine(gameType);
                    break;
            }
            showFrame();
        }
        if (key[KEY_UP]) moveCursor(menuCursor, gameSpots, 4, selection, 3);
        if (key[KEY_DOWN]) moveCursor(menuCursor, gameSpots, 4, selection, 1);
    }
}

// The name, address, indices and input device are edited in place and keep their changes after a
// cancel; the colour and the two picture names are written only on confirmation.
int clientSplashScreen(Color& wizardColor, char* backgroundName, int& backgroundIndex, char* brickName,
                       int& brickIndex, char* wizardName, char* hostIp, int& inputDevice) {
    if (inputDevice < usbJoystick || inputDevice > keyboard) inputDevice = keyboard;
    // Both buffers need at least 21 bytes. Ending them here bounds the strlen in typeInto, even if
    // the caller's text had no terminator.
    wizardName[maxTyped] = '\0';
    hostIp[maxTyped] = '\0';

    PlayerPictures p;
    p.logo = loadViewPicture("logo.bmp");
    p.sliders = loadViewPicture("sliders.bmp", 32, 160);
    if (p.logo == nullptr || p.sliders == nullptr) {
        const char* missing = p.logo == nullptr ? "logo.bmp" : "sliders.bmp";
        p.release();
        return failScreen(std::string("Cannot load ") + missing);
    }
    for (int c = 0; c < 3; c++) p.knobs[c] = cutTile(p.sliders, 32 * c);
    p.sliderTrack = cutTile(p.sliders, 96);
    p.menuCursor = cutTile(p.sliders, 128);

    const ListFile backgrounds = readListFile("backgrounds");
    const ListFile bricks = readListFile("bricks");
    if (backgrounds.status != ListStatus::ok || bricks.status != ListStatus::ok) {
        p.release();
        // When both lists fail, only the backgrounds' failure is shown.
        return failScreen(listFailureText(backgrounds.status != ListStatus::ok ? backgrounds : bricks));
    }
    backgroundIndex = backgrounds.validIndex(backgroundIndex);
    brickIndex = bricks.validIndex(brickIndex);
    bool backgroundShown = drawBackgroundPreview(backgrounds.entry(backgroundIndex));
    bool brickShown = drawBrickPreview(bricks.entry(brickIndex));
    draw_sprite(unstretchedBuffer, p.logo, 30, 30);
    drawNameLine(wizardName);
    drawAddressLine(hostIp);
    drawInputLine(inputDevice);

    int levels[3] = {colorLevel(wizardColor.red), colorLevel(wizardColor.green), colorLevel(wizardColor.blue)};
    for (int c = 0; c < 3; c++) drawSliderRow(p, c, levels[c]);
    int selection = 0;
    draw_sprite(unstretchedBuffer, p.menuCursor, playerSpots[0].x, playerSpots[0].y);
    if (!drawLargeWizard(p, levels)) {
        p.release();
        return failScreen("Cannot load wizlg.bmp");
    }
    showFrame();

    for (;;) {
        // Pictures that cannot be loaded cannot be played with: ENTER waits for others.
        if (key[KEY_ENTER] && backgroundShown && brickShown) {
            p.release();
            wizardColor = Color{17 * levels[0], 17 * levels[1], 17 * levels[2]};
            copyName(backgroundName, backgrounds.entry(backgroundIndex));
            copyName(brickName, bricks.entry(brickIndex));
            if (wizardName[0] == '\0') copyName(wizardName, "Unnamed Wizard");
            if (hostIp[0] == '\0') copyName(hostIp, "127.0.0.1");
            return setupConfirmed;
        }
        programRest(passMs);
        // The waiting check keeps typeInto from blocking in readkey, which would stop the whole
        // screen.
        if (selection == 3 && typedKeys.waiting()) typeInto(wizardName, isNameCharacter, drawNameLine);
        if (selection == 4 && typedKeys.waiting()) typeInto(hostIp, isAddressCharacter, drawAddressLine);
        if (cancelHeld()) {
            p.release();
            return setupCancelled;
        }
        if (key[KEY_UP]) moveCursor(p.menuCursor, playerSpots, 8, selection, 7);
        if (key[KEY_DOWN]) moveCursor(p.menuCursor, playerSpots, 8, selection, 1);
        for (int step : {1, -1}) {
            if (!key[step > 0 ? KEY_RIGHT : KEY_LEFT]) continue;
            switch (selection) {
                case 0:
                    backgroundIndex = stepIndex(backgroundIndex, backgrounds.count(), step);
                    backgroundShown = drawBackgroundPreview(backgrounds.entry(backgroundIndex));
                    showFrame();
                    break;
                case 1:
                    brickIndex = stepIndex(brickIndex, bricks.count(), step);
                    brickShown = drawBrickPreview(bricks.entry(brickIndex));
                    showFrame();
                    break;
                case 2:
                    inputDevice = (inputDevice + 3 + step) % 3;
                    drawInputLine(inputDevice);
                    showFrame();
                    break;
                case 3:
                case 4:
                    // Text spots have no value to step, so left and right do nothing here.
                    break;
                default:
                    // Spots 5, 6 and 7 become channels 0, 1 and 2, matching the order of levels,
                    // knobs and slider rows.
                    if (!stepSlider(p, levels, selection - 5, step)) {
                        p.release();
                        return failScreen("Cannot load wizlg.bmp");
                    }
                    break;
            }
        }
    }
}
