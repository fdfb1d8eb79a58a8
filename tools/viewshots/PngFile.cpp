/*
 * Encodes a bitmap as a PNG without compressing it. savePng turns the pixels into raw rows, wraps
 * them in a zlib stream of stored blocks that ends in an Adler-32 sum, and hands header, data and
 * end to writeChunk in the order PNG demands. writeChunk adds the length and the checksum from
 * crc32Of.
 */
#include "tools/viewshots/PngFile.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// CRC-32, one bit at a time. The final inversion is left to writeChunk.
uint32_t crc32Of(const uint8_t* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

void putBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void writeChunk(FILE* f, const char* type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> chunk;
    putBig32(chunk, static_cast<uint32_t>(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the four length bytes.
    putBig32(chunk, crc32Of(chunk.data() + 4, chunk.size() - 4) ^ 0xFFFFFFFFu);
    std::fwrite(chunk.data(), 1, chunk.size(), f);
}

}  // namespace

bool savePng(const char* path, BITMAP* b) {
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return false;
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::fwrite(signature, 1, 8, f);
    std::vector<uint8_t> header;
    putBig32(header, static_cast<uint32_t>(b->w));
    putBig32(header, static_cast<uint32_t>(b->h));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    writeChunk(f, "IHDR", header);

    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(b->h) * (3 * b->w + 1));
    for (int y = 0; y < b->h; ++y) {
        // Filter type 0: the row is stored as it is.
        raw.push_back(0);
        for (int x = 0; x < b->w; ++x) {
            const int p = getpixel(b, x, y);
            raw.push_back(static_cast<uint8_t>(getr32(p)));
            raw.push_back(static_cast<uint8_t>(getg32(p)));
            raw.push_back(static_cast<uint8_t>(getb32(p)));
        }
    }
    // zlib stream of stored blocks.
    std::vector<uint8_t> z = {0x78, 0x01};
    uint32_t a = 1, bsum = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        bsum = (bsum + a) % 65521;
    }
    // A stored block has a 16-bit length, so it holds 65535 bytes at most: 100000 bytes make
    // blocks of 65535 and 34465, the second marked as last.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
        z.push_back(at + n >= raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        if (raw.empty()) break;
    }
    putBig32(z, (bsum << 16) | a);
    writeChunk(f, "IDAT", z);
    writeChunk(f, "IEND", {});
    return std::fclose(f) == 0;
}
