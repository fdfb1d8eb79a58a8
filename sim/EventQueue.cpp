/*
 * Turns sounds, scores and messages into tagged records on the level's event queue. When no record
 * is free the event is dropped without a sign to the caller.
 */
#include "sim/EventQueue.h"

#include "sim/Geometry.h"
#include "sim/ServerLevel.h"

namespace {
QueueEntry* appendEvent(ServerLevel& level, char tag) {
    return appendQueueEntry(level.eventQueue, level.eventQueueSize, eventQueueCapacity, tag);
}
}  // namespace

void queueSound(ServerLevel& level, int sound, int x, int y) {
    if (QueueEntry* e = appendEvent(level, 's')) {
        e->index = sound;
        e->x = x;
        e->y = y;
    }
}

void queueSoundAt(ServerLevel& level, int sound, float x, float y) {
    queueSound(level, sound, roundPosition(x), roundPosition(y));
}

void queueScore(ServerLevel& level, int index, int score) {
    if (QueueEntry* e = appendEvent(level, 'c')) {
        e->index = index;
        // For this tag y carries the score, not a position.
        e->y = score;
    }
}

void queueMessage(ServerLevel& level, int actor, int other, int code) {
    if (QueueEntry* e = appendEvent(level, 'g')) {
        e->index = actor;
        // Here y carries the other party's number.
        e->y = other;
        e->message = code;
    }
}
