/*
 * Shows or hides a tool tip; ignoring the event lets Qt offer it to the parent widget, although
 * true is returned.
 */
#include "ui/ToolTipAnswer.h"

#include "ui/PlainTexts.h"

#include <QHelpEvent>
#include <QToolTip>

namespace kq {

bool answerToolTip(QHelpEvent* help, const QString& tip, QWidget* shownOn, const QRect& area) {
    if (tip.isEmpty()) {
        QToolTip::hideText();
        help->ignore();
    } else {
        QToolTip::showText(help->globalPos(), plainToolTip(tip), shownOn, area);
    }
    return true;
}

}  // namespace kq
