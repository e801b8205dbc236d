/*
 * Opens and closes a relay's loopback listener and wake pipe, and provides helpers that build an
 * IPv4 address and push a whole buffer through a socket. open() fills the descriptors and the port
 * step by step; a failure at any step goes through close(), which undoes a partial result.
 */
#include "peers/RelaySockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kq::peers {

sockaddr_in addressOf(const std::string& host, uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    ::inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    return address;
}

bool sendAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (fd >= 0 && done < bytes.size()) {
        // send() may take only part of the buffer: with 10 bytes and 4 sent, the next call starts
        // at byte 4 with 6 left. MSG_NOSIGNAL turns a vanished reader into an error result instead
        // of a SIGPIPE that could end the process.
        const ssize_t sent = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent <= 0) {
            if (sent < 0 && errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(sent);
    }
    return fd >= 0;
}

bool RelaySockets::open(std::string* error) {
    const auto fail = [&](const char* what) {
        // The text is built before close(), which may overwrite errno.
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        close();
        return false;
    };
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return fail("socket");
    const int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Port 0 lets the kernel pick a free port, which getsockname() reads back below.
    sockaddr_in address = addressOf("127.0.0.1", 0);
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return fail("bind");
    if (::listen(listener, 16) != 0) return fail("listen");
    socklen_t length = sizeof address;
    if (::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return fail("getsockname");
    port = ntohs(address.sin_port);
    if (::pipe2(wake, O_CLOEXEC) != 0) return fail("pipe");
    return true;
}

void RelaySockets::wakeUp() const {
    if (wake[1] < 0) return;
    const uint8_t byte = 0;
    [[maybe_unused]] const auto written = ::write(wake[1], &byte, 1);
}

void RelaySockets::close() {
    // The value -1 marks a slot as closed, so a second call finds nothing to close.
    for (int* fd : {&listener, &wake[0], &wake[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

}  // namespace kq::peers
