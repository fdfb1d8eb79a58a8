/*
 * Owns the nodes of a path: adding pushes at the head, deleting pops there, and the destructor
 * frees what is left.
 */
#include "sim/MoveList.h"

MoveList::MoveList() : head(nullptr) {}

MoveList::~MoveList() { destroy(); }

void MoveList::addNode(int col, int row, int step) {
    head = new MoveNode{col, row, step, head};
}

void MoveList::deleteNode() {
    if (head == nullptr) return;
    MoveNode* rest = head->next;
    delete head;
    head = rest;
}

void MoveList::destroy() {
    while (head != nullptr) deleteNode();
}
