// One magic bolt. Every field is 32 bits wide.
#pragma once

struct Magic {
    float x, y;
    float nextX, nextY;
    int col, row;
    int height;
    int nextCol, nextRow;
    int nextHeight;
    float z;
    float nextZ;
    float speed;
    float vx, vy;
    float vz;
    int direction;
    int pitch;
    int life;  // 0: the slot is free
    int angle;
    int flippedAngle;
};
