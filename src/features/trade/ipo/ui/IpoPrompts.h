#pragma once

#include <QString>

#include <functional>
#include <string>

namespace kq {

// Prompts of the IPO screens. A broker's text that carries markup shows as its plain text.
class IpoPrompts {
public:
    // Where the prompts go instead of the screen (tests see them there); null: on screen.
    using Catcher = std::function<void(bool success, const QString& text)>;
    explicit IpoPrompts(Catcher catcher = nullptr) : m_catcher(std::move(catcher)) {}

    static QString plainText(const std::string& text);
    void showSuccess(const std::string& text) const;
    void showError(const std::string& text) const;

private:
    Catcher m_catcher;
};

}  // namespace kq
