// Memory pictures for the generator: colours, shapes and saving.
#pragma once

#include <allegro.h>

#include <functional>
#include <string>

namespace gen {

constexpr int pink = 0xFF00FF;
constexpr int white = 0xFFFFFF;

// 0x00RRGGBB from channels, each clamped to 0..255 and rounded.
int rgb(double r, double g, double b);
// A grey that never reaches pure white (254 at most): sprite art only.
int grey(double v);
// Any colour kept one step off grey, so that dyeing leaves it alone.
int offGrey(double r, double g, double b);
int red(int c);
int green(int c);
int blue(int c);
bool isGrey(int c);
// c scaled by f (0 black, 1 unchanged), and the blend of a and b.
int shade(int c, double f);
int blend(int a, int b, double t);
// The grey-keeping form of shade: greys stay grey, colours stay off grey.
int shadeKeep(int c, double f);

BITMAP* newPicture(int w, int h, int fill);
int pixel(BITMAP* b, int x, int y);
void plot(BITMAP* b, int x, int y, int c);

// Writes a picture as a 24-bit BMP and frees it; a failure is remembered.
void savePicture(BITMAP* b, const std::string& path);
// Writes a text or binary file; a failure is remembered.
void saveFile(const std::string& path, const std::string& bytes);
void noteFailure(const std::string& what);
bool anyFailure();

// Paints every pixel whose centre passes the test, with its own colour.
void fillWhere(BITMAP* b, const std::function<bool(double, double)>& inside,
               const std::function<int(int, int)>& colour);
void fillCircle(BITMAP* b, double cx, double cy, double r, int c);
void fillEllipse(BITMAP* b, double cx, double cy, double rx, double ry, int c);
// A thick line with round ends, radius r0 at (x0, y0) and r1 at (x1, y1).
void fillCapsule(BITMAP* b, double x0, double y0, double x1, double y1, double r0, double r1, int c);
void fillPolygon(BITMAP* b, const double* xy, int points, int c);
// One-pixel line with the pixel-centre rule.
void drawLine(BITMAP* b, double x0, double y0, double x1, double y1, int c);

// Every pink pixel next to (4-neighbour) a non-pink one takes the colour.
void outline(BITMAP* b, int c);
// Copies the non-pink pixels of src into dst, its top left at (x, y).
void stamp(BITMAP* dst, BITMAP* src, int x, int y);

}  // namespace gen

