/*
 * Each button press runs from cashIOButtonAction, which settles the token and the password, to
 * p_showCashIOWebViewWithPass, which picks the configured address and has pageAddress fill it in.
 * Only a withdrawal goes through the password prompt, and that prompt can lead to
 * p_showSetTradePassword instead of a page. Nothing is cached between presses: user, organisation
 * and account are read again on each one.
 */
#include "features/trade/core/TradeCashIOPages.h"

#include "foundation/AppUser.h"
#include "foundation/JQWExtra.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Bundle.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"

namespace kq {

void TradeCashIOPages::alert(std::string_view key) const {
    if (m_openers.alert) m_openers.alert(LocalizedString(key));
}

std::string TradeCashIOPages::pageAddress(const std::string& format, const std::string& token,
                                          const std::string& password) {
    std::string address = format;
    size_t from = 0;
    for (const std::string& value : {HttpClient::urlEncode(token), HttpClient::urlEncode(password)}) {
        // Searching from `from` puts the password in the second slot: "u?t=%@&p=%@" with "T1" and
        // "a&b" becomes "u?t=T1&p=a%26b". A format with one slot takes the token alone.
        const size_t at = address.find("%@", from);
        if (at == std::string::npos) break;
        address.replace(at, 2, value);
        from = at + value.size();
    }
    return address;
}

void TradeCashIOPages::cashIOButtonAction(int tag) const {
    AppUser* user = m_openers.user;
    const std::string org = user ? user->currTradeOrg().value_or("") : std::string();
    const auto record = user ? user->findTradeUser(org) : nullptr;
    // A record without a token counts as not logged in, which also makes the dereference below
    // valid.
    if (!record || record->userToken().value_or("").empty()) {
        alert(kKeyNotLoggedIn);
        return;
    }
    const std::string token = *record->userToken();
    // An unknown tag passes here too and ends at the missing-address alert.
    if (tag != kTagWithdrawal) {
        p_showCashIOWebViewWithPass(record->encryptTradePassword().value_or(""), token, tag);
        return;
    }
    const auto prompt = m_openers.tradePassword;
    if (!prompt) return;
    std::string encrypted;
    const int result = prompt(org, LocalizedString(kKeyEnterPassword), &encrypted);
    if (result == kPasswordAccepted) {
        // Stored on the record, the accepted form is what a later deposit or cash-flow press
        // reads.
        record->setEncryptTradePassword(encrypted);
        p_showCashIOWebViewWithPass(encrypted, token, tag);
    } else if (result == kNoTradePassword) {
        p_showSetTradePassword();
    }
}

void TradeCashIOPages::p_showCashIOWebViewWithPass(const std::string& password, const std::string& token,
                                                   int type) const {
    AppUser* user = m_openers.user;
    const auto config = user ? user->tradeConfigForOrg(user->currTradeOrg().value_or("")) : nullptr;
    const auto extra = config ? config->Extra() : nullptr;
    std::string format;
    std::string_view title;
    if (extra) {
        switch (type) {
        case kTagDeposit:
            format = extra->depositURL();
            title = "入金";
            break;
        case kTagWithdrawal:
            format = extra->withdrawlURL();
            title = "提取资金";
            break;
        case kTagCashFlow:
            format = extra->capitalFlowURL();
            title = "资金流水";
            break;
        default:
            break;
        }
    }
    // An absent user, configuration or Extra(), an unknown type and an unset URL all arrive here
    // as an empty format.
    if (format.empty()) {
        KQ_LOG_INFO("cashIO url为空");
        alert(kKeyNoAddress);
        return;
    }
    if (m_openers.webPage) {
        m_openers.webPage(pageAddress(format, token, password), LocalizedString(title), kPageWidth,
                          kPageHeight);
    }
}

void TradeCashIOPages::p_showSetTradePassword() const {
    const auto panel = m_openers.setTradePassword;
    if (!panel) return;
    const std::string org = m_openers.user ? m_openers.user->currTradeOrg().value_or("") : std::string();
    // Setting a password does not go on to the withdrawal page; the button has to be pressed
    // again, which then prompts for it.
    if (panel(org, LocalizedString(kKeySetPassword)) == 1 && m_openers.success) {
        m_openers.success(LocalizedString(kKeyPasswordSet));
    }
}

}  // namespace kq
