#include "ui/PlainLabels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace kq {

void PlainLabels::install() {
    static QPointer<PlainLabels> installed;  // touched on the GUI thread only
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || installed) return;
    // Owned by the application object through Qt's parent link.
    installed = new PlainLabels(application);
}

PlainLabels::PlainLabels(QObject* application) : QObject(application) {
    application->installEventFilter(this);
}

bool PlainLabels::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Polish) return false;
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && label->textFormat() == Qt::AutoText && label->windowType() != Qt::ToolTip) {
        label->setTextFormat(Qt::PlainText);
    }
    return false;
}

}  // namespace kq
