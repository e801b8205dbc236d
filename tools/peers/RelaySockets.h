#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kq::peers {

// The sockets of a relay that stands between the terminal and a peer on loopback: a listener on a free port
// of 127.0.0.1 and the pipe that wakes the relay's poll loop from the test's thread.
struct RelaySockets {
    int listener = -1;
    int wake[2] = {-1, -1};
    uint16_t port = 0;

    // Opens both; false with the failing call and its error in `error`, nothing left open.
    bool open(std::string* error);
    // One byte down the pipe: the poll loop looks at the relay's state again.
    void wakeUp() const;
    void close();
};

sockaddr_in addressOf(const std::string& host, uint16_t port);
// Writes all of `bytes` to `fd`, through interruptions; false once the socket refuses.
bool sendAll(int fd, const std::vector<uint8_t>& bytes);

}  // namespace kq::peers
