#include "ui/controls/LateListComboBox.h"

#include <QEvent>

namespace kq {

QSize LateListComboBox::sizeHint() const {
    m_measured = true;
    return QComboBox::sizeHint();
}

QSize LateListComboBox::minimumSizeHint() const {
    m_measured = true;
    return QComboBox::minimumSizeHint();
}

void LateListComboBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && !m_measured && !isEditable() && !hasListWindow()) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

bool LateListComboBox::hasListWindow() const {
    for (const QObject* child : children()) {
        if (child->isWidgetType() && static_cast<const QWidget*>(child)->isWindow()) return true;
    }
    return false;
}

}  // namespace kq
