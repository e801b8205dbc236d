#include "features/account/core/PasswordChangeCheck.h"

namespace kq {

namespace {

PasswordChangeCheck failedPasswordCheck(std::string_view message, PasswordChangeCheck::Field focus,
                                        bool clearCurrent = false, bool clearNew = false) {
    PasswordChangeCheck result;
    result.message = std::string(message);
    result.focus = focus;
    result.clearCurrent = clearCurrent;
    result.clearNewAndConfirmation = clearNew;
    return result;
}

}  // namespace

PasswordChangeCheck PasswordChangeCheck::check(std::string_view current, std::string_view newPassword,
                                               std::string_view confirmation,
                                               const std::optional<std::string>& signedInPassword) {
    using F = Field;
    if (current.empty()) return failedPasswordCheck(kMsgNoCurrent, F::kCurrent);
    if (newPassword.empty()) return failedPasswordCheck(kMsgNoNew, F::kNew);
    if (confirmation.empty()) return failedPasswordCheck(kMsgNoConfirmation, F::kConfirmation);
    if (!signedInPassword || current != *signedInPassword) {
        return failedPasswordCheck(kMsgWrongCurrent, F::kCurrent, true);
    }
    if (newPassword != confirmation) return failedPasswordCheck(kMsgMismatch, F::kNew, false, true);
    const size_t length = utf16Length(confirmation);
    if (length > kMaxLength || length < kMinLength)
        return failedPasswordCheck(kMsgLength, F::kNew, false, true);
    if (current == confirmation) return failedPasswordCheck(kMsgSameAsCurrent, F::kNew, false, true);
    return {};
}

size_t PasswordChangeCheck::utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t width = 1;
        if (lead >= 0xF0 && lead < 0xF8) {
            width = 4;
        } else if (lead >= 0xE0) {
            width = lead < 0xF0 ? 3 : 1;
        } else if (lead >= 0xC0) {
            width = 2;
        }
        if (i + width > text.size()) width = 1;
        // A character beyond the basic plane takes a surrogate pair.
        units += width == 4 ? 2 : 1;
        i += width;
    }
    return units;
}

}  // namespace kq
