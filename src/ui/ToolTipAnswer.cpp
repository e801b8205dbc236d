#include "ui/ToolTipAnswer.h"

#include <QHelpEvent>
#include <QToolTip>

namespace kq {

bool answerToolTip(QHelpEvent* help, const QString& tip, QWidget* shownOn, const QRect& area) {
    if (tip.isEmpty()) {
        QToolTip::hideText();
        help->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, shownOn, area);
    }
    return true;
}

}  // namespace kq
