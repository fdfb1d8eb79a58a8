// What the game's main routine keeps for the whole run: the choices of the
// setup screens, the one world, the view and the sockets.
#pragma once

#include <string>

#include "platform/Sockets.h"
#include "sim/GameTypes.h"
#include "sim/ServerLevel.h"
#include "view/ClientLevel.h"

// Setup variables: they keep their last values from one road to the next.
extern char mapName[21];
extern int mapIndex;
extern int pointsToWin;
extern int gameType;
extern bool friendlyFire;
extern char backgroundName[21];
extern int backgroundIndex;
extern char brickName[21];
extern int brickIndex;
extern char wizardName[21];
extern char hostIp[21];
extern int inputDevice;
extern Color wizardColor;

// Objects of the run.
extern ServerLevel* level;
// The one view, set up for each game with a local player and released at its end.
extern ClientLevel view;
extern const char* const anyAddress;
extern int serverPort;
extern uint32_t nonBlocking;
extern net::WSADATA wsaData;
extern net::SOCKET sockets[maxPlayers];
extern net::SOCKET listenSocket;
extern net::SOCKET serverSocket;

// The defaults of the setup variables.
void resetSetupVariables();

// A failure line naming a picture file, followed by why the file was refused
// ("Cannot Load Map: big.bmp is too large").
std::string withPictureFault(const std::string& text, PictureFault fault);

// The status line that says why the view could not be set up.
std::string viewSetupFailureText(ViewSetupResult result, PictureFault fault);
