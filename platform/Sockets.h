// A small TCP layer in the manner of Windows Sockets 1.1, over POSIX sockets.
// Linux differs in three ways that the game relies on, handled here:
// an accepted socket takes the listening socket's non-blocking mode,
// a send to a closed peer never raises SIGPIPE, and a listening port can be
// bound again at once after a game.
#pragma once

#include <cstdint>

#include <netinet/in.h>

namespace net {

using SOCKET = int;
constexpr SOCKET INVALID_SOCKET = -1;
constexpr int SOCKET_ERROR = -1;
constexpr long fionbio = 0x667E;   // the only ioctlsocket command the game uses
constexpr int somaxconn = 0x7FFFFFFF;  // the largest backlog
constexpr int SD_SEND = 1;             // shutdown: no more sending

struct WSADATA {
    uint16_t version;
};

int WSAStartup(uint16_t version, WSADATA* data);
int WSACleanup();

SOCKET socket(int family, int type, int protocol);
int ioctlsocket(SOCKET s, long command, uint32_t* argument);
int bind(SOCKET s, const sockaddr_in* address, int length);
int listen(SOCKET s, int backlog);
SOCKET accept(SOCKET s, sockaddr_in* address, int* length);
int connect(SOCKET s, const sockaddr_in* address, int length);
// The same, giving up after timeoutMs: an unreachable address would
// otherwise hold a blocking connect for minutes. The socket keeps its mode.
// `meanwhile`, when given, runs every 50 ms of the wait.
int connect(SOCKET s, const sockaddr_in* address, int length, int timeoutMs, void (*meanwhile)() = nullptr);
// Returns the bytes sent, or SOCKET_ERROR.
int send(SOCKET s, const char* buffer, int length, int flags);
// Returns the bytes read, 0 when the peer has closed, or SOCKET_ERROR
// (also when a non-blocking socket has nothing waiting).
int recv(SOCKET s, char* buffer, int length, int flags);
// Ends one direction of the connection; SD_SEND lets the peer read to the
// end of what was sent and then see the close.
int shutdown(SOCKET s, int how);
int closesocket(SOCKET s);
// The bytes the kernel holds for the connection that the peer has not yet
// taken (on TCP: not yet acknowledged, put on the wire or not), or
// SOCKET_ERROR where it cannot tell.
int unackedBytes(SOCKET s);
// The shortest round trip the kernel has measured on the connection, in
// microseconds; SOCKET_ERROR before any or where it cannot tell (a socket
// that is not TCP).
int shortestRoundTripUs(SOCKET s);
uint16_t htons(uint16_t port);
// The address of a dotted IPv4 text in network byte order, or INADDR_NONE.
uint32_t inet_addr(const char* text);

}  // namespace net
