#pragma once

#include <QString>

#include <functional>
#include <string_view>

class QWidget;

namespace kq {

// How the funds screens speak to the user: toasts over a form (shown exactly as written), error prompts,
// and the one-button modal message titled "提示". A test may catch them all instead of showing them; every
// message is then handed to the catcher and nothing blocks.
class FundsMessages {
public:
    enum class Kind { Toast, Error, Alert, Progress };
    using Catcher = std::function<void(Kind kind, const QString& text)>;

    static void setCatcher(Catcher catcher);

    static void toast(const QString& text, QWidget* view);
    static void error(const QString& text, QWidget* view = nullptr);
    // Returns when the user has closed it.
    static void alert(const QString& text);
    // The loading toast with its bar at the bottom of a form.
    static void progress(const QString& text, double value, QWidget* view);
    // Looked up in the string tables first.
    static QString text(std::string_view key);
};

}  // namespace kq
