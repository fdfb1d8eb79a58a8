// Connections closing at the end of a game. Closing one while its player's
// inputs are still arriving would make the close a reset, which throws away
// the final scores still on their way; so each is kept a while: what is
// pending goes out, the sending side is shut (the player reads to the end
// and sees the close), what the player still sends is read and dropped, and
// the socket is closed once the player has closed or closingWaitMs have
// passed. Nobody waits for this: every wait of the program (programRest)
// serves the closing connections, whatever screen follows the game.
#pragma once

#include "front/Protocol.h"

constexpr int closingWaitMs = 15000;

// Takes over the connection whole, its pending bytes included; `c` is left
// closed.
void closeGently(Connection& c);
// One pass that never waits: sends, reads and closes as above.
void serveClosing();
// Closes every closing connection at once.
void closeClosingNow();
int closingCount();
