// Appending the tick's sound, score and message events. The queue keeps the
// first eventQueueCapacity events of a tick and drops the rest.
#pragma once

class ServerLevel;

void queueSound(ServerLevel& level, int sound, int x, int y);
// At the rounded position of (x, y).
void queueSoundAt(ServerLevel& level, int sound, float x, float y);
void queueScore(ServerLevel& level, int index, int score);
void queueMessage(ServerLevel& level, int actor, int other, int code);
