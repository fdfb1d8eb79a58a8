// The host's reader of a joining player's message.
#include <cstddef>
#include <cstdint>

#include "front/Protocol.h"
#include "tests/fuzz/NameDrawing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startNameDrawing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    JoinData join;
    readJoin(reinterpret_cast<const char*>(data), static_cast<int>(size), join);
    // The name is drawn whatever readJoin made of the bytes, so even a refused message has to
    // leave a terminated, printable name behind.
    drawName(join.name);
    return 0;
}
