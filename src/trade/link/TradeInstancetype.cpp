#include "trade/link/TradeInstancetype.h"

#include "platform/StopTrace.h"
#include "trade/link/TradeOrderLedger.h"
#include "trade/link/TradeProxy.h"

#include <future>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace kq {

struct TradeInstancetype::Entries {
    mutable std::mutex mutex;
    Map map;  // guarded by mutex

    bool erase(const std::string& org, const TradeProxy* session) {
        std::shared_ptr<TradeProxy> dropped;  // released outside the lock
        std::lock_guard guard(mutex);
        if (const auto found = map.find(org); found != map.end() && found->second.get() == session) {
            dropped = std::move(found->second);
            map.erase(found);
            return true;
        }
        return false;
    }
};

TradeInstancetype::TradeInstancetype(std::shared_ptr<TradeOrderLedger> ledger)
    : m_entries(std::make_shared<Entries>()), m_ledger(std::move(ledger)) {
    if (!m_ledger) throw std::invalid_argument("the trade sessions' registry made without its order ledger");
}

TradeInstancetype::TradeInstancetype() : TradeInstancetype(std::make_shared<TradeOrderLedger>()) {}

TradeInstancetype::~TradeInstancetype() = default;

bool TradeInstancetype::creatTradeProxyForOrg(const std::string& org, const ServerHost& host,
                                              std::string* message) {
    auto ended = std::make_shared<std::promise<std::string>>();
    auto result = ended->get_future();
    bool connected = false;
    creatTradeProxyForOrgAsync(
        org, host, [ended, &connected](std::shared_ptr<TradeProxy> session, const std::string& text) {
            connected = session != nullptr;
            ended->set_value(text);
        });
    std::string text = result.get();
    if (!connected && message) {
        *message = std::move(text);
    }
    return connected;
}

void TradeInstancetype::creatTradeProxyForOrgAsync(const std::string& org, const ServerHost& host,
                                                   Connected done) {
    std::shared_ptr<TradeProxy> session = getTradeComObject(org);
    if (session && session->isConnected()) {
        done(std::move(session), std::string());
        return;
    }
    if (!session) {
        session = TradeProxy::create(org, m_ledger);
        session->setLeaveRegistry([entries = std::weak_ptr<Entries>(m_entries)](const TradeProxy& ended) {
            const auto alive = entries.lock();
            return alive && alive->erase(ended.org(), &ended);
        });
    }
    // The connect may end after the registry has gone (a test's): the entries, not the registry, are held.
    session->connectToHostAsync(host, [entries = m_entries, org, session, done = std::move(done)](
                                          bool connected, const std::string& message) {
        if (!connected) {
            done(nullptr, message);
            return;
        }
        {
            std::lock_guard guard(entries->mutex);
            entries->map[org] = session;
        }
        done(session, std::string());
    });
}

std::shared_ptr<TradeProxy> TradeInstancetype::getTradeComObject(const std::string& org) const {
    std::lock_guard guard(m_entries->mutex);
    const auto found = m_entries->map.find(org);
    return found == m_entries->map.end() ? nullptr : found->second;
}

void TradeInstancetype::delTradeComObject(const std::string& org) {
    std::shared_ptr<TradeProxy> dropped;  // released outside the lock
    std::lock_guard guard(m_entries->mutex);
    if (const auto found = m_entries->map.find(org); found != m_entries->map.end()) {
        dropped = std::move(found->second);
        m_entries->map.erase(found);
    }
}

bool TradeInstancetype::delTradeComObject(const std::string& org, const TradeProxy* session) {
    return m_entries->erase(org, session);
}

void TradeInstancetype::disconnectAllTradeServers() {
    StopTrace::note("TradeInstancetype::disconnectAllTradeServers");
    std::vector<std::shared_ptr<TradeProxy>> sessions;
    {
        std::lock_guard guard(m_entries->mutex);
        for (const auto& [org, session] : m_entries->map) {
            sessions.push_back(session);
        }
    }
    for (const auto& session : sessions) {
        session->disconnectServer();
    }
}

TradeInstancetype::Map TradeInstancetype::tradeObjectMap() const {
    std::lock_guard guard(m_entries->mutex);
    return m_entries->map;
}

void TradeInstancetype::removeAllTradeObjects() {
    StopTrace::note("TradeInstancetype::removeAllTradeObjects");
    Map dropped;
    std::lock_guard guard(m_entries->mutex);
    dropped.swap(m_entries->map);
}

}  // namespace kq
