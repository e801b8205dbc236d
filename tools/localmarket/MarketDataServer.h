#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "localmarket/AccountDesk.h"
#include "localmarket/AccountLanguages.h"
#include "localmarket/FileDesk.h"
#include "peers/CustomBlockDesk.h"
#include "peers/MarketDataPeer.h"

namespace kq::peers {
class HttpTestServer;
}

namespace kq::localmarket {

class AdminDesk;
class ClickQuoteDesk;
class NewsDesk;
class QuoteDesk;

// The local market-data server: the loopback peer's frame cutting and writing, answering the speed probe
// (19001, 19002 → 19003), the keep-alive (10012 → 10013), the log-in family for the demo accounts, the file
// transfer of the data root and, once a quote desk is attached, the quote requests and channels.
//
// Data is served only on a connection that has logged in: the speed probe, the keep-alive, the log-ins and
// the passport verification are all an anonymous connection gets. The watchlist custom blocks are kept per
// passport for as long as the server runs.
class MarketDataServer {
public:
    using ConnectionId = peers::MarketDataPeer::ConnectionId;
    static constexpr int16_t kTypeKeepAlive = 10012;
    static constexpr int16_t kTypeKeepAliveReply = 10013;
    // The Taiwan envelope: int16 1, then a whole frame.
    static constexpr int16_t kTypeEnvelope = 120;

    MarketDataServer(DemoAccounts accounts, std::filesystem::path dataRoot);
    ~MarketDataServer();
    MarketDataServer(const MarketDataServer&) = delete;
    MarketDataServer& operator=(const MarketDataServer&) = delete;

    // Listens on 127.0.0.1 at `port` (0: a free one).
    bool start(uint16_t port, std::string* error = nullptr);
    void stop();
    uint16_t port() const { return m_peer.port(); }

    // Quote requests and channels go to `desk`, which pushes through pushTo(). Attach before start().
    void attachQuoteDesk(std::shared_ptr<QuoteDesk> desk);
    // The broker's click-quote server answers its log-ins and requests first. Attach before start().
    void attachClickQuoteDesk(std::shared_ptr<ClickQuoteDesk> desk) { m_clicks = std::move(desk); }
    // The admin account's log-in and the administration commands. Attach before start().
    void attachAdminDesk(std::shared_ptr<AdminDesk> desk) { m_admin = std::move(desk); }
    // Today's classified news and its push channel. Attach before start().
    void attachNewsDesk(std::shared_ptr<NewsDesk> desk) { m_news = std::move(desk); }
    // The languages the accounts' terminals speak, which the desks answer each connection in; Chinese for
    // every connection without them. Set before start().
    void setAccountLanguages(std::shared_ptr<const AccountLanguages> languages) {
        m_languages = std::move(languages);
    }
    // Whether the connection's account speaks English.
    bool speaksEnglish(ConnectionId connection) const;
    // False when the connection is gone.
    bool pushTo(ConnectionId connection, Bytes frame);
    // Pushes dropped because the quote module was off: what a test waits for to know the market would have
    // pushed by now.
    uint64_t pushesHeldBack() const { return m_pushesHeldBack.load(); }
    bool isLoggedIn(ConnectionId connection) const;
    // Throws `account` out of every connection it is logged in on, as a log-in of the account on a terminal
    // of `terminalType` ("Mobile", "web", ...) would: the kick frame (11084) with that terminal in its first
    // login record. The connections are served nothing more until they log in again. Returns how many.
    size_t kickOff(const std::string& account, std::string_view terminalType);
    // The kick frame, 380 bytes.
    static Bytes kickFrame(std::string_view terminalType);
    // The kick-off call, on the API server.
    void addRoutes(peers::HttpTestServer& server);
    static constexpr int16_t kTypeKickOff = 11084;
    // GET ...?user=<account>[&terminal=<type>] on the API server: kickOff(), "Mobile" unless named.
    static constexpr std::string_view kKickOffPath = "/localmarket/marketdata/kickoff";

    FileDesk& fileDesk() { return m_files; }
    peers::CustomBlockDesk& blockDesk() { return m_blocks; }
    peers::MarketDataPeer& peer() { return m_peer; }

private:
    std::vector<Bytes> answer(ConnectionId connection, int16_t type, ByteView frame);
    void serve(int16_t type);
    // `account` empty: a log-in that names no account of its own (the broker's click-quote log-in).
    void markLoggedIn(ConnectionId connection, std::string account = {});
    bool isModuleOff(std::string_view module) const;
    // The answer to a frame of a module switched off: none, logged.
    std::vector<Bytes> unserved(int16_t type, std::string_view module) const;

    peers::MarketDataPeer m_peer;
    AccountDesk m_accounts;
    FileDesk m_files;
    peers::CustomBlockDesk m_blocks;
    std::shared_ptr<QuoteDesk> m_quotes;       // set before start
    std::shared_ptr<ClickQuoteDesk> m_clicks;  // set before start
    std::shared_ptr<AdminDesk> m_admin;        // set before start
    std::shared_ptr<NewsDesk> m_news;          // set before start
    std::shared_ptr<const AccountLanguages> m_languages;  // set before start

    std::atomic<uint64_t> m_pushesHeldBack{0};
    mutable std::mutex m_mutex;
    std::set<ConnectionId> m_loggedIn;                // guarded by m_mutex
    std::map<ConnectionId, std::string> m_accountOf;  // guarded by m_mutex
};

}  // namespace kq::localmarket
