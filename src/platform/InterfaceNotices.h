#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <vector>

namespace kq {

// The kernel's notices of network interfaces: a NETLINK_ROUTE socket subscribed to link and IPv4/IPv6
// address changes, and what its datagrams say. Notices tell that something changed, not the status: the
// reader of the interfaces decides that.
class InterfaceNotices {
public:
    // What a read of every waiting datagram found.
    enum class Pending { Nothing, Change, Broken };

    // Larger notices arrive truncated and count as a change.
    static constexpr size_t kDatagramBytes = 16384;

    // A non-blocking socket subscribed to the notices; -1 with errno set when the kernel refuses one
    // (a sandbox without netlink).
    static int openSocket();
    // Whether one datagram tells of a link or address added, changed or removed. One that does not parse
    // counts as a change: a needless read of the interfaces costs less than a missed one.
    static bool announcesChange(ByteView datagram);
    // Reads every datagram waiting on `fd` without blocking. Broken when the socket fails or has closed.
    static Pending readPending(int fd, std::vector<uint8_t>& buffer);
};

}  // namespace kq
