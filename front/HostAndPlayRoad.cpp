/*
 * Takes one hosted game through two setup screens, the world, the view, the listening socket and
 * the lobby, then hands it to the shared host loop. A failure after the world exists releases
 * world and view before returning. Once playHostedGame returns nothing is left to release here,
 * since its end destroys both.
 */
#include <allegro.h>

#include <string>

#include "front/HostLoop.h"
#include "front/Pacing.h"
#include "front/Program.h"
#include "front/Roads.h"
#include "front/SetupScreens.h"
#include "view/Frame.h"

// Host a game and play in it as wizard 0, with the view drawn locally.
void hostAndPlayRoad() {
    if (serverSplashScreen(mapName, mapIndex, pointsToWin, gameType, friendlyFire) != setupConfirmed)
        return;
    clearFrame();
    programRest(500);
    if (clientSplashScreen(wizardColor, backgroundName, backgroundIndex, brickName, brickIndex, wizardName,
                           hostIp, inputDevice) != setupConfirmed)
        return;
    clearFrame();
    programRest(500);
    if (!initializeWorld(*level, mapName, pointsToWin, gameType, friendlyFire)) return;
    ViewSetupResult viewResult = view.initialize(mapName, backgroundName, brickName);
    if (viewResult != ViewSetupResult::ok) {
        printStatus("%s", viewSetupFailureText(viewResult, view.pictureFault).c_str());
        reportFailure("Server Setup Failed!");
        view.destroy();
        level->destroy();
        return;
    }
    view.createMyWizard(inputDevice);
    view.me.index = 0;
    view.gameType = gameType;
    if (!openListenSocket(serverPort)) {
        reportFailure("Server Setup Failed!");
        closeListenSocket();
        level->destroy();
        view.destroy();
        return;
    }
    showLobbyTexts(gameType);
    // Has to come before runLobby: hostTick feeds wizard 0 from the local view, and firstRemote 1
    // starts the network players at remotes[1].
    level->createWizard(wizardColor, wizardName);
    printStatus("Found Host Player 1: %s", wizardName);
    showFrame();
    playerCount = 1;
    connectedCount = 0;
    HostRoad road;
    road.firstRemote = 1;
    road.countConnected = false;
    road.local = &view;
    road.mapName = mapName;
    runLobby(*level, road);
    playHostedGame(*level, road);
}
