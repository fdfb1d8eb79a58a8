// A hosted game from the roster to the release of the world, for both
// hosting roads: the start of play, the ticks at most 20 a second, and the
// end with the final scores.
#pragma once

#include "front/Lobby.h"

class ServerLevel;

// The first status line, "Loading Map: ...", then the world for the chosen
// game; on failure shows why, waits for C and returns false with nothing
// left set up.
bool initializeWorld(ServerLevel& level, const char* mapName, int pointsToWin, int gameType,
                     bool friendlyFire);

// What the host reads from one player in a tick: a player sends one input
// message of at most 16 bytes a pass, so this holds sixteen of the longest,
// enough for a player whose messages bunched up on the way. What a flooding
// peer sends beyond it stays in its socket, where TCP holds the sender back,
// and costs the host nothing.
constexpr int inputBytesPerTick = 256;

// Wizard i's input for this tick from its remote player: the last whole input
// message gathered since the last tick (of at most inputBytesPerTick bytes
// read), all zero when none came. A quit flag closes the connection; later
// bytes are not read. So does input that cannot be delimited, with a status
// line.
void takeRemoteInput(ServerLevel& level, int i, InputTuple& input);

// One tick: the world's tick with every wizard's input, the copy into the
// host's own view, the frame to every remote player, the local drawing, and
// the end test. Returns with `finished` set when the game is over.
void hostTick(ServerLevel& level, const HostRoad& road);

// Runs the whole game: roster, ticks while not finished, final scores,
// closing every connection (gently, see Closing.h), the host's own end
// table (host and play), and the release of the view and the world.
void playHostedGame(ServerLevel& level, const HostRoad& road);
