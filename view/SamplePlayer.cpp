/*
 * Plays samples through a replaceable pointer that starts at playSampleOnce.
 */
#include "view/SamplePlayer.h"

void playSampleOnce(SAMPLE* sample) {
    if (sample != nullptr) play_sample(sample, 255, 128, 1000, 0);
}

void (*playViewSample)(SAMPLE* sample) = playSampleOnce;
