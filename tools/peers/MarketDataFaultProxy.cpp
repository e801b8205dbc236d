#include "peers/MarketDataFaultProxy.h"

#include "peers/RelaySockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace kq::peers {
namespace {

constexpr size_t kHeadSize = 6;
// Past this a head is no market-data frame's: the relay stops cutting and closes the link.
constexpr size_t kMaxFrame = size_t{64} << 20;

uint32_t le32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

void putLe32(uint8_t* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

int16_t typeOf(const std::vector<uint8_t>& frame) {
    return static_cast<int16_t>(frame[4] | frame[5] << 8);
}

// A body frame's sequence number, the first int32 of its body.
int32_t sequenceOf(const std::vector<uint8_t>& frame) {
    return frame.size() >= kHeadSize + 4 ? static_cast<int32_t>(le32(frame.data() + kHeadSize)) : 0;
}

void renumber(std::vector<uint8_t>& frame, int32_t sequence) {
    if (frame.size() >= kHeadSize + 4) putLe32(frame.data() + kHeadSize, static_cast<uint32_t>(sequence));
}

// A body frame numbered `sequence` that declares 0 bytes, zeros after that up to `frameBytes`.
std::vector<uint8_t> emptyBody(int32_t sequence, size_t frameBytes) {
    std::vector<uint8_t> frame(std::max<size_t>(frameBytes, kHeadSize + 8), 0);
    putLe32(frame.data(), static_cast<uint32_t>(frame.size()));
    frame[4] = static_cast<uint8_t>(MarketDataFaultProxy::kTypeFileBody & 0xff);
    frame[5] = static_cast<uint8_t>(MarketDataFaultProxy::kTypeFileBody >> 8);
    renumber(frame, sequence);
    return frame;
}

// `frame` as the body of a bundle: one zlib stream of a single stored block, which every inflater reads.
std::vector<uint8_t> bundleOf(const std::vector<uint8_t>& frame) {
    const auto length = static_cast<uint16_t>(frame.size());
    const auto inverse = static_cast<uint16_t>(~length);
    const auto low = [](uint16_t value) { return static_cast<uint8_t>(value & 0xff); };
    const auto high = [](uint16_t value) { return static_cast<uint8_t>(value >> 8); };
    // zlib's head, then one final stored block: its length and the length's complement.
    const uint8_t streamHead[] = {0x78, 0x01, 0x01, low(length), high(length), low(inverse), high(inverse)};
    uint32_t a = 1;
    uint32_t b = 0;
    for (const uint8_t byte : frame) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    const uint32_t adler = b << 16 | a;

    std::vector<uint8_t> bundle(kHeadSize + sizeof streamHead + frame.size() + 4);
    putLe32(bundle.data(), static_cast<uint32_t>(bundle.size()));
    bundle[4] = low(static_cast<uint16_t>(MarketDataFaultProxy::kTypeBundle));
    bundle[5] = high(static_cast<uint16_t>(MarketDataFaultProxy::kTypeBundle));
    uint8_t* at = std::copy(std::begin(streamHead), std::end(streamHead), bundle.data() + kHeadSize);
    at = std::copy(frame.begin(), frame.end(), at);
    for (int shift = 24; shift >= 0; shift -= 8)
        *at++ = static_cast<uint8_t>(adler >> shift);
    return bundle;
}

}  // namespace

MarketDataFaultProxy::MarketDataFaultProxy(std::string targetHost, uint16_t targetPort)
    : m_targetHost(std::move(targetHost)), m_targetPort(targetPort) {}

MarketDataFaultProxy::~MarketDataFaultProxy() {
    stop();
}

bool MarketDataFaultProxy::start(std::string* error) {
    if (!m_sockets.open(error)) return false;
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

void MarketDataFaultProxy::stop() {
    m_stopping = true;
    m_sockets.wakeUp();
    if (m_thread.joinable()) m_thread.join();
    for (Link& link : m_links)
        close(link);
    m_links.clear();
    m_sockets.close();
}

void MarketDataFaultProxy::setBodyCopies(size_t copies) {
    std::lock_guard guard(m_mutex);
    m_copies = copies == 0 ? 1 : copies;
}

void MarketDataFaultProxy::setFirstBodyFrameLast(bool on) {
    std::lock_guard guard(m_mutex);
    m_firstLast = on;
}

void MarketDataFaultProxy::setBreakAfterLogin(bool on) {
    std::lock_guard guard(m_mutex);
    m_breakAfter = on;
}

void MarketDataFaultProxy::setStallAfterHead(bool on) {
    std::lock_guard guard(m_mutex);
    m_stallAfterHead = on;
}

void MarketDataFaultProxy::setFramesAheadAfterHead(size_t count, size_t frameBytes) {
    std::lock_guard guard(m_mutex);
    m_ahead = {count, frameBytes};
}

void MarketDataFaultProxy::injectEmptyBodies(size_t count, size_t frameBytes, bool bundled) {
    {
        std::lock_guard guard(m_mutex);
        m_injections.push_back({count, frameBytes, bundled});
    }
    m_sockets.wakeUp();
}

void MarketDataFaultProxy::inject() {
    std::vector<Injection> injections;
    {
        std::lock_guard guard(m_mutex);
        injections = std::exchange(m_injections, {});
    }
    for (const Injection& injection : injections) {
        for (Link& link : m_links) {
            for (size_t i = 0; link.stalled && i < injection.count && !link.closing; ++i) {
                const auto body = emptyBody(link.nextSequence++, injection.frameBytes);
                if (!injection.bundled) {
                    toClient(link, body);
                    continue;
                }
                toClient(link, bundleOf(body));
                if (!link.closing) ++m_bodies;
            }
        }
    }
}

void MarketDataFaultProxy::close(Link& link) {
    for (int* fd : {&link.client, &link.server}) {
        if (*fd >= 0) {
            ::shutdown(*fd, SHUT_RDWR);
            ::close(*fd);
        }
        *fd = -1;
    }
}

void MarketDataFaultProxy::run() {
    while (!m_stopping) {
        std::vector<pollfd> fds{{m_sockets.listener, POLLIN, 0}, {m_sockets.wake[0], POLLIN, 0}};
        for (const Link& link : m_links) {
            fds.push_back({link.client, POLLIN, 0});
            fds.push_back({link.server, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) return;
        if (m_stopping) return;
        if (fds[1].revents & POLLIN) {
            uint8_t drained[64];
            [[maybe_unused]] const auto got = ::read(m_sockets.wake[0], drained, sizeof drained);
        }
        if (fds[0].revents & POLLIN) accept();
        inject();
        for (size_t i = 0; i < m_links.size() && 2 + 2 * i + 1 < fds.size(); ++i) {
            Link& link = m_links[i];
            const bool clientReady = fds[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR);
            const bool serverReady = fds[2 + 2 * i + 1].revents & (POLLIN | POLLHUP | POLLERR);
            if (clientReady && !pump(link, true)) link.closing = true;
            if (serverReady && !link.closing && !pump(link, false)) link.closing = true;
        }
        for (auto it = m_links.begin(); it != m_links.end();) {
            if (it->closing) {
                close(*it);
                it = m_links.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void MarketDataFaultProxy::accept() {
    const int client = ::accept4(m_sockets.listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in target = addressOf(m_targetHost, m_targetPort);
    if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        if (server >= 0) ::close(server);
        ::close(client);
        return;
    }
    ++m_connections;
    Link link;
    link.client = client;
    link.server = server;
    m_links.push_back(std::move(link));
}

bool MarketDataFaultProxy::pump(Link& link, bool fromClient) {
    const int fd = fromClient ? link.client : link.server;
    auto& pending = fromClient ? link.fromClient : link.fromServer;
    uint8_t buffer[65536];
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return got < 0 && errno == EINTR;
    pending.insert(pending.end(), buffer, buffer + got);
    size_t at = 0;
    while (pending.size() - at >= kHeadSize && !link.closing) {
        const size_t length = le32(pending.data() + at);
        if (length < kHeadSize || length > kMaxFrame) return false;
        if (pending.size() - at < length) break;
        std::vector<uint8_t> frame(pending.begin() + static_cast<std::ptrdiff_t>(at),
                                   pending.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        if (fromClient) {
            if (!sendAll(link.server, frame)) link.closing = true;
        } else {
            handleServerFrame(link, std::move(frame));
        }
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(at));
    return !link.closing;
}

void MarketDataFaultProxy::toClient(Link& link, const std::vector<uint8_t>& frame) {
    if (!sendAll(link.client, frame)) {
        link.closing = true;
        return;
    }
    m_bytesToClient += frame.size();
    if (typeOf(frame) == kTypeFileBody) ++m_bodies;
}

void MarketDataFaultProxy::handleServerFrame(Link& link, std::vector<uint8_t> frame) {
    size_t copies;
    bool firstLast;
    bool breakAfter;
    bool stallAfterHead;
    Injection ahead{0, 0};
    {
        std::lock_guard guard(m_mutex);
        copies = m_copies;
        firstLast = m_firstLast;
        breakAfter = m_breakAfter;
        stallAfterHead = m_stallAfterHead;
        ahead = m_ahead;
    }
    if (link.stalled) return;
    const int16_t type = typeOf(frame);
    if (type == kTypeFileHead) {
        link.shift = 0;
        link.heldBodies.clear();
        toClient(link, frame);
        ++m_heads;
        link.stalled = stallAfterHead;
        link.nextSequence = 0;
        // Far past any transfer's frames, so that none of them is ever due.
        for (size_t i = 0; i < ahead.count && !link.closing; ++i)
            toClient(link, emptyBody(1000000 + static_cast<int32_t>(i), ahead.frameBytes));
        return;
    }
    if (type == kTypeFileBody) link.nextSequence = sequenceOf(frame) + 1;
    if (type == kTypeFileBody) {
        const int32_t sequence = sequenceOf(frame) + link.shift;
        renumber(frame, sequence);
        link.shift += static_cast<int32_t>(copies - 1);
        for (size_t i = 0; i < copies && !link.closing; ++i) {
            renumber(frame, sequence + static_cast<int32_t>(i));
            if (firstLast) {
                link.heldBodies.push_back(frame);
            } else {
                toClient(link, frame);
            }
        }
        return;
    }
    if (type == kTypeFileEnd && !link.heldBodies.empty()) {
        auto held = std::exchange(link.heldBodies, {});
        for (size_t i = 1; i < held.size() && !link.closing; ++i)
            toClient(link, held[i]);
        if (!link.closing) toClient(link, held.front());
    }
    if (link.closing) return;
    toClient(link, frame);
    if (type == kTypeLoginReply && breakAfter && !link.closing) {
        ++m_broken;
        link.closing = true;
    }
}

}  // namespace kq::peers
