/*
 * Decides from a file's bytes in memory whether a BMP, PCX or TGA picture is of a supported kind,
 * within a caller's size bound and complete, and collects its size and palette without decoding
 * pixels into a bitmap. checkPicture picks one format checker by the name's extension and applies
 * the even-width rule to its result. Each checker works in the same order: header length,
 * supported kind, size through sizeFault, then palette and pixel data. That order matters, since
 * the later steps compute offsets and loop over rows with a width and height already known to be
 * positive and bounded. Nothing is kept between calls.
 */
#include "sim/PictureCheck.h"

#include <cctype>
#include <cstring>

namespace {

// Little-endian fields at fixed places; the callers test the length first.
struct Bytes {
    const unsigned char* at;
    size_t size;
    unsigned u8(size_t i) const { return at[i]; }
    // Low byte first: the bytes 0x34 0x12 give 0x1234. No accessor tests its index, so a length
    // test must come before each read.
    unsigned u16(size_t i) const { return at[i] | at[i + 1] << 8; }
    uint32_t u32(size_t i) const { return u16(i) | static_cast<uint32_t>(u16(i + 2)) << 16; }
    int32_t s32(size_t i) const { return static_cast<int32_t>(u32(i)); }
};

uint32_t rgb(unsigned r, unsigned g, unsigned b) { return r << 16 | g << 8 | b; }

// Compares without regard to case by lowering only the name's letters, so `extension` must be
// given in lower case.
bool extensionIs(const char* name, const char* extension) {
    const char* dot = std::strrchr(name, '.');
    const char* slash = std::strrchr(name, '/');
    // A dot before the last slash belongs to a folder: "maps.bmp/level" has no extension.
    if (dot == nullptr || (slash != nullptr && slash > dot)) return false;
    const char* e = dot + 1;
    for (; *e != '\0' && *extension != '\0'; e++, extension++) {
        if (std::tolower(static_cast<unsigned char>(*e)) != *extension) return false;
    }
    // Both strings must end together, or "bm" and "bmpx" would pass for "bmp".
    return *e == '\0' && *extension == '\0';
}

// Tells a negative size (damaged) from an empty one (no pixels) and from one beyond the bound.
// After it returns none, both sides are at least 1, which the row arithmetic of the checkers
// relies on.
PictureFault sizeFault(long long width, long long height, const PictureBound& bound) {
    if (width < 0 || height < 0) return PictureFault::damaged;
    if (width == 0 || height == 0) return PictureFault::noPixels;
    // The order counts: each side is limited before the two are multiplied, and `fits`, which may
    // be null, is asked only about sizes that passed the plain limits.
    if (width > bound.maxWidth || height > bound.maxHeight || width * height > bound.maxPixels ||
        (bound.fits != nullptr && !bound.fits(width, height)))
        return PictureFault::tooLarge;
    return PictureFault::none;
}

// Windows (40-byte) and OS/2 (12-byte) headers, stored bottom-up. The reader
// reads its palette from (bfOffBits - header end) / entry size, unbounded,
// and takes the pixels right after it; its RLE readers write past their lines.
PictureHeader checkBmp(const Bytes& in, const PictureBound& bound) {
    PictureHeader h;
    h.format = PictureFormat::bmp;
    if (in.size < 2 || in.u8(0) != 'B' || in.u8(1) != 'M') return h;
    // The fault is set in advance, so each bare return below reports damage until another fault is
    // stored. Width and height are filled in only on success.
    h.fault = PictureFault::damaged;
    if (in.size < 26) return h;
    const uint32_t pixelOffset = in.u32(10);
    const uint32_t infoSize = in.u32(14);
    long long width = 0;
    long long height = 0;
    unsigned planes = 0;
    unsigned bits = 0;
    uint32_t compression = 0;
    size_t entrySize = 0;
    if (infoSize == 40) {
        if (in.size < 54) return h;
        width = in.s32(18);
        height = in.s32(22);
        planes = in.u16(26);
        bits = in.u16(28);
        compression = in.u32(30);
        entrySize = 4;
    } else if (infoSize == 12) {
        width = in.u16(18);
        height = in.u16(20);
        planes = in.u16(22);
        bits = in.u16(24);
        entrySize = 3;
    } else {
        h.fault = PictureFault::unsupported;
        return h;
    }
    // The info header starts after the 14-byte file header, so the palette or the masks begin at
    // byte 54 or, with the short header, at 26.
    const size_t headerEnd = 14 + infoSize;
    const bool plain = compression == 0 && (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
                                            bits == 32);
    const bool bitFields = compression == 3 && (bits == 16 || bits == 32);
    // A negative height is a top-down picture, which the reader refuses.
    if (planes != 1 || height < 0 || !(plain || bitFields)) {
        h.fault = PictureFault::unsupported;
        return h;
    }
    h.fault = sizeFault(width, height, bound);
    if (h.fault != PictureFault::none) return h;
    h.fault = PictureFault::damaged;

    size_t pixelStart = headerEnd;
    if (bitFields) {
        pixelStart += 12;  // the three masks, of which the reader knows 5-5-5, 5-6-5 and 8-8-8
        // With masks the pixels must follow them directly, at 54 + 12 = 66; a gap or a palette in
        // between counts as damage.
        if (pixelOffset != pixelStart || in.size < pixelStart) return h;
        const uint32_t red = in.u32(headerEnd);
        const uint32_t blue = in.u32(headerEnd + 8);
        const bool known = bits == 16 ? blue == 0x1F && (red == 0x7C00 || red == 0xF800)
                                      : blue == 0xFF && red == 0xFF0000;
        if (!known) {
            h.fault = PictureFault::unsupported;
            return h;
        }
    } else {
        // The offset is compared with the header's end first because the subtraction is unsigned
        // and would wrap. What lies between must be whole entries: an offset of 1078 after a
        // 40-byte header gives (1078 - 54) / 4 = 256 entries, the most the palette holds.
        if (pixelOffset < headerEnd || (pixelOffset - headerEnd) % entrySize != 0) return h;
        const size_t entries = (pixelOffset - headerEnd) / entrySize;
        if (entries > 256) return h;
        pixelStart = pixelOffset;
        // This also covers the palette reads below, since the entries end exactly at pixelStart.
        if (pixelStart > in.size) return h;
        h.paletted = bits <= 8;
        for (size_t i = 0; i < entries; i++) {
            const size_t e = headerEnd + i * entrySize;
            // Entries are stored blue, green, red; the fourth byte of a 4-byte entry is ignored.
            h.palette[i] = rgb(in.u8(e + 2), in.u8(e + 1), in.u8(e));
        }
    }
    const unsigned long long rowBits = static_cast<unsigned long long>(width) * bits;
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, so 16 bytes a
    // row, of which the last row needs only 15.
    const unsigned long long rowBytes = (rowBits + 31) / 32 * 4;
    // The reader takes paletted rows four bytes at a time and reads a group
    // cut short as index 255, so their last row needs its padding too.
    const unsigned long long lastRow = bits <= 8 ? rowBytes : (rowBits + 7) / 8;
    const unsigned long long end = pixelStart + rowBytes * (height - 1) + lastRow;
    if (end > in.size) return h;
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height);
    h.fault = PictureFault::none;
    return h;
}

// 8 bits per plane, one plane with the 256 colours at the end or three planes.
// The reader decodes each line's runs until the line is full and never writes
// past the picture; the decoding below only proves the file holds them all.
PictureHeader checkPcx(const Bytes& in, const PictureBound& bound) {
    PictureHeader h;
    h.format = PictureFormat::pcx;
    if (in.size < 1 || in.u8(0) != 0x0A) return h;
    h.fault = PictureFault::damaged;
    if (in.size < 128) return h;
    const unsigned planes = in.u8(65);
    if (in.u8(2) != 1 || in.u8(3) != 8 || (planes != 1 && planes != 3)) {
        h.fault = PictureFault::unsupported;
        return h;
    }
    // The header holds the first and last coordinates, both inclusive: 0 to 319 is 320 pixels. A
    // last coordinate one below the first gives 0, and a lower one a negative size, which
    // sizeFault reports as damage.
    const long long width = static_cast<long long>(in.u16(8)) - in.u16(4) + 1;
    const long long height = static_cast<long long>(in.u16(10)) - in.u16(6) + 1;
    h.fault = sizeFault(width, height, bound);
    if (h.fault != PictureFault::none) return h;
    h.fault = PictureFault::damaged;
    // A line is its width rounded up to even; more slack would only make the reader work.
    const long long lineBytes = in.u16(66);
    if (lineBytes < width || lineBytes > width + 16) return h;

    // With three planes a line holds them one after another, and a run may cross from one plane
    // into the next.
    const long long planeLine = lineBytes * planes;
    size_t pos = 128;
    for (long long y = 0; y < height; y++) {
        for (long long x = 0; x < planeLine;) {
            if (pos >= in.size) return h;
            const unsigned c = in.u8(pos++);
            // A byte with both top bits set is a run: its low six bits are the count and the next
            // byte is the value, so 0xC5 0x07 stands for five bytes of 7. A count of zero leaves x
            // alone but still consumes two bytes, so the loop ends at the latest with the file.
            if ((c & 0xC0) == 0xC0) {
                if (pos >= in.size) return h;
                pos++;
                x += c & 0x3F;
            } else {
                // Any other byte stands for itself. An overshoot at the line's end is dropped, as
                // x restarts at 0 for the next line.
                x++;
            }
        }
    }
    if (planes == 1) {
        // The palette is the last 768 bytes, preceded by the marker 12. Measuring what is left
        // after the pixels keeps the palette from overlapping them, and keeps the subtraction in
        // the second test from wrapping.
        if (in.size - pos < 769 || in.u8(in.size - 769) != 12) return h;
        const size_t p = in.size - 768;
        for (size_t i = 0; i < 256; i++) h.palette[i] = rgb(in.u8(p + 3 * i), in.u8(p + 3 * i + 1), in.u8(p + 3 * i + 2));
        h.paletted = true;
    }
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height);
    h.fault = PictureFault::none;
    return h;
}

// Colour-mapped (24- or 32-bit entries), true-colour and grey, plain or RLE.
// The reader reads a colour map of any length into 256 entries and lets a run
// overshoot the end of a line, so neither may happen here.
PictureHeader checkTga(const Bytes& in, const PictureBound& bound) {
    PictureHeader h;
    h.format = PictureFormat::tga;
    h.fault = PictureFault::damaged;
    if (in.size < 18) return h;
    const unsigned idLength = in.u8(0);
    const unsigned mapType = in.u8(1);
    const unsigned type = in.u8(2);
    const unsigned firstEntry = in.u16(3);
    const unsigned entries = in.u16(5);
    const unsigned entryBits = in.u8(7);
    const unsigned bits = in.u8(16);
    const unsigned descriptor = in.u8(17);
    const unsigned kind = type & 7;
    const bool runs = (type & 8) != 0;

    // Bit 3 of the type means RLE and the low bits give the kind, so the accepted types are 1, 2,
    // 3 and 9, 10, 11: colour-mapped, true-colour and grey.
    bool supported = (type & ~0xBu) == 0 && kind >= 1 && kind <= 3;
    if (mapType == 1) {
        // The map may start above index 0, so it is the sum that must stay within the 256 palette
        // entries: 16 entries from 240 fit, from 241 they do not.
        supported = supported && kind == 1 && entries > 0 && firstEntry + entries <= 256 &&
                    (entryBits == 24 || entryBits == 32);
    } else {
        supported = supported && mapType == 0 && kind != 1;
    }
    if (kind == 2) {
        supported = supported && (bits == 15 || bits == 16 || bits == 24 || bits == 32);
    } else {
        supported = supported && bits == 8;
    }
    if (!supported) {
        h.fault = PictureFault::unsupported;
        return h;
    }
    const long long width = in.u16(12);
    const long long height = in.u16(14);
    h.fault = sizeFault(width, height, bound);
    if (h.fault != PictureFault::none) return h;
    h.fault = PictureFault::damaged;

    const size_t mapStart = 18 + idLength;
    // Without a colour map the entry size is 0, so whatever the header gives as entry count moves
    // the pixel start by nothing.
    const size_t entrySize = mapType == 1 ? entryBits / 8 : 0;
    size_t pos = mapStart + entries * entrySize;
    if (pos > in.size) return h;
    if (kind == 1) {
        for (size_t i = 0; i < entries; i++) {
            const size_t e = mapStart + i * entrySize;
            h.palette[firstEntry + i] = rgb(in.u8(e + 2), in.u8(e + 1), in.u8(e));
        }
    } else if (kind == 3) {
        // Grey pixels become indexes into a ramp, so they are treated as paletted like the
        // colour-mapped kind.
        for (uint32_t i = 0; i < 256; i++) h.palette[i] = rgb(i, i, i);
    }
    h.paletted = kind != 2;
    // The reader follows the order of the rows but not of the pixels in a row.
    h.rightToLeft = (descriptor & 0x10) != 0;

    // Rounded up, so that 15-bit pixels take two bytes.
    const size_t pixelSize = (bits + 7) / 8;
    if (!runs) {
        if (static_cast<unsigned long long>(width) * height * pixelSize > in.size - pos) return h;
    } else {
        for (long long y = 0; y < height; y++) {
            long long x = 0;
            while (x < width) {
                if (pos >= in.size) return h;
                const unsigned packet = in.u8(pos++);
                // The low seven bits hold the count less one. 0x83 is a run of four pixels with
                // one stored; 0x03 is four pixels, each stored.
                const unsigned count = (packet & 0x7F) + 1;
                const size_t stored = (packet & 0x80) != 0 ? pixelSize : count * pixelSize;
                if (stored > in.size - pos) return h;
                pos += stored;
                x += count;
            }
            // Packets must end exactly with the row: at width 10, two packets of 6 reach 12 and
            // the file is refused.
            if (x != width) return h;
        }
    }
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height);
    h.fault = PictureFault::none;
    return h;
}

}  // namespace

// The texts are predicates, meant to follow a file name in a message.
const char* pictureFaultText(PictureFault fault) {
    switch (fault) {
        case PictureFault::none: return "is a picture";
        case PictureFault::missing: return "is missing";
        case PictureFault::unreadable: return "cannot be loaded";
        case PictureFault::notAPicture: return "is not a BMP, PCX or TGA picture";
        case PictureFault::unsupported: return "is a kind of BMP, PCX or TGA that cannot be read";
        case PictureFault::noPixels: return "has no pixels";
        case PictureFault::tooLarge: return "is too large";
        case PictureFault::oddWidth: return "has an odd width";
        case PictureFault::damaged: return "is damaged";
        case PictureFault::outOfMemory: return "does not fit in memory";
    }
    // Reached only by a value that is none of the enumerators.
    return "cannot be loaded";
}

// Judges by the name alone. `format` is written only when the result is true.
bool pictureFormatOf(const char* name, PictureFormat& format) {
    if (name == nullptr) return false;
    const struct {
        const char* extension;
        PictureFormat format;
    } known[] = {{"bmp", PictureFormat::bmp}, {"pcx", PictureFormat::pcx}, {"tga", PictureFormat::tga}};
    for (const auto& k : known) {
        if (extensionIs(name, k.extension)) {
            format = k.format;
            return true;
        }
    }
    return false;
}

// The extension alone selects the checker, so a PCX file named .bmp fails the BMP signature test.
// A null name or an unknown extension returns a default header without looking at the bytes.
PictureHeader checkPicture(const char* name, const unsigned char* bytes, size_t size, const PictureBound& bound) {
    // Null bytes count as an empty file, which each checker turns away at its first length test.
    const Bytes in{bytes, bytes == nullptr ? 0 : size};
    PictureFormat format = PictureFormat::bmp;
    if (!pictureFormatOf(name, format)) return PictureHeader{};
    PictureHeader h = format == PictureFormat::bmp   ? checkBmp(in, bound)
                      : format == PictureFormat::pcx ? checkPcx(in, bound)
                                                     : checkTga(in, bound);
    // Only a picture that is otherwise whole is refused for its width.
    if (h.fault == PictureFault::none && bound.evenWidth && h.width % 2 != 0) h.fault = PictureFault::oddWidth;
    return h;
}
