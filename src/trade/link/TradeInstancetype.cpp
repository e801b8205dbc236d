#include "trade/link/TradeInstancetype.h"

#include "platform/Immortal.h"
#include "platform/StopTrace.h"
#include "trade/link/TradeOrderLedger.h"
#include "trade/link/TradeProxy.h"

#include <future>
#include <vector>

namespace kq {

TradeInstancetype& TradeInstancetype::shareProxy() {
    // Sessions clean up on other threads until the very end: the registry outlives them all.
    static TradeInstancetype& registry = makeImmortal<TradeInstancetype>(Private{});
    return registry;
}

TradeInstancetype::TradeInstancetype(Private) : m_ledger(std::make_shared<TradeOrderLedger>()) {}

void TradeInstancetype::setOrderLedger(std::shared_ptr<TradeOrderLedger> ledger) {
    std::lock_guard guard(m_mutex);
    m_ledger = ledger ? std::move(ledger) : std::make_shared<TradeOrderLedger>();
}

std::shared_ptr<TradeOrderLedger> TradeInstancetype::orderLedger() const {
    std::lock_guard guard(m_mutex);
    return m_ledger;
}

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
        session = TradeProxy::create(org, orderLedger());
    }
    session->connectToHostAsync(
        host, [this, org, session, done = std::move(done)](bool connected, const std::string& message) {
            if (!connected) {
                done(nullptr, message);
                return;
            }
            {
                std::lock_guard guard(m_mutex);
                m_map[org] = session;
            }
            done(session, std::string());
        });
}

std::shared_ptr<TradeProxy> TradeInstancetype::getTradeComObject(const std::string& org) const {
    std::lock_guard guard(m_mutex);
    const auto found = m_map.find(org);
    return found == m_map.end() ? nullptr : found->second;
}

void TradeInstancetype::delTradeComObject(const std::string& org) {
    std::shared_ptr<TradeProxy> dropped;  // released outside the lock
    std::lock_guard guard(m_mutex);
    if (const auto found = m_map.find(org); found != m_map.end()) {
        dropped = std::move(found->second);
        m_map.erase(found);
    }
}

bool TradeInstancetype::delTradeComObject(const std::string& org, const TradeProxy* session) {
    std::shared_ptr<TradeProxy> dropped;
    std::lock_guard guard(m_mutex);
    if (const auto found = m_map.find(org); found != m_map.end() && found->second.get() == session) {
        dropped = std::move(found->second);
        m_map.erase(found);
        return true;
    }
    return false;
}

void TradeInstancetype::disconnectAllTradeServers() {
    StopTrace::note("TradeInstancetype::disconnectAllTradeServers");
    std::vector<std::shared_ptr<TradeProxy>> sessions;
    {
        std::lock_guard guard(m_mutex);
        for (const auto& [org, session] : m_map) {
            sessions.push_back(session);
        }
    }
    for (const auto& session : sessions) {
        session->disconnectServer();
    }
}

TradeInstancetype::Map TradeInstancetype::tradeObjectMap() const {
    std::lock_guard guard(m_mutex);
    return m_map;
}

void TradeInstancetype::removeAllTradeObjects() {
    StopTrace::note("TradeInstancetype::removeAllTradeObjects");
    Map dropped;
    std::lock_guard guard(m_mutex);
    dropped.swap(m_map);
}

}  // namespace kq
