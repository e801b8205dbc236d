#pragma once

#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The desktop notices about market-data service packages that run out within a few days: one per package and
// expiry date, also across starts, because the expiry date of every package told about is kept in the user's
// preferences (a renewed package with a new date is told about again).
class LV2ExpiryNotices {
public:
    static constexpr int64_t kNoticeDays = 3;
    static constexpr std::string_view kEnglishFormat = "Dear user, yours %@ Service has %@ days left";
    static constexpr std::string_view kTitleKey = "到期提醒";
    static constexpr std::string_view kActionKey = "查看";
    static constexpr std::string_view kOtherKey = "关闭";

    struct Notice {
        // The notice's identifier: the key under which its expiry date is kept.
        std::string key;
        std::string text;
    };

    // The notices due for `packages`, in their order, recording each one's expiry date in `leftDays`. Nothing
    // for the store's special account while purchases are closed, nor for a package without a name.
    static std::vector<Notice> noticesForPackages(const AppUser::ServicePackages& packages,
                                                  AppUserPreference::LeftDays& leftDays, uint64_t language,
                                                  bool specialAccountWithoutPurchase);
    // The notice text of one package in the interface language.
    static std::string noticeText(std::string_view name, std::string_view days, uint64_t language);
};

}  // namespace kq
