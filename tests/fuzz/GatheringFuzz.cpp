// A connection's gathering receiver fed a byte stream cut anywhere: the
// first byte chooses the kind of message expected, the next two the roster
// size and game type of the final scores, the fourth where the stream is cut.
// Input that loses its message boundaries for good ends the stream there.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "front/Protocol.h"
#include "tests/fuzz/NameDrawing.h"

namespace {

std::unique_ptr<ClientLevel> view;
// One connection for every input: adopting a socket keeps its room.
Connection c;

// Takes every whole message of the kind off the gathered bytes.
void takeMessages(Connection& c, int kind) {
    for (int taken = 0; taken < 1 << 16; taken++) {
        bool more = false;
        switch (kind) {
            case 0: {
                JoinData join;
                more = c.nextJoin(join);
                if (more) drawName(join.name);
                break;
            }
            case 1: {
                WelcomeData welcome;
                more = c.nextWelcome(welcome);
                if (more) drawName(welcome.mapName);
                break;
            }
            case 2: {
                Roster roster;
                more = c.nextStart(roster);
                if (more && (roster.numWizards < 0 || roster.numWizards > maxPlayers)) std::abort();
                for (int i = 0; more && i < roster.numWizards; i++) drawName(roster.wizards[i].name);
                break;
            }
            case 3: {
                int32_t quit = 0;
                InputTuple input;
                const int before = c.gathered();
                more = c.nextInput(quit, input);
                // Given up only on a message that runs past the longest.
                if (c.unreadable() && before < longestPeerMessage) std::abort();
                break;
            }
            default: {
                bool newFrame = false;
                more = c.nextGameMessage(*view, newFrame) != '\0';
                if (view->drawQueueSize < 0 || view->drawQueueSize > drawQueueCapacity) std::abort();
                if (view->eventQueueSize < 0 || view->eventQueueSize > eventQueueCapacity) std::abort();
                break;
            }
        }
        if (c.gathered() < 0 || c.gathered() > Connection::gatherCapacity) std::abort();
        if (!more) return;
    }
    std::abort();  // a message taken without consuming anything
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startNameDrawing();
    view = std::make_unique<ClientLevel>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const int kind = data[0] % 5;
    view->numWizards = static_cast<int8_t>(data[1]);
    view->gameType = static_cast<int8_t>(data[2]) % 4;
    view->me.index = data[1] % 33;
    uint32_t cuts = data[3] * 2654435761u + 1;
    const char* stream = reinterpret_cast<const char*>(data + 4);
    size_t left = size - 4;

    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends) != 0) return 0;
    c.adopt(ends[0]);
    while (left > 0) {
        cuts = cuts * 1103515245u + 12345u;
        // Mostly short pieces, some long ones.
        size_t piece = 1 + (cuts >> 16) % ((cuts >> 8) % 4 == 0 ? 1024 : 24);
        if (piece > left) piece = left;
        if (::send(ends[1], stream, piece, MSG_DONTWAIT) != static_cast<ssize_t>(piece)) break;
        stream += piece;
        left -= piece;
        c.receiveAll();
        takeMessages(c, kind);
        if (c.unreadable()) break;  // the host closes such a player at once
    }
    // The end of the stream. A close would end it only once no other holder
    // of the descriptor is left, and another process may hold it for a
    // moment (one reading /proc/<pid>/fd); a shutdown ends it at once.
    ::shutdown(ends[1], SHUT_WR);
    // Every try takes some of what is still waiting or sees the end.
    while (!c.unreadable() && !c.peerClosed()) {
        const int read = c.receiveAll();
        takeMessages(c, kind);
        if (read == 0 && !c.peerClosed()) std::abort();
    }
    ::close(ends[1]);
    c.close();
    return 0;
}
