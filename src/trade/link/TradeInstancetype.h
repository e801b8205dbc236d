#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kq {

class ServerHost;
class TradeOrderLedger;
class TradeProxy;

// The registry of trade sessions: at most one per broker organisation code (case-sensitive). The
// application's is made once by the shell's owner, which hands it to the trade login and the screens; tests
// make their own. The trade login creates and connects sessions through it; the screens look the current
// broker's up; a session takes itself out of the registry that made it when it is cleaned up, even one
// whose clean-up runs after that registry has gone. It holds the links and sessions only, and the ledger
// they file in: what the trade log-in runs beside them comes in its TradeLoginEnvironment. Safe on any
// thread; connects run outside its lock.
class TradeInstancetype {
public:
    using Map = std::map<std::string, std::shared_ptr<TradeProxy>>;

    // The sessions it makes file their intents in `ledger`, the one of its owner (throws
    // std::invalid_argument when null): the owner opens and closes it in place, never hands another.
    explicit TradeInstancetype(std::shared_ptr<TradeOrderLedger> ledger);
    // A ledger in memory of its own (tests).
    TradeInstancetype();
    ~TradeInstancetype();
    TradeInstancetype(const TradeInstancetype&) = delete;
    TradeInstancetype& operator=(const TradeInstancetype&) = delete;

    // True at once when the organisation's session is connected (the endpoint is then ignored). Otherwise
    // connects the registered session, or a new one, and registers it on success; a new session that fails
    // is dropped. On failure `message` gets the session's text.
    bool creatTradeProxyForOrg(const std::string& org, const ServerHost& host, std::string* message = nullptr);
    // The session connected and registered, or null and the session's text.
    using Connected = std::function<void(std::shared_ptr<TradeProxy> session, const std::string& message)>;
    // The same with no thread waiting for the connect: `done` runs once, in place when the session is
    // connected already, otherwise on the session's receive queue.
    void creatTradeProxyForOrgAsync(const std::string& org, const ServerHost& host, Connected done);
    std::shared_ptr<TradeProxy> getTradeComObject(const std::string& org) const;
    // Forgets the entry; does not disconnect.
    void delTradeComObject(const std::string& org);
    // Forgets the entry only while it is `session`: a session's late clean-up never drops its successor.
    // True when it was.
    bool delTradeComObject(const std::string& org, const TradeProxy* session);
    // Disconnects every registered session; each takes itself out when its clean-up runs.
    void disconnectAllTradeServers();
    Map tradeObjectMap() const;
    // The ledger the sessions made here file their intents in.
    const std::shared_ptr<TradeOrderLedger>& orderLedger() const { return m_ledger; }
    // The log-out from all brokers.
    void removeAllTradeObjects();

private:
    // Shared with the clean-up of the sessions made here, which may outlive the registry.
    struct Entries;
    std::shared_ptr<Entries> m_entries;
    const std::shared_ptr<TradeOrderLedger> m_ledger;
};

}  // namespace kq
