#include "ui/LazyPage.h"

#include "ui/QtOwnership.h"

#include <QShowEvent>

namespace kq {

LazyPage::LazyPage(Maker make, QWidget* parent) : QWidget(parent), m_make(std::move(make)) {}

QWidget* LazyPage::content() {
    if (!m_content && m_make) {
        auto made = m_make();
        m_make = nullptr;
        if (!made) return nullptr;
        made->setGeometry(rect());
        m_content = adoptByParent(std::move(made), this);
        // A child added to a page already on screen is not shown with it.
        if (isVisible()) m_content->show();
    }
    return m_content;
}

void LazyPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    content();
}

void LazyPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_content) m_content->setGeometry(rect());
}

}  // namespace kq
