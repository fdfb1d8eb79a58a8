/*
 * Loads, looks up and frees the game's samples and its music. One table gives the file for each
 * sound id and a parallel table of member pointers gives the field that holds it, so loading,
 * lookup and freeing all follow the same order.
 */
#include "view/SoundEffects.h"

#include "sim/GameTypes.h"

namespace {

// File names in sound-id order.
constexpr const char* sampleFiles[soundCount] = {
    "whee.wav",    "hup.wav",    "oof.wav",    "waaa.wav",  "spellcast.wav", "spellhit.wav", "chicken.wav",
    "capture.wav", "return.wav", "winner.wav", "power.wav", "score.wav",     "nooo.wav",
};

// The samples in sound-id order, so that an id indexes them.
SAMPLE* SoundEffects::*const sampleFields[soundCount] = {
    &SoundEffects::whee,       &SoundEffects::hup,      &SoundEffects::oof,     &SoundEffects::waaa,
    &SoundEffects::spellCast,  &SoundEffects::spellHit, &SoundEffects::chicken, &SoundEffects::capture,
    &SoundEffects::flagReturn, &SoundEffects::winner,   &SoundEffects::power,   &SoundEffects::scoreSound,
    &SoundEffects::nooo,
};

}  // namespace

bool SoundEffects::initialize() {
    bool ok = true;
    // Stops at the first failure, leaving later fields untouched for destroy to pass over if null.
    // Loading overwrites the pointers without freeing them, so destroy must come before a second
    // call.
    for (int id = 0; ok && id < soundCount; id++) {
        this->*sampleFields[id] = load_sample(sampleFiles[id]);
        ok = this->*sampleFields[id] != nullptr;
    }
    if (ok) {
        music = load_midi("jazz.mid");
        ok = music != nullptr;
    }
    if (!ok) {
        destroy();
    }
    return ok;
}

void SoundEffects::destroy() {
    for (SAMPLE* SoundEffects::*field : sampleFields) {
        if (this->*field != nullptr) {
            destroy_sample(this->*field);
            // Clearing the pointer lets destroy run again without a double free.
            this->*field = nullptr;
        }
    }
    if (music != nullptr) {
        destroy_midi(music);
        music = nullptr;
    }
}

SAMPLE* SoundEffects::sample(int soundId) const {
    if (soundId < 0 || soundId >= soundCount) {
        return nullptr;
    }
    return this->*sampleFields[soundId];
}
