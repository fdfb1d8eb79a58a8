// The largest map: one bound on the map picture that the world, the view, the
// game setup screen's preview and the editor all hold to, so that a map any of
// them takes is one every player's view can set up.
#pragma once

#include "sim/PictureCheck.h"

// A tile's number is row * 2048 + col; these keep every number below the mask
// colour and white, so neither the masked draw of the lookup's template nor
// its background can be mistaken for a tile.
constexpr int maxColumns = 2047;
constexpr int maxRows = 8160;
// The border the game puts around a map: two void columns each side, one
// void row above and below.
constexpr int borderColumns = 2;
constexpr int borderRows = 1;

// The pictures a bordered map of `columns` x `rows` tiles makes, worked out
// wide so that no size can wrap: the world's tile lookup, and the view's
// terrain, which holds map point (x, y) at (x + 512, y + 364) and reaches
// 1058 and 745 pixels beyond the map.
constexpr long long lookupWidth(long long columns) { return 34 * columns + 34; }
constexpr long long lookupHeight(long long rows) { return 36 * rows + 17; }
constexpr long long terrainWidth(long long columns) { return 34 * columns + 1058; }
constexpr long long terrainHeight(long long rows) { return 36 * rows + 745; }

// Whether a map picture of this size, inside its border, has tile numbers,
// a tile lookup and a terrain. Any width and height may be asked.
constexpr bool mapFits(long long width, long long height) {
    // Tested before the border is added, so that no size can wrap.
    if (width <= 0 || height <= 0 || width > maxColumns - 2 * borderColumns || height > maxRows - 2 * borderRows)
        return false;
    const long long columns = width + 2 * borderColumns;
    const long long rows = height + 2 * borderRows;
    return pictureFits(lookupWidth(columns), lookupHeight(rows)) &&
           pictureFits(terrainWidth(columns), terrainHeight(rows));
}

// The most cells of any map that fits. The tallest map of a width is never
// taller than that of a narrower one, so one walk down finds every width's.
constexpr long long largestMapCells() {
    long long most = 0;
    long long height = maxRows - 2 * borderRows;
    for (long long width = 1; width <= maxColumns - 2 * borderColumns && height > 0; width++) {
        while (height > 0 && !mapFits(width, height)) height--;
        if (width * height > most) most = width * height;
    }
    return most;
}

// Any map picture: what the editor opens and edits, and what a view reads
// before it refuses an odd width itself.
constexpr PictureBound mapPictureBound{maxColumns - 2 * borderColumns, maxRows - 2 * borderRows, largestMapCells(),
                                       mapFits};
// A map a game can be played on, where the host and the game setup screen
// choose one: every player's view is also drawn turned by a half turn, whose
// tile positions meet its terrain only for an even width.
constexpr PictureBound gameMapBound{mapPictureBound.maxWidth, mapPictureBound.maxHeight, mapPictureBound.maxPixels,
                                    mapFits, true};
