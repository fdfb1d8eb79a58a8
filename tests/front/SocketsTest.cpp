/*
 * Runs the socket layer over real loopback TCP connections held by the kernel, with both ends
 * driven from one thread, and checks the tick counter that times the bounded connect. Most
 * connection tests build a fixture that listens first and connects second, then close or fill one
 * end and watch what the other sees. Because the kernel delivers data, resets and acknowledgements
 * in its own time, the tests poll with short sleeps and a limit on tries instead of expecting an
 * immediate answer.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/Counter.h"
#include "platform/Sockets.h"

namespace {
// Takes the port in host byte order. Port 0 makes bind choose a free one.
sockaddr_in loopback(uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = net::htons(port);
    a.sin_addr.s_addr = net::inet_addr("127.0.0.1");
    return a;
}

// A non-blocking listening socket on a free loopback port.
net::SOCKET listenOnFreePort(uint16_t& port) {
    net::SOCKET s = net::socket(AF_INET, SOCK_STREAM, 0);
    uint32_t on = 1;
    net::ioctlsocket(s, net::fionbio, &on);
    sockaddr_in a = loopback(0);
    EXPECT_EQ(net::bind(s, &a, sizeof a), 0);
    EXPECT_EQ(net::listen(s, net::somaxconn), 0);
    socklen_t len = sizeof a;
    // Bound to port 0, the socket only now has a real number; it is read back and turned to host
    // order for the caller.
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return s;
}

// Polls once per try and sleeps 1 ms after each miss, so 1000 tries wait at least a second and 1
// try is a single look. The listener must be non-blocking, or the first accept would wait without
// limit. The caller closes the socket it gets.
net::SOCKET acceptWithin(net::SOCKET listener, int tries) {
    for (int i = 0; i < tries; i++) {
        sockaddr_in peer{};
        int length = 16;
        net::SOCKET c = net::accept(listener, &peer, &length);
        if (c != net::INVALID_SOCKET) return c;
        usleep(1000);
    }
    return net::INVALID_SOCKET;
}
// A non-blocking listener on a free loopback port, a client connected to it
// and the end the listener accepted; whatever is still open is closed after.
struct Loopback {
    net::SOCKET listener = net::INVALID_SOCKET;
    net::SOCKET client = net::INVALID_SOCKET;
    net::SOCKET accepted = net::INVALID_SOCKET;
    sockaddr_in address{};

    ~Loopback() {
        for (net::SOCKET* s : {&accepted, &client, &listener}) close(*s);
    }
    // Resets the caller's handle, so a test may close one end early and the destructor then skips
    // it instead of closing a number the system may have given out again.
    static void close(net::SOCKET& s) {
        if (s != net::INVALID_SOCKET) net::closesocket(s);
        s = net::INVALID_SOCKET;
    }
    void listen() {
        uint16_t port = 0;
        listener = listenOnFreePort(port);
        address = loopback(port);
    }
    // Needs listen() first, which fills in the address. The blocking connect can finish before
    // anyone accepts, because the kernel completes the handshake from the backlog.
    void connect() {
        client = net::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_EQ(net::connect(client, &address, sizeof address), 0);
        accepted = acceptWithin(listener, 1000);
        ASSERT_NE(accepted, net::INVALID_SOCKET);
    }
};
}  // namespace

TEST(Sockets, AcceptedConnectionsTakeTheListenersNonBlockingMode) {
    Loopback l;
    l.listen();
    ASSERT_EQ(acceptWithin(l.listener, 1), net::INVALID_SOCKET);  // nobody waiting: returns at once
    l.connect();
    // Linux's own accept does not pass O_NONBLOCK on, so the flag has to come from the net layer.
    EXPECT_TRUE(fcntl(l.accepted, F_GETFL, 0) & O_NONBLOCK);

    char buffer[64];
    EXPECT_EQ(net::recv(l.accepted, buffer, sizeof buffer, 0), net::SOCKET_ERROR);  // a poll, not a wait
    ASSERT_EQ(net::send(l.client, "join\n", 5, 0), 5);
    int got = net::SOCKET_ERROR;
    for (int i = 0; i < 1000 && got == net::SOCKET_ERROR; i++) {
        got = net::recv(l.accepted, buffer, sizeof buffer, 0);
        if (got == net::SOCKET_ERROR) usleep(1000);
    }
    ASSERT_EQ(got, 5);
    EXPECT_EQ(std::memcmp(buffer, "join\n", 5), 0);
}

TEST(Sockets, SendingToAClosedPeerFailsInsteadOfKillingTheProcess) {
    Loopback l;
    l.listen();
    l.connect();
    Loopback::close(l.client);

    int result = 0;
    // The first send can still succeed, since the kernel just queues the bytes; the closed peer
    // answers with a reset, and a later send reports it.
    for (int i = 0; i < 200 && result != net::SOCKET_ERROR; i++) {
        result = net::send(l.accepted, "frame\n", 6, 0);
        usleep(1000);
    }
    EXPECT_EQ(result, net::SOCKET_ERROR);  // and no SIGPIPE ended the test
}

TEST(Sockets, TheKernelTellsWhatItHoldsUnacknowledgedAndItsRoundTripAndAShutSenderEndsTheStream) {
    Loopback l;
    l.listen();
    l.connect();
    EXPECT_EQ(0, net::unackedBytes(l.accepted));
    const int roundTrip = net::shortestRoundTripUs(l.accepted);
    EXPECT_GT(roundTrip, 0);
    EXPECT_LT(roundTrip, 1000000);
    // A peer that does not read: what its window cannot take waits unsent.
    uint32_t on = 1;
    // With nobody reading, a blocking send would hang this thread once the buffers are full.
    net::ioctlsocket(l.accepted, net::fionbio, &on);
    const std::string chunk(65536, 'f');
    int sent = 0;
    for (int i = 0; i < 16; i++) {  // more than the peer's window
        int n = net::send(l.accepted, chunk.data(), static_cast<int>(chunk.size()), 0);
        if (n <= 0) break;
        // A send may take only part of a chunk, so the total counts what the kernel accepted, at
        // most 16 x 65536 = 1048576 bytes.
        sent += n;
    }
    usleep(20000);
    const int unacked = net::unackedBytes(l.accepted);
    EXPECT_GT(unacked, 0);
    EXPECT_LE(unacked, sent);

    // Shut for sending, the rest still arrives, then the end of the stream.
    EXPECT_EQ(0, net::shutdown(l.accepted, net::SD_SEND));
    char buffer[65536];
    int got = 0;
    int r = 0;
    // The client blocks, so 0 means the end of the stream and not a lack of data; r is kept to
    // tell that end from an error.
    for (int tries = 0; tries < 100000 && (r = net::recv(l.client, buffer, sizeof buffer, 0)) > 0; tries++) got += r;
    EXPECT_EQ(0, r);
    EXPECT_EQ(sent, got);
    // The last acknowledgement can trail the client's last read.
    for (int tries = 0; tries < 100 && net::unackedBytes(l.accepted) > 0; tries++) usleep(1000);
    EXPECT_EQ(0, net::unackedBytes(l.accepted));

    // A socket that is not TCP has no round trip to tell.
    int pair[2];
    ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, pair));
    // The descriptor is valid here, so the error comes from the kind of socket.
    EXPECT_EQ(net::SOCKET_ERROR, net::shortestRoundTripUs(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_EQ(net::SOCKET_ERROR, net::unackedBytes(net::INVALID_SOCKET));
    EXPECT_EQ(net::SOCKET_ERROR, net::shortestRoundTripUs(net::INVALID_SOCKET));
    EXPECT_EQ(net::SOCKET_ERROR, net::shutdown(net::INVALID_SOCKET, net::SD_SEND));
}

TEST(Sockets, AListeningPortCanBeBoundAgainRightAfterAGame) {
    Loopback l;
    l.listen();
    l.connect();
    // The host closes first, which leaves its side in TIME_WAIT.
    Loopback::close(l.accepted);
    Loopback::close(l.listener);
    Loopback::close(l.client);

    net::SOCKET again = net::socket(AF_INET, SOCK_STREAM, 0);
    // Linux refuses a port with a connection in TIME_WAIT unless SO_REUSEADDR is set, and the test
    // sets no option itself.
    EXPECT_EQ(net::bind(again, &l.address, sizeof l.address), 0);
    net::closesocket(again);
}

TEST(Sockets, BadArgumentsAreRefusedNotCrashed) {
    EXPECT_EQ(net::inet_addr("not an address"), INADDR_NONE);
    EXPECT_EQ(net::inet_addr(nullptr), INADDR_NONE);
    EXPECT_EQ(net::inet_addr("10.0.0.1"), htonl(0x0A000001));
    char b[4];
    EXPECT_EQ(net::send(net::INVALID_SOCKET, "x", 1, 0), net::SOCKET_ERROR);
    EXPECT_EQ(net::recv(net::INVALID_SOCKET, b, 4, 0), net::SOCKET_ERROR);
    EXPECT_EQ(net::closesocket(net::INVALID_SOCKET), net::SOCKET_ERROR);
    uint32_t on = 1;
    EXPECT_EQ(net::ioctlsocket(net::INVALID_SOCKET, net::fionbio, &on), net::SOCKET_ERROR);
    net::WSADATA data{};
    EXPECT_EQ(net::WSAStartup(0x0101, &data), 0);
    EXPECT_EQ(data.version, 0x0101);
}

TEST(Counter, IsMonotonicAtItsFrequency) {
    int64_t f = 0, a = 0, b = 0;
    ASSERT_TRUE(counter::QueryPerformanceFrequency(&f));
    EXPECT_EQ(f, 1000000000);
    ASSERT_TRUE(counter::QueryPerformanceCounter(&a));
    ASSERT_TRUE(counter::QueryPerformanceCounter(&b));
    // Two reads in a row may fall on the same tick, so equal values pass.
    EXPECT_LE(a, b);
}

TEST(Sockets, BoundedConnectReachesAListenerAndGivesUpOnTheRest) {
    uint16_t port = 0;
    net::SOCKET listener = listenOnFreePort(port);
    sockaddr_in there = loopback(port);
    net::SOCKET s = net::socket(AF_INET, SOCK_STREAM, 0);
    // The last argument is the bound in milliseconds.
    ASSERT_EQ(net::connect(s, &there, 16, 2000), 0);
    EXPECT_EQ(fcntl(s, F_GETFL, 0) & O_NONBLOCK, 0);  // still blocking, as it came
    net::closesocket(s);
    net::closesocket(listener);

    // The port is closed now: refused at once.
    s = net::socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(net::connect(s, &there, 16, 2000), net::SOCKET_ERROR);
    net::closesocket(s);

    // An address that never answers (or has no route) fails within the bound.
    sockaddr_in nowhere = loopback(port);
    nowhere.sin_addr.s_addr = net::inet_addr("10.255.255.1");
    s = net::socket(AF_INET, SOCK_STREAM, 0);
    int64_t f = 0, t0 = 0, t1 = 0;
    counter::QueryPerformanceFrequency(&f);
    counter::QueryPerformanceCounter(&t0);
    EXPECT_EQ(net::connect(s, &nowhere, 16, 300), net::SOCKET_ERROR);
    counter::QueryPerformanceCounter(&t1);
    // f / 1000 is the ticks in a millisecond: at 1000000000 a second, 300000000 ticks give 300.
    // The limit sits far above the 300 ms asked for, to allow for a slow machine.
    EXPECT_LT((t1 - t0) / (f / 1000), 5000);
    net::closesocket(s);
}
