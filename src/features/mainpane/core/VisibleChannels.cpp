#include "features/mainpane/core/VisibleChannels.h"

#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"

#include <algorithm>

namespace kq {

void followVisibleChannels(std::vector<std::string>& held, const std::vector<std::string>& visible,
                           const std::function<void(const std::string& code, int8_t action)>& send) {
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
    for (const auto& code : closing) {
        send(code, RDSREQUEST_ITEM_CHANNELRequest::kActionClose);
    }
    for (const auto& code : opening) {
        send(code, RDSREQUEST_ITEM_CHANNELRequest::kActionOpen);
    }
    std::erase_if(held, [&](const std::string& code) { return in(closing, code); });
    held.insert(held.end(), opening.begin(), opening.end());
}

}  // namespace kq
