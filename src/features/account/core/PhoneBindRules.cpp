#include "features/account/core/PhoneBindRules.h"

#include "foundation/Tools.h"

namespace kq {

bool PhoneBindRules::isValidPhoneNumber(std::string_view text, int64_t areaIndex, bool isCounting) {
    const size_t length = areaIndex <= 0 ? kMainlandLength : kHongKongLength;
    return text.size() == length && Tools::validatePhone(text) && !isCounting;
}

std::optional<std::string_view> PhoneBindRules::passwordProblem(std::string_view password,
                                                                std::string_view confirm) {
    if (password.empty()) return kMsgEmptyPassword;
    if (confirm.empty()) return kMsgEmptyConfirmation;
    if (password != confirm) return kMsgPasswordsDiffer;
    return std::nullopt;
}

std::string PhoneBindRules::alreadyBoundQuestion(std::string_view lead, std::string_view outUid,
                                                 std::string_view longSuffix, std::string_view shortSuffix) {
    // "%@’%@‘%@’%@‘%@": the quotes open and close the way the texts around them expect.
    std::string text(lead);
    text += "’";
    text += outUid;
    text += "‘";
    text += longSuffix;
    text += "’";
    text += outUid;
    text += "‘";
    text += shortSuffix;
    return text;
}

}  // namespace kq
