// Loading and freeing the view's pictures.
#pragma once

#include <allegro.h>

#include <string>

#include "sim/FileNames.h"
#include "sim/PictureCheck.h"

// Loads a picture (not a map) by file name and holds it at 32 bits per pixel;
// null, with the reason in `fault` when one is given, when the file is
// missing, refused or unreadable or the copy cannot be made.
BITMAP* loadViewPicture(const std::string& path, PictureFault* fault = nullptr);
// Loads a picture that must be at least minWidth x minHeight; null otherwise.
BITMAP* loadViewPicture(const std::string& path, int minWidth, int minHeight);
// Destroys a picture (or sub-picture) if there is one and forgets it.
void freePicture(BITMAP*& picture);
// pivot_sprite for a target point anywhere around the target: Allegro's own
// form shifts the point left into fixed point, which C++17 leaves undefined
// for a negative number. The point must lie within -32768..32767.
void pivotSprite(BITMAP* target, BITMAP* sprite, int x, int y, int cx, int cy, fixed angle);
