// The host's lobby: the listening socket, remote players joining, bots added
// with the number keys, players dropping out, until ENTER starts the game.
// Both hosting roads share it; they differ only in the HostRoad they pass.
#pragma once

#include "front/Protocol.h"
#include "sim/GameTypes.h"

class ServerLevel;
class ClientLevel;

// What tells the two hosting roads apart.
struct HostRoad {
    int firstRemote = 0;          // 0 host only; 1 host and play (wizard 0 is the host's)
    bool countConnected = true;   // host only: with nobody connected the game ends at once
    ClientLevel* local = nullptr; // host and play: the host's own view
    const char* mapName = "";     // sent to every joining player
};

// The host's connection to each remote human, by wizard index.
extern Connection remotes[maxPlayers];
extern int playerCount;
extern int connectedCount;

// How long the lobby waits for an accepted connection's join message; a
// connection that sends none in that time is closed and takes no index.
// Each accepted connection waits on its own while the lobby goes on.
extern int joinWaitMs;

// The listening socket on `port`, non-blocking. False when it cannot be made,
// bound or listened on; listenSocket may then hold a socket to close.
bool openListenSocket(int port);
void closeListenSocket();

// The three lobby lines for the game type, shown.
void showLobbyTexts(int gameType);

// One pass of the lobby after its sleep: accept at most one connection,
// welcome every waiting connection whose join message has come, add the
// bots whose keys are held, and drop the players who left.
void lobbyPass(ServerLevel& level, const HostRoad& road);
// Passes every 100 ms until ENTER is held at the head of a pass; then closes
// the listening socket and, on the host-only road with nobody connected,
// finishes the game before it starts.
void runLobby(ServerLevel& level, const HostRoad& road);

// Closes every remote connection.
void closeRemotes();
// Closes the connections still waiting to join.
void closePendingJoins();
