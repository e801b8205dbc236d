#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "localmarket/BrokerSettings.h"
#include "localmarket/SecurityUniverse.h"
#include "peers/TradeServerPeer.h"
#include "peers/TradeXml.h"

namespace kq::localmarket {

// The simulated-trading server ("RIREDEVO"): a trade server on the local broker's key pair whose accounts
// open at their first login, under the id the terminal sends (the user's session or simulated-trading id)
// with the simulated-trading password. Each account holds one currency, renminbi, and starts with the same
// cash and a few Hong Kong positions; an order fills at once at its price. The rates tell the terminal how
// much of the account's currency one unit of an order's currency takes. The accounts, their orders and their
// last logins are kept in a file of the data folder, so a restarted local market finds them as they were.
class SimulatedTradeDesk {
public:
    static constexpr const char* kOrg = "RIREDEVO";
    static constexpr const char* kCurrency = "CNY";
    // Units of 1/10000, as the local broker counts money.
    static constexpr int64_t kStartingCash = 1000000'0000;
    static constexpr double kHkdPerUsd = 7.8;

    static constexpr const char* kAccountsFileName = "simulated_accounts.json";

    // The accounts are kept in `dataDir`.
    SimulatedTradeDesk(const SecurityUniverse& universe, const BrokerSettings& broker, std::string keyFile,
                       std::filesystem::path dataDir);
    ~SimulatedTradeDesk();
    SimulatedTradeDesk(const SimulatedTradeDesk&) = delete;
    SimulatedTradeDesk& operator=(const SimulatedTradeDesk&) = delete;

    bool start(std::string* error);
    void stop();
    uint16_t port() const { return m_peer->port(); }
    const std::string& password() const { return m_password; }
    peers::TradeServerPeer& peer() { return *m_peer; }
    // "name=value" lines for the ready file.
    std::string readyText() const;
    // The cash a new account has once its opening positions are paid, in money units.
    int64_t openingCash() const { return openedAccount().cash; }

private:
    using SessionId = peers::TradeServerPeer::SessionId;
    using Element = peers::TradeXmlElement;

    struct Holding {
        int64_t quantity = 0;
        int64_t cost = 0;  // total, in money units
    };
    struct Order {
        std::string orderId;
        size_t security = 0;
        int side = 1;
        int64_t price = 0;
        int64_t quantity = 0;
        std::string tradeType;
        std::string date;
        std::string time;
    };
    struct Account {
        int64_t cash = kStartingCash;
        std::map<size_t, Holding> holdings;
        std::vector<Order> orders;  // every one filled at once
        std::string lastLogin;      // "yyyy/MM/dd HH:mm:ss"; empty before the first
    };
    struct Session {
        std::string account;
        std::string token;
        bool english = false;  // the login named the language "ENG"
    };

    std::optional<Element> answer(SessionId session, const Element& request);
    Element login(SessionId session, const Element& request);
    Element accountRequest(const std::string& account, const Element& request, bool english);
    Element place(const std::string& account, const Element& request, bool english);
    Element cashReply(const Account& account) const;
    Element cashPush(const Account& account) const;
    Element holdings(const Account& account) const;
    Element orders(const std::string& root, const Account& account, bool fills) const;
    Element maxBuy(const Element& request, bool english) const;
    Element orderFee(const Element& request, bool english) const;
    static Element rates();
    Element orderRow(const Order& order, bool fill) const;
    std::optional<size_t> securityOf(const std::string& marketCode, const std::string& stockCode) const;
    static std::string currencyOf(const SecurityUniverse::Security& security);
    int64_t marketValue(const Account& account) const;
    Account openedAccount() const;
    bool readAccounts(std::string* error);
    void saveAccountsLocked() const;

    const SecurityUniverse& m_universe;
    const std::string m_password;
    const std::filesystem::path m_dataDir;
    std::unique_ptr<peers::TradeServerPeer> m_peer;

    mutable std::mutex m_mutex;
    std::map<std::string, Account> m_accounts;  // guarded by m_mutex
    std::map<SessionId, Session> m_sessions;    // guarded by m_mutex
    uint64_t m_nextOrder = 70000001;            // guarded by m_mutex
};

}  // namespace kq::localmarket
