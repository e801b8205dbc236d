#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class KQBankAccount;
class KQQueryBankAccountRes;
class KQQueryCashInReq;
class KQQueryCashInRes;
class KQQueryCashOutReq;
class KQQueryCashOutRes;
class FundsSession;
class TradeProxy;
class UserTradeAccountInfor;

// The trade session a notice form talks through: the current trading organisation, its trade account when it
// exists and is logged in, and the session registered for it.
struct AyersQVBNoticeSession {
    std::string org;
    std::shared_ptr<UserTradeAccountInfor> account;  // null: none, or not logged in
    std::shared_ptr<TradeProxy> proxy;               // null: no session
};

// The notice forms' requests over the trade link. Each request carries the trade account's credentials and
// the session's next message number; its completion runs on the main queue and only for a reply that answers
// it: the same msgnum and, for bank lists, an organisation that is still the current trading one. A time-out
// hands back the slot's earlier reply, whose msgnum never matches, so it changes nothing. Main thread only;
// no completion runs after the link is destroyed.
class AyersQVBNoticeLink {
public:
    using SessionSource = std::function<AyersQVBNoticeSession()>;
    // Over the funds screens' `session`, which outlives the source: its trading organisation, that
    // organisation's account when logged in, and its link.
    static SessionSource sessionSourceOf(const FundsSession& session);

    explicit AyersQVBNoticeLink(SessionSource source);
    ~AyersQVBNoticeLink();
    AyersQVBNoticeLink(const AyersQVBNoticeLink&) = delete;
    AyersQVBNoticeLink& operator=(const AyersQVBNoticeLink&) = delete;

    AyersQVBNoticeSession session() const { return m_source(); }

    // False when nothing was sent (no logged-in account, no session, or the link is not connected).
    bool requestBankList(const std::string& type, std::function<void(const KQQueryBankAccountRes&)> onReply);
    bool requestCashIn(std::shared_ptr<KQQueryCashInReq> request,
                       std::function<void(const KQQueryCashInRes&)> onReply);
    bool requestCashOut(std::shared_ptr<KQQueryCashOutReq> request,
                        std::function<void(const KQQueryCashOutRes&)> onReply);

    // The balance of `currencyCode` in the session's latest cash reply; nothing without such a row.
    std::optional<std::string> balance(const std::string& currencyCode) const;
    // The rows of the session's latest bank-account reply, whatever page asked for it.
    std::vector<std::shared_ptr<KQBankAccount>> lastBankRows() const;

    // The number a reply's msgnum text stands for; nothing when it is no number.
    static std::optional<long long> msgnumValue(const std::optional<std::string>& text);

private:
    SessionSource m_source;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kq
