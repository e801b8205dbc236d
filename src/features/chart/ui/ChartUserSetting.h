#pragma once

#include <memory>

namespace kq {

class KlineSetting;

// The signed-in user's chart settings; the defaults while nobody is signed in or nothing is stored.
std::shared_ptr<KlineSetting> userChartSetting();

}  // namespace kq
