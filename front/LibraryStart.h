// Starting the graphics library's parts without the ways in which the library
// itself would end the game or fill the terminal.
#pragma once

// allegro_init, and its result. The library's exit path cannot be trusted
// when the game ends other than from its menu: when the display vanishes under
// one of its threads it waits for ever on its own locks, and run from its
// signal handlers it crashes. So the stop signals (SIGINT, SIGTERM, SIGQUIT,
// SIGHUP) keep what they did when the game was started (a stop ends it at
// once, an ignored signal stays ignored), and the loss of the display ends
// the game with one line on stderr and result 1. The system closes the
// game's sockets either way.
int startAllegro();

// Sound with the music's synth, or without music when the synth cannot start
// (it mixes into the digital voices, so it needs a sound card). The drivers'
// own complaints while they probe stay off the terminal; one plain line says
// what the game goes without. False when not even silence can be set up
// (allegro_error says why).
bool startSound();
