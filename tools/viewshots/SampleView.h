// A complete game view built in memory from drawn sample pictures, with no
// file read: for the view's tests, its benchmark and the viewshots tool.
#pragma once

#include <vector>

#include "view/ClientLevel.h"

// Levels of the map's cells (without the border), row by row; width even.
struct SampleMap {
    int width;
    int height;
    std::vector<int> levels;
};

// The map pixel the editor writes for a level 0..7.
int levelPixel(int level);

// A view of `map` with `numWizards` wizards named "Wizard 1".., each in its
// own robe colour, scores at zero, the local wizard `me` at the map's
// centre, unflipped, both queues empty. Every sound id has a sample of its
// own (silent), so a test can tell which one was played.
ClientLevel* makeSampleView(const SampleMap& map, int numWizards, int gameType, int me);
// Frees a view made here or set up from files.
void freeSampleView(ClientLevel* level);

// The robe colour the sample gives wizard `index`.
Color sampleRobe(int index);

// The sample brick picture: the one the terrain is built of, whose
// silhouette is the view's brick mask.
BITMAP* makeSampleBrick();

// Renders a terrain picture from a height map, brick by brick, from the
// back of the scene to the front.
void renderSampleTerrain(BITMAP* terrain, BITMAP* heightMap, BITMAP* brick);

// The level of tile (col, row) of the bordered map; 0 outside it.
int tileLevel(const ClientLevel& level, int col, int row);

// The entry a writer of the draw queue makes for a thing standing on tile
// (col, row): its centre, the tile's level, no hitter, no carrier.
QueueEntry entryOnTile(const ClientLevel& level, char tag, int index, int col, int row);
// An event of the event queue.
QueueEntry eventEntry(char tag, int index, int x, int y, int message = 0);

// The centre of tile (col, row) in map pixels.
int tileCenterX(int col);
int tileCenterY(int col, int row);
