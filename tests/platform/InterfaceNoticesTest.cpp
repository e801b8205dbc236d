/*
 * Checks how InterfaceNotices judges netlink datagrams, first on messages built by hand, then on
 * the kernel's own. message() and join() lay out datagrams for announcesChange(), which must say
 * whether a link or address may have changed; input it cannot read to its end counts as a change.
 * KernelDump asks the kernel for links and routes, so the same check runs on real replies. The
 * last two tests cover the descriptor side: the flags and groups of openSocket(), and how
 * readPending() sums up the waiting datagrams as Nothing, Change or Broken.
 */
#include <gtest/gtest.h>

#include "platform/InterfaceNotices.h"

#include <fcntl.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace kq {
namespace {

// One message as the kernel lays it out: the header, then `payload` zero bytes, padded to alignment.
Bytes message(uint16_t type, size_t payload = 0) {
    nlmsghdr header{};
    header.nlmsg_len = static_cast<uint32_t>(NLMSG_LENGTH(payload));
    header.nlmsg_type = type;
    // The buffer is padded but nlmsg_len is not: a payload of 15 bytes gives a length of 31 in a
    // buffer of 32. A reader has to round the length up to find the next message.
    Bytes bytes(NLMSG_SPACE(payload), 0);
    std::memcpy(bytes.data(), &header, sizeof(header));
    return bytes;
}

Bytes join(std::vector<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Links, addresses and lost notices count as a change, and so does a datagram whose lengths do not
// add up. An empty one does not.
TEST(InterfaceNotices, TellsWhichDatagramsAnnounceAChange) {
    Bytes lengthPastTheEnd = message(RTM_NEWROUTE, sizeof(rtmsg));
    // The header still says 28 bytes while 24 are left.
    lengthPastTheEnd.resize(lengthPastTheEnd.size() - 4);
    Bytes lengthBelowTheHeader = message(RTM_NEWROUTE);
    // On a little-endian machine this is the low byte of nlmsg_len, so the length drops from 16 to
    // 8, less than the header itself.
    lengthBelowTheHeader[0] = 8;
    struct Case {
        const char* what;
        Bytes datagram;
        bool change;
    };
    // The route with 3 extra bytes has length 31 and takes 32: a reader that steps by the bare
    // length would look for the address message one byte early.
    const Case cases[] = {
        {"empty", {}, false},
        {"link added", message(RTM_NEWLINK, sizeof(ifinfomsg)), true},
        {"link removed", message(RTM_DELLINK, sizeof(ifinfomsg)), true},
        {"address added", message(RTM_NEWADDR, sizeof(ifaddrmsg)), true},
        {"address removed", message(RTM_DELADDR, sizeof(ifaddrmsg)), true},
        {"notices lost", message(NLMSG_OVERRUN), true},
        {"route", message(RTM_NEWROUTE, sizeof(rtmsg)), false},
        {"end of a dump", message(NLMSG_DONE, sizeof(int)), false},
        {"no-op and error", join({message(NLMSG_NOOP), message(NLMSG_ERROR, sizeof(nlmsgerr))}), false},
        {"an address after a route",
         join({message(RTM_NEWROUTE, sizeof(rtmsg) + 3), message(RTM_NEWADDR, sizeof(ifaddrmsg))}), true},
        {"length past the end", lengthPastTheEnd, true},
        {"length below the header", lengthBelowTheHeader, true},
        {"bytes short of a header after a route", join({message(RTM_NEWROUTE, sizeof(rtmsg)), Bytes(5, 0)}),
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InterfaceNotices::announcesChange(c.datagram), c.change) << c.what;
    }
}

// The messages take 28, 20 and 24 bytes, so among the lengths 0 to 71 the datagram ends cleanly at
// 0, 28 and 48. Each of those prefixes holds no link or address, hence no change; any other length
// cuts a message. The full 72 bytes are left out because the address message would then be whole.
TEST(InterfaceNotices, EveryCutOfADatagramInsideAMessageCountsAsAChange) {
    const Bytes route = message(RTM_NEWROUTE, sizeof(rtmsg));
    const Bytes datagram =
        join({route, message(NLMSG_DONE, sizeof(int)), message(RTM_NEWADDR, sizeof(ifaddrmsg))});
    const size_t afterRoute = route.size();
    const size_t afterDone = afterRoute + NLMSG_SPACE(sizeof(int));
    for (size_t length = 0; length < datagram.size(); ++length) {
        const bool cutInside = length != 0 && length != afterRoute && length != afterDone;
        EXPECT_EQ(InterfaceNotices::announcesChange(ByteView(datagram.data(), length)), cutInside) << length;
    }
}

// A socket of its own, subscribed to nothing: the replies to a dump are all it hears.
class KernelDump {
public:
    KernelDump() : m_fd(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE)) {}
    // Owns the descriptor; a failed socket() leaves it negative and there is nothing to close.
    ~KernelDump() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool opened() const { return m_fd >= 0; }

    // Every datagram of the kernel's answer to a dump request of `type`, the one with NLMSG_DONE last.
    std::vector<Bytes> dump(uint16_t type) {
        struct {
            nlmsghdr header;
            rtgenmsg body;
        } request{};
        // 17 bytes: the header of 16 and a body of one. send() below passes this length rather
        // than sizeof(request), which includes padding.
        request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtgenmsg));
        request.header.nlmsg_type = type;
        request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
        request.header.nlmsg_seq = ++m_sequence;
        request.body.rtgen_family = AF_UNSPEC;
        std::vector<Bytes> datagrams;
        if (::send(m_fd, &request, request.header.nlmsg_len, 0) < 0) return datagrams;
        // Reads on until the end or an error is seen. Replies left in the socket would otherwise
        // be taken for the answer to the next dump, as sequence numbers are not compared here.
        for (bool done = false; !done;) {
            Bytes buffer(65536);
            const ssize_t length = ::recv(m_fd, buffer.data(), buffer.size(), 0);
            if (length <= 0) break;
            buffer.resize(static_cast<size_t>(length));
            // One datagram may carry several messages, and the closing one need not come first, so
            // all headers are walked.
            for (size_t offset = 0; offset + sizeof(nlmsghdr) <= buffer.size();) {
                nlmsghdr header{};
                std::memcpy(&header, buffer.data() + offset, sizeof(header));
                done = done || header.nlmsg_type == NLMSG_DONE || header.nlmsg_type == NLMSG_ERROR;
                // A length below the header's own size, such as 0, could keep the offset from
                // moving and loop forever.
                if (header.nlmsg_len < sizeof(header)) break;
                offset += NLMSG_ALIGN(header.nlmsg_len);
            }
            datagrams.push_back(std::move(buffer));
        }
        return datagrams;
    }

private:
    int m_fd;
    uint32_t m_sequence = 0;
};

// True when NLMSG_DONE is the first message and fills the datagram. If links precede it in the
// same datagram the first type differs, and a change is still expected. The datagram must hold at
// least a whole header, since that much is copied unchecked.
bool onlyEndsTheDump(const Bytes& datagram) {
    nlmsghdr header{};
    std::memcpy(&header, datagram.data(), sizeof(header));
    return header.nlmsg_type == NLMSG_DONE && NLMSG_ALIGN(header.nlmsg_len) >= datagram.size();
}

TEST(InterfaceNotices, ReadsTheKernelsOwnMessages) {
    KernelDump kernel;
    if (!kernel.opened()) GTEST_SKIP() << "no netlink here: " << std::strerror(errno);
    // Links are what notices of a change carry; routes never are.
    const std::vector<Bytes> links = kernel.dump(RTM_GETLINK);
    ASSERT_GE(links.size(), 2u);  // loopback at least, then the end
    for (const Bytes& datagram : links) {
        EXPECT_EQ(InterfaceNotices::announcesChange(datagram), !onlyEndsTheDump(datagram));
    }
    const std::vector<Bytes> routes = kernel.dump(RTM_GETROUTE);
    ASSERT_FALSE(routes.empty());
    for (const Bytes& datagram : routes) {
        EXPECT_FALSE(InterfaceNotices::announcesChange(datagram));
    }
}

TEST(InterfaceNotices, OpensANonBlockingSocketSubscribedToLinksAndAddresses) {
    const int fd = InterfaceNotices::openSocket();
    if (fd < 0) GTEST_SKIP() << "no netlink here: " << std::strerror(errno);
    sockaddr_nl bound{};
    socklen_t length = sizeof(bound);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length), 0);
    // getsockname() reports the groups the socket is bound to, so the subscription is checked
    // without having to change an interface.
    EXPECT_EQ(bound.nl_groups, static_cast<uint32_t>(RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR));
    EXPECT_NE(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    std::vector<uint8_t> buffer;
    // Nothing has changed since it opened, unless the machine's network moved meanwhile.
    EXPECT_NE(InterfaceNotices::readPending(fd, buffer), InterfaceNotices::Pending::Broken);
    ::close(fd);
}

TEST(InterfaceNotices, ReadsEveryWaitingDatagram) {
    // SOCK_SEQPACKET keeps datagram boundaries as netlink does, and lets the test choose what
    // arrives. The pair is created without SOCK_NONBLOCK, so readPending() must return on an empty
    // socket without relying on that flag.
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
    // A failed ASSERT in here leaves the lambda, not the test.
    const auto send = [&](const Bytes& datagram) {
        ASSERT_EQ(::send(ends[1], datagram.data(), datagram.size(), 0),
                  static_cast<ssize_t>(datagram.size()));
    };
    std::vector<uint8_t> buffer;
    using Pending = InterfaceNotices::Pending;
    EXPECT_EQ(InterfaceNotices::readPending(ends[0], buffer), Pending::Nothing);

    send(message(RTM_NEWROUTE, sizeof(rtmsg)));
    send(message(NLMSG_DONE, sizeof(int)));
    EXPECT_EQ(InterfaceNotices::readPending(ends[0], buffer), Pending::Nothing);

    // The change sits between two routes: readPending() must neither stop at it, leaving the last
    // route behind, nor let that route overwrite the result.
    send(message(RTM_NEWROUTE, sizeof(rtmsg)));
    send(message(RTM_DELADDR, sizeof(ifaddrmsg)));
    send(message(RTM_NEWROUTE, sizeof(rtmsg)));
    EXPECT_EQ(InterfaceNotices::readPending(ends[0], buffer), Pending::Change);
    // All three were taken.
    EXPECT_EQ(InterfaceNotices::readPending(ends[0], buffer), Pending::Nothing);

    // Routes past the buffer's end: what was cut off may have been a link.
    Bytes routes;
    // Each message takes 80 bytes and is a route, so the Change expected below can come from
    // nothing but the truncation.
    while (routes.size() <= InterfaceNotices::kDatagramBytes)
        routes = join({routes, message(RTM_NEWROUTE, 64)});
    send(routes);
    EXPECT_EQ(InterfaceNotices::readPending(ends[0], buffer), Pending::Change);

    ::close(ends[1]);
    // With the other end closed and nothing waiting, a read reports end of stream, which must come
    // back as Broken and not as Nothing.
    EXPECT_EQ(InterfaceNotices::readPending(ends[0], buffer), Pending::Broken);
    ::close(ends[0]);
}

}  // namespace
}  // namespace kq
