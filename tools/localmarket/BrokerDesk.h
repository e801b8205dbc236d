#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "localmarket/BrokerBook.h"
#include "localmarket/BrokerFundsDesk.h"
#include "localmarket/BrokerSettings.h"
#include "localmarket/CashNoticeDesk.h"
#include "peers/TradeServerPeer.h"
#include "peers/TradeXml.h"

#include <nlohmann/json.hpp>

namespace kq::peers {
class HttpTestServer;
}

namespace kq::localmarket {

// The local broker: a trade server (TradeServerPeer) whose requests are answered from the broker's book,
// with pushes of orders, fills, holdings and cash to the account's session as the simulated market fills
// its orders. One session per account: a second login of the same account kicks the first off. The book
// outlives sessions and runs (it is kept in the data folder), so a reconnect, also to a restarted broker,
// finds its orders, holdings and cash as it left them.
class BrokerDesk {
public:
    static constexpr const char* kKeyFileName = "trade_server_key.pem";
    // The book kept across runs, in `dataDir`.
    static constexpr const char* kBookFileName = "broker_book.json";
    static constexpr const char* kIpoApplicationsFileName = "broker_ipo_applications.json";
    // Each account's last login, which a login's reply names, kept across runs as the book is.
    static constexpr const char* kLastLoginsFileName = "broker_last_logins.json";
    static constexpr std::string_view kBindPath = "/kthapp/userservice/trade";
    // The terminal's own configuration, which lists the supported brokers.
    static constexpr std::string_view kAppOrg = "KTH";
    // Control calls for trying the terminal against a misbehaving broker by hand.
    static constexpr std::string_view kFaultPath = "/localmarket/broker/fault";
    static constexpr std::string_view kKickOffPath = "/localmarket/broker/kickoff";
    // The security token's current one-time password, as its application would show it.
    static constexpr std::string_view kTokenPath = "/localmarket/broker/token";
    // A token password is good for one step of this length.
    static constexpr std::chrono::seconds kTokenStep{30};

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The key pair lives in `dataDir` (made at first run, mode 0600).
    BrokerDesk(const SecurityUniverse& universe, BrokerSettings settings, std::filesystem::path dataDir);
    ~BrokerDesk();
    BrokerDesk(const BrokerDesk&) = delete;
    BrokerDesk& operator=(const BrokerDesk&) = delete;

    bool start(std::string* error);
    void stop();
    uint16_t port() const { return m_peer->port(); }
    // The port the trade configuration names: a relay's before the broker, else the broker's own.
    uint16_t advertisedPort() const { return m_settings.advertisedPort ? m_settings.advertisedPort : port(); }
    std::string modulusHex() const { return m_peer->modulusHex(); }
    // The file of the trade link's key pair (a relay that reads the payloads needs its private half).
    std::filesystem::path keyFile() const { return m_dataDir / kKeyFileName; }
    peers::TradeServerPeer& peer() { return *m_peer; }
    BrokerBook& book() { return m_book; }
    BrokerFundsDesk& funds() { return *m_funds; }
    CashNoticeDesk& notices() { return *m_notices; }
    const BrokerSettings& settings() const { return m_settings; }

    // The time the codes' validity is counted in; tests move it.
    void setClock(Clock clock);
    std::chrono::system_clock::time_point now() const;
    // The token's one-time password at `when`.
    std::string tokenCodeAt(std::chrono::system_clock::time_point when) const;

    // A trade of the simulated market (any thread).
    void onTrade(size_t security, double price, int64_t shares);
    // Told each changed login password (on the link's thread), for the logins that share it: a change and a
    // forgotten-password reset alike. Set before start.
    using PasswordChanged = std::function<void(const std::string& account, const std::string& fresh)>;
    void setPasswordChanged(PasswordChanged changed);

    // The configuration documents, the broker binding and the control calls, on the local API.
    void addRoutes(peers::HttpTestServer& server) const;
    // Where the logos of the local broker and of the other editions the local market serves are fetched.
    std::vector<std::string> logoPaths() const;
    nlohmann::json tradeConfig() const;
    nlohmann::json appConfig() const;
    std::string tradeConfigPath() const;
    std::string appConfigPath() const;
    // "name=value" lines for the ready file.
    std::string readyText() const;

private:
    struct Session {
        std::string account;  // set by a login with the right password
        std::string token;
        bool loggedIn = false;
        // Past every check of its login but the password step: setting or changing the password completes it.
        bool awaitsPassword = false;
        std::string serial;  // of the last code sent by verifycode
        bool english = false;  // the login named the language "ENG": names are answered in English
        std::chrono::system_clock::time_point codeSentAt;
    };
    using SessionId = peers::TradeServerPeer::SessionId;
    using Element = peers::TradeXmlElement;

    std::optional<Element> answer(SessionId session, const Element& request);
    Element login(SessionId session, const Element& request);
    // Marks the session's login complete; a session of the same account elsewhere is kicked off.
    void completeLogin(SessionId session, const std::string& account);
    Element verifycode(SessionId session, const Element& request);
    Element changePassword(SessionId session, const Element& request);
    Element logout(SessionId session, const Element& request);
    Element encryptedTradePassword(const std::string& account, const Element& request, bool english) const;
    Element accountRequest(const std::string& account, const Element& request, bool english = false);
    void closed(SessionId session);
    bool readLastLogins(std::string* error);
    // The time of this login, kept; the one before it is answered.
    std::string takeLastLogin(const std::string& account, const std::string& now, const std::string& today);
    // The session's account when the request carries its token; empty otherwise.
    std::string accountOf(SessionId session, const Element& request, BrokerWords* error) const;
    // Whether the session logged in in English; false for a session that has not logged in.
    bool speaksEnglish(SessionId session) const;
    void pushChange(const BrokerBook::Change& change);
    void pushTo(const std::string& account, const std::vector<Element>& documents);

    Element orderList(const std::string& account) const;
    Element tradeList(const std::string& root, const std::string& account, const std::string& orderId,
                      const std::string& begin, const std::string& end) const;
    Element historyOrders(const std::string& account, const std::string& begin, const std::string& end) const;
    Element holdings(const std::string& account) const;
    Element cashReply(const std::string& account) const;
    Element cashPush(const std::string& account) const;
    Element currencies(const std::string& account) const;
    Element rates() const;
    Element maxBuy(const std::string& account, const Element& request, bool english) const;
    // The refusal in the language the session logged in with.
    Element orderFee(const Element& request, bool english) const;
    static Element orderPush(const BrokerBook::Order& order);
    static Element tradePush(const BrokerBook::Fill& fill);
    static Element orderRow(const BrokerBook::Order& order);
    static Element fillRow(const BrokerBook::Fill& fill);

    mutable std::mutex m_clockMutex;
    Clock m_clock = [] { return std::chrono::system_clock::now(); };  // guarded by m_clockMutex
    PasswordChanged m_passwordChanged;
    const SecurityUniverse& m_universe;
    const BrokerSettings m_settings;
    const std::filesystem::path m_dataDir;
    BrokerBook m_book;
    std::unique_ptr<BrokerFundsDesk> m_funds;
    std::unique_ptr<CashNoticeDesk> m_notices;
    std::unique_ptr<peers::TradeServerPeer> m_peer;

    mutable std::mutex m_mutex;
    // Held while a change's pushes are read and written: a fill on the market's thread and an order's own
    // change on its request's thread reach the terminal one whole group after the other, each read as it
    // stands when sent, so an older holdings list never follows a newer one.
    std::mutex m_pushMutex;
    std::map<SessionId, Session> m_sessions;      // guarded by m_mutex
    std::map<std::string, SessionId> m_active;    // account → its logged-in session; guarded by m_mutex
    std::map<std::string, std::string> m_lastLogins;  // account → its last login's time; guarded by m_mutex
};

}  // namespace kq::localmarket
