#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kq {

// Moves the push channels a list holds open to the codes now in view: gives back those that left the view,
// then takes those that came into it, and keeps `held` in step. `hold` is called once per code, with true to
// take its channel and false to give it back.
void followVisibleChannels(std::vector<std::string>& held, const std::vector<std::string>& visible,
                           const std::function<void(const std::string& code, bool take)>& hold);

}  // namespace kq
