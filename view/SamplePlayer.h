// Every sample the view plays goes through one call, so that a test can
// hear what would have been played.
#pragma once

#include <allegro.h>

// Plays once, full volume, centred, at its own pitch. Passes over null.
extern void (*playViewSample)(SAMPLE* sample);
void playSampleOnce(SAMPLE* sample);
