// A bot's planned path: a last-in, first-out list of steps, first step at the head.
#pragma once

struct MoveNode {
    int col;
    int row;
    int step;  // 0..3: the neighbour direction by which this tile is entered
    MoveNode* next;
};

class MoveList {
public:
    MoveList();
    ~MoveList();
    MoveList(const MoveList&) = delete;
    MoveList& operator=(const MoveList&) = delete;

    void addNode(int col, int row, int step);
    void deleteNode();
    void destroy();

    MoveNode* head;
};
