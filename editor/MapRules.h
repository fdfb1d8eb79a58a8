// The cell rules of the map editor: level colours, new-map sizes, the edits
// of single cells and the whole-map operations B and R.
#pragma once

#include <allegro.h>

// The flag-base mark: the lowest bit of green.
constexpr int flagMark = 0x000100;
// The mask colour; an empty clipboard cell.
constexpr int pinkInt = 0xFF00FF;

constexpr int minMapWidth = 10;
constexpr int maxMapWidth = 400;
constexpr int minMapHeight = 5;
constexpr int maxMapHeight = 200;

// The standard colour of a level: 254 in each channel whose bit is set
// (bit 2 red, bit 1 green, bit 0 blue); higher bits are ignored.
int h2c(int level);

// A new map's size from the typed answer: width even 10..400, height 5..200.
int newMapWidth(long long answer);
int newMapHeight(long long answer);

// One level up (7 wraps to 0) or down (0 wraps to 7), as a standard colour;
// a flag mark or any odd colour is dropped.
int raiseLevel(int pixel);
int lowerLevel(int pixel);

// The flag mark toggled; a pixel of 0 stays 0.
int toggleFlag(int pixel);

// The wheel's value brought back into 0..7: below 0 gives 7, above 7 gives 0.
int wrapClickHeight(int z);

// Every cell of the map's width x height becomes the standard colour of its level.
void makeStandard(BITMAP* map, int width, int height);

// Turns the map by 180 degrees in place; an odd width is left alone (false).
bool turnMap(BITMAP* map, int width, int height);
