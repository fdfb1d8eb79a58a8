/*
 * Defines the run's global state, puts the setup choices back to their defaults and words the
 * failures of the view's setup. The texts read the current mapName, backgroundName and brickName,
 * so they must be built before those names change.
 */
#include "front/Program.h"

#include <cstring>

char mapName[21];
int mapIndex;
int pointsToWin;
int gameType;
bool friendlyFire;
char backgroundName[21];
int backgroundIndex;
char brickName[21];
int brickIndex;
char wizardName[21];
char hostIp[21];
int inputDevice;
Color wizardColor;

ServerLevel* level = nullptr;
ClientLevel view;
const char* const anyAddress = "0.0.0.0";
int serverPort = 35212;
uint32_t nonBlocking = 1;
net::WSADATA wsaData;
net::SOCKET sockets[maxPlayers];
net::SOCKET listenSocket = net::INVALID_SOCKET;
net::SOCKET serverSocket = net::INVALID_SOCKET;

// Leaves the level, the view, listenSocket and serverSocket as they are; of the sockets, only the
// array is reset, without closing anything.
void resetSetupVariables() {
    mapName[0] = '\0';
    mapIndex = 0;
    pointsToWin = 1;
    gameType = chickenFight;
    friendlyFire = true;
    backgroundName[0] = '\0';
    backgroundIndex = 0;
    brickName[0] = '\0';
    brickIndex = 0;
    wizardName[0] = '\0';
    hostIp[0] = '\0';
    inputDevice = 2;
    wizardColor = Color{0, 0, 0};
    // Each slot is marked by hand, because static storage starts as zeros and not as the marker
    // for no socket.
    for (net::SOCKET& s : sockets) s = net::INVALID_SOCKET;
}

std::string withPictureFault(const std::string& text, PictureFault fault) {
    // A file that is just not there needs no more words than the line has.
    if (fault == PictureFault::none || fault == PictureFault::missing || fault == PictureFault::unreadable)
        return text;
    // The fault's words follow the file name, as in "Cannot Load Map: big.bmp" and then the
    // reason.
    return text + " " + pictureFaultText(fault);
}

std::string viewSetupFailureText(ViewSetupResult result, PictureFault fault) {
    switch (result) {
        case ViewSetupResult::mapNotLoaded:
            return withPictureFault(std::string("Cannot Load Map: ") + mapName, fault);
        case ViewSetupResult::oddMapWidth:
            return std::string("Map Has an Odd Width: ") + mapName;
        case ViewSetupResult::backgroundNotLoaded:
            return withPictureFault(std::string("Cannot Load Background: ") + backgroundName, fault);
        case ViewSetupResult::brickNotLoaded:
            return withPictureFault(std::string("Cannot Load Brick: ") + brickName, fault);
        default:
            return "Cannot Set Up the View";
    }
}
