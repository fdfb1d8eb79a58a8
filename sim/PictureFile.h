// Pictures read from files, whatever colour depth the program runs at.
#pragma once

#include <allegro.h>

// The picture at 32 bits per pixel with every pixel read exactly as
// 0x00RRGGBB (the raw pixel arithmetic of the world and the view relies on
// it), or null when the file is missing or unreadable or memory runs out.
BITMAP* loadPicture32(const char* path);
