#include "front/Lobby.h"

#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "front/Pacing.h"
#include "front/Program.h"
#include "sim/ServerLevel.h"
#include "view/Frame.h"

Connection remotes[maxPlayers];
int playerCount = 0;
int connectedCount = 0;
int joinWaitMs = 5000;

namespace {

constexpr const char* botPrefixes[] = {"Bursar ", "Wrangler ", "Lecturer ", "Chair ", "Dean ",
                                       "Archchancellor "};

sockaddr_in peerAddress;
int peerAddressLength = 16;

// One composition for every welcome.
MessageText& lobbyText() {
    static MessageText text;
    return text;
}

int channel(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

// From the third wizard on, a team game dresses every wizard in the colour
// of its team's first wizard.
bool takesTeamColour(const ServerLevel& level) { return playerCount > 1 && level.gameType > 0; }

// Accepted connections whose join message has not come yet. Each waits on
// its own while the lobby goes on serving; one that sends none in time is
// closed.
struct PendingJoin {
    Connection link;
    std::chrono::steady_clock::time_point deadline;
};
// One accept a pass and the wait of each leave at most about 51 waiting at
// once, so newcomers never wait for a free slot.
constexpr int pendingJoinSlots = 64;
PendingJoin pendingJoins[pendingJoinSlots];

void acceptConnection() {
    PendingJoin* slot = nullptr;
    for (PendingJoin& p : pendingJoins) {
        if (!p.link.isOpen()) {
            slot = &p;
            break;
        }
    }
    // With every slot waiting, newcomers wait in the backlog.
    if (slot == nullptr) return;
    net::SOCKET s = net::accept(listenSocket, &peerAddress, &peerAddressLength);
    if (s == net::INVALID_SOCKET) return;
    // The platform already gives it the listening socket's mode; make sure.
    net::ioctlsocket(s, net::fionbio, &nonBlocking);
    slot->link.adopt(s);
    slot->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(joinWaitMs);
}

void welcomePlayer(ServerLevel& level, const HostRoad& road, PendingJoin& pending, const JoinData& join) {
    Connection& c = remotes[playerCount];
    c.takeOver(pending.link);
    composeWelcome(lobbyText(), road.mapName, playerCount, level.gameType);
    c.send(lobbyText());
    Color color = Color{channel(join.color.red), channel(join.color.green), channel(join.color.blue)};
    if (takesTeamColour(level)) color = level.wizards[playerCount % 2].color;
    level.createWizard(color, join.name);
    playerCount++;
    printStatus("Found Player %i: %s", playerCount, join.name);
    showFrame();
    if (road.countConnected) connectedCount++;
}

// One read of every waiting connection: a whole join is welcomed, in the
// order of the slots; a connection that closed, ran out of time or finds
// the lobby full is closed.
void serveJoins(ServerLevel& level, const HostRoad& road) {
    const auto now = std::chrono::steady_clock::now();
    for (PendingJoin& p : pendingJoins) {
        if (!p.link.isOpen()) continue;
        p.link.receiveAll(Connection::gatherCapacity);
        JoinData join;
        if (p.link.nextJoin(join) && playerCount <= maxPlayers - 1)
            welcomePlayer(level, road, p, join);
        else if (p.link.peerClosed() || now >= p.deadline || playerCount > maxPlayers - 1)
            p.link.close();
    }
}

void addBots(ServerLevel& level) {
    for (int kind = 1; kind <= 6; kind++) {
        if (!key[KEY_1 + kind - 1] || playerCount > maxPlayers - 1) continue;
        if (kind >= 5 && level.gameType != captureTheFlag) continue;
        char name[wireNameLength + 1];
        std::snprintf(name, sizeof name, "%s%d", botPrefixes[kind - 1], playerCount + 1);
        Color color;
        if (takesTeamColour(level)) {
            color = level.wizards[playerCount % 2].color;
        } else {
            color.red = (std::rand() % 16) * 17;
            color.green = (std::rand() % 16) * 17;
            color.blue = (std::rand() % 16) * 17;
        }
        level.createWizard(color, name);
        level.wizards[playerCount].isBot = 1;
        level.bots[playerCount].createBot(kind);
        playerCount++;
        printStatus("Added Bot Player %i: %s", playerCount, name);
        showFrame();
    }
}

void dropCheck(ServerLevel& level, const HostRoad& road) {
    for (int i = road.firstRemote; i < playerCount; i++) {
        ServerWizard& w = level.wizards[i];
        Connection& c = remotes[i];
        if (w.quit != 0 || w.isBot != 0 || !c.isOpen()) continue;
        c.receiveAll();
        // A waiting player who leaves sends its quit message; it is not parsed.
        if (c.gathered() > 1) {
            w.quit = 1;
            printStatus("Player %i Dropped Out", i + 1);
            showFrame();
            c.close();
            if (road.countConnected) connectedCount--;
        } else if (c.peerClosed()) {
            // Gone without a word: its wizard stays and gets no input.
            c.close();
        }
    }
}

}  // namespace

bool openListenSocket(int port) {
    uint32_t bindAddress = net::inet_addr(anyAddress);
    listenSocket = net::socket(AF_INET, SOCK_STREAM, 0);
    net::ioctlsocket(listenSocket, net::fionbio, &nonBlocking);
    if (listenSocket == net::INVALID_SOCKET) return false;
    sockaddr_in serverAddress{};
    serverAddress.sin_family = AF_INET;
    serverAddress.sin_addr.s_addr = bindAddress;
    serverAddress.sin_port = net::htons(static_cast<uint16_t>(port));
    if (net::bind(listenSocket, &serverAddress, 16) == net::SOCKET_ERROR) return false;
    return net::listen(listenSocket, net::somaxconn) != net::SOCKET_ERROR;
}

void closeListenSocket() {
    if (listenSocket != net::INVALID_SOCKET) net::closesocket(listenSocket);
    listenSocket = net::INVALID_SOCKET;
}

void showLobbyTexts(int gameType) {
    printStatus("Waiting for Players ...");
    if (gameType == captureTheFlag)
        printStatus("Press 1, 2, 3, 4, 5, or 6 to Add a Bot Player");
    else
        printStatus("Press 1, 2, 3, or 4 to Add a Bot Player");
    printStatus("Press ENTER to Start Game with Current Players ...");
    showFrame();
}

void lobbyPass(ServerLevel& level, const HostRoad& road) {
    if (playerCount <= maxPlayers - 1) acceptConnection();
    serveJoins(level, road);
    addBots(level);
    dropCheck(level, road);
}

void runLobby(ServerLevel& level, const HostRoad& road) {
    peerAddressLength = 16;
    while (!key[KEY_ENTER]) {
        programRest(100);
        lobbyPass(level, road);
    }
    closeListenSocket();
    closePendingJoins();
    if (road.countConnected && connectedCount == 0) level.finished = true;
}

void closeRemotes() {
    for (Connection& c : remotes) c.close();
}

void closePendingJoins() {
    for (PendingJoin& p : pendingJoins) p.link.close();
}
