/*
 * Works out both differences between the held and the visible codes before it calls out, and
 * changes `held` only after the last call.
 */
#include "features/mainpane/core/VisibleChannels.h"

#include <algorithm>

namespace kq {

void followVisibleChannels(std::vector<std::string>& held, const std::vector<std::string>& visible,
                           const std::function<void(const std::string& code, bool take)>& hold) {
    const auto in = [](const std::vector<std::string>& codes, const std::string& code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    std::vector<std::string> closing;
    for (const auto& code : held) {
        if (!in(visible, code)) {
            closing.push_back(code);
        }
    }
    std::vector<std::string> opening;
    for (const auto& code : visible) {
        if (!in(held, code)) {
            opening.push_back(code);
        }
    }
    // With `held` {A, B} and `visible` {B, C}, A is given back, then C is taken, and `held` ends
    // as {B, C}.
    for (const auto& code : closing) {
        hold(code, false);
    }
    for (const auto& code : opening) {
        hold(code, true);
    }
    std::erase_if(held, [&](const std::string& code) { return in(closing, code); });
    held.insert(held.end(), opening.begin(), opening.end());
}

}  // namespace kq
