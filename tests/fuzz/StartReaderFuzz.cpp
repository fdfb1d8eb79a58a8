// The player's reader of the roster.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "front/Protocol.h"
#include "tests/fuzz/NameDrawing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startNameDrawing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Roster roster;
    readStart(reinterpret_cast<const char*>(data), static_cast<int>(size), roster);
    // The count has to be checked before the loop, because it is what bounds the indexing into
    // wizards and decides how many names are drawn.
    if (roster.numWizards < 0 || roster.numWizards > maxPlayers) std::abort();
    for (int i = 0; i < roster.numWizards; i++) drawName(roster.wizards[i].name);
    return 0;
}
