#pragma once

#include "ui/controls/LoginFocusField.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

namespace kq {

// The plain entry field of the login forms: reports focus and end of editing to its delegate and, once
// addRAC() is called, completes the typed text from `items` (see LoginCompletion), telling the target the
// completed item or "" after every edit. Main thread only.
class NSLoginTextField : public LoginFocusField {
public:
    explicit NSLoginTextField(QWidget* parent = nullptr);

    const QStringList& items() const { return m_items; }
    void setItems(QStringList items) { m_items = std::move(items); }

    // Receives the completed item, or "", as the sender of each completion step. The receiver is bound to
    // `context`: when that object ends, nothing is called any more.
    void addTarget(QObject* context, std::function<void(const QString&)> action);
    // Starts completing what the user types: a first step with the text now, then one after every edit.
    void addRAC();

    // Shows the string and sends it to the target; nothing happens for no string.
    void m_setTitle(const std::optional<QString>& title);
    // The same, and later edits compare their length with this string's.
    void setText(const QString& text);

    std::optional<QString> findItem(const std::optional<QString>& text) const;

private:
    void completionStep(const QString& text);
    void sendAction(const QString& sender);

    QStringList m_items;
    QPointer<QObject> m_targer;
    std::function<void(const QString&)> m_action;
    qsizetype m_oldlength = 0;
    bool m_completing = false;
};

}  // namespace kq
