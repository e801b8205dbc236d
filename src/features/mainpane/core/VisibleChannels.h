#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kq {

// Moves the push channels a list holds open to the codes now in view: closes those that left the view, opens
// those that came into it, and keeps `held` in step. `send` is called once per code with the channel action.
void followVisibleChannels(std::vector<std::string>& held, const std::vector<std::string>& visible,
                           const std::function<void(const std::string& code, int8_t action)>& send);

}  // namespace kq
