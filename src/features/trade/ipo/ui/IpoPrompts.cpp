/*
 * Turns an IPO message into plain text and passes it to the catcher if one is set, otherwise to
 * the on-screen prompt.
 */
#include "features/trade/ipo/ui/IpoPrompts.h"

#include "ui/LocalizedText.h"
#include "ui/controls/XQPromptView.h"

#include <QTextDocumentFragment>

namespace kq {

QString IpoPrompts::plainText(const std::string& text) {
    const QString shown = QString::fromStdString(text);
    // Plain text skips the HTML parser, which would collapse its line breaks and runs of spaces.
    if (!Qt::mightBeRichText(shown)) return shown;
    return QTextDocumentFragment::fromHtml(shown).toPlainText();
}

void IpoPrompts::showSuccess(const std::string& text) const {
    if (m_catcher) return m_catcher(true, plainText(text));
    XQPromptView::showSuccess(plainText(text));
}

void IpoPrompts::showError(const std::string& text) const {
    if (m_catcher) return m_catcher(false, plainText(text));
    XQPromptView::showError(plainText(text));
}

}  // namespace kq
