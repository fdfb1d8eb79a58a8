/*
 * Maps Windows Sockets style calls onto POSIX ones, turning each failure into SOCKET_ERROR or
 * INVALID_SOCKET. The wrappers hold no state of their own: the mode of a socket lives in its
 * descriptor flags, which ioctlsocket, accept and the timed connect all change through
 * setBlocking. A server goes through socket, bind, listen and accept, a client through socket and
 * connect; both then use send and recv. The two query calls read the kernel's TCP figures for a
 * connection.
 */
#include "platform/Sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <ctime>

namespace net {

// Linux needs no start-up for sockets, so this only echoes the requested version and cannot fail.
int WSAStartup(uint16_t version, WSADATA* data) {
    if (data != nullptr) data->version = version;
    return 0;
}

int WSACleanup() { return 0; }

SOCKET socket(int family, int type, int protocol) {
    int s = ::socket(family, type, protocol);
    return s < 0 ? INVALID_SOCKET : s;
}

namespace {
// True makes the socket non-blocking, whatever the name suggests. The flags are read first so that
// the others survive the write.
int setBlocking(SOCKET s, bool nonBlocking) {
    int flags = fcntl(s, F_GETFL, 0);
    if (flags < 0) return SOCKET_ERROR;
    flags = nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return fcntl(s, F_SETFL, flags) < 0 ? SOCKET_ERROR : 0;
}
}  // namespace

int ioctlsocket(SOCKET s, long command, uint32_t* argument) {
    if (s == INVALID_SOCKET || command != fionbio || argument == nullptr) return SOCKET_ERROR;
    return setBlocking(s, *argument != 0);
}

int bind(SOCKET s, const sockaddr_in* address, int length) {
    if (s == INVALID_SOCKET || address == nullptr) return SOCKET_ERROR;
    // Host again at once after a game, while the old port is in TIME_WAIT.
    int on = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    return ::bind(s, reinterpret_cast<const sockaddr*>(address), static_cast<socklen_t>(length)) < 0
               ? SOCKET_ERROR
               : 0;
}

int listen(SOCKET s, int backlog) {
    // The kernel caps the backlog itself; keep the value inside its int.
    if (backlog < 0 || backlog > somaxconn) backlog = somaxconn;
    return ::listen(s, backlog) < 0 ? SOCKET_ERROR : 0;
}

SOCKET accept(SOCKET s, sockaddr_in* address, int* length) {
    // The length goes both ways: the room in the address on entry, the size the kernel reports on
    // return.
    socklen_t size = length != nullptr ? static_cast<socklen_t>(*length) : 0;
    int c = ::accept(s, reinterpret_cast<sockaddr*>(address), length != nullptr ? &size : nullptr);
    if (c < 0) return INVALID_SOCKET;
    if (length != nullptr) *length = static_cast<int>(size);
    // An accepted socket keeps the listening socket's mode, as Windows Sockets do.
    int listenFlags = fcntl(s, F_GETFL, 0);
    if (listenFlags >= 0 && (listenFlags & O_NONBLOCK)) setBlocking(c, true);
    return c;
}

int connect(SOCKET s, const sockaddr_in* address, int length) {
    if (s == INVALID_SOCKET || address == nullptr) return SOCKET_ERROR;
    int r;
    do {
        r = ::connect(s, reinterpret_cast<const sockaddr*>(address), static_cast<socklen_t>(length));
    } while (r < 0 && errno == EINTR);
    return r < 0 ? SOCKET_ERROR : 0;
}

// Starts the connection in non-blocking mode, then polls until the socket is ready or the time is
// up. A timeout of 0 or less fails unless the connection completes at once.
int connect(SOCKET s, const sockaddr_in* address, int length, int timeoutMs, void (*meanwhile)()) {
    if (s == INVALID_SOCKET || address == nullptr) return SOCKET_ERROR;
    const int flags = fcntl(s, F_GETFL, 0);
    if (flags < 0 || setBlocking(s, true) != 0) return SOCKET_ERROR;
    int r = ::connect(s, reinterpret_cast<const sockaddr*>(address), static_cast<socklen_t>(length));
    if (r < 0 && (errno == EINPROGRESS || errno == EINTR)) {
        constexpr int sliceMs = 50;
        timespec start{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        pollfd p{s, POLLOUT, 0};
        int waited = 0;
        for (;;) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            // Time is measured from the start on each pass, so signals and slow callbacks do not
            // stretch the wait. With a callback that takes no time, 120 ms is waited as 50, 50 and
            // 20.
            const long long spent = (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1000000;
            const long long left = timeoutMs - spent;
            if (left <= 0) break;
            waited = poll(&p, 1, static_cast<int>(meanwhile != nullptr && left > sliceMs ? sliceMs : left));
            // Zero is an elapsed slice and EINTR a signal; both run the callback and go round
            // again. Any other result ends the wait.
            if (waited != 0 && !(waited < 0 && errno == EINTR)) break;
            if (meanwhile != nullptr) meanwhile();
        }
        int error = 0;
        socklen_t size = sizeof error;
        // A refused connection also wakes the poll, so only SO_ERROR tells success from failure.
        // After a timeout waited is not 1, which fails here too.
        r = waited == 1 && getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0 ? 0 : -1;
    }
    fcntl(s, F_SETFL, flags);
    return r < 0 ? SOCKET_ERROR : 0;
}

int send(SOCKET s, const char* buffer, int length, int flags) {
    if (s == INVALID_SOCKET || length < 0) return SOCKET_ERROR;
    // The count can be less than length when a non-blocking socket's buffer is nearly full; the
    // caller must then send the rest itself.
    ssize_t n = ::send(s, buffer, static_cast<size_t>(length), flags | MSG_NOSIGNAL);
    return n < 0 ? SOCKET_ERROR : static_cast<int>(n);
}

int recv(SOCKET s, char* buffer, int length, int flags) {
    if (s == INVALID_SOCKET || length < 0) return SOCKET_ERROR;
    ssize_t n = ::recv(s, buffer, static_cast<size_t>(length), flags);
    return n < 0 ? SOCKET_ERROR : static_cast<int>(n);
}

int shutdown(SOCKET s, int how) {
    if (s == INVALID_SOCKET || how != SD_SEND) return SOCKET_ERROR;
    return ::shutdown(s, SHUT_WR) < 0 ? SOCKET_ERROR : 0;
}

int unackedBytes(SOCKET s) {
    if (s == INVALID_SOCKET) return SOCKET_ERROR;
    int unacked = 0;
    // Zero means the peer's kernel has acknowledged everything, not that its program has read it.
    return ::ioctl(s, SIOCOUTQ, &unacked) < 0 ? SOCKET_ERROR : unacked;
}

int shortestRoundTripUs(SOCKET s) {
    if (s == INVALID_SOCKET) return SOCKET_ERROR;
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(s, IPPROTO_TCP, TCP_INFO, &info, &size) < 0) return SOCKET_ERROR;
    // An older kernel reports less and leaves the field 0; none measured is all ones.
    const size_t has = offsetof(tcp_info, tcpi_min_rtt) + sizeof info.tcpi_min_rtt;
    if (size < has || info.tcpi_min_rtt == 0 || info.tcpi_min_rtt > static_cast<uint32_t>(INT_MAX))
        return SOCKET_ERROR;
    return static_cast<int>(info.tcpi_min_rtt);
}

int closesocket(SOCKET s) {
    if (s == INVALID_SOCKET) return SOCKET_ERROR;
    return ::close(s) < 0 ? SOCKET_ERROR : 0;
}

uint16_t htons(uint16_t port) { return ::htons(port); }

uint32_t inet_addr(const char* text) {
    if (text == nullptr) return INADDR_NONE;
    in_addr a;
    if (inet_pton(AF_INET, text, &a) != 1) return INADDR_NONE;
    return a.s_addr;
}

}  // namespace net
