/*
 * Answers the click-quote frames of a connection and keeps count of what each account has used. A
 * log-in ties the connection to an "org.account" name; later requests are looked up by connection,
 * and one without a tie gets no answer here. Usage is keyed by that name and not by the
 * connection, so several windows of one account draw on the same allowance and logging in again
 * restores nothing. One mutex guards both maps, and it is released before the snapshot callback
 * runs.
 */
#include "localmarket/ClickQuoteDesk.h"

#include "localmarket/BrokerSettings.h"
#include "localmarket/Wire.h"
#include "peers/FrameBuilder.h"
#include "platform/Log.h"

#include <algorithm>

namespace kq::localmarket {

using peers::FrameBuilder;

namespace {

// Record C: the user name at 24 (20 bytes); the click-quote information request: the user name at 10.
constexpr size_t kLoginNameOffset = 24;
constexpr size_t kInfoNameOffset = 10;
constexpr size_t kNameWidth = 20;

}  // namespace

ClickQuoteDesk::ClickQuoteDesk(std::string org, std::vector<std::string> accounts, int32_t allowance)
    : m_org(std::move(org)),
      m_accounts(accounts.begin(), accounts.end()),
      m_allowance(std::max(allowance, 0)) {}

std::shared_ptr<ClickQuoteDesk> ClickQuoteDesk::forBroker(const BrokerSettings& broker) {
    std::vector<std::string> accounts;
    for (const auto& [account, route] : broker.accounts())
        accounts.push_back(account);
    return std::make_shared<ClickQuoteDesk>(broker.org, std::move(accounts), broker.clickQuotes);
}

std::optional<ClickQuoteDesk::Answer> ClickQuoteDesk::answer(
    ConnectionId connection, int16_t type, ByteView frame,
    const std::function<std::vector<Bytes>()>& snapshot) {
    if (type == kTypeLogin) {
        return login(connection, frame);
    }
    if (type != kTypeInfo && type != kTypeInfoWithTotal && type != kTypeItemsData) {
        return std::nullopt;
    }
    // The name is copied out under the lock because forgetClosed or a refused log-in may erase the
    // entry once the lock is released.
    std::string account;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_connections.find(connection);
        if (found == m_connections.end()) return std::nullopt;
        account = found->second;
    }
    if (type != kTypeItemsData) {
        // The count is the logged-in account's whatever name the request carries: one account may not read
        // another's.
        const std::string asked = Wire::textAt(frame, kInfoNameOffset, kNameWidth);
        return Answer{{infoReply(asked, remaining(account))}, false};
    }
    {
        std::lock_guard lock(m_mutex);
        // The click is charged before the snapshot is taken, so two simultaneous requests with one
        // click left cannot both pass the check. The lock must end with this block: remaining,
        // called further down, locks the same non-recursive mutex.
        int32_t& used = m_used[account];
        if (used >= m_allowance) {
            KQ_LOG_INFO("click quote of \"{}\" refused: none left", account);
            return Answer{{infoReply(account, 0)}, false};
        }
        ++used;
    }
    auto replies = snapshot ? snapshot() : std::vector<Bytes>{};
    if (replies.empty()) {
        // Nothing was quoted: nothing is charged.
        std::lock_guard lock(m_mutex);
        --m_used[account];
    }
    KQ_LOG_INFO("click quote of \"{}\": {} left", account, remaining(account));
    return Answer{std::move(replies), false};
}

void ClickQuoteDesk::forgetClosed(const std::vector<ConnectionId>& open) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_connections, [&open](const auto& entry) {
        return std::find(open.begin(), open.end(), entry.first) == open.end();
    });
}

size_t ClickQuoteDesk::loggedInCount() const {
    std::lock_guard lock(m_mutex);
    return m_connections.size();
}

std::optional<ClickQuoteDesk::Answer> ClickQuoteDesk::login(ConnectionId connection, ByteView frame) {
    const std::string name = Wire::textAt(frame, kLoginNameOffset, kNameWidth);
    const size_t dot = name.find('.');
    // Only the first dot separates: "AB.12.3" is account "12.3" of organisation "AB". A name
    // without a dot or of another organisation gets no answer and leaves an earlier log-in on the
    // connection as it was.
    if (dot == std::string::npos || name.substr(0, dot) != m_org) {
        return std::nullopt;
    }
    const bool accepted = m_accounts.contains(name.substr(dot + 1));
    {
        std::lock_guard lock(m_mutex);
        if (accepted) {
            m_connections[connection] = name;
        } else {
            // A refused name also ends the connection's earlier log-in, so the connection cannot
            // go on spending the previous account's clicks.
            m_connections.erase(connection);
        }
    }
    KQ_LOG_INFO("click-quote log-in of \"{}\": {}", name, accepted ? "accepted" : "refused");
    return Answer{{FrameBuilder(kTypeLoginReply).i32(accepted ? kStateAccepted : kStateWrongAccount).build()},
                  accepted};
}

int32_t ClickQuoteDesk::remaining(const std::string& accountKey) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_used.find(accountKey);
    return m_allowance - (found == m_used.end() ? 0 : found->second);
}

Bytes ClickQuoteDesk::infoReply(const std::string& name, int32_t count) const {
    FrameBuilder reply(kTypeInfoReply);
    reply.i32(0).fixedText(name, kNameWidth).u8('1').u8('1').i32(count).i32(m_allowance);
    return reply.build();
}

}  // namespace kq::localmarket
