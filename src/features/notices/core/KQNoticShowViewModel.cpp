#include "features/notices/core/KQNoticShowViewModel.h"

#include <functional>

namespace kq {

std::shared_ptr<KQNoticShowViewModel> KQNoticShowViewModel::objectWithType(int16_t type,
                                                                           std::string noticeID) {
    auto item = std::make_shared<KQNoticShowViewModel>();
    item->ModelType = type;
    item->noticeID = std::move(noticeID);
    return item;
}

std::shared_ptr<KQNoticShowViewModel> KQNoticShowViewModel::copy() const {
    auto item = std::make_shared<KQNoticShowViewModel>(*this);
    item->actionHandle = nullptr;
    return item;
}

std::string KQNoticShowViewModel::headlineIdentity(const std::string& identifier, const std::string& text) {
    return identifier + std::to_string(static_cast<long>(std::hash<std::string>{}(text)));
}

std::string KQNoticShowViewModel::nameOfTitle(const std::string& title) {
    // The last character, not byte: the titles end in a full-width colon. UTF-8 continuation bytes are
    // 10xxxxxx, so the character starts at the last byte that is not one.
    size_t end = title.size();
    while (end > 0 && (static_cast<unsigned char>(title[end - 1]) & 0xC0) == 0x80) {
        --end;
    }
    return title.substr(0, end == 0 ? 0 : end - 1);
}

}  // namespace kq
