/*
 * Turns service packages into expiry notices, with the caller's left-days map as the memory of
 * what was already told. noticesForPackages filters by days left, name and stored date, builds the
 * text through noticeText and writes the date back in the same pass. The caller has to keep that
 * map between calls, or the same notices come up again.
 */
#include "features/navigation/core/LV2ExpiryNotices.h"

#include "foundation/AppSetting.h"
#include "foundation/VEZServicePackage.h"
#include "platform/Bundle.h"

#include <algorithm>

namespace kq {

namespace {

// Fills each "%@" of `format` with the next argument, in order.
std::string fill(std::string_view format, std::initializer_list<std::string_view> arguments) {
    std::string text;
    auto next = arguments.begin();
    size_t from = 0;
    for (size_t at = format.find("%@"); at != std::string_view::npos; at = format.find("%@", from)) {
        text.append(format.substr(from, at - from));
        // A placeholder with no argument left is dropped. Inserted text is not scanned again, so a
        // "%@" inside a name stays as it is.
        if (next != arguments.end()) {
            text.append(*next++);
        }
        from = at + 2;
    }
    text.append(format.substr(from));
    return text;
}

}  // namespace

std::string LV2ExpiryNotices::noticeText(std::string_view name, std::string_view days, uint64_t language) {
    if (language == AppSetting::kLangEnglish) {
        return fill(kEnglishFormat, {name, days});
    }
    return LocalizedString("尊敬的用户，您的") + std::string(name) + LocalizedString("行情权限，剩余") +
           std::string(days) + "天";
}

std::vector<LV2ExpiryNotices::Notice> LV2ExpiryNotices::noticesForPackages(
    const AppUser::ServicePackages& packages, AppUserPreference::LeftDays& leftDays, uint64_t language,
    bool specialAccountWithoutPurchase) {
    std::vector<Notice> notices;
    if (specialAccountWithoutPurchase) {
        return notices;
    }
    for (const auto& package : packages) {
        // Three days left passes, four does not; a negative count is treated as 0 and passes.
        if (!package || std::max<int64_t>(package->days(), 0) > kNoticeDays) {
            continue;
        }
        const std::string key = AppUserPreference::lv2LeftDaysKey(package->packID());
        const std::string name = package->serviceName();
        if (name.empty()) {
            continue;
        }
        const auto told = leftDays.find(key);
        // A stored 0 counts as nothing told, so a package whose expiry date is 0 is reported on
        // each call.
        if (told != leftDays.end() && told->second != 0 && told->second == package->expireDate()) {
            continue;
        }
        notices.push_back({key, noticeText(name, package->strDays(), language)});
        leftDays[key] = package->expireDate();
    }
    return notices;
}

}  // namespace kq
