#pragma once

#include "foundation/AppUser.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kq {

// The signed-in user's entitlements summed up for display: the package lines and the renewal hint. The
// caller sets every field; nothing is read from the user record here.
class BottomStateBarNetWorkModel {
public:
    static constexpr std::string_view kNoPackages = "您还没有购买相关服务。";
    static constexpr std::string_view kLineFormatEnglish = "{}, expiry date: {} ({} days left)\n";
    static constexpr std::string_view kLineFormatChinese = "{}，{}到期（剩余{}天）\n";
    // A package with at most this many days left asks for renewal.
    static constexpr int64_t kRenewalDays = 30;

    const std::string& serverName() const { return m_serverName; }
    void setServerName(std::string value) { m_serverName = std::move(value); }
    const std::string& accountName() const { return m_accountName; }
    void setAccountName(std::string value) { m_accountName = std::move(value); }
    const std::string& UAPID() const { return m_UAPID; }
    void setUAPID(std::string value) { m_UAPID = std::move(value); }
    const AppUser::ServicePackages& packages() const { return m_packages; }
    void setPackages(AppUser::ServicePackages value) { m_packages = std::move(value); }
    bool isBMP() const { return m_BMP; }
    void setBMP(bool value) { m_BMP = value; }

    // One line per package with a display name, each ending in a line feed; for a basic-quotes user
    // without packages the localized kNoPackages. Lines in English for language 3, else in Chinese.
    std::string strPackage(uint64_t language) const;
    // Some package has kRenewalDays or fewer left (an expired one included).
    bool showXu() const;

private:
    std::string m_serverName;
    std::string m_accountName;
    std::string m_UAPID;
    AppUser::ServicePackages m_packages;
    bool m_BMP = false;
};

}  // namespace kq
