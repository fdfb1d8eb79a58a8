/*
 * Keeps the closing links in one function-local list that a non-blocking pass walks. closeGently
 * moves a connection into a new slot, sets its deadline and runs the first pass itself. Later
 * passes flush, shut, drain and finally erase each slot.
 */
#include "front/Closing.h"

#include <chrono>
#include <list>

namespace {

struct Closing {
    Connection link;
    std::chrono::steady_clock::time_point deadline;
    bool shut = false;
};

std::list<Closing>& closing() {
    static std::list<Closing> links;
    return links;
}

}  // namespace

void closeGently(Connection& c) {
    if (!c.isOpen()) return;
    closing().emplace_back();
    Closing& slot = closing().back();
    slot.link.takeOver(c);
    slot.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(closingWaitMs);
    serveClosing();
}

void serveClosing() {
    const auto now = std::chrono::steady_clock::now();
    for (auto it = closing().begin(); it != closing().end();) {
        Connection& link = it->link;
        // The shut flag keeps the send side from being shut again on later passes, where flush may
        // still return true.
        if (link.flush() && !it->shut) {
            net::shutdown(link.socket(), net::SD_SEND);
            it->shut = true;
        }
        link.receiveAll();
        link.discardGathered();
        if (link.peerClosed() || now >= it->deadline) {
            link.close();
            it = closing().erase(it);
        } else {
            ++it;
        }
    }
}

void closeClosingNow() { closing().clear(); }

int closingCount() { return static_cast<int>(closing().size()); }
