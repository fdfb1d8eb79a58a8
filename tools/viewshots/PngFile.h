// Writes a 32-bit picture as an uncompressed PNG; enough for looking at frames.
#pragma once

#include <allegro.h>

bool savePng(const char* path, BITMAP* picture);
