/*
 * Puts off building a page's content until the page is first shown or content() is called, then
 * keeps it at the page's size.
 */
#include "features/trade/orders/ui/TradeListLazyPage.h"

#include "ui/QtOwnership.h"

#include <QShowEvent>

namespace kq {

TradeListLazyPage::TradeListLazyPage(Maker make, QWidget* parent)
    : QWidget(parent), m_make(std::move(make)) {}

QWidget* TradeListLazyPage::content() {
    if (!m_content && m_make) {
        auto made = m_make();
        // Dropped after its one call, which frees what it captured; a maker that returned nothing
        // is not tried again, and content() stays null.
        m_make = nullptr;
        if (!made) return nullptr;
        made->setGeometry(rect());
        m_content = adoptByParent(std::move(made), this);
        // A child added to a page already on screen is not shown with it.
        if (isVisible()) m_content->show();
    }
    return m_content;
}

void TradeListLazyPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    content();
}

void TradeListLazyPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_content) m_content->setGeometry(rect());
}

}  // namespace kq
