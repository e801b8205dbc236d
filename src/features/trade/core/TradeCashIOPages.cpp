#include "features/trade/core/TradeCashIOPages.h"

#include "foundation/AppUser.h"
#include "foundation/JQWExtra.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Bundle.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"

namespace kq {

namespace {

TradeCashIOPages::Openers& cashIOOpeners() {
    static TradeCashIOPages::Openers openers;
    return openers;
}

std::string currentCashIOOrg() {
    return AppUser::defaultUser().currTradeOrg().value_or("");
}

void cashIOAlert(std::string_view key) {
    if (cashIOOpeners().alert) cashIOOpeners().alert(LocalizedString(key));
}

}  // namespace

void TradeCashIOPages::installOpeners(Openers openers) {
    cashIOOpeners() = std::move(openers);
}

std::string TradeCashIOPages::pageAddress(const std::string& format, const std::string& token,
                                          const std::string& password) {
    std::string address = format;
    size_t from = 0;
    for (const std::string& value : {HttpClient::urlEncode(token), HttpClient::urlEncode(password)}) {
        const size_t at = address.find("%@", from);
        if (at == std::string::npos) break;
        address.replace(at, 2, value);
        from = at + value.size();
    }
    return address;
}

void TradeCashIOPages::cashIOButtonAction(int tag) {
    const std::string org = currentCashIOOrg();
    const auto record = AppUser::defaultUser().findTradeUser(org);
    if (!record || record->userToken().value_or("").empty()) {
        cashIOAlert(kKeyNotLoggedIn);
        return;
    }
    const std::string token = *record->userToken();
    if (tag != kTagWithdrawal) {
        p_showCashIOWebViewWithPass(record->encryptTradePassword().value_or(""), token, tag);
        return;
    }
    const auto prompt = cashIOOpeners().tradePassword;
    if (!prompt) return;
    std::string encrypted;
    const int result = prompt(org, LocalizedString(kKeyEnterPassword), &encrypted);
    if (result == kPasswordAccepted) {
        record->setEncryptTradePassword(encrypted);
        p_showCashIOWebViewWithPass(encrypted, token, tag);
    } else if (result == kNoTradePassword) {
        p_showSetTradePassword();
    }
}

void TradeCashIOPages::p_showCashIOWebViewWithPass(const std::string& password, const std::string& token,
                                                   int type) {
    const auto config = AppUser::defaultUser().tradeConfigForOrg(currentCashIOOrg());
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
    if (format.empty()) {
        KQ_LOG_INFO("cashIO url为空");
        cashIOAlert(kKeyNoAddress);
        return;
    }
    if (cashIOOpeners().webPage) {
        cashIOOpeners().webPage(pageAddress(format, token, password), LocalizedString(title), kPageWidth,
                                kPageHeight);
    }
}

void TradeCashIOPages::p_showSetTradePassword() {
    const auto panel = cashIOOpeners().setTradePassword;
    if (!panel) return;
    if (panel(currentCashIOOrg(), LocalizedString(kKeySetPassword)) == 1 && cashIOOpeners().success) {
        cashIOOpeners().success(LocalizedString(kKeyPasswordSet));
    }
}

}  // namespace kq
