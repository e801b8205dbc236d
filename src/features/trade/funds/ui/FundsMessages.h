#pragma once

#include "features/trade/funds/core/FundsSession.h"

#include <QString>

#include <string_view>

class QWidget;

namespace kq {

// How the funds screens speak to the user: toasts over a form (shown exactly as written), error prompts,
// and the one-button modal message titled "提示". A session that catches messages is handed them all
// instead, and nothing blocks.
class FundsMessages {
public:
    using Kind = FundsMessageKind;

    // The messages of the screens over `session`, which outlives them.
    explicit FundsMessages(const FundsSession& session) : m_session(session) {}

    void toast(const QString& text, QWidget* view) const;
    void error(const QString& text, QWidget* view = nullptr) const;
    // Returns when the user has closed it.
    void alert(const QString& text) const;
    // The loading toast with its bar at the bottom of a form.
    void progress(const QString& text, double value, QWidget* view) const;
    // Looked up in the string tables first.
    static QString text(std::string_view key);

private:
    // True when the session caught the message.
    bool caught(Kind kind, const QString& text) const;

    const FundsSession& m_session;
};

}  // namespace kq
