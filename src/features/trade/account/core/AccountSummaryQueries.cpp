/*
 * Asks the broker's trade server for cash, rates, per-currency balances and sub-accounts, and
 * turns the replies into hook calls. A query looks up the broker's account and link, fills a
 * request from them and hands the link a callback, which first tests that this object still lives
 * and then that the reply still fits the panel. The refill hooks carry no figures; they only say
 * that it is time to fill. Manual and timed cash queries meet in queryCash, which for one broker
 * goes on to QueryCurrency before the panel is filled. quitTrade takes away the session and login
 * that the queries depend on.
 */
#include "features/trade/account/core/AccountSummaryQueries.h"

#include "features/trade/account/core/HoldingsController.h"
#include "features/trade/orders/core/OrderListSession.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/KQCurrencyReq.h"
#include "trade/messages/ReqAccountInfor.h"
#include "trade/messages/ReqLoginout.h"
#include "trade/messages/ReqQueryCash.h"
#include "trade/messages/ReqQueryFundingcurrency.h"

namespace kq {

namespace {

// A reply whose number differs answers some other request, so the callbacks drop it. They capture
// the request itself and read its number only when the reply arrives.
bool isFor(const BaseRes& reply, int32_t msgnum) {
    return TradeListCells::integerOf(reply.msgnum()) == msgnum;
}

}  // namespace

AccountSummaryQueries::AccountSummaryQueries(OrderListSession& session, TradeInstancetype& sessions,
                                             AppUser& user, Hooks hooks)
    : m_session(session), m_sessions(sessions), m_user(user), m_hooks(std::move(hooks)) {}

// The callbacks test the weak pointer's expiry, not the flag's value; it expires when m_alive is
// destroyed with this object. Any new callback that captures `this` needs the same test first.
AccountSummaryQueries::~AccountSummaryQueries() {
    *m_alive = false;
}

void AccountSummaryQueries::error(const std::string& key) const {
    if (m_hooks.showError) m_hooks.showError(LocalizedString(key));
}

void AccountSummaryQueries::QueryTradeCash() {
    queryCash(true, true);
}

void AccountSummaryQueries::QueryTimeTradeCash(bool send) {
    queryCash(false, send);
}

// A missing or locked account ends the query silently, while a missing link shows the
// not-logged-in error. `manual` marks the user's query: only that one starts the timer, fills from
// the cached reply at once and posts the notification.
void AccountSummaryQueries::queryCash(bool manual, bool send) {
    const std::string org = m_session.currTradeOrg();
    const auto account = m_session.tradeAccount(org);
    if (!account || account->isTradeLock()) return;
    const auto link = m_session.link(org);
    if (!link) return error(std::string(kNotLoggedIn));
    const bool simulated = m_session.isTradeSimulate();
    auto request = std::make_shared<ReqQueryCash>();
    // For the market broker the pop-up's title is a market, so the request is narrowed to it; the
    // simulated panel never sends a market code.
    if (!simulated && org == kMarketOrg && m_hooks.realPopUpTitle) {
        request->setMarket_code(TraderTools::getMarketToMarkettype(m_hooks.realPopUpTitle()));
    }
    request->setAe_id(account->Ae_account());
    request->setUser_id(account->Tradeaccount());
    request->setPassword(account->Tradepassword());
    request->setCurrcompany(org);
    request->setIsReqData(send);
    // Noted when asking, not when answered, so the timer counts from here. After a query at 100, a
    // first tick at 104 only reads the cache, while a first tick at 106 may send.
    if (m_hooks.clock) m_cashRule.noteQuery(m_hooks.clock());
    std::weak_ptr<bool> alive = m_alive;
    const auto cached = link->tradequerycash(
        request, [this, alive, org, request, manual, simulated](std::shared_ptr<ResQueryCash> reply) {
            if (alive.expired() || !reply) return;
            if (org != m_session.currTradeOrg() || !isFor(*reply, request->msgnum())) return;
            // Runs before the result is checked, so the timer also starts after a manual query
            // that the server answered with a failure.
            if (manual && m_hooks.startTimer) m_hooks.startTimer();
            if (reply->result() != 1) return;
            // The user may have switched between the real and the simulated account while the
            // reply was under way; filling now would touch the wrong panel.
            if (m_session.isTradeSimulate() != simulated) return;
            if (simulated) {
                if (m_hooks.refillSimulated) m_hooks.refillSimulated();
            } else if (org == kMultiCurrencyOrg) {
                // This broker's panel also needs the per-currency balances, so the refill waits
                // for that second reply. The early return also skips the notification below.
                QueryCurrency();
                return;
            } else if (m_hooks.refillReal) {
                m_hooks.refillReal();
            }
            if (manual) {
                NotificationCenter::defaultCenter().post(std::string(kNotificationMaxBuyOrMaxSell), this,
                                                         nlohmann::json{{"order_side", "1"}});
            }
        });
    // From here on only a manual query continues: it shows the cached rows at once, without
    // waiting for the reply. The rows are looked at inside readStore and only the flag leaves it;
    // a cached reply with no rows fills nothing.
    if (!manual || !cached) return;
    bool hasRows = false;
    link->readStore(
        [&](const TradeUserData&) { hasRows = cached->records() && !cached->records()->empty(); });
    if (!hasRows) return;
    if (simulated) {
        if (m_hooks.refillSimulated) m_hooks.refillSimulated();
    } else if (m_hooks.refillReal) {
        m_hooks.refillReal();
    }
}

void AccountSummaryQueries::QueryTradeCashRate() {
    const std::string org = m_session.currTradeOrg();
    const auto account = m_session.tradeAccount(org);
    const auto link = m_session.link(org);
    if (!account || !link) return error(std::string(kNotLoggedIn));
    auto request = std::make_shared<ReqQueryFundingcurrency>();
    request->setUser_id(account->Tradeaccount());
    request->setPassword(account->Tradepassword());
    request->setCurrcompany(org);
    std::weak_ptr<bool> alive = m_alive;
    const auto cached = link->tradequerycashRate(
        request, [this, alive, org, request](std::shared_ptr<ResQueryFundingcurrency> reply) {
            if (alive.expired() || !reply) return;
            if (org != m_session.currTradeOrg()) return;
            // A timed-out reply is let through without the number check, so that the user still
            // hears of the failure.
            if (!reply->timeout() && !isFor(*reply, request->msgnum())) return;
            // Success shows nothing here; the refill further down depends on the cached list
            // alone.
            if (reply->result() == 1) return;
            const std::string reason = reply->err_msg().value_or("");
            if (m_hooks.showError) {
                m_hooks.showError(LocalizedString("汇率") + ":" +
                                  (reason.empty() ? LocalizedString("查询汇率失败") : reason));
            }
        });
    bool hasList = false;
    if (cached) link->readStore([&](const TradeUserData&) { hasList = cached->records().has_value(); });
    if (!hasList) return;
    if (m_session.isTradeSimulate()) {
        if (m_hooks.refillSimulated) m_hooks.refillSimulated();
    } else if (m_hooks.refillReal) {
        m_hooks.refillReal();
    }
}

// Follows a successful cash reply and stays silent throughout: without a session, or on a failed
// or outdated reply, the panel simply keeps what it shows.
void AccountSummaryQueries::QueryCurrency() {
    const std::string org = m_session.currTradeOrg();
    const auto account = m_session.tradeAccount(org);
    const auto link = m_session.link(org);
    if (!account || !link) return;
    auto request = std::make_shared<KQCurrencyReq>();
    request->setAe(account->Ae_account());
    request->setUser_id(account->Tradeaccount());
    request->setPassword(account->Tradepassword());
    request->setCurrcompany(org);
    std::weak_ptr<bool> alive = m_alive;
    link->reqestCurrency(request, [this, alive, org, request](std::shared_ptr<KQCurrencyRes> reply) {
        if (alive.expired() || !reply) return;
        if (org != m_session.currTradeOrg() || !isFor(*reply, request->msgnum()) || reply->result() != 1)
            return;
        if (m_hooks.refillReal) m_hooks.refillReal();
    });
}

// Brokers without sub-accounts complete at once, before this method returns; the others complete
// from the reply. `completion` is also not called when the session is missing, when the account is
// simulated, or when the reply is dropped as outdated.
void AccountSummaryQueries::TradeAccountInfor(const std::string& org, std::function<void()> completion) {
    const auto account = m_session.tradeAccount(org);
    const auto link = m_session.link(org);
    if (!account || !link) return;
    if (!TraderTools::shouldQueryAEaccount(org)) {
        if (m_hooks.refreshAccounts) m_hooks.refreshAccounts();
        if (completion) completion();
        return;
    }
    if (m_session.isTradeSimulate()) return;
    auto request = std::make_shared<ReqAccountInfor>();
    // The login account is sent, not the trade account, because the reply below and
    // chooseSubAccount overwrite the trade account.
    request->setUser_id(account->loginAccount());
    request->setPassword(account->Tradepassword());
    request->setCurrcompany(org);
    std::weak_ptr<bool> alive = m_alive;
    link->tradequeryAccountInfor(request, [this, alive, org, request, account,
                                           completion](std::shared_ptr<ResQueryAccountInfor> reply) {
        if (alive.expired() || !reply) return;
        if (!reply->timeout() && !isFor(*reply, request->msgnum())) return;
        // A sub-account of a broker the user has left meanwhile never becomes the trade account.
        if (org != m_session.currTradeOrg()) return;
        // The first sub-account becomes the trade account. A success with no records, or with a
        // null first record, falls through to the failure path.
        if (reply->result() == 1 && reply->records() && !reply->records()->empty() &&
            reply->records()->front()) {
            account->setTradeaccount(reply->records()->front()->account());
            if (m_hooks.refreshAccounts) m_hooks.refreshAccounts();
            if (completion) completion();
            return;
        }
        std::string message = reply->err_msg().value_or("");
        if (message.empty()) message = LocalizedString(kSubAccountFailureKey);
        // The no-reply code outranks the server's own text, which in turn outranks the general
        // failure text.
        if (reply->strresult() == std::string(TradeProxy::kCodeNoReply))
            message = LocalizedString(kSubAccountTimeOutKey);
        KQ_LOG_ERROR("CMS+:查询AE子账户失败: {}", message);
        // Without a sub-account the login is given up: the log-out hook runs first, then the alert
        // tells why.
        if (m_hooks.quitTrade) m_hooks.quitTrade();
        if (m_hooks.showAlert) m_hooks.showAlert(message);
    });
}

void AccountSummaryQueries::onUpdateStockTimer() {
    // The rule is ticked before any early return, so its time moves on even while there is no
    // session.
    const bool send = m_cashRule.tick(m_hooks.clock ? m_hooks.clock() : 0);
    const std::string org = m_session.currTradeOrg();
    const auto link = m_session.link(org);
    if (!link) return;
    if (m_session.isTradeSimulate()) {
        std::shared_ptr<TradeStuctData> row;
        // The store keys its cash rows by currency code, so the pop-up's title is translated
        // first. An unknown code leaves `row` empty and nothing is queried.
        const std::string code = TraderTools::getNameToCurrencytype(
            m_hooks.simulatedPopUpTitle ? m_hooks.simulatedPopUpTitle() : "");
        link->readStore([&](const TradeUserData& store) {
            const auto& map = store.querycashObj()->currenyMap();
            const auto found = map.find(code);
            if (found != map.end()) row = found->second;
        });
        // The simulated account is polled only while its selected currency has a frozen balance
        // above 1 in whole units: 1 does not poll, 2 does.
        if (row && TradeListCells::integerOf(row->frozen_bal()) > 1) QueryTimeTradeCash(send);
        return;
    }
    const auto account = m_session.tradeAccount(org);
    if (TraderTools::isNeedTimeRefesh(org) && account && account->isTradeLogin() && !account->isTradeLock()) {
        QueryTimeTradeCash(send);
    }
}

// A missing link counts as already logged out, so the screen is told, yet the result is false. An
// account that exists but is not logged in returns false without that call.
bool AccountSummaryQueries::quitTrade(const std::function<void()>& showLoggedOut) {
    const std::string org = m_session.currTradeOrg();
    const auto link = m_session.link(org);
    if (!link) {
        if (showLoggedOut) showLoggedOut();
        return false;
    }
    const auto account = m_session.tradeAccount(org);
    if (!account) {
        error("未找到用户信息");
        return false;
    }
    if (!account->isTradeLogin()) return false;
    auto request = std::make_shared<ReqLoginout>();
    request->setUser_id(account->Tradeaccount());
    request->setPassword(account->Tradepassword());
    request->setCurrcompany(org);
    // The clean-up is the user's command and happens once, here; the reply comes to a session that is
    // already gone, so it is only logged.
    link->tradelogout(request, [org](std::shared_ptr<ResLogout> reply) {
        if (reply && reply->result() != 1) KQ_LOG_INFO("log-out of {} answered {}", org, reply->result());
    });
    account->setBTradeLogin(false);
    // The session leaves the shared list here, but the local `link` still holds it, so
    // disconnectServer can be called at the end. Observers of the notification already find the
    // account logged out and the session removed.
    m_sessions.delTradeComObject(org, link.get());
    m_user.delCurTradeAccount(org);
    NotificationCenter::defaultCenter().post(std::string(TradeProxy::kNotificationTradeClean), this,
                                             nlohmann::json{{std::string(TradeProxy::kUserInfoOrg), org}});
    if (showLoggedOut) showLoggedOut();
    link->disconnectServer();
    return true;
}

// An index past the end or an empty record changes nothing and returns false, as does picking the
// account already in use.
bool AccountSummaryQueries::chooseSubAccount(size_t index) {
    const std::string org = m_session.currTradeOrg();
    const auto link = m_session.link(org);
    if (!link || !TraderTools::shouldQueryAEaccount(org)) return false;
    const auto account = m_session.tradeAccount(org);
    if (!account) return false;
    std::shared_ptr<TradeStuctData> record;
    link->readStore([&](const TradeUserData& store) {
        const auto& records = store.AccountInforObj()->records();
        if (records && index < records->size()) record = (*records)[index];
    });
    if (!record || record->account() == account->Ae_account()) return false;
    account->setTradeaccount(record->account());
    NotificationCenter::defaultCenter().post(std::string(TradeProxy::kNotificationPlaceOrderSuccess), this);
    return true;
}

}  // namespace kq
