/*
 * Builds small picture files byte by byte in memory, hands them to the reader and compares the
 * pixels that come back with known colours. Three local builders write different kinds of BMP and
 * TGA from one shared table of indices and palette colours, so a single loop can check them all;
 * the crafted helpers supply further files. A picture that was read belongs to the test, which
 * destroys it after the comparison. The size limits are tested on bare numbers, without a file.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/PictureFile.h"
#include "sim/WorldSetup.h"
#include "tests/common/CraftedPictures.h"

namespace {

using Bytes = std::string;

// Appends the low `size` bytes of v, lowest first, as BMP and TGA store their numbers: put(b, 66,
// 4) gives 66, 0, 0, 0. Higher bytes of v are dropped.
void put(Bytes& b, uint32_t v, int size) {
    for (int k = 0; k < size; k++) b.push_back(static_cast<char>(v >> (8 * k) & 0xFF));
}
void zeros(Bytes& b, size_t count) { b.append(count, '\0'); }

// A 3 x 2 picture of three map colours, the flag-marked one included.
const uint32_t colours[3] = {0x0000FE, 0xFEFE00, 0x01FF00};
// The two rows differ, so a picture read upside down fails the comparison. The second row ends in
// two equal indices, which the run packet in runLengthTga relies on.
const int indices[2][3] = {{0, 1, 0}, {1, 2, 2}};

// Palette entries as blue, green, red (and a fourth byte in Windows BMPs).
void putPalette(Bytes& b, int entrySize) {
    for (uint32_t c : colours) {
        put(b, c & 0xFF, 1);
        put(b, c >> 8 & 0xFF, 1);
        put(b, c >> 16 & 0xFF, 1);
        if (entrySize == 4) put(b, 0, 1);
    }
}

Bytes fourBitWindowsBmp() {
    Bytes b = "BM";
    zeros(b, 8);
    // Where the pixels start: 14 bytes of file header, 40 of info header and three palette entries
    // of 4 bytes make 66. A change to the number of colours has to change this sum too.
    put(b, 54 + 12, 4);
    put(b, 40, 4);
    put(b, 3, 4);
    put(b, 2, 4);
    put(b, 1, 2);
    put(b, 4, 2);
    // Compression, image size, resolution and colour counts, six fields of 4 bytes. Compression 0
    // means plain rows without runs.
    zeros(b, 24);
    putPalette(b, 4);
    // BMP rows are stored from the bottom up, so row 1 goes first. Two pixels share a byte, the
    // left one in the high half: indices 1, 2, 2 become 0x12 0x20, and two zero bytes fill the row
    // up to a multiple of four.
    for (int y = 1; y >= 0; y--) {
        put(b, indices[y][0] << 4 | indices[y][1], 1);
        put(b, indices[y][2] << 4, 1);
        put(b, 0, 2);
    }
    return b;
}

Bytes eightBitOs2Bmp() {
    Bytes b = "BM";
    zeros(b, 8);
    // The older header has 12 bytes with 16-bit sizes, and its palette entries have no fourth
    // byte: 14 + 12 + 9 = 35.
    put(b, 26 + 9, 4);
    put(b, 12, 4);
    put(b, 3, 2);
    put(b, 2, 2);
    put(b, 1, 2);
    put(b, 8, 2);
    putPalette(b, 3);
    for (int y = 1; y >= 0; y--) {
        for (int x = 0; x < 3; x++) put(b, indices[y][x], 1);
        put(b, 0, 1);
    }
    return b;
}

// Colour-mapped with runs, rows from the top: a raw packet, then a run of two.
Bytes runLengthTga() {
    Bytes b;
    put(b, 0, 1);
    put(b, 1, 1);
    // Type 9 is the colour-mapped kind packed in runs; the next fields describe a map of three
    // 24-bit entries that starts at index 0.
    put(b, 9, 1);
    put(b, 0, 2);
    put(b, 3, 2);
    put(b, 24, 1);
    put(b, 0, 4);
    put(b, 3, 2);
    put(b, 2, 2);
    put(b, 8, 1);
    put(b, 0x20, 1);
    putPalette(b, 3);
    put(b, 0x02, 1);  // three stored pixels
    for (int x = 0; x < 3; x++) put(b, indices[0][x], 1);
    put(b, 0x00, 1);  // one stored pixel, then a run of two
    put(b, indices[1][0], 1);
    // The high bit marks a run and the low seven bits hold its length less one, so 0x81 repeats
    // the next index twice.
    put(b, 0x81, 1);
    put(b, indices[1][1], 1);
    return b;
}

}  // namespace

TEST(PictureFile, ReadsTheLessCommonKindsWithTheirExactColours) {
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"four-bit.bmp", fourBitWindowsBmp()},
        {"os2.BMP", eightBitOs2Bmp()},
        {"runs.tga", runLengthTga()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as a fault, so that the check for none below shows that a successful read writes
        // it.
        PictureFault fault = PictureFault::damaged;
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
        BITMAP* picture = readPicture32(c.name, bytes, c.bytes.size(), mapPictureBound, &fault);
        ASSERT_NE(picture, nullptr) << pictureFaultText(fault);
        EXPECT_EQ(fault, PictureFault::none);
        ASSERT_EQ(picture->w, 3);
        ASSERT_EQ(picture->h, 2);
        for (int y = 0; y < 2; y++) {
            for (int x = 0; x < 3; x++)
                EXPECT_EQ(static_cast<uint32_t>(_getpixel32(picture, x, y)), colours[indices[y][x]]) << x << "," << y;
        }
        destroy_bitmap(picture);
        // Without the bytes of its last pixels the file is cut short.
        EXPECT_EQ(readPicture32(c.name, bytes, c.bytes.size() - 4, mapPictureBound, &fault), nullptr);
        // The four bytes left off are one stored row in all three files: a padded row of the BMPs,
        // and the two packets of the second row in the TGA.
        EXPECT_EQ(fault, PictureFault::damaged);
    }
}

TEST(PictureFile, AFileReadsAsItsWholeTwinOrIsRefused) {
    const auto read = [](const char* name, const Bytes& file, PictureFault& fault) {
        return readPicture32(name, reinterpret_cast<const unsigned char*>(file.data()), file.size(), mapPictureBound,
                             &fault);
    };
    for (const crafted::Twin& c : crafted::twins()) {
        SCOPED_TRACE(c.what);
        // The bytes are passed in directly, so no file of this name is needed; the name brings the
        // extension of the kind under test.
        const std::string name = std::string("twin") + c.extension;
        PictureFault fault = PictureFault::damaged;
        BITMAP* whole = read(name.c_str(), c.whole, fault);
        ASSERT_NE(whole, nullptr) << pictureFaultText(fault);
        BITMAP* picture = read(name.c_str(), c.bytes, fault);
        EXPECT_EQ(fault, c.fault) << pictureFaultText(fault);
        if (c.fault != PictureFault::none) {
            EXPECT_EQ(picture, nullptr);
        } else {
            ASSERT_NE(picture, nullptr);
            ASSERT_EQ(picture->w, whole->w);
            ASSERT_EQ(picture->h, whole->h);
            for (int y = 0; y < whole->h; y++) {
                for (int x = 0; x < whole->w; x++)
                    EXPECT_EQ(_getpixel32(picture, x, y), _getpixel32(whole, x, y)) << x << "," << y;
            }
            destroy_bitmap(picture);
        }
        destroy_bitmap(whole);
    }
}

TEST(PictureFile, AMissingPaletteReadsAsColourZeroOnEveryRun) {
    const Bytes file = crafted::bmpWithoutPalette();
    ASSERT_EQ(file.size(), 70u);
    // Repeated after a call to scribbleStack, so that colours taken from whatever memory held
    // would show up as pixels that are not zero.
    for (int run = 0; run < 6; run++) {
        SCOPED_TRACE(run);
        crafted::scribbleStack();
        PictureFault fault = PictureFault::damaged;
        BITMAP* picture = readPicture32("no-palette.bmp", reinterpret_cast<const unsigned char*>(file.data()),
                                        file.size(), mapPictureBound, &fault);
        ASSERT_NE(picture, nullptr) << pictureFaultText(fault);
        ASSERT_EQ(picture->w, 8);
        ASSERT_EQ(picture->h, 4);
        int nonZero = 0;
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 8; x++) nonZero += _getpixel32(picture, x, y) != 0;
        EXPECT_EQ(nonZero, 0);
        destroy_bitmap(picture);
    }
}

TEST(PictureFile, PictureFitsAnySizeAskedWithoutWrapping) {
    // The largest count of 4-byte pixels whose size in bytes still fits an int, 536870911. A
    // square of side 23170 has 536848900 pixels and fits; 46341 squared already passes INT_MAX.
    // Two negative sides have a positive product, so the sign of a side matters as well as the
    // product.
    const long long most = INT_MAX / 4;
    const struct {
        long long width, height;
        bool fits;
    } cases[] = {
        {1, most, true},         {most, 1, true},     {1, most + 1, false}, {46340 / 2, 46340 / 2, true},
        {46341, 46341, false},   {0, 10, false},      {10, 0, false},       {-4, -4, false},
        {1LL << 33, 1LL << 33, false},  // the product passes 64 bits
        {LLONG_MAX, 2, false},
    };
    for (const auto& c : cases) EXPECT_EQ(pictureFits(c.width, c.height), c.fits) << c.width << " x " << c.height;
    // The map test too takes any size without wrapping (the sanitized build traps a wrap).
    for (long long extreme : {LLONG_MAX, LLONG_MIN}) {
        EXPECT_FALSE(mapFits(extreme, 1)) << extreme;
        EXPECT_FALSE(mapFits(1, extreme)) << extreme;
    }
}

TEST(PictureFile, AFileThatIsNotThereIsCalledMissing) {
    // Starts as none, so the failed load has to set the reason itself.
    PictureFault fault = PictureFault::none;
    EXPECT_EQ(loadPicture32("no-such-folder/no-such-picture.bmp", mapPictureBound, &fault), nullptr);
    EXPECT_EQ(fault, PictureFault::missing);
    EXPECT_STREQ(pictureFaultText(fault), "is missing");
}
