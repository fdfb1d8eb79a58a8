/*
 * Builds test-only network conditions from Linux namespaces, traffic control and a TUN device. The
 * network object comes first: it moves the calling thread into a fresh namespace, and the
 * interfaces set up afterwards belong to that namespace. Rate limiting then runs shell tools
 * there, while the delay line opens its device there and echoes packets from a thread of its own.
 * A failing step leaves its reason in a string, and an empty string means success, so later steps
 * check it before they go on.
 */
#include "tests/front/PrivateLinks.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <utility>
#include <vector>

namespace {

// Reads errno, so it has to be called before another system call can overwrite it.
std::string failed(const std::string& what) { return what + ": " + std::strerror(errno); }

bool writeFile(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    // Flushing makes the kernel take or refuse the text now, so the stream state returned below
    // includes a refused write.
    out.flush();
    return static_cast<bool>(out);
}

// Sets an interface up with the given MTU and, when given, an IPv4 address
// of a /24.
std::string bringUp(const char* name, const char* address) {
    // The socket carries no traffic; it is only a handle for the interface ioctls.
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) return failed("socket");
    ifreq r{};
    std::strncpy(r.ifr_name, name, IFNAMSIZ - 1);
    std::string why;
    if (address != nullptr) {
        auto* a = reinterpret_cast<sockaddr_in*>(&r.ifr_addr);
        a->sin_family = AF_INET;
        inet_pton(AF_INET, address, &a->sin_addr);
        if (ioctl(s, SIOCSIFADDR, &r) < 0) why = failed(std::string("address of ") + name);
        inet_pton(AF_INET, "255.255.255.0", &a->sin_addr);
        if (why.empty() && ioctl(s, SIOCSIFNETMASK, &r) < 0) why = failed(std::string("netmask of ") + name);
    }
    // Address, MTU and flags share one union inside ifreq, so each value is filled in just before
    // its own ioctl. The checks on `why` keep the first failure and skip the remaining calls.
    r.ifr_mtu = 1500;
    if (why.empty() && ioctl(s, SIOCSIFMTU, &r) < 0) why = failed(std::string("MTU of ") + name);
    // The current flags are read first, so that setting the two new ones keeps the others.
    if (why.empty() && ioctl(s, SIOCGIFFLAGS, &r) < 0) why = failed(std::string("flags of ") + name);
    r.ifr_flags = static_cast<short>(r.ifr_flags | IFF_UP | IFF_RUNNING);
    if (why.empty() && ioctl(s, SIOCSIFFLAGS, &r) < 0) why = failed(std::string("bringing up ") + name);
    ::close(s);
    return why;
}

}  // namespace

PrivateNetwork::PrivateNetwork() {
    // Namespaces belong to threads, hence thread-self; the open descriptor is what lets the
    // destructor go back.
    saved_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    entered_ = saved_ >= 0 && unshare(CLONE_NEWNET) == 0;
    if (!entered_) {
        // An ordinary user may have a network of its own inside a user
        // namespace, where it is root.
        const std::string asRoot = failed("a network namespace");
        // Both ids are read before unshare, because inside the new user namespace they are
        // unmapped until the files below are written. User 1000 gives the line "0 1000 1": root
        // inside is 1000 outside, for one id.
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
            why_ = asRoot + "; " + failed("a user namespace");
            return;
        }
        // The order matters: without privileges the kernel refuses a gid_map until setgroups is
        // denied.
        if (!writeFile("/proc/self/setgroups", "deny") ||
            !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            why_ = "cannot map this user into its user namespace";
            return;
        }
    }
    why_ = bringUp("lo", nullptr);
}

PrivateNetwork::~PrivateNetwork() {
    if (entered_ && setns(saved_, CLONE_NEWNET) != 0) std::perror("entering the old network namespace again");
    if (saved_ >= 0) ::close(saved_);
}

bool PrivateNetwork::runTool(const std::string& command) {
    // An ordinary user's PATH lacks the system folders where tc lives.
    FILE* p = popen(("PATH=\"$PATH:/usr/sbin:/sbin\" " + command + " 2>&1").c_str(), "r");
    if (p == nullptr) {
        why_ = failed(command);
        return false;
    }
    std::string said;
    char line[256];
    while (std::fgets(line, sizeof line, p) != nullptr) said += line;
    const int status = pclose(p);
    if (status != 0) {
        // A failed command also turns ok() false from here on, so a later slowFromPort returns at
        // once.
        why_ = command + " failed" + (said.empty() ? std::string() : ": " + said);
        while (!why_.empty() && why_.back() == '\n') why_.pop_back();
        return false;
    }
    return true;
}

bool PrivateNetwork::slowFromPort(int port, int bytesPerSecond) {
    if (!ok()) return false;
    // The rate is given in bits: 100000 bytes per second become "800000bit". Unmatched traffic
    // falls into class 1:1 at 10gbit, and the filter sends packets with this source port to the
    // slow class 1:2.
    const std::string rate = std::to_string(bytesPerSecond * 8) + "bit";
    return runTool("tc qdisc add dev lo root handle 1: htb default 1") &&
           runTool("tc class add dev lo parent 1: classid 1:1 htb rate 10gbit") &&
           runTool("tc class add dev lo parent 1: classid 1:2 htb rate " + rate + " ceil " + rate +
                   " burst 1600 cburst 1600 quantum 1514") &&
           runTool("tc filter add dev lo parent 1: protocol ip prio 1 u32 match ip sport " +
                   std::to_string(port) + " 0xffff flowid 1:2");
}

DelayLine::DelayLine(PrivateNetwork& network, int oneWayMs) : oneWayMs_(oneWayMs) {
    if (!network.ok()) {
        why_ = network.why();
        return;
    }
    device_ = ::open("/dev/net/tun", O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (device_ < 0) {
        why_ = failed("/dev/net/tun");
        return;
    }
    ifreq r{};
    // IFF_NO_PI leaves out the extra packet header, so each read starts at the IP header, as
    // serve() expects.
    r.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(r.ifr_name, "delay0", IFNAMSIZ - 1);
    if (ioctl(device_, TUNSETIFF, &r) < 0) {
        why_ = failed("a TUN device");
        return;
    }
    why_ = bringUp(r.ifr_name, "10.77.0.1");
    if (ok()) thread_ = std::thread([this] { serve(); });
}

DelayLine::~DelayLine() {
    // The thread uses the device, so it is joined before the descriptor closes. Packets still
    // waiting are dropped.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (device_ >= 0) ::close(device_);
}

void DelayLine::serve() {
    using Clock = std::chrono::steady_clock;
    // The delay is the same for each packet, so arrival order is also due order and only the front
    // needs checking.
    std::deque<std::pair<Clock::time_point, std::vector<unsigned char>>> line;
    std::vector<unsigned char> packet(65536);
    while (!stop_) {
        int waitMs = 10;
        if (!line.empty()) {
            const auto due = std::chrono::duration_cast<std::chrono::milliseconds>(line.front().first - Clock::now());
            // A packet due in 3.7 ms gives a wait of 3, an overdue one 0; the cap of 10 ms bounds
            // how long a stop goes unnoticed.
            waitMs = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(waitMs, due.count())));
        }
        pollfd p{device_, POLLIN, 0};
        poll(&p, 1, waitMs);
        for (;;) {
            const ssize_t n = ::read(device_, packet.data(), packet.size());
            if (n <= 0) break;
            // IPv4 only: its two addresses swap places, which leaves both
            // the header's and the TCP checksum as they were.
            if (n < 20 || (packet[0] >> 4) != 4) continue;
            std::vector<unsigned char> back(packet.begin(), packet.begin() + n);
            // Bytes 12 to 15 hold the source address and 16 to 19 the destination, which is why
            // packets under 20 bytes were skipped.
            std::swap_ranges(back.begin() + 12, back.begin() + 16, back.begin() + 16);
            line.emplace_back(Clock::now() + std::chrono::milliseconds(oneWayMs_), std::move(back));
        }
        while (!line.empty() && line.front().first <= Clock::now()) {
            const std::vector<unsigned char>& back = line.front().second;
            // When the device is full the packet stays at the front for the next pass; after any
            // other error it is dropped.
            if (::write(device_, back.data(), back.size()) < 0 && errno == EAGAIN) break;
            line.pop_front();
        }
    }
}
