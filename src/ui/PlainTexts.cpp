#include "ui/PlainTexts.h"

#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

namespace kq {
namespace {

const QString kPlainTipStart = QStringLiteral("<p style='white-space:pre'>");
const QString kPlainTipEnd = QStringLiteral("</p>");

// A tip made here already: our own paragraph around a text that holds no tag.
bool isPlainTip(const QString& text) {
    if (!text.startsWith(kPlainTipStart) || !text.endsWith(kPlainTipEnd)) return false;
    const qsizetype length = text.size() - kPlainTipStart.size() - kPlainTipEnd.size();
    return length >= 0 && !text.mid(kPlainTipStart.size(), length).contains(QLatin1Char('<'));
}

}  // namespace

QString plainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text) || isPlainTip(text)) return text;
    return kPlainTipStart + text.toHtmlEscaped() + kPlainTipEnd;
}

void showPlainTexts(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
    // Qt makes the informative text's label when that text is first set, on Qt::AutoText and with no
    // setter of its own: it is found by the name Qt gives it.
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        informative->setTextFormat(Qt::PlainText);
    }
}

}  // namespace kq
