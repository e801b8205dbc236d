#pragma once

#include "http/ResponseServersDomain.h"
#include "trade/brokers/KQBrokerDifferencePresenter.h"
#include "ui/ThemeColors.h"

#include <QFont>
#include <QLabel>

#include <memory>
#include <string>
#include <string_view>

namespace kq::tradelogin {

// A label's font and theme colour on a clear background.
inline void styleLabel(QLabel& label, const char* colorKey, const QFont& font) {
    label.setFont(font);
    label.setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                            .arg(ThemeColors::colorWithName(colorKey).name()));
}

// The page about CE numbers on the operator's web host, in `browser`'s browser (the headless one when null).
inline void openCerefHelpPage(const std::shared_ptr<KQBrokerDifferencePresenter>& browser) {
    static constexpr std::string_view kHelpPath = "/Actitvity/CerefIntroduction";
    const auto hosts = ResponseServersDomain::hosts();
    const std::string host = ResponseServersDomain::isTestEnvironment() ? hosts.webTestHost : hosts.webHost;
    if (!host.empty()) {
        (browser ? browser : KQBrokerDifferencePresenter::makeHeadless())
            ->openUrl("https://" + host + std::string(kHelpPath));
    }
}

}  // namespace kq::tradelogin
