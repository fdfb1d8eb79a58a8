/*
 * Builds picture files byte by byte in memory: damaged, oversized or unusually ordered ones, and
 * indexed copies of a given Allegro picture. The put functions append little-endian numbers to a
 * Bytes string, the header functions lay out the fixed start of a BMP, PCX or TGA with them, and
 * the public functions add palette and pixels. twins() pairs each file with a counterpart in plain
 * form, and refusals() takes over those twins that carry a fault. The builders share no changing
 * state; each returns a fresh string, which writeFile can put on disk.
 */
#include "tests/common/CraftedPictures.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

namespace crafted {
namespace {

// Only the low eight bits go in, so callers can pass a shifted value without masking it: put16 of
// 0x1234 gives the bytes 34 12.
void put8(Bytes& b, unsigned v) { b.push_back(static_cast<char>(v & 0xFF)); }
void put16(Bytes& b, unsigned v) {
    put8(b, v);
    put8(b, v >> 8);
}
// A signed size cast to uint32_t keeps its two's complement, so a height of -4 goes out as FC FF
// FF FF, which the top-down case needs.
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// The 54 bytes of a Windows BMP header.
Bytes bmpHeader(int32_t width, int32_t height, unsigned bits, uint32_t compression = 0, uint32_t pixelOffset = 54) {
    Bytes b = "BM";
    // The file size and the reserved words stay 0; only the length of the string tells how long
    // the file is.
    put32(b, 0);
    put32(b, 0);
    put32(b, pixelOffset);
    put32(b, 40);
    put32(b, static_cast<uint32_t>(width));
    put32(b, static_cast<uint32_t>(height));
    put16(b, 1);
    put16(b, bits);
    put32(b, compression);
    // Image size, resolution and colour counts stay 0, so a palette shorter than the full one for
    // its depth shows only in the pixel offset.
    for (int k = 0; k < 5; k++) put32(b, 0);
    return b;
}

// The 128 bytes of a run-length PCX header, 8 bits per plane.
Bytes pcxHeader(int width, int height, unsigned planes, int lineBytes) {
    Bytes b;
    put8(b, 0x0A);
    put8(b, 5);
    put8(b, 1);
    put8(b, 8);
    put16(b, 0);
    put16(b, 0);
    // PCX stores the last column and row, not the counts: with the first at 0, a 40 x 30 picture
    // is written as 39 and 29.
    put16(b, width - 1);
    put16(b, height - 1);
    put16(b, 72);
    put16(b, 72);
    b.append(48, '\0');
    put8(b, 0);
    put8(b, planes);
    put16(b, lineBytes);
    put16(b, 1);
    // The fields above take 70 bytes; the zeros bring the header to exactly 128, where the pixel
    // runs must start.
    b.append(128 - b.size(), '\0');
    return b;
}

// The 18 bytes of a TGA header, rows from the top.
Bytes tgaHeader(unsigned type, unsigned mapEntries, int width, int height, unsigned bits) {
    Bytes b;
    put8(b, 0);
    put8(b, mapEntries > 0 ? 1 : 0);
    put8(b, type);
    put16(b, 0);
    put16(b, mapEntries);
    put8(b, mapEntries > 0 ? 24 : 0);
    put16(b, 0);
    put16(b, 0);
    put16(b, width);
    put16(b, height);
    put8(b, bits);
    // 0x20 marks the top row as stored first. orderedTga replaces this byte through back(), so it
    // has to remain the last of the header.
    put8(b, 0x20);
    return b;
}

// The size is that of the whole file, header included. A size below the present length would cut
// the end off.
Bytes padded(Bytes b, size_t size) {
    b.resize(size, '\0');
    return b;
}

// The picture's colours in order of first appearance, and each pixel's index.
bool indexColours(BITMAP* picture, std::vector<int>& colours, std::vector<int>& indices) {
    for (int y = 0; y < picture->h; y++) {
        for (int x = 0; x < picture->w; x++) {
            // The mask drops the fourth byte of a 32-bit pixel. Red is then in bits 16 to 23 and
            // blue in the low byte, by the shifts startAllegroForTests sets; the paletted writers
            // depend on that order.
            const int c = getpixel(picture, x, y) & 0xFFFFFF;
            size_t k = 0;
            while (k < colours.size() && colours[k] != c) k++;
            if (k == colours.size()) {
                // A 257th colour has no index that fits a byte. Both vectors are then left partly
                // filled, and the callers return an empty string.
                if (colours.size() == 256) return false;
                colours.push_back(c);
            }
            indices.push_back(static_cast<int>(k));
        }
    }
    return true;
}

// The twins' cells: pairs of equal cells, so that runs form and no row
// reads the same mirrored; `entries` colours.
int twinIndex(int x, int y, int entries) { return (x / 2 * 3 + y * 5 + 1) % entries; }
const uint32_t twinColours[8] = {0x0000FE, 0xFEFE00, 0x0001FE, 0xFE0000, 0x00FEFE, 0xFE00FE, 0xFEFEFE, 0x000000};

// Blue goes first, the order BMP and TGA palettes use: 0xFEFE00 becomes 00 FE FE.
void putColour(Bytes& b, uint32_t c) {
    put8(b, c);
    put8(b, c >> 8);
    put8(b, c >> 16);
}

// A whole 1-, 4- or 8-bit BMP of the twins' cells, with a Windows or an OS/2 header.
Bytes indexedBmp(unsigned bits, bool os2, int width, int height) {
    const int entries = bits == 1 ? 2 : 8;
    Bytes b;
    if (os2) {
        b = "BM";
        put32(b, 0);
        put32(b, 0);
        // An OS/2 header is 14 + 12 bytes and its palette entries have three bytes, not four, so
        // eight colours put the pixels at byte 50.
        put32(b, 26 + 3 * entries);
        put32(b, 12);
        put16(b, width);
        put16(b, height);
        put16(b, 1);
        put16(b, bits);
    } else {
        b = bmpHeader(width, height, bits, 0, 54 + 4 * entries);
    }
    for (int k = 0; k < entries; k++) {
        putColour(b, twinColours[k]);
        if (!os2) put8(b, 0);
    }
    // Rows are rounded up to four bytes: 9 pixels at 4 bits fill 36 bits, so 5 bytes of a row of
    // 8.
    const size_t rowBytes = (width * bits + 31) / 32 * 4;
    // The bottom row comes first, which leaves the top row's padding as the very end of the file;
    // twins() cuts there.
    for (int y = height - 1; y >= 0; y--) {
        Bytes row(rowBytes, '\0');
        for (int x = 0; x < width; x++) {
            const unsigned at = x * bits;
            // The leftmost pixel takes the highest bits: at 4 bits, x = 0 is shifted by 4 and x =
            // 1 by 0.
            row[at / 8] = static_cast<char>(row[at / 8] | twinIndex(x, y, entries) << (8 - bits - at % 8));
        }
        b += row;
    }
    return b;
}

// The twins' cells as a 5 x 3 TGA: plain true colour, or colour-mapped in runs.
Bytes orderedTga(bool mapped, bool topFirst, bool rightToLeft) {
    const int width = 5;
    const int height = 3;
    Bytes b = tgaHeader(mapped ? 9 : 2, mapped ? 8 : 0, width, height, mapped ? 8 : 24);
    // Must come before the palette is appended, while the last byte is still the descriptor.
    b.back() = static_cast<char>((topFirst ? 0x20 : 0) | (rightToLeft ? 0x10 : 0));
    if (mapped) {
        for (uint32_t c : twinColours) putColour(b, c);
    }
    for (int r = 0; r < height; r++) {
        // The file order changes but the picture does not: y and the stored column are turned back
        // into picture positions.
        const int y = topFirst ? r : height - 1 - r;
        // The k-th pixel in the order the file stores them.
        const auto stored = [&](int k) { return twinIndex(rightToLeft ? width - 1 - k : k, y, 8); };
        for (int k = 0; k < width;) {
            int run = 1;
            if (mapped) {
                while (k + run < width && stored(k + run) == stored(k)) run++;
                // A run packet holds its length less one. Row 0 has the cells 1 1 4 4 7, so left
                // to right it is written 81 01 81 04 80 07. Runs stop at the end of the row.
                put8(b, 0x80 | (run - 1));
                put8(b, stored(k));
            } else {
                putColour(b, twinColours[stored(k)]);
            }
            k += run;
        }
    }
    return b;
}

}  // namespace

std::vector<Twin> twins() {
    std::vector<Twin> cases;
    // One to three bytes of padding missing, the last byte of a pixel kept.
    const struct {
        unsigned bits;
        int width;
    } paletted[] = {{1, 5}, {4, 9}, {8, 5}};
    for (bool os2 : {false, true}) {
        for (const auto& p : paletted) {
            const Bytes whole = indexedBmp(p.bits, os2, p.width, 3);
            // Each of the three widths leaves exactly three padding bytes per row, so no cut
            // reaches a pixel; a new width must keep that.
            for (size_t cut = 1; cut <= 3; cut++) {
                cases.push_back({std::to_string(p.bits) + "-bit " + (os2 ? "OS/2" : "Windows") + " BMP " +
                                     std::to_string(cut) + (cut == 1 ? " byte" : " bytes") + " short in its top row's padding",
                                 ".bmp", whole.substr(0, whole.size() - cut), whole, PictureFault::damaged});
            }
        }
    }
    for (bool mapped : {false, true}) {
        for (bool topFirst : {true, false}) {
            cases.push_back({std::string(mapped ? "colour-mapped run-length" : "true-colour") + " TGA right to left, " +
                                 (topFirst ? "top" : "bottom") + " first",
                             ".tga", orderedTga(mapped, topFirst, true), orderedTga(mapped, topFirst, false),
                             PictureFault::none});
        }
    }
    return cases;
}

// Every pixel has palette entry 0 except the top row, which has entry 1. The height must be at
// least 1. The pixels start at 62, after two entries of four bytes.
Bytes voidMap(int width, int height) {
    Bytes b = bmpHeader(width, height, 1, 0, 62);
    put32(b, 0);
    put32(b, 0x0000FE);
    const size_t rowBytes = (width + 31) / 32 * 4;
    b.append(rowBytes * (height - 1), '\0');
    Bytes top(rowBytes, '\0');
    // Sets one bit per pixel and leaves the padding 0: a width of 41 gives five bytes FF, then 80,
    // in a row of 8.
    for (int x = 0; x < width; x++) top[x / 8] = static_cast<char>(top[x / 8] | 0x80 >> x % 8);
    return b + top;
}

std::vector<Refusal> refusals() {
    using F = PictureFault;
    // Sizes are chosen to reach one particular fault. 65536 x 21846 at 3 bytes a pixel is
    // 4295098368, which wraps to just 131072 in 32 bits; the bit depth 77 case carries 10 bytes a
    // pixel, so it does not run short of data first.
    std::vector<Refusal> cases = {
        {"32768 x 32768 at 32 bits in 54 bytes", ".bmp", bmpHeader(32768, 32768, 32), F::tooLarge},
        {"65536 x 21846 at 24 bits, whose byte count overflows", ".bmp", bmpHeader(65536, 21846, 24),
         F::tooLarge},
        {"20000 x 20000", ".bmp", bmpHeader(20000, 20000, 24), F::tooLarge},
        {"40000 x 30000", ".bmp", bmpHeader(40000, 30000, 8), F::tooLarge},
        {"0 x 0", ".bmp", bmpHeader(0, 0, 24), F::noPixels},
        {"40 x 30 whose pixels stop early", ".bmp", padded(bmpHeader(40, 30, 24), 54 + 120 * 29), F::damaged},
        {"bit depth 77", ".bmp", padded(bmpHeader(40, 30, 77), 54 + 40 * 30 * 10), F::unsupported},
        {"a palette of 1000 entries", ".bmp", padded(bmpHeader(4, 4, 8, 0, 54 + 4 * 1000), 54 + 4 * 1000 + 16),
         F::damaged},
        {"run-length BMP", ".bmp", padded(bmpHeader(4, 4, 8, 1, 58), 200), F::unsupported},
        {"run-length BMP of height 0 in 58 bytes", ".bmp", padded(bmpHeader(4, 0, 8, 1, 58), 58), F::unsupported},
        {"BMP of -1073741820 x 0", ".bmp", padded(bmpHeader(-1073741820, 0, 24), 200), F::damaged},
        {"top-down BMP", ".bmp", padded(bmpHeader(4, -4, 24), 200), F::unsupported},
        {"text named .bmp", ".bmp", "not a picture at all", F::notAPicture},
        {"a BMP named .lbm", ".lbm", padded(bmpHeader(4, 4, 24), 200), F::notAPicture},
        {"PCX of 30000 x 30000", ".pcx", pcxHeader(30000, 30000, 3, 30000), F::tooLarge},
        {"PCX whose runs stop early", ".pcx", padded(pcxHeader(40, 30, 1, 40), 128 + 100), F::damaged},
        {"PCX whose lines are shorter than its width", ".pcx",
         padded(pcxHeader(40, 30, 1, 20), 128 + 20 * 30) + "\x0C" + Bytes(768, '\0'), F::damaged},
        {"PCX of 4 bits per plane", ".pcx", [] {
             Bytes b = pcxHeader(40, 30, 1, 40);
             // Byte 3 of the header is the bits per plane, which pcxHeader sets to 8.
             b[3] = 4;
             return padded(b, 4000);
         }(), F::unsupported},
        {"TGA with a colour map of 300 entries", ".tga", padded(tgaHeader(1, 300, 4, 4, 8), 2000),
         F::unsupported},
        {"TGA run past the end of its line", ".tga",
         tgaHeader(9, 2, 4, 1, 8) + Bytes(6, '\x7F') + Bytes("\x87\x01", 2), F::damaged},
        {"TGA of 65535 x 65535", ".tga", tgaHeader(2, 0, 65535, 65535, 32), F::tooLarge},
        // Within the tile numbers and under the most cells, past what a view's terrain holds.
        {"2042 x 190 map", ".bmp", voidMap(2042, 190), F::tooLarge, true},
        {"46 x 8158 map", ".bmp", voidMap(46, 8158), F::tooLarge, true},
        // Whole maps that a game cannot be played on; the editor opens them.
        {"41 x 30 map", ".bmp", voidMap(41, 30), F::oddWidth, true},
        {"401 x 30 map", ".bmp", voidMap(401, 30), F::oddWidth, true},
        {"41 x 30 true-colour TGA map", ".tga", padded(tgaHeader(2, 0, 41, 30, 24), 18 + 41 * 30 * 3), F::oddWidth,
         true},
    };
    for (const Twin& t : twins()) {
        // The reordered TGAs have no fault and are left out; the shortened BMPs are added.
        if (t.fault != F::none) cases.push_back({t.what, t.extension, t.bytes, t.fault});
    }
    return cases;
}

Bytes bmpWithoutPalette() {
    // The pixel offset stays 54, directly after the header, so there is no room for the two
    // colours a 1-bit picture looks up.
    Bytes b = bmpHeader(8, 4, 1);
    for (int row = 0; row < 4; row++) put32(b, row % 2 == 0 ? 0x55 : 0xF0);
    return b;
}

// Gives an empty string for a picture of more than 256 colours, as do the PCX and TGA writers
// below.
Bytes palettedBmp(BITMAP* picture) {
    std::vector<int> colours;
    std::vector<int> indices;
    if (!indexColours(picture, colours, indices)) return {};
    Bytes b = bmpHeader(picture->w, picture->h, 8, 0, static_cast<uint32_t>(54 + 4 * colours.size()));
    for (int c : colours) {
        put8(b, c);
        put8(b, c >> 8);
        put8(b, c >> 16);
        put8(b, 0);
    }
    const int rowBytes = (picture->w + 3) / 4 * 4;
    for (int y = picture->h - 1; y >= 0; y--) {
        for (int x = 0; x < rowBytes; x++) put8(b, x < picture->w ? indices[y * picture->w + x] : 0);
    }
    return b;
}

Bytes palettedPcx(BITMAP* picture) {
    std::vector<int> colours;
    std::vector<int> indices;
    if (!indexColours(picture, colours, indices)) return {};
    // Lines have an even length: a width of 5 is stored as 6 bytes, the last one index 0.
    const int lineBytes = (picture->w + 1) / 2 * 2;
    Bytes b = pcxHeader(picture->w, picture->h, 1, lineBytes);
    for (int y = 0; y < picture->h; y++) {
        for (int x = 0; x < lineBytes;) {
            const int v = x < picture->w ? indices[y * picture->w + x] : 0;
            int run = 1;
            while (x + run < lineBytes && run < 63 &&
                   (x + run < picture->w ? indices[y * picture->w + x + run] : 0) == v)
                run++;
            // A byte with both top bits set reads as a run count, so an index from 192 up needs a
            // count even when single: 200 is written C1 C8. The count has six bits, hence the
            // limit of 63.
            if (run > 1 || (v & 0xC0) == 0xC0) put8(b, 0xC0 | run);
            put8(b, v);
            x += run;
        }
    }
    put8(b, 12);
    // The palette is always 256 entries, red first, after the marker byte 12; unused entries are
    // black.
    for (size_t k = 0; k < 256; k++) {
        const int c = k < colours.size() ? colours[k] : 0;
        put8(b, c >> 16);
        put8(b, c >> 8);
        put8(b, c);
    }
    return b;
}

Bytes palettedTga(BITMAP* picture) {
    std::vector<int> colours;
    std::vector<int> indices;
    if (!indexColours(picture, colours, indices)) return {};
    Bytes b = tgaHeader(1, static_cast<unsigned>(colours.size()), picture->w, picture->h, 8);
    for (int c : colours) {
        put8(b, c);
        put8(b, c >> 8);
        put8(b, c >> 16);
    }
    // The header says top row first and TGA rows have no padding, so the indices go out just as
    // they were collected.
    for (int i : indices) put8(b, i);
    return b;
}

// Leaves a non-constant pattern on the stack below the caller, where the next call's locals will
// lie. Without volatile the unread writes could be dropped, and inlining would put the array in
// the caller's own frame.
__attribute__((noinline)) void scribbleStack() {
    volatile unsigned char junk[16 * 1024];
    for (size_t i = 0; i < sizeof junk; i++) junk[i] = static_cast<unsigned char>(0xA5 ^ i);
}

bool writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A file that cannot be opened gives an empty string, just as an empty file does.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace crafted
