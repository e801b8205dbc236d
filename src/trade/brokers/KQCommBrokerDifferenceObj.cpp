#include "trade/brokers/KQCommBrokerDifferenceObj.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "trade/brokers/KQBrokerDifferencePresenter.h"
#include "trade/brokers/TraderTools.h"

#include <algorithm>
#include <cctype>

namespace kq {

namespace {

// The colon after the text is the interface language's: a full-width one in English reads as a stray mark.
std::string joinedWithPhone(const std::string& text, std::string_view org) {
    return text + LocalizedString("：") + TraderTools::servicePhoneForOrg(org);
}

void showNotice(const std::string& message, std::optional<std::string> icon = std::nullopt) {
    Tools::showAlertWithErrorMsg(message, LocalizedString("提示"), LocalizedString("确定"), std::move(icon));
}

std::string lowerCased(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

KQCommBrokerDifferenceObj::KQCommBrokerDifferenceObj() : m_org(AppUser::defaultUser().org()) {}

KQCommBrokerDifferenceObj::KQCommBrokerDifferenceObj(std::optional<std::string> org)
    : m_org(std::move(org)) {}

KQBrokerDifferencePresenter& KQCommBrokerDifferenceObj::presenter() {
    if (!m_presenter) {
        m_presenter = KQBrokerDifferencePresenter::makeHeadless();
    }
    return *m_presenter;
}

bool KQCommBrokerDifferenceObj::isWebAddress(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string scheme = lowerCased(url.substr(0, colon));
    return (scheme == "http" || scheme == "https") && url.substr(colon + 1, 2) == "//";
}

void KQCommBrokerDifferenceObj::showForgetPasswordWindow(const std::shared_ptr<ServerHost>&) {
    showNotice(joinedWithPhone(LocalizedString("请联系券商修改密码"), orgText()));
}

void KQCommBrokerDifferenceObj::openLv2() {
    showNotice(joinedWithPhone(LocalizedString("BrokerBuyLv2Tips"), orgText()));
}

std::optional<std::string> KQCommBrokerDifferenceObj::LV2Url() {
    const auto config = TraderTools::tradeConfigOf(orgText());
    const auto extra = config ? config->Extra() : nullptr;
    const std::optional<std::string> table = AppSetting::defaultSetting().lanTable();
    if (!extra || !table) {
        return std::nullopt;
    }
    const auto found = extra->lv2URL().find(*table);
    if (found == extra->lv2URL().end()) {
        return std::nullopt;
    }
    return found->second;
}

void KQCommBrokerDifferenceObj::runClickReportRemainAlert() {
    std::string text = LocalizedString("阁下的可用次数已经是0次了,如需购买请致电%@客户服务部");
    const size_t slot = text.find("%@");
    if (slot != std::string::npos) {
        text.replace(slot, 2, TraderTools::brokerNameForOrg(orgText()));
    }
    showNotice(joinedWithPhone(text, orgText()), orgText());
}

int KQCommBrokerDifferenceObj::show2FAPanel() {
    return presenter().runTwoFactorPanel(KQBrokerDifferencePresenter::TwoFactorPanel::Sms,
                                         LocalizedString(kTwoFactorTitle));
}

int KQCommBrokerDifferenceObj::showZuvaRozar2FAPanel() {
    return presenter().runTwoFactorPanel(KQBrokerDifferencePresenter::TwoFactorPanel::ZuvaRozar,
                                         LocalizedString(kTwoFactorTitle));
}

void KQCommBrokerDifferenceObj::openForgetPasswordPageOf(std::string_view ownOrg,
                                                         const std::shared_ptr<ServerHost>& site) {
    const auto config = TraderTools::tradeConfigOf(ownOrg);
    const auto extra = config ? config->Extra() : nullptr;
    const std::string url = extra ? extra->forgetPassUrl() : std::string();
    if (!url.empty() && isWebAddress(url)) {
        presenter().openUrl(url);
        return;
    }
    if (!url.empty()) {
        KQ_LOG_WARN("broker differences: {}'s forgotten-password address is no web page; not opened", ownOrg);
    }
    KQCommBrokerDifferenceObj contact{std::string(ownOrg)};
    contact.setPresenter(m_presenter);
    contact.showForgetPasswordWindow(site);
}

void KQCommBrokerDifferenceObj::runResetPasswordForm(std::string_view ownOrg,
                                                     const std::shared_ptr<ServerHost>& site) {
    presenter().runResetPasswordForm(std::string(ownOrg), site, LocalizedString(kResetPasswordTitle));
}

}  // namespace kq
