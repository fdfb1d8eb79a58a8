// Links a test shapes for itself, in a network of its own: a loopback whose
// traffic from one port is slowed by traffic control, and a far address
// reached through a TUN device that hands every packet back to this machine
// after a delay (a long round trip on a fast link). Each says why when the
// system does not allow it, so the test can skip.
#pragma once

#include <atomic>
#include <string>
#include <thread>

// The calling thread, and the threads and programs it starts from then on,
// enter a fresh network namespace (as root, or in a user namespace of its
// own) with loopback up at an MTU of 1500; the old one is entered again at
// the end where the system allows it.
class PrivateNetwork {
public:
    PrivateNetwork();
    ~PrivateNetwork();
    PrivateNetwork(const PrivateNetwork&) = delete;
    PrivateNetwork& operator=(const PrivateNetwork&) = delete;
    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }

    // Traffic on loopback from local port `port` goes at most
    // `bytesPerSecond`; everything else is not held.
    bool slowFromPort(int port, int bytesPerSecond);

private:
    bool runTool(const std::string& command);
    int saved_ = -1;
    bool entered_ = false;  // a namespace of root's own, which can be left
    std::string why_;
};

// Packets to farAddress() go into a TUN device; the test's own thread swaps
// their source and destination addresses (the checksums stay valid) and
// writes them back after `oneWayMs`, so a connection to the far address
// reaches this machine's own port with a round trip of twice that.
class DelayLine {
public:
    DelayLine(PrivateNetwork& network, int oneWayMs);
    ~DelayLine();
    DelayLine(const DelayLine&) = delete;
    DelayLine& operator=(const DelayLine&) = delete;
    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    static const char* farAddress() { return "10.77.0.2"; }

private:
    void serve();
    int device_ = -1;
    int oneWayMs_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::string why_;
};
