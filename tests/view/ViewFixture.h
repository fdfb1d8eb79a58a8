// A scratch working directory with small stand-ins for every file the view
// loads, so that the view's set-up can be tested without the generated data.
#pragma once

#include <allegro.h>

#include <string>
#include <vector>

namespace fixture {

// Colours of the fixture brick: its top four rows and the rest.
constexpr int brickTop = 0xC03030;
constexpr int brickBody = 0x3030C0;
constexpr int brickWidth = 40;
constexpr int brickHeight = 20;
// The grey of the fixture sheet at the text colour point (17, 37).
constexpr int sheetGrey = 128;

// Makes (once) and enters the fixture folder; returns its path.
std::string enter();

// A memory picture filled with one colour.
BITMAP* solid(int width, int height, int color);
// Saves a picture under the current folder and frees it.
void save(const std::string& path, BITMAP* picture);
// A map picture, one string per row, one character per cell: '0'..'7' the
// editor's level colours, 'F' level 1 with the flag bit, '#' the mask colour.
void saveMap(const std::string& name, const std::vector<std::string>& rows);

// Every data file the view loads, by its name in the fixture folder.
const std::vector<std::string>& dataFiles();

}  // namespace fixture
