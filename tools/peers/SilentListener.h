#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kq::peers {

// A loopback listener that never accepts, for connect time-outs. A socket merely listening would not
// do: the kernel completes the handshake on its own. So this one listens with a backlog of 0 and fills
// that queue with connections of its own at start; the kernel then drops every further SYN, and a
// client's connect hangs until the client gives up.
class SilentListener {
public:
    SilentListener() = default;
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    // False when the port could not be opened or its queue would not fill.
    bool start(std::string* error = nullptr);
    void stop();
    uint16_t port() const { return m_port; }
    std::string host() const { return "127.0.0.1"; }

private:
    int m_listener = -1;
    std::vector<int> m_fillers;
    uint16_t m_port = 0;
};

}  // namespace kq::peers
