#include "features/trade/funds/ui/FundsWrappingRow.h"

#include <QResizeEvent>

#include <algorithm>

namespace kq {

FundsWrappingRow::FundsWrappingRow(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), m_first(first), m_second(second) {
    m_first->setParent(this);
    m_second->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int FundsWrappingRow::rowHeight() const {
    return std::max(m_first->sizeHint().height(), m_second->sizeHint().height());
}

QSize FundsWrappingRow::sizeHint() const {
    return {m_first->sizeHint().width() + kSpacing + m_second->sizeHint().width(), rowHeight()};
}

QSize FundsWrappingRow::minimumSizeHint() const {
    return {std::max(m_first->sizeHint().width(), m_second->sizeHint().width()), 2 * rowHeight() + kSpacing};
}

int FundsWrappingRow::heightForWidth(int width) const {
    return width >= sizeHint().width() ? rowHeight() : 2 * rowHeight() + kSpacing;
}

void FundsWrappingRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int row = rowHeight();
    const int firstWidth = m_first->sizeHint().width();
    m_first->setGeometry(0, 0, firstWidth, row);
    if (wraps()) {
        m_second->setGeometry(0, row + kSpacing, m_second->sizeHint().width(), row);
    } else {
        m_second->setGeometry(firstWidth + kSpacing, 0, m_second->sizeHint().width(), row);
    }
}

}  // namespace kq
