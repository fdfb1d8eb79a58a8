// Stand-ins for the game's 13 samples and its tune, written into the current folder.
#pragma once

namespace fixture {

// Each sample a quarter second of a loud square wave of its own pitch; the
// tune a single note.
void writeSoundFiles();

}  // namespace fixture
