#pragma once

#include <QString>

#include <functional>
#include <string>

namespace kq {

// Prompts of the IPO screens. A broker's text that carries markup shows as its plain text.
struct IpoPrompts {
    static QString plainText(const std::string& text);
    static void showSuccess(const std::string& text);
    static void showError(const std::string& text);
    // Tests see the prompts here instead of on screen; null shows them again.
    using Catcher = std::function<void(bool success, const QString& text)>;
    static void setCatcher(Catcher catcher);
};

}  // namespace kq
