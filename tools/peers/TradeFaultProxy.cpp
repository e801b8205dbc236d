#include "peers/TradeFaultProxy.h"

#include "peers/RelaySockets.h"

#include "peers/TradeServerPeer.h"
#include "peers/TradeXml.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace kq::peers {
namespace {

constexpr size_t kHeadSize = 6;
// Frames beyond this are no trade link's: the relay stops cutting and closes the link.
constexpr size_t kMaxFrame = 1 << 20;

uint32_t le32(const std::vector<uint8_t>& bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

uint16_t typeOf(const std::vector<uint8_t>& frame) {
    return static_cast<uint16_t>(frame[4] | frame[5] << 8);
}

// How the wire log tells where a document went, under the fault that met it.
std::string wayOf(bool fromClient, TradeFaultProxy::Fault fault) {
    using Fault = TradeFaultProxy::Fault;
    if (!fromClient) {
        return fault == Fault::HoldReply         ? "held back "
               : fault == Fault::CutAfterRequest ? "cut before the terminal "
                                                 : "to terminal ";
    }
    return fault == Fault::DropRequest       ? "dropped "
           : fault == Fault::HoldReply       ? "to broker, its reply held: "
           : fault == Fault::CutAfterRequest ? "to broker, its reply cut: "
           : fault == Fault::CutBeforeBroker ? "cut before the broker: "
                                             : "to broker ";
}

}  // namespace

TradeFaultProxy::TradeFaultProxy(std::string targetHost, uint16_t targetPort)
    : m_targetHost(std::move(targetHost)), m_targetPort(targetPort) {}

TradeFaultProxy::~TradeFaultProxy() {
    stop();
}

bool TradeFaultProxy::start(std::string* error) {
    if (!m_sockets.open(error)) return false;
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

void TradeFaultProxy::stop() {
    m_stopping = true;
    m_sockets.wakeUp();
    if (m_thread.joinable()) m_thread.join();
    for (Link& link : m_links)
        close(link);
    m_links.clear();
    m_sockets.close();
}

bool TradeFaultProxy::setBrokerKey(const std::string& privatePem, std::string* error) {
    m_brokerKey = TradeLinkCipher::KeyPair::fromPem(privatePem, error);
    return m_brokerKey.has_value();
}

void TradeFaultProxy::setStripOrderNumbers(bool on) {
    std::lock_guard guard(m_mutex);
    m_strip = on;
}

void TradeFaultProxy::setWireLog(WireLog log) {
    std::lock_guard guard(m_mutex);
    m_wireLog = std::move(log);
}

void TradeFaultProxy::armForRequestNamed(std::string document, size_t nth, Fault fault) {
    std::lock_guard guard(m_mutex);
    m_namedRequest = std::move(document);
    m_namedCountdown = nth;
    m_namedFault = fault;
    m_namedHoldFor = std::chrono::milliseconds(0);
}

void TradeFaultProxy::holdReplyToRequestNamed(std::string document, size_t nth,
                                              std::chrono::milliseconds holdFor) {
    {
        std::lock_guard guard(m_mutex);
        m_namedRequest = std::move(document);
        m_namedCountdown = nth;
        m_namedFault = Fault::HoldReply;
        m_namedHoldFor = holdFor;
    }
    m_sockets.wakeUp();
}

void TradeFaultProxy::arm(Fault fault) {
    std::lock_guard guard(m_mutex);
    m_armed = fault;
}

void TradeFaultProxy::setBlackhole(bool on) {
    std::lock_guard guard(m_mutex);
    m_blackhole = on;
}

void TradeFaultProxy::setPaused(bool on) {
    {
        std::lock_guard guard(m_mutex);
        m_paused = on;
    }
    m_sockets.wakeUp();
}

void TradeFaultProxy::releaseHeld() {
    {
        std::lock_guard guard(m_mutex);
        m_release = true;
    }
    m_sockets.wakeUp();
}

void TradeFaultProxy::inject(std::vector<uint8_t> bytes) {
    {
        std::lock_guard guard(m_mutex);
        m_injected.push_back(std::move(bytes));
    }
    m_sockets.wakeUp();
}

size_t TradeFaultProxy::heldCount() const {
    std::lock_guard guard(m_mutex);
    return m_held.size();
}

void TradeFaultProxy::close(Link& link) {
    for (int* fd : {&link.client, &link.server}) {
        if (*fd >= 0) {
            ::shutdown(*fd, SHUT_RDWR);
            ::close(*fd);
        }
        *fd = -1;
    }
}

void TradeFaultProxy::run() {
    while (!m_stopping) {
        std::vector<pollfd> fds{{m_sockets.listener, POLLIN, 0}, {m_sockets.wake[0], POLLIN, 0}};
        for (const Link& link : m_links) {
            fds.push_back({link.client, POLLIN, 0});
            fds.push_back({link.server, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), untilNextReleaseMs()) < 0 && errno != EINTR) return;
        if (m_stopping) return;
        std::vector<Held> due;
        {
            std::lock_guard guard(m_mutex);
            const auto now = std::chrono::steady_clock::now();
            const auto isDue = [&](const Held& held) { return held.releaseAt && *held.releaseAt <= now; };
            std::copy_if(m_held.begin(), m_held.end(), std::back_inserter(due), isDue);
            std::erase_if(m_held, isDue);
        }
        sendHeld(due);
        if (fds[1].revents & POLLIN) {
            uint8_t drained[64];
            [[maybe_unused]] const auto got = ::read(m_sockets.wake[0], drained, sizeof drained);
            std::vector<Held> release;
            std::vector<std::vector<uint8_t>> injected;
            bool paused = false;
            {
                std::lock_guard guard(m_mutex);
                if (m_release) release = std::exchange(m_held, {});
                m_release = false;
                injected = std::exchange(m_injected, {});
                paused = m_paused;
            }
            if (!paused) {
                for (Link& link : m_links)
                    resume(link);
            }
            for (const auto& bytes : injected) {
                for (const Link& link : m_links)
                    sendAll(link.client, bytes);
            }
            sendHeld(release);
        }
        if (fds[0].revents & POLLIN) accept();
        for (size_t i = 0; i < m_links.size() && 2 + 2 * i + 1 < fds.size(); ++i) {
            Link& link = m_links[i];
            const bool clientReady = fds[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR);
            const bool serverReady = fds[2 + 2 * i + 1].revents & (POLLIN | POLLHUP | POLLERR);
            if (clientReady && !pump(link, true)) {
                std::lock_guard guard(m_mutex);
                if (!link.closing) {
                    // The terminal's end, not a fault's cut: as its kernel would, the end follows the bytes
                    // already on their way to the broker (a close of the broker's side with its data unread
                    // would reset it, and the broker could lose the last request). Held, while paused, until
                    // the relay runs again.
                    ::close(link.client);
                    link.client = -1;
                    link.clientGone = true;
                    if (!m_paused && link.server >= 0) ::shutdown(link.server, SHUT_WR);
                }
            }
            if (serverReady && !pump(link, false)) link.closing = true;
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

void TradeFaultProxy::sendHeld(const std::vector<Held>& held) {
    WireLog log;
    {
        std::lock_guard guard(m_mutex);
        log = m_wireLog;
    }
    for (const Held& frame : held) {
        if (log && !frame.document.empty()) log("to terminal after its hold " + frame.document);
        // A link closed meanwhile has its descriptor gone: send only to a live one.
        for (const Link& link : m_links) {
            if (link.client == frame.client) sendAll(link.client, frame.frame);
        }
    }
}

int TradeFaultProxy::untilNextReleaseMs() const {
    std::lock_guard guard(m_mutex);
    std::optional<std::chrono::steady_clock::time_point> next;
    for (const Held& held : m_held) {
        if (held.releaseAt && (!next || *held.releaseAt < *next)) next = held.releaseAt;
    }
    if (!next) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<int64_t>(left.count(), 0, INT_MAX));
}

void TradeFaultProxy::resume(Link& link) {
    for (const auto& frame : std::exchange(link.waitingToServer, {})) {
        sendAll(link.server, frame);
        if (typeOf(frame) == TradeServerPeer::kTypeData) ++m_forwarded;
    }
    for (const auto& frame : std::exchange(link.waitingToClient, {}))
        sendAll(link.client, frame);
    if (link.clientGone && link.server >= 0) {
        // As the dead terminal's kernel would: the end follows the bytes. The link goes once the broker
        // closes its side.
        ::shutdown(link.server, SHUT_WR);
    }
}

void TradeFaultProxy::accept() {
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

bool TradeFaultProxy::pump(Link& link, bool fromClient) {
    const int fd = fromClient ? link.client : link.server;
    auto& pending = fromClient ? link.fromClient : link.fromServer;
    uint8_t buffer[16384];
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return got < 0 && errno == EINTR;
    pending.insert(pending.end(), buffer, buffer + got);
    while (pending.size() >= kHeadSize && !link.closing) {
        const size_t length = le32(pending);
        if (length < kHeadSize || length > kMaxFrame) return false;
        if (pending.size() < length) break;
        std::vector<uint8_t> frame(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(length));
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(length));
        if (fromClient) {
            handleClientFrame(link, std::move(frame));
        } else {
            handleServerFrame(link, std::move(frame));
        }
    }
    return !link.closing;
}

void TradeFaultProxy::learnKeys(Link& link, const std::vector<uint8_t>& frame, bool fromClient) {
    const uint16_t type = typeOf(frame);
    const ByteView body(frame.data() + kHeadSize, frame.size() - kHeadSize);
    // The 60-byte records of the handshake carry a key at the same place: the terminal's proposal under
    // the broker's RSA key, then the broker's session key under that proposal.
    constexpr size_t kKeyOffset = 32;
    std::optional<Bytes> record;
    if (fromClient && type == TradeServerPeer::kTypeChallenge && m_brokerKey) {
        record = m_brokerKey->decrypt(body);
    } else if (!fromClient && type == TradeServerPeer::kTypeServerAnswer && !link.proposedKey.empty()) {
        record = TradeLinkCipher::decrypt(body, link.proposedKey, TradeLinkCipher::kDefaultIv);
    }
    if (!record || record->size() != TradeServerPeer::kRecordSize) return;
    std::string key(record->begin() + kKeyOffset, record->begin() + kKeyOffset + TradeLinkCipher::kKeyLength);
    (fromClient ? link.proposedKey : link.sessionKey) = std::move(key);
}

std::optional<TradeXmlElement> TradeFaultProxy::documentOf(const Link& link,
                                                           const std::vector<uint8_t>& frame) const {
    if (link.sessionKey.empty() || typeOf(frame) != TradeServerPeer::kTypeData) return std::nullopt;
    const ByteView body(frame.data() + kHeadSize, frame.size() - kHeadSize);
    const auto inner = TradeLinkCipher::decrypt(body, link.sessionKey, TradeLinkCipher::kDefaultIv);
    constexpr size_t kInnerHead = TradeServerPeer::kInnerHeadSize;
    if (!inner || inner->size() < kInnerHead) return std::nullopt;
    const std::vector<uint8_t> lengthBytes(inner->begin() + 6, inner->begin() + 10);
    const size_t length = le32(lengthBytes);
    if (length > inner->size() - kInnerHead) return std::nullopt;
    return TradeXml::parse(
        std::string_view(reinterpret_cast<const char*>(inner->data()) + kInnerHead, length));
}

TradeFaultProxy::Fault TradeFaultProxy::watch(Link& link, const std::vector<uint8_t>& frame, bool fromClient,
                                              Fault armed) {
    const auto document = documentOf(link, frame);
    if (!document) return armed;
    Fault fault = armed;
    WireLog log;
    {
        std::lock_guard guard(m_mutex);
        log = m_wireLog;
        if (fromClient && m_namedCountdown > 0 && document->name == m_namedRequest &&
            --m_namedCountdown == 0) {
            fault = m_namedFault;
            link.awaitedReply = document->name + "_response";
            link.holdFor = m_namedHoldFor;
        }
    }
    if (log) {
        std::string line = wayOf(fromClient, fault) + document->name;
        if (document->name.starts_with("place_order")) {
            for (const auto& child : document->children) {
                if (child.name.find("password") != std::string::npos) continue;
                line += " " + child.name + "=" + child.text;
            }
        }
        log(line);
    }
    return fault;
}

std::vector<uint8_t> TradeFaultProxy::withoutOrderNumber(const Link& link, std::vector<uint8_t> frame) {
    auto document = documentOf(link, frame);
    if (!document || document->name != "place_order_response" || document->childText("result") != "1" ||
        !document->child("order_id")) {
        return frame;
    }
    constexpr size_t kInnerHead = TradeServerPeer::kInnerHeadSize;
    constexpr uint16_t innerType = TradeServerPeer::kInnerReply;
    std::erase_if(document->children, [](const TradeXmlElement& child) { return child.name == "order_id"; });
    const std::string text = TradeXml::serialize(*document);
    Bytes rebuilt;
    const auto putLe = [&](uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            rebuilt.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    putLe(text.size() + kInnerHead, 4);
    putLe(innerType, 2);
    putLe(text.size(), 4);
    rebuilt.insert(rebuilt.end(), text.begin(), text.end());
    const auto sealed = TradeLinkCipher::encrypt(rebuilt, link.sessionKey, TradeLinkCipher::kDefaultIv);
    if (!sealed) return frame;
    std::vector<uint8_t> stripped;
    const size_t total = kHeadSize + sealed->size();
    for (int i = 0; i < 4; ++i)
        stripped.push_back(static_cast<uint8_t>(total >> (8 * i)));
    stripped.push_back(frame[4]);
    stripped.push_back(frame[5]);
    stripped.insert(stripped.end(), sealed->begin(), sealed->end());
    ++m_stripped;
    return stripped;
}

void TradeFaultProxy::handleClientFrame(Link& link, std::vector<uint8_t> frame) {
    learnKeys(link, frame, true);
    const uint16_t type = typeOf(frame);
    Fault fault = Fault::None;
    {
        std::lock_guard guard(m_mutex);
        if (m_paused) {
            link.waitingToServer.push_back(std::move(frame));
            return;
        }
        if (m_blackhole && (type == TradeServerPeer::kTypeData || type == TradeServerPeer::kTypeHeartbeat)) {
            if (type == TradeServerPeer::kTypeData) ++m_swallowed;
            return;
        }
        if (type == TradeServerPeer::kTypeData) fault = std::exchange(m_armed, Fault::None);
    }
    fault = watch(link, frame, true, fault);
    if (fault == Fault::CutBeforeBroker) {
        link.closing = true;
        return;
    }
    if (fault == Fault::DropRequest) {
        ++m_dropped;
        link.awaitedReply.clear();
        return;
    }
    sendAll(link.server, frame);
    if (type == TradeServerPeer::kTypeData) {
        ++m_forwarded;
        if (fault != Fault::None) link.awaiting = fault;
    }
}

void TradeFaultProxy::handleServerFrame(Link& link, std::vector<uint8_t> frame) {
    learnKeys(link, frame, false);
    const bool data = typeOf(frame) == TradeServerPeer::kTypeData;
    // The frame an armed fault waits for: the next data frame, or the request's own reply when armed by name.
    bool reply = data && link.awaiting != Fault::None;
    if (reply && !link.awaitedReply.empty()) {
        const auto document = documentOf(link, frame);
        reply = document && document->name == link.awaitedReply;
    }
    watch(link, frame, false, reply ? link.awaiting : Fault::None);
    bool strip = false;
    {
        std::lock_guard guard(m_mutex);
        strip = m_strip;
    }
    if (data && strip) frame = withoutOrderNumber(link, std::move(frame));
    {
        std::lock_guard guard(m_mutex);
        if (m_paused) {
            link.waitingToClient.push_back(std::move(frame));
            return;
        }
        if (m_blackhole && data) return;
        if (reply && link.awaiting == Fault::HoldReply) {
            Held held{link.client, std::move(frame), link.awaitedReply, std::nullopt};
            if (link.holdFor.count() > 0) held.releaseAt = std::chrono::steady_clock::now() + link.holdFor;
            link.awaiting = Fault::None;
            link.awaitedReply.clear();
            link.holdFor = std::chrono::milliseconds(0);
            m_held.push_back(std::move(held));
            return;
        }
    }
    if (reply && link.awaiting == Fault::CutAfterRequest) {
        link.closing = true;
        return;
    }
    if (reply && link.awaiting == Fault::TruncateReply) {
        frame.resize(frame.size() / 2);
        sendAll(link.client, frame);
        link.closing = true;
        return;
    }
    if (reply && link.awaiting == Fault::CorruptReply) {
        link.awaiting = Fault::None;
        link.awaitedReply.clear();
        // Under CBC the last byte of the block before the last lands on the padding byte: flipped, no
        // padding of 1 to 8 is left.
        if (frame.size() >= kHeadSize + 16) frame[frame.size() - 9] ^= 0xff;
    }
    sendAll(link.client, frame);
}

}  // namespace kq::peers
