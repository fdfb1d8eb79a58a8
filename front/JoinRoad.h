// The join road after its setup screen: connect to hostIp, join, wait for
// the start, play as a remote player, and come back to the menu.
#pragma once

// How long the player waits for the connection and for the host's answer
// to the join (a host that never answers would hold the player for ever).
extern int connectTimeoutMs;
extern int answerTimeoutMs;

struct MIDI;
// play_midi behind a seam: it needs the timer that sound start-up installs,
// which tests cannot have.
extern int (*startMusic)(MIDI* music, int loop);

// From "Looking for host at: ..." to the end, with the setup variables as
// they are; returns when the road is over, having released all it set up.
void joinHost();
