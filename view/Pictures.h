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
