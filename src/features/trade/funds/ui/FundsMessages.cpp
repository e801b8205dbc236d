/*
 * Sends a funds screen's messages to the user, or to the session's catcher when one is set. Each
 * of the four senders asks caught first and draws nothing if it returns true.
 */
#include "features/trade/funds/ui/FundsMessages.h"

#include "foundation/Tools.h"
#include "ui/LocalizedText.h"
#include "ui/controls/XQPromptView.h"
#include "ui/controls/XQToastView.h"

namespace kq {

// The catcher is read afresh for each message, so a change on the session counts from the next
// one. It gets the kind and the text, without the view or a progress value.
bool FundsMessages::caught(Kind kind, const QString& text) const {
    const auto& catcher = m_session.messageCatcher();
    if (!catcher) return false;
    catcher(kind, text.toStdString());
    return true;
}

void FundsMessages::toast(const QString& text, QWidget* view) const {
    if (caught(Kind::Toast, text)) return;
    XQToastView::showToastView(text, view, true);
}

void FundsMessages::error(const QString& text, QWidget* view) const {
    if (caught(Kind::Error, text)) return;
    // Without a view the prompt is shown by the overload that takes the text alone.
    if (view) {
        XQPromptView::showError(text, view);
    } else {
        XQPromptView::showError(text);
    }
}

void FundsMessages::alert(const QString& text) const {
    if (caught(Kind::Alert, text)) return;
    Tools::showAlertWithErrorMsg(text.toStdString(), localizedText("提示").toStdString(), std::nullopt);
}

void FundsMessages::progress(const QString& text, double value, QWidget* view) const {
    if (caught(Kind::Progress, text)) return;
    XQToastView::showToastLoadingView(text, value, view, false, XQToastView::kBarStyle);
}

QString FundsMessages::text(std::string_view key) {
    return localizedText(key);
}

}  // namespace kq
