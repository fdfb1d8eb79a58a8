// The check of a picture file's bytes before the graphics library reads them.
// The library's readers trust their headers: a size that overflows, a palette
// longer than 256 entries or a run past the end of a line writes outside its
// pictures. Only files that its BMP, PCX and TGA readers take safely and
// whole pass, within a bound of the caller's.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

// Why a picture file was refused.
enum class PictureFault {
    none,
    missing,       // no such file
    unreadable,    // unreadable, or too long to hold in memory
    notAPicture,   // no .bmp, .pcx or .tga name, or not such a file inside
    unsupported,   // a kind of that format the reader cannot take
    noPixels,      // a width or height of 0
    tooLarge,      // beyond the caller's bound
    oddWidth,      // an odd width where the caller takes only even ones
    damaged,       // cut short, or a header that contradicts itself
    outOfMemory,
};

// What the user is told, after the file's name: "maps/x.bmp is too large".
const char* pictureFaultText(PictureFault fault);

// Whether a 32-bit picture of this size can be made: Allegro sizes a
// picture's pixels in an int. Any width and height may be asked.
constexpr bool pictureFits(long long width, long long height) {
    return width > 0 && height > 0 && width <= INT_MAX / 4 / height;
}

// The largest picture a caller can use.
struct PictureBound {
    int maxWidth;
    int maxHeight;
    long long maxPixels;
    // When the caller makes pictures that grow faster than this one, the
    // sizes it can take; null when the three limits above say it all.
    bool (*fits)(long long width, long long height) = nullptr;
    // Refuses an odd width, in a picture otherwise fit to read.
    bool evenWidth = false;
};

// Every picture that is not a map: a few times the size of the 1024 x 768 frame.
constexpr PictureBound screenPictureBound{4096, 4096, 4096LL * 4096};

enum class PictureFormat { bmp, pcx, tga };

struct PictureHeader {
    PictureFault fault = PictureFault::notAPicture;
    PictureFormat format = PictureFormat::bmp;
    int width = 0;
    int height = 0;
    // The reader hands back colour indices; these are their colours at the
    // file's full 8 bits per channel, as 0x00RRGGBB.
    bool paletted = false;
    uint32_t palette[256] = {};
    // Each row is stored from its right end; the reader hands it back as stored.
    bool rightToLeft = false;
};

// The format the library's loader and saver choose for a file name, by its
// extension in any case; false for a name of any other extension or none.
bool pictureFormatOf(const char* name, PictureFormat& format);

// The format comes from the extension of `name`, as the library's loader
// chooses it; the fault is none when the bytes can be handed to its reader.
PictureHeader checkPicture(const char* name, const unsigned char* bytes, size_t size, const PictureBound& bound);
