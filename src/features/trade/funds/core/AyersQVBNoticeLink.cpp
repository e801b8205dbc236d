/*
 * Sends a notice form's bank-list, cash-in and cash-out requests through the current session's
 * proxy, and reads balances and bank rows back from that proxy's store. Every call takes a fresh
 * session from m_source, so a change of organisation or a logout takes effect at the next call.
 * The three requests share one path: check account, proxy and connection, fill in the credentials,
 * then pass on a completion that drops replies with another message number. Completions hold weak
 * pointers to m_alive, which ties them to the link's lifetime.
 */
#include "features/trade/funds/core/AyersQVBNoticeLink.h"

#include "features/trade/funds/core/FundsSession.h"
#include "foundation/UserTradeAccountInfor.h"
#include "trade/link/TradeMoneySlots.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/KQQueryBankAccountReq.h"
#include "trade/messages/KQQueryCashInReq.h"
#include "trade/messages/KQQueryCashOutReq.h"
#include "trade/messages/ResQueryCash.h"

#include <charconv>

namespace kq {

namespace {

// Runs after the session check and overwrites any credentials the caller had set, so the request
// matches the account that was checked.
template <class Req>
void fillCredentials(Req& request, const UserTradeAccountInfor& account) {
    request.setAe(account.Ae_account());
    request.setUser_id(account.Tradeaccount());
    request.setPassword(account.Tradepassword());
}

// A reply answers a request when its number is the request's.
template <class Res>
bool answers(const Res& reply, int32_t msgnum) {
    // The comparison is made in long long: a reply of "4294967297" stays that number instead of
    // wrapping to 1 and matching request 1.
    const auto value = AyersQVBNoticeLink::msgnumValue(reply.msgnum());
    return value && *value == msgnum;
}

}  // namespace

// The lambda keeps a reference to `funds` and reads it again at each call, so one source follows
// the user from broker to broker.
AyersQVBNoticeLink::SessionSource AyersQVBNoticeLink::sessionSourceOf(const FundsSession& funds) {
    return [&funds] {
        AyersQVBNoticeSession session;
        session.org = funds.currTradeOrg();
        if (session.org.empty()) {
            return session;
        }
        auto account = funds.tradeAccount(session.org);
        // A logged-out account stays null while the proxy is still filled in. Requests are then
        // refused, but balance() and lastBankRows() need just the proxy and go on working.
        if (account && account->isTradeLogin()) {
            session.account = std::move(account);
        }
        session.proxy = funds.link(session.org);
        return session;
    };
}

AyersQVBNoticeLink::AyersQVBNoticeLink(SessionSource source) : m_source(std::move(source)) {}

// Completions test whether their weak pointer has expired, so m_alive must remain the sole strong
// owner; a strong copy in a lambda would keep completions running after the link is gone.
AyersQVBNoticeLink::~AyersQVBNoticeLink() {
    *m_alive = false;
}

std::optional<long long> AyersQVBNoticeLink::msgnumValue(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        return std::nullopt;
    }
    long long value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    // from_chars does not skip blanks itself. It stops at the first non-digit, so " 42 " gives 42,
    // while "abc" or a number too large for long long gives nothing.
    while (begin < end && *begin == ' ')
        ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop == begin) {
        return std::nullopt;
    }
    return value;
}

bool AyersQVBNoticeLink::requestBankList(const std::string& type,
                                         std::function<void(const KQQueryBankAccountRes&)> onReply) {
    const AyersQVBNoticeSession now = m_source();
    if (!now.account || !now.proxy || !now.proxy->isConnected()) {
        return false;
    }
    auto request = std::make_shared<KQQueryBankAccountReq>();
    fillCredentials(*request, *now.account);
    request->setBusiness("2");
    request->setType(type);
    request->setCurrcompany(now.org);
    std::weak_ptr<bool> alive = m_alive;
    // The source is copied because the completion may run after this object is destroyed and so
    // must not reach m_source through `this`.
    const SessionSource source = m_source;
    now.proxy->requestBankList(
        request, [alive, source, request, onReply](std::shared_ptr<KQQueryBankAccountRes> reply) {
            // The captured request is asked for its number when the reply arrives, so a number
            // assigned during sending is the one compared.
            if (alive.expired() || !reply || !answers(*reply, request->msgnum())) {
                return;
            }
            // A list for a broker the user has left belongs to no page any more.
            if (source().org != request->currcompany().value_or(std::string())) {
                return;
            }
            onReply(*reply);
        });
    return true;
}

// The caller's request is changed in place, in its credentials. Unlike a bank list, the reply is
// still delivered after the user has moved to another organisation, since it settles a notice
// already sent.
bool AyersQVBNoticeLink::requestCashIn(std::shared_ptr<KQQueryCashInReq> request,
                                       std::function<void(const KQQueryCashInRes&)> onReply) {
    const AyersQVBNoticeSession now = m_source();
    if (!now.account || !now.proxy || !now.proxy->isConnected()) {
        return false;
    }
    fillCredentials(*request, *now.account);
    std::weak_ptr<bool> alive = m_alive;
    now.proxy->requestCashIN(request, [alive, request, onReply](std::shared_ptr<KQQueryCashInRes> reply) {
        if (!alive.expired() && reply && answers(*reply, request->msgnum())) onReply(*reply);
    });
    return true;
}

bool AyersQVBNoticeLink::requestCashOut(std::shared_ptr<KQQueryCashOutReq> request,
                                        std::function<void(const KQQueryCashOutRes&)> onReply) {
    const AyersQVBNoticeSession now = m_source();
    if (!now.account || !now.proxy || !now.proxy->isConnected()) {
        return false;
    }
    fillCredentials(*request, *now.account);
    std::weak_ptr<bool> alive = m_alive;
    now.proxy->requestCashOut(request, [alive, request, onReply](std::shared_ptr<KQQueryCashOutRes> reply) {
        if (!alive.expired() && reply && answers(*reply, request->msgnum())) onReply(*reply);
    });
    return true;
}

std::optional<std::string> AyersQVBNoticeLink::balance(const std::string& currencyCode) const {
    const AyersQVBNoticeSession now = m_source();
    if (!now.proxy) {
        return std::nullopt;
    }
    std::optional<std::string> out;
    now.proxy->readStore([&](const TradeUserData& store) {
        const auto cash = store.querycashObj();
        if (!cash) return;
        const auto& map = cash->currenyMap();
        const auto row = map.find(currencyCode);
        // A row without a balance gives an empty string, which callers can tell apart from
        // nothing, meaning no such row.
        if (row != map.end() && row->second) out = row->second->balance().value_or(std::string());
    });
    return out;
}

std::vector<std::shared_ptr<KQBankAccount>> AyersQVBNoticeLink::lastBankRows() const {
    const AyersQVBNoticeSession now = m_source();
    std::vector<std::shared_ptr<KQBankAccount>> rows;
    if (!now.proxy) {
        return rows;
    }
    // `rows` is captured by reference, so this relies on readStore running the callback before it
    // returns. The vector is copied, but its rows remain shared with the store.
    now.proxy->readStore([&](const TradeUserData& store) {
        const auto list = store.bankAccountList();
        if (list && list->list()) rows = *list->list();
    });
    return rows;
}

}  // namespace kq
