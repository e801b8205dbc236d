/*
 * Converts string-table entries to Qt text and maps the preferred language to a fixed locale.
 */
#include "ui/LocalizedText.h"

#include "platform/Bundle.h"

namespace kq {

QString localizedText(std::string_view key) {
    return QString::fromStdString(LocalizedString(key));
}

QLocale interfaceLocale() {
    const std::string language = Bundle::preferredLanguage();
    if (language == "en") return QLocale(QLocale::English, QLocale::UnitedStates);
    if (language == "zh-Hant")
        return QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::HongKong);
    // Also the fallback: the comparisons are exact, so "en-GB" would end up here too.
    return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
}

}  // namespace kq
