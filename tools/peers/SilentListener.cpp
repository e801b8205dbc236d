/*
 * Keeps a loopback port on which connection attempts get no answer. start() binds a port chosen by
 * the kernel and then connects to itself with tryConnect() until one attempt times out, which
 * shows that the accept queue is full. The connections that succeeded stay in m_fillers until
 * stop(), which the destructor also calls.
 */
#include "peers/SilentListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kq::peers {
namespace {

constexpr int kMaxFillers = 16;
// A handshake on loopback completes in microseconds; this long without one means the SYN was dropped.
constexpr int kHandshakeWaitMs = 200;

sockaddr_in loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

enum class Attempt { Connected, Hung, Failed };

// Starts a non-blocking connect; `fd` stays open unless it failed.
Attempt tryConnect(uint16_t port, int& fd) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return Attempt::Failed;
    const sockaddr_in address = loopback(port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return Attempt::Connected;
    // EINPROGRESS is the normal result of a non-blocking connect still under way; any other error
    // is final.
    if (errno != EINPROGRESS) {
        ::close(fd);
        fd = -1;
        return Attempt::Failed;
    }
    pollfd waiting{fd, POLLOUT, 0};
    const int ready = ::poll(&waiting, 1, kHandshakeWaitMs);
    if (ready == 0) return Attempt::Hung;
    // poll() also returns when the connect was refused, so SO_ERROR has to tell success from
    // failure.
    int socketError = 0;
    socklen_t length = sizeof socketError;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &socketError, &length);
    if (ready < 0 || socketError != 0) {
        ::close(fd);
        fd = -1;
        return Attempt::Failed;
    }
    return Attempt::Connected;
}

}  // namespace

SilentListener::~SilentListener() {
    stop();
}

bool SilentListener::start(std::string* error) {
    const auto fail = [&](const std::string& what) {
        // errno is read before stop(), whose close() calls may change it.
        if (error) *error = what + ": " + std::strerror(errno);
        stop();
        return false;
    };
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0) return fail("socket");
    sockaddr_in address = loopback(0);
    if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return fail("bind");
    if (::listen(m_listener, 0) != 0) return fail("listen");
    socklen_t length = sizeof address;
    if (::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return fail("getsockname");
    m_port = ntohs(address.sin_port);

    // If the queue holds one connection, for example, the first pass stores a filler and the
    // second hangs, which ends the loop with success.
    for (int i = 0; i < kMaxFillers; ++i) {
        int fd = -1;
        switch (tryConnect(m_port, fd)) {
        case Attempt::Connected:
            m_fillers.push_back(fd);
            break;
        case Attempt::Hung:
            // The queue is full; this half-open attempt has served as the proof.
            ::close(fd);
            return true;
        case Attempt::Failed:
            return fail("connect to the own listener");
        }
    }
    // No call has failed at this point, so errno is set by hand to give fail() a defined reason.
    errno = EAGAIN;
    return fail("the accept queue did not fill");
}

// A second call does nothing, as the list is empty and the listener is -1. port() keeps returning
// the last number.
void SilentListener::stop() {
    for (const int fd : m_fillers) ::close(fd);
    m_fillers.clear();
    if (m_listener >= 0) ::close(m_listener);
    m_listener = -1;
}

}  // namespace kq::peers
