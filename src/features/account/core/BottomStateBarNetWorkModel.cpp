/*
 * Formats the package list into display lines and tells whether a renewal hint is due, both from
 * the fields set beforehand.
 */
#include "features/account/core/BottomStateBarNetWorkModel.h"

#include "foundation/StringUtils.h"
#include "foundation/VEZServicePackage.h"
#include "platform/Bundle.h"

#include <fmt/format.h>

namespace kq {

std::string BottomStateBarNetWorkModel::strPackage(uint64_t language) const {
    // Without the flag, an empty list gives empty text. So does a list whose entries are all null
    // or unnamed, flag or not.
    if (m_BMP && m_packages.empty()) {
        return LocalizedString(kNoPackages);
    }
    const bool english = language == StringUtils::kLanguageEnglish;
    std::string text;
    for (const auto& package : m_packages) {
        if (!package) continue;
        const std::string name = package->serviceName();
        if (name.empty()) continue;
        const std::string date = package->strExpireDate(language);
        const std::string days = package->strDays();
        // Both formats take the same three arguments in the same order.
        text += english ? fmt::format(fmt::runtime(kLineFormatEnglish), name, date, days)
                        : fmt::format(fmt::runtime(kLineFormatChinese), name, date, days);
    }
    return text;
}

bool BottomStateBarNetWorkModel::showXu() const {
    for (const auto& package : m_packages) {
        // 30 days left asks for renewal, 31 does not; a negative count passes too.
        if (package && package->days() <= kRenewalDays) return true;
    }
    return false;
}

}  // namespace kq
