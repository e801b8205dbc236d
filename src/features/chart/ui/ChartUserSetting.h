#pragma once

#include <memory>

namespace kq {

class KlineSetting;

// The signed-in user's chart settings; the defaults while nobody is signed in or nothing is stored.
std::shared_ptr<KlineSetting> userChartSetting();
// Stores `setting` as the signed-in user's and writes the preferences; false while nobody is signed in or the
// write failed.
bool saveUserChartSetting(std::shared_ptr<KlineSetting> setting);

}  // namespace kq
