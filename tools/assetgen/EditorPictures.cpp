// The editor's pictures: its block, the pick map that turns a screen point
// into a cell, the grid overlay and the background. All share the ground
// diamond of a cell: 49 x 25, |x - 24| + 2 |y - 12| <= 24.
#include <cstdlib>

#include "Assets.h"
#include "Canvas.h"
#include "Maths.h"

namespace gen {

namespace {

constexpr int columns = 41, rows = 30;

bool inFace(int x, int y) { return std::abs(x - 24) + 2 * std::abs(y - 12) <= 24; }
bool faceEdge(int x, int y) {
    return inFace(x, y) && !(inFace(x - 1, y) && inFace(x + 1, y) && inFace(x, y - 1) && inFace(x, y + 1));
}

// Top left of the ground diamond of cell offset (i, j) on the screen.
int groundX(int i) { return 24 * i + 7; }
int groundY(int i, int j) { return 24 * j + (i % 2 ? 48 : 36); }

// One level of a stack: a flat face that the editor floods yellow from
// (24, 2) on a flagged cell, closed by a dark outline; sides 10 deep.
void writeBlock(const std::string& dir) {
    BITMAP* b = newPicture(49, 35, pink);
    if (b == nullptr) return;
    for (int y = 0; y < 35; y++)
        for (int x = 0; x < 49; x++) {
            bool face = inFace(x, y);
            bool side = false;
            for (int k = 1; k <= 10 && !face; k++) side = side || inFace(x, y - k);
            if (face) {
                plot(b, x, y, faceEdge(x, y) ? 0x1E3A18 : 0x4FA03F);
            } else if (side) {
                int c = x <= 24 ? 0x8A6440 : 0x64462C;
                if (!inFace(x, y - 10) && !inFace(x, y - 9)) c = shade(c, 0.75);  // the lower rim
                plot(b, x, y, c);
            }
        }
    savePicture(b, dir + "/brick.bmp");
}

// The pick map: each cell's ground diamond in (i << 16) | (j << 8), in row
// order, even then odd columns; white outside the grid.
void writePickMap(const std::string& dir) {
    BITMAP* b = newPicture(1024, 768, white);
    if (b == nullptr) return;
    for (int j = 0; j < rows; j++)
        for (int odd = 0; odd < 2; odd++)
            for (int i = odd; i < columns; i += 2)
                for (int y = 0; y < 25; y++)
                    for (int x = 0; x < 49; x++)
                        if (inFace(x, y)) plot(b, groundX(i) + x, groundY(i, j) + y, (i << 16) | (j << 8));
    savePicture(b, dir + "/basefloor3.bmp");
}

// The grid: the outlines of the same ground diamonds, on pink.
void writeGrid(const std::string& dir) {
    BITMAP* b = newPicture(1024, 768, pink);
    if (b == nullptr) return;
    for (int j = 0; j < rows; j++)
        for (int i = 0; i < columns; i++)
            for (int y = 0; y < 25; y++)
                for (int x = 0; x < 49; x++)
                    if (faceEdge(x, y)) plot(b, groundX(i) + x, groundY(i, j) + y, 0x70C8D8);
    savePicture(b, dir + "/basefloor2.bmp");
}

// The background: a dark slate gradient with a faint vignette.
void writeBackground(const std::string& dir) {
    BITMAP* b = newPicture(1024, 768, 0);
    if (b == nullptr) return;
    for (int y = 0; y < 768; y++)
        for (int x = 0; x < 1024; x++) {
            double dx = (x - 512) / 512.0, dy = (y - 384) / 384.0;
            double v = 1 - 0.35 * (dx * dx + dy * dy) / 2;
            int c = blend(0x1C2230, 0x0C0E16, y / 767.0);
            c = shade(c, v + 0.05 * (fractalNoise(x, y, 64, 3, 90) - 0.5));
            plot(b, x, y, c);
        }
    savePicture(b, dir + "/basefloor.bmp");
}

}  // namespace

void writeEditorPictures(const std::string& dir) {
    writeBlock(dir);
    writePickMap(dir);
    writeGrid(dir);
    writeBackground(dir);
}

}  // namespace gen
