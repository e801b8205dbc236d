#pragma once

#include <QRect>
#include <QString>

class QHelpEvent;
class QWidget;

namespace kq {

// Answers a widget's tool-tip event: `tip` shown as it stands (plainToolTip) at the event's point over
// `shownOn` (kept while the pointer stays in `area`, when given), or, when empty, any tip shown hidden and
// the event left to go on. Always true: the event is dealt with.
bool answerToolTip(QHelpEvent* help, const QString& tip, QWidget* shownOn, const QRect& area = QRect());

}  // namespace kq
