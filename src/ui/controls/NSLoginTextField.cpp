/*
 * Each user edit runs one completion step, which shows and reports the completed item or reports
 * what the step says to send, with m_oldlength carrying the length from one step to the next.
 */
#include "ui/controls/NSLoginTextField.h"

#include "ui/controls/LoginCompletion.h"

namespace kq {

NSLoginTextField::NSLoginTextField(QWidget* parent)
    : LoginFocusField(std::make_unique<VerticallyCenteredTextFieldCell>(), parent) {}

void NSLoginTextField::addTarget(QObject* context, std::function<void(const QString&)> action) {
    m_targer = context;
    m_action = std::move(action);
}

void NSLoginTextField::addRAC() {
    // A second connection would run two steps for each edit.
    if (m_completing) {
        return;
    }
    m_completing = true;
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { completionStep(text); });
    completionStep(text());
}

void NSLoginTextField::sendAction(const QString& sender) {
    // The pointer clears itself when the context object is destroyed, which silences the action.
    if (m_targer && m_action) {
        m_action(sender);
    }
}

void NSLoginTextField::m_setTitle(const std::optional<QString>& title) {
    if (!title) {
        return;
    }
    // The qualified call is needed: this class's own setText() calls back here and would recurse.
    // Setting text does not emit textEdited, so no new step starts.
    QLineEdit::setText(*title);
    sendAction(*title);
}

void NSLoginTextField::setText(const QString& text) {
    m_oldlength = text.size();
    m_setTitle(text);
}

std::optional<QString> NSLoginTextField::findItem(const std::optional<QString>& text) const {
    return LoginCompletion::findItem(m_items, text);
}

void NSLoginTextField::completionStep(const QString& text) {
    const LoginCompletion::Step step = LoginCompletion::step(m_items, text, m_oldlength);
    m_oldlength = step.oldLength;
    if (!step.completion) {
        sendAction(step.sent);
        return;
    }
    // Using setText() here would overwrite the length just taken from the step.
    m_setTitle(step.completion);
    // The completed tail is selected so that the next keystroke replaces it.
    setSelection(static_cast<int>(step.selectionStart),
                 static_cast<int>(step.completion->size() - step.selectionStart));
}

}  // namespace kq
