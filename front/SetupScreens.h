// The two setup screens. Each draws into the frame the caller has just
// cleared, passes every 100 ms, and returns setupConfirmed (ENTER) or
// setupCancelled (ESC, F10, or a list or picture it cannot show).
#pragma once

#include "sim/GameTypes.h"

enum SetupResult : int {
    setupConfirmed = 0,
    setupCancelled = 1,
};

// Game setup: the map, the points to win, friendly fire and the game type.
// mapName (21 bytes) is written on confirm only; the others change at once.
int serverSplashScreen(char* mapName, int& mapIndex, int& pointsToWin, int& gameType,
                       bool& friendlyFire);

// Player setup: background, brick, input device, wizard name, host address
// and robe colour. wizardColor, backgroundName and brickName (21 bytes each)
// are written on confirm only; the indices, the input device and the two
// typed texts (21 bytes each) change at once and keep their changes on cancel.
int clientSplashScreen(Color& wizardColor, char* backgroundName, int& backgroundIndex,
                       char* brickName, int& brickIndex, char* wizardName, char* hostIp,
                       int& inputDevice);

// The typed-key buffer behind one seam, so tests can type without a keyboard.
struct TypedKeys {
    int (*waiting)();  // keypressed
    int (*next)();     // readkey
    void (*drop)();    // clear_keybuf
};
extern TypedKeys typedKeys;

// Map previews reach 600 pixels of width or 300 of height, whichever comes
// first, at a single-precision scale.
struct PreviewSize {
    int width, height;
};
PreviewSize mapPreviewSize(int mapWidth, int mapHeight);
