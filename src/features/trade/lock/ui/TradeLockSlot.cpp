#include "features/trade/lock/ui/TradeLockSlot.h"

#include <QResizeEvent>
#include <QShowEvent>

namespace kq {

TradeLockSlot::TradeLockSlot(Maker make, QWidget* parent) : QWidget(parent), m_make(std::move(make)) {}

QWidget* TradeLockSlot::content() {
    if (!m_content && m_make) {
        m_content = m_make(this);
        m_make = nullptr;
        if (m_content) {
            m_content->setGeometry(rect());
            m_content->show();
        }
    }
    return m_content;
}

void TradeLockSlot::showEvent(QShowEvent* event) {
    content();
    QWidget::showEvent(event);
}

void TradeLockSlot::resizeEvent(QResizeEvent* event) {
    if (m_content) m_content->setGeometry(QRect(QPoint(), event->size()));
    QWidget::resizeEvent(event);
}

}  // namespace kq
