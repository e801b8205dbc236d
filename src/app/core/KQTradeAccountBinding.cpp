/*
 * Sends a bind request for the current trade account and acts on the reply.
 * relationUAPIDAndTradeAccount records the key and sends; success goes to didBindSuccess, which
 * either reconnects the market-data link or merges the granted packages into the user. Failure
 * goes to bindFailed, which may ask the user and send a second request that moves the binding. The
 * recorded keys stop repeated requests, and removeLastKey takes one back so that the account can
 * be tried again.
 */
#include "app/core/KQTradeAccountBinding.h"

#include "foundation/AppUser.h"
#include "foundation/VEZServicePackage.h"
#include "platform/Bundle.h"
#include "platform/Crypto.h"
#include "platform/MainQueue.h"

#include <algorithm>
#include <cctype>

namespace kq {

namespace {

bool isBlank(const std::optional<std::string>& value) {
    return !value || value->empty();
}

std::string fillEveryPlaceholder(std::string format, const std::string& value) {
    // The search resumes behind the inserted value, so a value that itself holds "%@" is not
    // expanded again. With "%@ and %@" and the value "ab", the first match is at 0, the search
    // goes on from 2 and finds the second at 7.
    for (size_t at = format.find("%@"); at != std::string::npos; at = format.find("%@", at + value.size())) {
        format.replace(at, 2, value);
    }
    return format;
}

}  // namespace

std::optional<std::string> KQTradeAccountBinding::bindingKeyFor(const AppUser& user) {
    const auto org = user.currTradeOrg();
    const auto uapid = user.UAPID();
    const auto account = user.currTradeaccount();
    if (isBlank(org) || isBlank(uapid) || isBlank(account)) {
        return std::nullopt;
    }
    if (user.specialKTHID() || user.account() == account || !user.isLedrinox()) {
        return std::nullopt;
    }
    return *org + "." + *account;
}

std::string KQTradeAccountBinding::tokenFor(const std::string& org, const std::string& account) {
    std::string text = org;
    // Only the org is lower-cased, and only for the token: org "AB" with account "12" hashes
    // "ab.12", while its key stays "AB.12". The unsigned char parameter matters because
    // std::tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    text += "." + account;
    return Crypto::md5Hex(ByteView(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool KQTradeAccountBinding::relationUAPIDAndTradeAccount(AppUser& user) {
    const auto key = bindingKeyFor(user);
    if (!key ||
        std::find(m_bindBrokerArray.begin(), m_bindBrokerArray.end(), *key) != m_bindBrokerArray.end()) {
        return false;
    }
    // Recorded before the reply is known, so another log-in to the same account while the request
    // is under way sends nothing.
    m_bindBrokerArray.push_back(*key);
    RequestBindBroker request;
    request.type = kType;
    request.market = kMarket;
    // A key exists only when org, passport id and account are all present and not empty, so these
    // values are dereferenced without a further check.
    request.tradeOrg = *user.currTradeOrg();
    request.token = tokenFor(*user.currTradeOrg(), *user.currTradeaccount());
    request.tradeNumber = *key;
    request.operate = RequestBindBroker::kOperateBind;
    const std::string uapid = *user.UAPID();
    // The weak pointer expires together with m_self when this object is destroyed, and a reply
    // that comes later is then dropped.
    std::weak_ptr<KQTradeAccountBinding*> self = m_self;
    m_actions.send(request, [self, request, uapid, &user](Reply reply) {
        const auto binding = self.lock();
        if (!binding || !reply) {
            return;
        }
        if (reply->result() == kResultSuccess) {
            (*binding)->didBindSuccess(*reply, user);
        } else {
            (*binding)->bindFailed(request, *reply, uapid);
        }
    });
    return true;
}

void KQTradeAccountBinding::bindFailed(const RequestBindBroker& request, const ResponseBindBroker& reply,
                                       const std::string& uapid) {
    // Only a refusal that names another passport user can be moved; every other failure is silent.
    if (reply.oldBindUid().empty() || reply.oldBindUid() == uapid) {
        return;
    }
    const std::string text = fillEveryPlaceholder(LocalizedString(kQuestionKey), reply.oldBindUid());
    // A missing ask action counts as a refusal. The key stays recorded after a refusal, so the
    // next log-in to this account does not raise the question again while it is there.
    if (!m_actions.ask || !m_actions.ask(text, LocalizedString("提示"), LocalizedString("绑定到当前账号"),
                                         LocalizedString("取消"))) {
        return;
    }
    // The move repeats the first request's token and trade number; only the operation differs.
    RequestBindBroker move = request;
    move.operate = RequestBindBroker::kOperateMove;
    std::weak_ptr<KQTradeAccountBinding*> self = m_self;
    m_actions.send(move, [self](Reply moved) {
        const auto binding = self.lock();
        if (!binding || !moved) {
            return;
        }
        KQTradeAccountBinding& me = **binding;
        if (moved->result() >= kResultSuccess) {
            if (me.m_actions.showSuccess) {
                me.m_actions.showSuccess(LocalizedString(kMovedKey));
            }
            me.didBindSuccess(*moved, AppUser::defaultUser());
            return;
        }
        if (me.m_actions.showError) {
            me.m_actions.showError(moved->msg().empty() ? LocalizedString(kMoveFailedKey) : moved->msg());
        }
        // The next trade log-in of this account tries again.
        me.removeLastKey();
    });
}

void KQTradeAccountBinding::didBindSuccess(const ResponseBindBroker& reply, AppUser& user) {
    // A market right counts as new only if the reply grants it and the user still lacks it. A user
    // who already has real-time HK gets no reconnect from an HK grant alone and goes on to the
    // package merge, which the reconnect path skips.
    const bool newHK = user.hkAuthority() != AppUser::kHkAuthorityRealTime && reply.hasHKLimit();
    const bool newUS = user.isUSBMP() && reply.hasUSLimit();
    if (newHK || newUS) {
        // The re-login after the reconnect brings the new rights with it.
        if (m_actions.reconnectMarketData) {
            m_actions.reconnectMarketData();
        }
        return;
    }
    if (reply.pkgs().empty()) {
        return;
    }
    // The broker's packages join the user's; one the user holds already (the same id: the market-data login
    // granted it too) stays as it is, listed once.
    AppUser::ServicePackages packages = user.servicePackages().value_or(AppUser::ServicePackages());
    // The check runs against the growing list, so repeats within the reply are also dropped: with
    // A held and A, B, B granted, the result is A, B. Null entries are skipped.
    for (const auto& granted : reply.pkgs()) {
        const bool held =
            granted && std::any_of(packages.begin(), packages.end(), [&granted](const auto& package) {
                return package && package->packID() == granted->packID();
            });
        if (granted && !held) packages.push_back(granted);
    }
    user.setServicePackages(std::move(packages));
}

void KQTradeAccountBinding::relationSettingReply(int32_t result, const AppUser& user) {
    if (result == kResultSuccess) {
        if (user.hkAuthority() != AppUser::kHkAuthorityRealTime && m_actions.reconnectMarketData) {
            m_actions.reconnectMarketData();
        }
        return;
    }
    if (result == kRelationRefused || result == kRelationNotNeeded) {
        return;
    }
    // Any other result, such as 0 or 3, gives up the newest key, so that account's next log-in can
    // send a request again.
    removeLastKey();
}

void KQTradeAccountBinding::removeLastKey() {
    // Calling pop_back on an empty vector is undefined, and a relation-setting reply can arrive
    // with no key recorded.
    if (!m_bindBrokerArray.empty()) {
        m_bindBrokerArray.pop_back();
    }
}

}  // namespace kq
