/*
 * Reads and writes the chart settings held by the default user preference.
 */
#include "features/chart/ui/ChartUserSetting.h"

#include "foundation/AppUserPreference.h"
#include "foundation/KlineSetting.h"

namespace kq {

std::shared_ptr<KlineSetting> userChartSetting() {
    const auto preference = AppUserPreference::defaultPreference();
    auto setting = preference ? preference->klineSetting() : nullptr;
    // The fallback is a new object on each call, so changes to it are lost unless passed to
    // saveUserChartSetting().
    return setting ? setting : std::make_shared<KlineSetting>();
}

bool saveUserChartSetting(std::shared_ptr<KlineSetting> setting) {
    const auto preference = AppUserPreference::defaultPreference();
    if (!preference || !setting) {
        return false;
    }
    preference->setKlineSetting(std::move(setting));
    return preference->save();
}

}  // namespace kq
