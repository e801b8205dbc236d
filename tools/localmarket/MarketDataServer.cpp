#include "localmarket/MarketDataServer.h"

#include "localmarket/AdminDesk.h"
#include "localmarket/ClickQuoteDesk.h"
#include "localmarket/NewsDesk.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/Wire.h"
#include "peers/FrameBuilder.h"
#include "peers/HttpApiPeer.h"
#include "peers/HttpTestServer.h"
#include "platform/Log.h"

#include <algorithm>

namespace kq::localmarket {

using peers::FrameBuilder;
using peers::MarketDataPeer;

namespace {

// What the speed probe reports: a lightly loaded server.
MarketDataPeer::SpeedTestRecord speedRecord() {
    MarketDataPeer::SpeedTestRecord record;
    record.netType = 0;
    record.userCount = 1;
    record.respTime = 1;
    record.total = 100;
    record.cpuRate = 0.05f;
    record.memRate = 0.10f;
    return record;
}

constexpr int16_t kLoginFamily[] = {11017, 11051, 11052, 11019, 11038, 32006, 11050,
                                    11039, 11082, 30065, 30009, 30060, 30096};

}  // namespace

MarketDataServer::MarketDataServer(DemoAccounts accounts, std::filesystem::path dataRoot)
    : m_accounts(std::move(accounts)), m_files(std::move(dataRoot)) {
    m_peer.setLogging(false);
}

MarketDataServer::~MarketDataServer() {
    stop();
}

bool MarketDataServer::start(uint16_t port, std::string* error) {
    m_peer.serveSpeedTest(speedRecord());
    serve(kTypeKeepAlive);
    serve(kTypeEnvelope);
    for (const int16_t type : kLoginFamily) serve(type);
    if (m_clicks) {
        serve(ClickQuoteDesk::kTypeInfo);
        serve(ClickQuoteDesk::kTypeInfoWithTotal);
    }
    if (m_admin) {
        for (const int16_t type : AdminDesk::commandTypes())
            serve(type);
    }
    serve(FileDesk::kTypeRequest);
    serve(FileDesk::kTypeRequestKind1);
    for (const int16_t type : peers::CustomBlockDesk::requestTypes()) serve(type);
    if (m_quotes) {
        for (const int16_t type : QuoteDesk::requestTypes()) serve(type);
    }
    if (m_news) {
        for (const int16_t type : {NewsDesk::kTypeRequest, NewsDesk::kTypeChannel})
            serve(type);
    }
    if (!m_peer.start(port, error)) return false;
    if (m_news)
        m_news->start(
            [this](ConnectionId connection, Bytes frame) { return pushTo(connection, std::move(frame)); },
            [this](ConnectionId connection) { return speaksEnglish(connection); });
    if (m_quotes) {
        m_quotes->start(
            [this](ConnectionId connection, Bytes frame) { return pushTo(connection, std::move(frame)); });
    }
    KQ_LOG_INFO("market-data server listening on 127.0.0.1:{}", m_peer.port());
    return true;
}

void MarketDataServer::attachQuoteDesk(std::shared_ptr<QuoteDesk> desk) {
    m_quotes = std::move(desk);
}

void MarketDataServer::stop() {
    // The desk pushes through the peer: it stops first.
    if (m_quotes) m_quotes->stop();
    if (m_news) m_news->stop();
    m_peer.stop();
}

void MarketDataServer::serve(int16_t type) {
    // The frames of one answer go out in one write: a file's head, body and end frame written apart would
    // each wait for the client's delayed acknowledgement.
    MarketDataPeer::Reaction reaction;
    reaction.merge = true;
    reaction.responder = [this](const MarketDataPeer::Frame& frame) {
        return answer(frame.connection, frame.type, frame.wire);
    };
    m_peer.on(type, std::move(reaction));
}

std::vector<Bytes> MarketDataServer::answer(ConnectionId connection, int16_t type, ByteView frame) {
    if (type == kTypeEnvelope) {
        // The enveloped frame follows the int16 at offset 6 whole, its own head included.
        if (frame.size() < 8 + FrameBuilder::kHeadSize) return {};
        const ByteView inner = frame.subspan(8);
        const int16_t innerType = Wire::int16At(inner, 4);
        if (innerType == kTypeEnvelope) return {};
        return answer(connection, innerType, inner);
    }
    if (type == kTypeKeepAlive) {
        if (isModuleOff(AdminDesk::kModuleSysinfo)) return {};
        return {FrameBuilder(kTypeKeepAliveReply).i32(Wire::int32At(frame, 6)).build()};
    }
    if (m_admin) {
        if (auto reply = m_admin->answerLogin(connection, type, frame)) {
            if (reply->loggedIn) markLoggedIn(connection, *reply->loggedIn);
            return std::move(reply->replies);
        }
        if (AdminDesk::handles(type)) {
            m_admin->command(connection, type, frame);
            return {};
        }
    }
    if (m_clicks) {
        // Each log-in prunes the entries of clients that went, so the map stays as small as the open ones.
        if (type == ClickQuoteDesk::kTypeLogin) m_clicks->forgetClosed(m_peer.openConnections());
        auto reply = m_clicks->answer(connection, type, frame, [&] {
            return m_quotes ? m_quotes->answer(connection, type, frame) : std::vector<Bytes>{};
        });
        if (reply) {
            if (reply->loggedIn) markLoggedIn(connection);
            return std::move(reply->replies);
        }
    }
    if (AccountDesk::handles(type) && (!AccountDesk::isAccountQuery(type) || isLoggedIn(connection))) {
        auto reply = m_accounts.answer(type, frame);
        if (!reply) return {};
        if (reply->loggedIn) markLoggedIn(connection, *reply->loggedIn);
        return std::move(reply->replies);
    }
    if (!isLoggedIn(connection)) {
        KQ_LOG_WARN("frame {} on connection {} before a log-in: ignored", type, connection);
        return {};
    }
    if (FileDesk::handles(type)) {
        if (isModuleOff(AdminDesk::kModuleFile)) return unserved(type, AdminDesk::kModuleFile);
        return m_files.answer(frame, speaksEnglish(connection));
    }
    const auto& blockTypes = peers::CustomBlockDesk::requestTypes();
    if (std::find(blockTypes.begin(), blockTypes.end(), type) != blockTypes.end()) return m_blocks.answer(type, frame);
    if (m_news && NewsDesk::handles(type))
        return m_news->answer(connection, type, frame, speaksEnglish(connection));
    if (!m_quotes) return {};
    if (isModuleOff(AdminDesk::kModuleQuote)) return unserved(type, AdminDesk::kModuleQuote);
    return m_quotes->answer(connection, type, frame);
}

bool MarketDataServer::speaksEnglish(ConnectionId connection) const {
    if (!m_languages) return false;
    std::string account;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_accountOf.find(connection);
        if (found == m_accountOf.end()) return false;
        account = found->second;
    }
    return m_languages->english(account);
}

bool MarketDataServer::isModuleOff(std::string_view module) const {
    return m_admin && m_admin->isModuleOff(module);
}

std::vector<Bytes> MarketDataServer::unserved(int16_t type, std::string_view module) const {
    KQ_LOG_INFO("frame {} not answered: module {} is off", type, module);
    return {};
}

void MarketDataServer::markLoggedIn(ConnectionId connection, std::string account) {
    // Connections that closed since are forgotten here, so the set stays as small as the open ones.
    const auto open = m_peer.openConnections();
    const auto closed = [&](ConnectionId known) {
        return std::find(open.begin(), open.end(), known) == open.end();
    };
    std::lock_guard lock(m_mutex);
    std::erase_if(m_loggedIn, closed);
    std::erase_if(m_accountOf, [&](const auto& entry) { return closed(entry.first); });
    m_loggedIn.insert(connection);
    m_accountOf[connection] = std::move(account);
}

Bytes MarketDataServer::kickFrame(std::string_view terminalType) {
    // Two login records of 184 bytes, then an int16 and an int32 the terminal does not read. A record: texts
    // of 30 and 64 bytes, an int16, the terminal type in 20 bytes, texts of 20 and 48 bytes.
    constexpr size_t kGuestSize = 184;
    constexpr size_t kTypeOffset = 96;
    constexpr size_t kTypeWidth = 20;
    Bytes guest(kGuestSize, 0);
    const size_t length = std::min(terminalType.size(), kTypeWidth - 1);
    std::copy_n(terminalType.begin(), length, guest.begin() + kTypeOffset);
    return FrameBuilder(kTypeKickOff).bytes(guest).bytes(Bytes(kGuestSize, 0)).i16(0).i32(0).build();
}

size_t MarketDataServer::kickOff(const std::string& account, std::string_view terminalType) {
    std::vector<ConnectionId> kicked;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [connection, name] : m_accountOf) {
            if (name == account && m_loggedIn.contains(connection)) kicked.push_back(connection);
        }
        for (const ConnectionId connection : kicked) {
            m_loggedIn.erase(connection);
            m_accountOf.erase(connection);
        }
    }
    size_t count = 0;
    for (const ConnectionId connection : kicked) {
        if (m_peer.push(connection, kickFrame(terminalType))) ++count;
    }
    KQ_LOG_INFO("kicked {} off {} connection(s)", account, count);
    return count;
}

void MarketDataServer::addRoutes(peers::HttpTestServer& server) {
    server.route("GET", std::string(kKickOffPath), [this](const peers::HttpTestServer::Request& request) {
        const std::string account = request.queryValue("user");
        if (account.empty()) return peers::HttpApiPeer::result(0, "no user");
        const std::string terminal = request.queryValue("terminal");
        const size_t count = kickOff(account, terminal.empty() ? std::string_view("Mobile") : terminal);
        return peers::HttpApiPeer::result(count > 0 ? 1 : 0, std::to_string(count));
    });
}

bool MarketDataServer::isLoggedIn(ConnectionId connection) const {
    std::lock_guard lock(m_mutex);
    return m_loggedIn.contains(connection);
}

bool MarketDataServer::pushTo(ConnectionId connection, Bytes frame) {
    // The quote module off, pushes are dropped and the connection stays as it was.
    if (isModuleOff(AdminDesk::kModuleQuote)) {
        ++m_pushesHeldBack;
        return true;
    }
    if (m_peer.push(connection, std::move(frame))) return true;
    std::lock_guard lock(m_mutex);
    m_loggedIn.erase(connection);
    m_accountOf.erase(connection);
    return false;
}

}  // namespace kq::localmarket
