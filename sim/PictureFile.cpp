/*
 * Decodes a picture from memory or from a file into a 32-bit bitmap that the caller then owns.
 * loadPicture32 reads the whole file and passes its bytes to readPicture32, which runs
 * checkPicture first, decodes through a PACKFILE laid over those bytes, widens the result and last
 * clears the top byte of every pixel. A failure in either leaves through refuse, with nothing left
 * allocated or open.
 */
#include "sim/PictureFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The library reads the checked bytes themselves, so the file cannot change
// between the check and the read.
struct MemoryFile {
    const unsigned char* bytes;
    size_t size;
    size_t pos;
};

MemoryFile& memoryOf(void* userdata) { return *static_cast<MemoryFile*>(userdata); }

int memoryClose(void*) { return 0; }
int memoryGetc(void* userdata) {
    MemoryFile& m = memoryOf(userdata);
    return m.pos < m.size ? m.bytes[m.pos++] : EOF;
}
// Only steps back. The bytes are const, so c is not stored and the next read returns the byte
// already there.
int memoryUngetc(int c, void* userdata) {
    MemoryFile& m = memoryOf(userdata);
    if (m.pos == 0) return EOF;
    m.pos--;
    return c;
}
// A read past the end is cut short: with size 10, pos 8 and n 4 it copies 2 bytes and returns 2. A
// negative n must be turned away before the cast to unsigned, which would make it huge.
long memoryRead(void* to, long n, void* userdata) {
    MemoryFile& m = memoryOf(userdata);
    if (n <= 0) return 0;
    size_t count = m.size - m.pos;
    if (static_cast<unsigned long>(n) < count) count = static_cast<size_t>(n);
    std::memcpy(to, m.bytes + m.pos, count);
    m.pos += count;
    return static_cast<long>(count);
}
int memoryPutc(int, void*) { return EOF; }
long memoryWrite(const void*, long, void*) { return 0; }
// Moves forward from the current position only and stops at the end: with size 100, pos 90 and
// offset 20, pos becomes 100 and the call still succeeds.
int memorySeek(void* userdata, int offset) {
    MemoryFile& m = memoryOf(userdata);
    if (offset < 0) return -1;
    const size_t left = m.size - m.pos;
    m.pos += static_cast<size_t>(offset) < left ? static_cast<size_t>(offset) : left;
    return 0;
}
int memoryEof(void* userdata) { return memoryOf(userdata).pos >= memoryOf(userdata).size; }
int memoryError(void*) { return 0; }

// Filled by position, so the order must stay that of Allegro's PACKFILE_VTABLE.
PACKFILE_VTABLE memoryVtable = {memoryClose, memoryGetc,  memoryUngetc, memoryRead, memoryPutc,
                                memoryWrite, memorySeek, memoryEof,    memoryError};

uint32_t* line32(BITMAP* picture, int y) { return reinterpret_cast<uint32_t*>(picture->line[y]); }

// As stored: colour indices, or the file's own depth.
BITMAP* readAsStored(const PictureHeader& header, const unsigned char* bytes, size_t size) {
    MemoryFile file{bytes, size, 0};
    PACKFILE* f = pack_fopen_vtable(&memoryVtable, &file);
    if (f == nullptr) return nullptr;
    // Filled only as far as the file goes; its colours are read from the header instead.
    PALETTE unused{};
    // The conversion mode is global to Allegro, so it is put back after the read. COLORCONV_NONE
    // keeps a paletted file at 8 bits, which widen needs for its palette lookup.
    const int conversion = get_color_conversion();
    set_color_conversion(COLORCONV_NONE);
    BITMAP* loaded = nullptr;
    switch (header.format) {
        case PictureFormat::bmp: loaded = load_bmp_pf(f, unused); break;
        case PictureFormat::pcx: loaded = load_pcx_pf(f, unused); break;
        case PictureFormat::tga: loaded = load_tga_pf(f, unused); break;
    }
    set_color_conversion(conversion);
    pack_fclose(f);
    return loaded;
}

// The library keeps only 6 bits of a palette channel, so indices are looked
// up in the file's own palette; other depths widen exactly through a blit.
BITMAP* widen(BITMAP* loaded, const PictureHeader& header) {
    // From here `loaded` belongs to this function: it is either returned itself or destroyed
    // below, even when the new picture cannot be made.
    if (bitmap_color_depth(loaded) == 32) return loaded;
    BITMAP* picture = create_bitmap_ex(32, loaded->w, loaded->h);
    if (picture != nullptr) {
        if (bitmap_color_depth(loaded) == 8) {
            int colours[256];
            for (int i = 0; i < 256; i++) {
                const uint32_t c = header.palette[i];
                colours[i] = makecol32(c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF);
            }
            for (int y = 0; y < loaded->h; y++) {
                uint32_t* to = line32(picture, y);
                for (int x = 0; x < loaded->w; x++) to[x] = static_cast<uint32_t>(colours[loaded->line[y][x]]);
            }
        } else {
            blit(loaded, picture, 0, 0, 0, 0, loaded->w, loaded->h);
        }
    }
    destroy_bitmap(loaded);
    return picture;
}

BITMAP* refuse(PictureFault why, PictureFault* fault) {
    if (fault != nullptr) *fault = why;
    return nullptr;
}

struct FreeBytes {
    void operator()(unsigned char* p) const { std::free(p); }
};

}  // namespace

BITMAP* readPicture32(const char* name, const unsigned char* bytes, size_t size, const PictureBound& bound,
                      PictureFault* fault) {
    const PictureHeader header = checkPicture(name, bytes, size, bound);
    if (header.fault != PictureFault::none) return refuse(header.fault, fault);
    BITMAP* loaded = readAsStored(header, bytes, size);
    if (loaded == nullptr) return refuse(PictureFault::outOfMemory, fault);
    // The bound was applied to the header's size, so a picture of another size must not pass under
    // it.
    if (loaded->w != header.width || loaded->h != header.height) {
        destroy_bitmap(loaded);
        return refuse(PictureFault::damaged, fault);
    }
    BITMAP* picture = widen(loaded, header);
    if (picture == nullptr) return refuse(PictureFault::outOfMemory, fault);
    for (int y = 0; y < picture->h; y++) {
        uint32_t* line = line32(picture, y);
        // Clears the unused top byte, so pixels can be compared whole: 0xFF0000FE becomes
        // 0x0000FE.
        for (int x = 0; x < picture->w; x++) line[x] &= 0xFFFFFFu;
        if (header.rightToLeft) std::reverse(line, line + picture->w);
    }
    if (fault != nullptr) *fault = PictureFault::none;
    return picture;
}

BITMAP* loadPicture32(const char* path, const PictureBound& bound, PictureFault* fault) {
    if (path == nullptr) return refuse(PictureFault::unreadable, fault);
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return refuse(errno == ENOENT ? PictureFault::missing : PictureFault::unreadable, fault);
    // Stays -1 when the seek fails, and ftell reports failure with -1 too, so one test below
    // covers both.
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    // Run-length data of a picture within the bound takes at most about twice its 32-bit pixels.
    const long long largest = bound.maxPixels * 8 + (1 << 16);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return refuse(PictureFault::unreadable, fault);
    }
    // Tested before the allocation. With screenPictureBound the limit is 4096 * 4096 * 8 + 65536 =
    // 134283264 bytes.
    if (size > largest) {
        std::fclose(file);
        return refuse(PictureFault::tooLarge, fault);
    }
    // malloc(0) may return null, so an empty file asks for 1 byte and null can only mean no
    // memory.
    std::unique_ptr<unsigned char, FreeBytes> bytes(static_cast<unsigned char*>(std::malloc(size > 0 ? size : 1)));
    if (bytes == nullptr) {
        std::fclose(file);
        return refuse(PictureFault::outOfMemory, fault);
    }
    const size_t got = std::fread(bytes.get(), 1, static_cast<size_t>(size), file);
    std::fclose(file);
    if (got != static_cast<size_t>(size)) return refuse(PictureFault::unreadable, fault);
    return readPicture32(path, bytes.get(), got, bound, fault);
}
