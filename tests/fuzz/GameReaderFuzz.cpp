// The player's in-game reader of frames and final scores. The first two
// bytes choose the roster size and the game type the reader goes by.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "front/Protocol.h"
#include "tests/common/AllegroTestEnv.h"

namespace {
std::unique_ptr<ClientLevel> view;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startAllegroForTests();
    view = std::make_unique<ClientLevel>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    view->numWizards = static_cast<int8_t>(data[0]);
    view->gameType = static_cast<int8_t>(data[1]) % 4;
    view->me.index = data[0] % 33;
    bool newFrame = false;
    readGameMessage(reinterpret_cast<const char*>(data + 2), static_cast<int>(size - 2), *view, newFrame);
    if (view->drawQueueSize < 0 || view->drawQueueSize > drawQueueCapacity) std::abort();
    if (view->eventQueueSize < 0 || view->eventQueueSize > eventQueueCapacity) std::abort();
    for (const ScoreRow& row : view->scoreBoard)
        if (row.who < 0 || row.who >= maxPlayers) std::abort();
    return 0;
}
