#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "platform/Counter.h"
#include "platform/Sockets.h"

namespace {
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
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return s;
}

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
}  // namespace

TEST(Sockets, AcceptedConnectionsTakeTheListenersNonBlockingMode) {
    uint16_t port = 0;
    net::SOCKET listener = listenOnFreePort(port);
    ASSERT_EQ(acceptWithin(listener, 1), net::INVALID_SOCKET);  // nobody waiting: returns at once

    net::SOCKET client = net::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(port);
    ASSERT_EQ(net::connect(client, &a, sizeof a), 0);
    net::SOCKET accepted = acceptWithin(listener, 1000);
    ASSERT_NE(accepted, net::INVALID_SOCKET);
    EXPECT_TRUE(fcntl(accepted, F_GETFL, 0) & O_NONBLOCK);

    char buffer[64];
    EXPECT_EQ(net::recv(accepted, buffer, sizeof buffer, 0), net::SOCKET_ERROR);  // a poll, not a wait
    ASSERT_EQ(net::send(client, "join\n", 5, 0), 5);
    int got = net::SOCKET_ERROR;
    for (int i = 0; i < 1000 && got == net::SOCKET_ERROR; i++) {
        got = net::recv(accepted, buffer, sizeof buffer, 0);
        if (got == net::SOCKET_ERROR) usleep(1000);
    }
    ASSERT_EQ(got, 5);
    EXPECT_EQ(std::memcmp(buffer, "join\n", 5), 0);

    net::closesocket(client);
    net::closesocket(accepted);
    net::closesocket(listener);
}

TEST(Sockets, SendingToAClosedPeerFailsInsteadOfKillingTheProcess) {
    uint16_t port = 0;
    net::SOCKET listener = listenOnFreePort(port);
    net::SOCKET client = net::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(port);
    ASSERT_EQ(net::connect(client, &a, sizeof a), 0);
    net::SOCKET accepted = acceptWithin(listener, 1000);
    ASSERT_NE(accepted, net::INVALID_SOCKET);
    net::closesocket(client);

    int result = 0;
    for (int i = 0; i < 200 && result != net::SOCKET_ERROR; i++) {
        result = net::send(accepted, "frame\n", 6, 0);
        usleep(1000);
    }
    EXPECT_EQ(result, net::SOCKET_ERROR);  // and no SIGPIPE ended the test
    net::closesocket(accepted);
    net::closesocket(listener);
}

TEST(Sockets, AListeningPortCanBeBoundAgainRightAfterAGame) {
    uint16_t port = 0;
    net::SOCKET listener = listenOnFreePort(port);
    net::SOCKET client = net::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(port);
    ASSERT_EQ(net::connect(client, &a, sizeof a), 0);
    net::SOCKET accepted = acceptWithin(listener, 1000);
    ASSERT_NE(accepted, net::INVALID_SOCKET);
    // The host closes first, which leaves its side in TIME_WAIT.
    net::closesocket(accepted);
    net::closesocket(listener);
    net::closesocket(client);

    net::SOCKET again = net::socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(net::bind(again, &a, sizeof a), 0);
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
    EXPECT_LE(a, b);
}
