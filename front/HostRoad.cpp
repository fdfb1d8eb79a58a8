/*
 * Hosts a game with no view of its own: setup screen, world, listening socket and lobby, then the
 * shared host loop, which destroys the world at its end. With firstRemote 0, network players start
 * at wizard 0.
 */
#include <allegro.h>

#include "front/HostLoop.h"
#include "front/Pacing.h"
#include "front/Program.h"
#include "front/Roads.h"
#include "front/SetupScreens.h"
#include "view/Frame.h"

// Host a game without playing in it: game setup, world, lobby, game.
void hostOnlyRoad() {
    if (serverSplashScreen(mapName, mapIndex, pointsToWin, gameType, friendlyFire) != setupConfirmed)
        return;
    clearFrame();
    programRest(500);
    if (!initializeWorld(*level, mapName, pointsToWin, gameType, friendlyFire)) return;
    if (!openListenSocket(serverPort)) {
        reportFailure("Server Setup Failed!");
        closeListenSocket();
        level->destroy();
        return;
    }
    HostRoad road;
    road.firstRemote = 0;
    road.countConnected = true;
    road.mapName = mapName;
    showLobbyTexts(gameType);
    // Both counts start at 0, since the host takes no player slot here.
    playerCount = 0;
    connectedCount = 0;
    runLobby(*level, road);
    playHostedGame(*level, road);
}
