// The player's reader of the host's answer to its join.
#include <cstddef>
#include <cstdint>

#include "front/Protocol.h"
#include "tests/fuzz/NameDrawing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startNameDrawing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WelcomeData welcome;
    readWelcome(reinterpret_cast<const char*>(data), static_cast<int>(size), welcome);
    drawName(welcome.mapName);
    return 0;
}
