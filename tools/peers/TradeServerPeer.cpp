#include "peers/TradeServerPeer.h"

#include "platform/Asio.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <future>
#include <utility>

namespace kq::peers {

using asio::ip::tcp;

struct TradeServerPeer::Io {
    asio::io_context context;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    tcp::acceptor acceptor{context};
};

namespace {

constexpr size_t kChallengeNonceOffset = 8;
constexpr size_t kChallengeKeyOffset = 32;
constexpr size_t kTailOffset = 56;
constexpr size_t kMaxRequestRoots = 1000;
constexpr std::chrono::milliseconds kDefaultFaultDelay{3000};
constexpr std::chrono::milliseconds kAcceptRetry{50};
constexpr const char* kVaroKickOff = "VARO_110_00002";
constexpr const char* kLoggedInElsewhere = "Your account has been logged in elsewhere.";

void putLe(Bytes& bytes, size_t offset, uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t getLe32(ByteView bytes, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t{bytes[offset + i]} << (8 * i);
    return value;
}

Bytes linkFrame(uint16_t type, ByteView body) {
    Bytes frame(TradeServerPeer::kHeadSize);
    putLe(frame, 0, body.size() + TradeServerPeer::kHeadSize, 4);
    putLe(frame, 4, type, 2);
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

Bytes innerFrame(uint16_t type, ByteView document, int64_t claimedLength) {
    Bytes frame(TradeServerPeer::kInnerHeadSize);
    putLe(frame, 0, document.size() + TradeServerPeer::kInnerHeadSize, 4);
    putLe(frame, 4, type, 2);
    putLe(frame, 6, static_cast<uint64_t>(claimedLength), 4);
    frame.insert(frame.end(), document.begin(), document.end());
    return frame;
}

Bytes textBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

constexpr std::pair<TradeServerPeer::FaultKind, std::string_view> kFaultNames[] = {
    {TradeServerPeer::FaultKind::Delay, "delay"},
    {TradeServerPeer::FaultKind::Silence, "silence"},
    {TradeServerPeer::FaultKind::Drop, "drop"},
    {TradeServerPeer::FaultKind::BadPadding, "bad_padding"},
    {TradeServerPeer::FaultKind::LengthLie, "length_lie"},
    {TradeServerPeer::FaultKind::InnerOverrun, "inner_overrun"},
    {TradeServerPeer::FaultKind::NotXml, "not_xml"},
    {TradeServerPeer::FaultKind::Doctype, "doctype"},
    {TradeServerPeer::FaultKind::WrongNonce, "wrong_nonce"},
    {TradeServerPeer::FaultKind::WrongTag, "wrong_tag"},
    {TradeServerPeer::FaultKind::Gb18030, "gb18030"},
    {TradeServerPeer::FaultKind::VaroKickOff, "varo_kickoff"},
    {TradeServerPeer::FaultKind::KickOff, "kickoff"},
    {TradeServerPeer::FaultKind::Hold, "hold"},
};

bool isHandshakeFault(TradeServerPeer::FaultKind kind) {
    return kind == TradeServerPeer::FaultKind::WrongNonce || kind == TradeServerPeer::FaultKind::WrongTag;
}

}  // namespace

enum class LinkState { AwaitChallenge, AwaitPass, Open };

// Lives on the io thread only.
struct TradeServerPeer::Connection {
    Connection(tcp::socket s, SessionId sessionId)
        : socket(std::move(s)), silence(socket.get_executor()), id(sessionId), readBuffer(64 * 1024) {}

    tcp::socket socket;
    asio::steady_timer silence;
    SessionId id;
    Bytes readBuffer;
    Bytes pending;
    LinkState state = LinkState::AwaitChallenge;
    std::string key;      // the session cipher's key: proposed, then the server's
    Bytes sentRecord;     // the 31301 record, which the 31302 must carry back
    Clock::time_point lastHeard = Clock::now();
    std::deque<Bytes> queue;
    size_t queuedBytes = 0;
    bool writing = false;
    bool closeAfterWrites = false;
    bool closed = false;
};

std::optional<TradeServerPeer::Fault> TradeServerPeer::parseFault(std::string_view text) {
    std::vector<std::string_view> fields;
    while (true) {
        const auto colon = text.find(':');
        fields.push_back(text.substr(0, colon));
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    Fault fault;
    const auto named = std::find_if(std::begin(kFaultNames), std::end(kFaultNames),
                                    [&](const auto& entry) { return entry.second == fields[0]; });
    if (named == std::end(kFaultNames) || fields.size() > 4) return std::nullopt;
    fault.kind = named->first;
    if (fields.size() > 1) fault.root = std::string(fields[1]);
    const auto number = [](std::string_view field, auto& out) {
        return field.empty() ||
               std::from_chars(field.data(), field.data() + field.size(), out).ptr == field.data() + field.size();
    };
    if (fields.size() > 2 && !number(fields[2], fault.count)) return std::nullopt;
    if (fields.size() > 3 && !number(fields[3], fault.value)) return std::nullopt;
    if (fault.count == 0 || fault.count < -1) return std::nullopt;
    return fault;
}

std::string_view TradeServerPeer::faultName(FaultKind kind) {
    for (const auto& [entry, name] : kFaultNames) {
        if (entry == kind) return name;
    }
    return {};
}

TradeServerPeer::TradeServerPeer() : TradeServerPeer(Settings{}) {}

TradeServerPeer::TradeServerPeer(Settings settings)
    : m_settings(std::move(settings)), m_io(std::make_unique<Io>()) {}

TradeServerPeer::~TradeServerPeer() {
    stop();
}

bool TradeServerPeer::start(std::string* error) {
    if (m_thread.joinable()) {
        if (error) *error = "already started";
        return false;
    }
    if (!m_settings.privateKeyPem.empty()) {
        m_keys = TradeLinkCipher::KeyPair::fromPem(m_settings.privateKeyPem, error);
    } else if (!m_settings.keyFile.empty()) {
        m_keys = TradeLinkCipher::KeyPair::loadOrCreate(m_settings.keyFile, error);
    } else {
        m_keys = TradeLinkCipher::KeyPair::generate(error);
    }
    if (!m_keys) return false;

    std::error_code ec;
    const tcp::endpoint endpoint(asio::ip::make_address(m_settings.host, ec), m_settings.port);
    if (!ec) m_io->acceptor.open(endpoint.protocol(), ec);
    if (!ec) m_io->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) m_io->acceptor.bind(endpoint, ec);
    if (!ec) m_io->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        if (error) *error = "cannot listen on " + m_settings.host + ":" + std::to_string(m_settings.port) +
                            ": " + ec.message();
        std::error_code ignored;
        m_io->acceptor.close(ignored);
        return false;
    }
    m_port = m_io->acceptor.local_endpoint(ec).port();
    acceptNext();
    m_io->work.emplace(asio::make_work_guard(m_io->context));
    m_thread = std::thread([this] { m_io->context.run(); });
    return true;
}

void TradeServerPeer::stop() {
    if (!m_thread.joinable()) return;
    std::promise<void> done;
    asio::post(m_io->context, [&] {
        std::error_code ec;
        m_io->acceptor.close(ec);
        auto connections = m_connections;
        for (auto& [id, connection] : connections)
            close(connection);
        m_held.clear();
        done.set_value();
    });
    done.get_future().wait();
    m_io->work.reset();
    m_io->context.stop();
    m_thread.join();
}

std::string TradeServerPeer::modulusHex() const {
    return m_keys ? m_keys->modulusHex() : std::string();
}

std::string TradeServerPeer::exponentHex() const {
    return m_keys ? m_keys->exponentHex() : std::string();
}

void TradeServerPeer::setRequestHandler(RequestHandler handler) {
    m_handler = std::move(handler);
}

void TradeServerPeer::setCloseHandler(CloseHandler handler) {
    m_closeHandler = std::move(handler);
}

std::shared_ptr<TradeServerPeer::Connection> TradeServerPeer::openSession(SessionId session) const {
    const auto it = m_connections.find(session);
    if (it == m_connections.end() || it->second->closed || it->second->state != LinkState::Open) return nullptr;
    return it->second;
}

bool TradeServerPeer::push(SessionId session, const TradeXmlElement& document) {
    {
        std::lock_guard lock(m_mutex);
        if (std::find(m_sessions.begin(), m_sessions.end(), session) == m_sessions.end()) return false;
    }
    asio::post(m_io->context, [this, session, document] {
        if (auto connection = openSession(session)) sendDocument(connection, kInnerPush, document, {});
    });
    return true;
}

bool TradeServerPeer::kickOff(SessionId session, const std::string& message) {
    {
        std::lock_guard lock(m_mutex);
        if (std::find(m_sessions.begin(), m_sessions.end(), session) == m_sessions.end()) return false;
    }
    asio::post(m_io->context, [this, session, message] {
        auto connection = openSession(session);
        if (!connection) return;
        write(connection, kickOffFrame(*connection, message), true);
    });
    return true;
}

void TradeServerPeer::kickOffAll(const std::string& message) {
    for (const SessionId session : sessions()) kickOff(session, message);
}

bool TradeServerPeer::closeSession(SessionId session) {
    std::promise<bool> done;
    asio::post(m_io->context, [&] {
        const auto it = m_connections.find(session);
        const bool found = it != m_connections.end();
        if (found) close(it->second);
        done.set_value(found);
    });
    return done.get_future().get();
}

void TradeServerPeer::addFault(Fault fault) {
    std::lock_guard lock(m_mutex);
    m_faults.push_back(std::move(fault));
}

void TradeServerPeer::clearFaults() {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

std::optional<TradeServerPeer::Fault> TradeServerPeer::takeFault(const std::string& requestRoot,
                                                                 const std::string& documentRoot,
                                                                 bool handshake) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (isHandshakeFault(it->kind) != handshake) continue;
        if (!handshake && !it->root.empty() && it->root != requestRoot && it->root != documentRoot) continue;
        Fault fault = *it;
        if (it->count > 0 && --it->count == 0) m_faults.erase(it);
        return fault;
    }
    return std::nullopt;
}

size_t TradeServerPeer::acceptedCount() const {
    std::lock_guard lock(m_mutex);
    return m_accepted;
}

size_t TradeServerPeer::openConnectionCount() const {
    std::lock_guard lock(m_mutex);
    return m_open;
}

std::vector<TradeServerPeer::SessionId> TradeServerPeer::sessions() const {
    std::lock_guard lock(m_mutex);
    return m_sessions;
}

bool TradeServerPeer::waitForSessions(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_sessions.size() >= count; });
}

std::optional<TradeServerPeer::SessionId> TradeServerPeer::waitForSessionAfter(
    size_t accepted, std::chrono::milliseconds timeout) const {
    std::optional<SessionId> found;
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, timeout, [&] {
        for (const SessionId session : m_sessions) {
            if (session > accepted && (!found || session < *found)) found = session;
        }
        return found.has_value();
    });
    return found;
}

bool TradeServerPeer::waitForOpenConnectionsAtMost(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_open <= count; });
}

std::vector<std::string> TradeServerPeer::requestRoots() const {
    std::lock_guard lock(m_mutex);
    return {m_requestRoots.begin(), m_requestRoots.end()};
}

void TradeServerPeer::acceptNext() {
    m_io->acceptor.async_accept([this](std::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !m_io->acceptor.is_open()) return;
        if (!ec) {
            auto connection = std::make_shared<Connection>(std::move(socket), m_nextId++);
            m_connections[connection->id] = connection;
            {
                std::lock_guard lock(m_mutex);
                ++m_accepted;
                ++m_open;
            }
            m_changed.notify_all();
            armSilence(connection);
            readNext(connection);
            acceptNext();
            return;
        }
        // Out of descriptors, say: try again shortly rather than spin.
        auto timer = std::make_shared<asio::steady_timer>(m_io->context, kAcceptRetry);
        timer->async_wait([this, timer](std::error_code waited) {
            if (!waited && m_io->acceptor.is_open()) acceptNext();
        });
    });
}

void TradeServerPeer::armSilence(const std::shared_ptr<Connection>& connection) {
    const auto limit = m_settings.heartbeatPeriod * kSilentPeriods;
    connection->silence.expires_at(connection->lastHeard + limit);
    connection->silence.async_wait([this, connection, limit](std::error_code ec) {
        if (ec || connection->closed) return;
        if (Clock::now() - connection->lastHeard >= limit) {
            close(connection);
        } else {
            armSilence(connection);
        }
    });
}

void TradeServerPeer::readNext(const std::shared_ptr<Connection>& connection) {
    connection->socket.async_read_some(
        asio::buffer(connection->readBuffer), [this, connection](std::error_code ec, size_t n) {
            if (connection->closed) return;
            if (ec) {
                close(connection);
                return;
            }
            connection->lastHeard = Clock::now();
            connection->pending.insert(connection->pending.end(), connection->readBuffer.begin(),
                                       connection->readBuffer.begin() + static_cast<std::ptrdiff_t>(n));
            consume(connection);
            if (!connection->closed) readNext(connection);
        });
}

void TradeServerPeer::consume(const std::shared_ptr<Connection>& connection) {
    while (!connection->closed && connection->pending.size() >= kHeadSize) {
        const size_t length = getLe32(connection->pending, 0);
        const uint16_t type = static_cast<uint16_t>(connection->pending[4] | connection->pending[5] << 8);
        // Each state knows the one frame it may get, so a stranger is turned away at its head, before its
        // body is waited for.
        bool plausible = false;
        switch (connection->state) {
        case LinkState::AwaitChallenge:
            plausible = type == kTypeChallenge && length == kChallengeLength;
            break;
        case LinkState::AwaitPass:
            plausible = type == kTypeChallengePass && length == kChallengePassLength;
            break;
        case LinkState::Open:
            plausible = length >= kHeadSize && length <= m_settings.maxFrameLength;
            break;
        }
        if (!plausible) {
            close(connection);
            return;
        }
        if (connection->pending.size() < length) return;
        const Bytes body(connection->pending.begin() + kHeadSize,
                         connection->pending.begin() + static_cast<std::ptrdiff_t>(length));
        connection->pending.erase(connection->pending.begin(),
                                  connection->pending.begin() + static_cast<std::ptrdiff_t>(length));
        if (!handleFrame(connection, type, body)) {
            close(connection);
            return;
        }
    }
}

bool TradeServerPeer::handleFrame(const std::shared_ptr<Connection>& connection, uint16_t type, ByteView body) {
    switch (connection->state) {
    case LinkState::AwaitChallenge:
        return answerChallenge(connection, body);
    case LinkState::AwaitPass:
        return checkPass(connection, body);
    case LinkState::Open:
        if (type == kTypeHeartbeat) return body.empty();
        if (type == kTypeData) return handleData(connection, body);
        return true;  // frames of other types are not ours to answer
    }
    return false;
}

bool TradeServerPeer::answerChallenge(const std::shared_ptr<Connection>& connection, ByteView body) {
    const auto record = m_keys->decrypt(body);
    if (!record || record->size() != kRecordSize) return false;
    const uint32_t tag = getLe32(*record, 0);
    const bool known = tag == m_settings.commonTag || tag == m_settings.zjqTag;
    if (!known || getLe32(*record, kTailOffset) != tag) return false;
    connection->key.assign(record->begin() + kChallengeKeyOffset, record->begin() + kChallengeKeyOffset + 24);

    const std::string serverKey = TradeLinkCipher::randomKeyText();
    if (serverKey.size() != TradeLinkCipher::kKeyLength) return false;
    Bytes answer(kRecordSize, 0);
    uint32_t answerTag = m_settings.commonTag;
    std::copy_n(record->begin() + kChallengeNonceOffset, 24, answer.begin() + kChallengeNonceOffset);
    std::copy(serverKey.begin(), serverKey.end(), answer.begin() + kChallengeKeyOffset);
    if (const auto fault = takeFault({}, {}, true)) {
        if (fault->kind == FaultKind::WrongNonce)
            answer[kChallengeNonceOffset] = answer[kChallengeNonceOffset] % 127 + 1;
        if (fault->kind == FaultKind::WrongTag) answerTag = ~m_settings.commonTag;
    }
    putLe(answer, 0, answerTag, 4);
    putLe(answer, kTailOffset, answerTag, 4);
    const auto sealed = TradeLinkCipher::encrypt(answer, connection->key, m_settings.iv);
    if (!sealed) return false;
    write(connection, linkFrame(kTypeServerAnswer, *sealed));
    connection->key = serverKey;
    connection->sentRecord = answer;
    connection->state = LinkState::AwaitPass;
    return true;
}

bool TradeServerPeer::checkPass(const std::shared_ptr<Connection>& connection, ByteView body) {
    const auto record = TradeLinkCipher::decrypt(body, connection->key, m_settings.iv);
    if (!record || *record != connection->sentRecord) return false;
    connection->state = LinkState::Open;
    {
        std::lock_guard lock(m_mutex);
        m_sessions.push_back(connection->id);
    }
    m_changed.notify_all();
    return true;
}

bool TradeServerPeer::handleData(const std::shared_ptr<Connection>& connection, ByteView body) {
    // A packet that does not decrypt means the two ends no longer share a key: nothing later can be read.
    const auto inner = TradeLinkCipher::decrypt(body, connection->key, m_settings.iv);
    if (!inner) return false;
    if (inner->size() < kInnerHeadSize) return true;
    const uint32_t total = getLe32(*inner, 0);
    const uint16_t type = static_cast<uint16_t>((*inner)[4] | (*inner)[5] << 8);
    const uint32_t length = getLe32(*inner, 6);
    if (type != kInnerRequest || length > inner->size() - kInnerHeadSize || total != length + kInnerHeadSize) {
        return true;
    }
    const std::string_view text(reinterpret_cast<const char*>(inner->data()) + kInnerHeadSize, length);
    const auto request = TradeXml::parse(text);
    if (!request) return true;
    {
        std::lock_guard lock(m_mutex);
        m_requestRoots.push_back(request->name);
        if (m_requestRoots.size() > kMaxRequestRoots) m_requestRoots.pop_front();
    }
    if (!m_handler) return true;
    auto reply = m_handler(connection->id, *request);
    if (!reply || connection->closed) return true;
    // The terminal finds its waiting request by this number, so it goes back exactly as it came.
    if (const auto msgnum = request->attribute("msgnum")) {
        reply->attributes.erase(std::remove_if(reply->attributes.begin(), reply->attributes.end(),
                                               [](const auto& a) { return a.first == "msgnum"; }),
                                reply->attributes.end());
        reply->attributes.insert(reply->attributes.begin(), {"msgnum", *msgnum});
    }
    sendDocument(connection, kInnerReply, std::move(*reply), request->name);
    return true;
}

Bytes TradeServerPeer::dataFrame(const Connection& connection, ByteView inner) const {
    return linkFrame(kTypeData, TradeLinkCipher::encrypt(inner, connection.key, m_settings.iv).value_or(Bytes{}));
}

Bytes TradeServerPeer::kickOffFrame(const Connection& connection, const std::string& message) const {
    TradeXmlElement kick{"kickoff"};
    kick.add("err_msg", message);
    const std::string text = TradeXml::serialize(kick);
    return dataFrame(connection, innerFrame(kInnerPush, textBytes(text), static_cast<int64_t>(text.size())));
}

void TradeServerPeer::sendDocument(const std::shared_ptr<Connection>& connection, uint16_t innerType,
                                   TradeXmlElement document, const std::string& requestRoot) {
    const auto fault = takeFault(requestRoot, document.name, false);
    const FaultKind kind = fault ? fault->kind : FaultKind::Delay;
    if (fault && kind == FaultKind::Silence) return;
    if (fault && kind == FaultKind::Drop) {
        close(connection);
        return;
    }
    if (fault && kind == FaultKind::KickOff) {
        write(connection, kickOffFrame(*connection, kLoggedInElsewhere), true);
        return;
    }
    if (fault && kind == FaultKind::VaroKickOff) {
        if (auto* result = document.child("result")) {
            result->text = kVaroKickOff;
        } else {
            document.children.insert(document.children.begin(), TradeXmlElement{"result", {}, kVaroKickOff});
        }
        if (auto* message = document.child("err_msg")) {
            message->text = kLoggedInElsewhere;
        }
    }

    Bytes text;
    if (fault && kind == FaultKind::NotXml) {
        text = textBytes("this is not a trade document");
    } else if (fault && kind == FaultKind::Doctype) {
        const std::string root = document.name;
        const std::string msgnum = document.attribute("msgnum").value_or("");
        text = textBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE " + root +
                         " [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n<" + root + " msgnum=\"" + msgnum +
                         "\"><result>1</result><err_msg>&secret;</err_msg></" + root + ">\n");
    } else if (fault && kind == FaultKind::Gb18030) {
        text = TextCodec::encode(TradeXml::serialize(document, "GB18030"), TextEncoding::GB18030)
                   .value_or(textBytes(TradeXml::serialize(document)));
    } else {
        text = textBytes(TradeXml::serialize(document));
    }

    int64_t claimed = static_cast<int64_t>(text.size());
    if (fault && kind == FaultKind::InnerOverrun) claimed += fault->value > 0 ? fault->value : 100;
    const Bytes inner = innerFrame(innerType, text, claimed);

    Bytes frame;
    if (fault && kind == FaultKind::BadPadding) {
        // Zero filler ends the last block on a zero byte, which no PKCS#7 padding can be.
        Bytes blocks = inner;
        blocks.resize((inner.size() / 8 + 1) * 8, 0);
        frame = linkFrame(kTypeData,
                          TradeLinkCipher::encryptRaw(blocks, connection->key, m_settings.iv).value_or(Bytes{}));
    } else {
        frame = dataFrame(*connection, inner);
    }
    if (fault && kind == FaultKind::LengthLie) {
        putLe(frame, 0, static_cast<uint64_t>(fault->value != 0 ? fault->value : kMaxFrameLength + 1), 4);
    }

    if (fault && kind == FaultKind::Hold) {
        m_held.emplace_back(connection, std::move(frame));
        std::lock_guard lock(m_mutex);
        m_heldCount = m_held.size();
        m_changed.notify_all();
        return;
    }
    if (fault && kind == FaultKind::Delay) {
        auto timer = std::make_shared<asio::steady_timer>(m_io->context);
        timer->expires_after(fault->value > 0 ? std::chrono::milliseconds(fault->value) : kDefaultFaultDelay);
        timer->async_wait([this, connection, timer, frame = std::move(frame)](std::error_code ec) mutable {
            if (!ec && !connection->closed) write(connection, std::move(frame));
        });
        return;
    }
    write(connection, std::move(frame));
}

void TradeServerPeer::releaseHeld() {
    asio::post(m_io->context, [this] {
        auto held = std::exchange(m_held, {});
        {
            std::lock_guard lock(m_mutex);
            m_heldCount = 0;
        }
        for (auto& [connection, frame] : held) {
            write(connection, std::move(frame));
        }
    });
}

size_t TradeServerPeer::heldCount() const {
    std::lock_guard lock(m_mutex);
    return m_heldCount;
}

void TradeServerPeer::write(const std::shared_ptr<Connection>& connection, Bytes bytes, bool closeAfter) {
    if (connection->closed) return;
    connection->queuedBytes += bytes.size();
    if (connection->queuedBytes > m_settings.maxQueuedBytes) {
        close(connection);
        return;
    }
    connection->queue.push_back(std::move(bytes));
    if (closeAfter) connection->closeAfterWrites = true;
    pump(connection);
}

void TradeServerPeer::pump(const std::shared_ptr<Connection>& connection) {
    if (connection->writing || connection->closed) return;
    if (connection->queue.empty()) {
        if (connection->closeAfterWrites) close(connection);
        return;
    }
    connection->writing = true;
    asio::async_write(connection->socket, asio::buffer(connection->queue.front()),
                      [this, connection](std::error_code ec, size_t) {
                          connection->writing = false;
                          if (connection->closed) return;
                          if (ec) {
                              close(connection);
                              return;
                          }
                          connection->queuedBytes -= connection->queue.front().size();
                          connection->queue.pop_front();
                          pump(connection);
                      });
}

void TradeServerPeer::close(std::shared_ptr<Connection> connection) {
    // Taken by value: callers pass the map's own entry, which the erase below destroys.
    if (connection->closed) return;
    connection->closed = true;
    const bool wasSession = connection->state == LinkState::Open;
    // The session is gone before the client can see the connection end.
    {
        std::lock_guard lock(m_mutex);
        --m_open;
        m_sessions.erase(std::remove(m_sessions.begin(), m_sessions.end(), connection->id), m_sessions.end());
    }
    std::error_code ignored;
    connection->silence.cancel();
    connection->socket.shutdown(tcp::socket::shutdown_both, ignored);
    connection->socket.close(ignored);
    m_connections.erase(connection->id);
    m_changed.notify_all();
    if (wasSession && m_closeHandler) m_closeHandler(connection->id);
}

}  // namespace kq::peers
