/*
 * Subscribes a socket to the kernel's interface notices and boils down whatever is waiting on it
 * to one answer. The caller keeps the descriptor openSocket returns and passes it to readPending,
 * which drains the queue and lets announcesChange judge each datagram. Doubtful input, such as
 * lost, truncated or malformed notices, is reported as a change.
 */
#include "platform/InterfaceNotices.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kq {

int InterfaceNotices::openSocket() {
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) {
        return -1;
    }
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        // close may overwrite errno, and callers are promised the reason bind failed.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

bool InterfaceNotices::announcesChange(ByteView datagram) {
    size_t offset = 0;
    while (datagram.size() - offset >= sizeof(nlmsghdr)) {
        nlmsghdr header{};
        std::memcpy(&header, datagram.data() + offset, sizeof(header));
        if (header.nlmsg_len < sizeof(header) || header.nlmsg_len > datagram.size() - offset) {
            return true;
        }
        switch (header.nlmsg_type) {
        case RTM_NEWLINK:
        case RTM_DELLINK:
        case RTM_NEWADDR:
        case RTM_DELADDR:
        case NLMSG_OVERRUN:
            return true;
        default:
            break;
        }
        // Messages are padded to 4 bytes, but the last may lack its padding: a 30-byte message
        // alone in a 30-byte datagram aligns to 32. Without the clamp, offset would pass the size
        // and the unsigned subtraction in the loop condition would wrap.
        offset += std::min<size_t>(NLMSG_ALIGN(header.nlmsg_len), datagram.size() - offset);
    }
    return offset != datagram.size();
}

InterfaceNotices::Pending InterfaceNotices::readPending(int fd, std::vector<uint8_t>& buffer) {
    buffer.resize(kDatagramBytes);
    Pending found = Pending::Nothing;
    for (;;) {
        // With MSG_TRUNC the result is the datagram's real length, which can exceed the buffer.
        // The size test below must therefore come first, or the view would run past the bytes
        // received.
        const ssize_t length = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT | MSG_TRUNC);
        if (length < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                return found;
            }
            if (errno == ENOBUFS) {
                // The kernel dropped notices that did not fit the socket's buffer.
                found = Pending::Change;
                continue;
            }
            return Pending::Broken;
        }
        if (length == 0) {
            // The kernel sends no empty notices: the other end has closed.
            errno = ENOTCONN;
            return Pending::Broken;
        }
        const auto received = static_cast<size_t>(length);
        if (received > buffer.size() || announcesChange(ByteView(buffer.data(), received))) {
            found = Pending::Change;
        }
    }
}

}  // namespace kq
