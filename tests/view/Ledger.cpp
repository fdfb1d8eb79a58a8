/*
 * Sits between the program and Allegro: the linker sends a call of load_bitmap to
 * __wrap_load_bitmap, and __real_load_bitmap reaches the library. Wrappers that make something
 * enter it in one set, and those that destroy take it out again, so the size of the set is what is
 * still held. The two picture creators also ask failsNow whether to refuse.
 */
#include "tests/view/Ledger.h"

#include <allegro.h>

#include <map>
#include <set>

extern "C" {
BITMAP* __real_load_bitmap(const char* filename, RGB* pal);
BITMAP* __real_load_bmp_pf(PACKFILE* f, RGB* pal);
BITMAP* __real_load_pcx_pf(PACKFILE* f, RGB* pal);
BITMAP* __real_load_tga_pf(PACKFILE* f, RGB* pal);
BITMAP* __real_create_bitmap(int width, int height);
BITMAP* __real_create_bitmap_ex(int depth, int width, int height);
BITMAP* __real_create_sub_bitmap(BITMAP* parent, int x, int y, int width, int height);
void __real_destroy_bitmap(BITMAP* bitmap);
SAMPLE* __real_load_sample(const char* filename);
void __real_destroy_sample(SAMPLE* sample);
MIDI* __real_load_midi(const char* filename);
void __real_destroy_midi(MIDI* midi);
}

namespace {

std::set<const void*> alive;
// From a sub-picture to the picture it was cut from, while the sub-picture lives.
std::map<const BITMAP*, const BITMAP*> parentOf;
int orderFaults = 0;
// A width and height of -1 mean that no failure is planned.
int failWidth = -1, failHeight = -1, failSkip = 0;

template <typename T>
T* track(T* made) {
    // A failed load or creation holds nothing and must not count.
    if (made != nullptr) {
        alive.insert(made);
    }
    return made;
}

// Erasing an address that was not entered, null included, changes nothing.
void untrack(const void* freed) { alive.erase(freed); }

bool failsNow(int width, int height) {
    if (width != failWidth || height != failHeight) {
        return false;
    }
    // With a skip of 2, the first two pictures of the size pass and bring it to 0, and the third
    // fails. Other sizes do not use it up.
    if (failSkip > 0) {
        failSkip--;
        return false;
    }
    // Ends the plan, so one creation fails and later ones of the same size succeed.
    failWidth = failHeight = -1;
    return true;
}

}  // namespace

namespace ledger {

int live() { return static_cast<int>(alive.size()); }
int parentsFreedFirst() { return orderFaults; }
void failPicture(int width, int height, int skip) {
    failWidth = width;
    failHeight = height;
    failSkip = skip;
}
void clearFailure() { failWidth = failHeight = -1; }

}  // namespace ledger

extern "C" {

BITMAP* __wrap_load_bitmap(const char* filename, RGB* pal) { return track(__real_load_bitmap(filename, pal)); }
BITMAP* __wrap_load_bmp_pf(PACKFILE* f, RGB* pal) { return track(__real_load_bmp_pf(f, pal)); }
BITMAP* __wrap_load_pcx_pf(PACKFILE* f, RGB* pal) { return track(__real_load_pcx_pf(f, pal)); }
BITMAP* __wrap_load_tga_pf(PACKFILE* f, RGB* pal) { return track(__real_load_tga_pf(f, pal)); }

BITMAP* __wrap_create_bitmap(int width, int height) {
    return failsNow(width, height) ? nullptr : track(__real_create_bitmap(width, height));
}

BITMAP* __wrap_create_bitmap_ex(int depth, int width, int height) {
    return failsNow(width, height) ? nullptr : track(__real_create_bitmap_ex(depth, width, height));
}

BITMAP* __wrap_create_sub_bitmap(BITMAP* parent, int x, int y, int width, int height) {
    BITMAP* sub = track(__real_create_sub_bitmap(parent, x, y, width, height));
    if (sub != nullptr) {
        parentOf[sub] = parent;
    }
    return sub;
}

void __wrap_destroy_bitmap(BITMAP* bitmap) {
    // Each living sub-picture of this one adds a fault, so two of them add 2.
    for (const auto& link : parentOf) {
        if (link.second == bitmap) {
            orderFaults++;
        }
    }
    // Without this, destroying the parent later, in the right order, would count as a fault.
    parentOf.erase(bitmap);
    untrack(bitmap);
    __real_destroy_bitmap(bitmap);
}

SAMPLE* __wrap_load_sample(const char* filename) { return track(__real_load_sample(filename)); }

void __wrap_destroy_sample(SAMPLE* sample) {
    untrack(sample);
    __real_destroy_sample(sample);
}

MIDI* __wrap_load_midi(const char* filename) { return track(__real_load_midi(filename)); }

void __wrap_destroy_midi(MIDI* midi) {
    untrack(midi);
    __real_destroy_midi(midi);
}
}
