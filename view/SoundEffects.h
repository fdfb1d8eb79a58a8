// The game's samples, one per sound id, and the music.
#pragma once

#include <allegro.h>

class SoundEffects {
public:
    // Loads the 13 samples in sound-id order, then the music. False when a
    // file is missing or unreadable; what was loaded is freed then.
    bool initialize();
    // Frees the samples in order, then the music (which stops it). Safe when
    // nothing was loaded.
    void destroy();
    // The sample of a sound id, or null for an id out of range.
    SAMPLE* sample(int soundId) const;

    SAMPLE* whee = nullptr;
    SAMPLE* hup = nullptr;
    SAMPLE* oof = nullptr;
    SAMPLE* waaa = nullptr;
    SAMPLE* spellCast = nullptr;
    SAMPLE* spellHit = nullptr;
    SAMPLE* chicken = nullptr;
    SAMPLE* capture = nullptr;
    SAMPLE* flagReturn = nullptr;
    SAMPLE* winner = nullptr;
    SAMPLE* power = nullptr;
    SAMPLE* scoreSound = nullptr;
    SAMPLE* nooo = nullptr;
    MIDI* music = nullptr;
};
