#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "peers/MarketDataPeer.h"
#include "platform/Bytes.h"

namespace kq::localmarket {

struct BrokerSettings;

// The local broker's click-quote server, on the market-data port. A trading window logs in with the
// broker account as "org.account" (32006, no password: the account is the broker's own), asks how many
// click quotes the account has left (32001 or 32010 → 32002 with `ClickCount` and the total) and takes
// real-time ten-level snapshots (10006 → 11037), each costing one click. The allowance is kept per
// account for as long as the server runs and starts at the setting's figure. With nothing left a snapshot
// request is refused without a charge: the answer is the count reply with 0.
class ClickQuoteDesk {
public:
    using ConnectionId = peers::MarketDataPeer::ConnectionId;
    static constexpr int16_t kTypeLogin = 32006;
    static constexpr int16_t kTypeInfo = 32001;
    static constexpr int16_t kTypeInfoWithTotal = 32010;
    static constexpr int16_t kTypeInfoReply = 32002;
    static constexpr int16_t kTypeItemsData = 10006;
    static constexpr int16_t kTypeLoginReply = 10002;
    static constexpr int32_t kStateAccepted = 0;
    static constexpr int32_t kStateWrongAccount = -4;
    static constexpr int32_t kDefaultAllowance = 5;

    // `accounts`: the broker's trade accounts under the organisation code `org`.
    ClickQuoteDesk(std::string org, std::vector<std::string> accounts, int32_t allowance);
    // The local broker's: its organisation, every account of its login routes and its allowance setting.
    static std::shared_ptr<ClickQuoteDesk> forBroker(const BrokerSettings& broker);

    struct Answer {
        std::vector<Bytes> replies;
        bool loggedIn = false;
    };
    // Nothing for a frame that is not this server's: a log-in of another name, or a frame on a connection
    // that did not log in here. `snapshot` answers a snapshot request the server lets through.
    std::optional<Answer> answer(ConnectionId connection, int16_t type, ByteView frame,
                                 const std::function<std::vector<Bytes>()>& snapshot);

    int32_t remaining(const std::string& accountKey) const;
    // Forgets the log-ins of connections not in `open`: a client that went takes its entry with it.
    void forgetClosed(const std::vector<ConnectionId>& open);
    size_t loggedInCount() const;
    int32_t allowance() const { return m_allowance; }

private:
    std::optional<Answer> login(ConnectionId connection, ByteView frame);
    Bytes infoReply(const std::string& name, int32_t count) const;

    const std::string m_org;
    const std::set<std::string> m_accounts;
    const int32_t m_allowance;

    mutable std::mutex m_mutex;
    std::map<ConnectionId, std::string> m_connections;  // guarded by m_mutex: the account each logged in as
    std::map<std::string, int32_t> m_used;              // guarded by m_mutex: clicks taken per account
};

}  // namespace kq::localmarket
