#include "features/mainpane/ui/PortfolioTableCellDelegate.h"

#include "features/mainpane/core/PortfolioEntry.h"
#include "ui/ThemeColors.h"

#include <QPainter>

namespace kq {

PortfolioTableCellDelegate::PortfolioTableCellDelegate(
    std::function<std::shared_ptr<PortfolioEntry>(int row)> entryAt, std::function<QColor(int row)> flashAt)
    : m_entryAt(std::move(entryAt)), m_flashAt(std::move(flashAt)) {}

void PortfolioTableCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    const auto entry = m_entryAt ? m_entryAt(index.row()) : nullptr;
    if (!entry || entry->isHiden()) {
        return;
    }
    painter->save();
    const QRect cell = option.rect;
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(cell,
                          ThemeColors::colorWithName(kSelectionKey, static_cast<float>(kSelectionAlpha)));
    }
    const QColor flash = m_flashAt ? m_flashAt(index.row()) : QColor();
    if (flash.isValid()) {
        painter->fillRect(cell, flash);
    }
    const QRect inner = cell.adjusted(kMargin, 2, -kMargin, -2);
    const QRect top(inner.left(), inner.top(), inner.width(), inner.height() / 2);
    const QRect bottom(inner.left(), inner.top() + inner.height() / 2, inner.width(),
                       inner.height() - inner.height() / 2);

    QFont nameFont = option.font;
    nameFont.setPointSizeF(kNameFontSize);
    QFont codeFont = option.font;
    codeFont.setPointSizeF(kCodeFontSize);
    const QColor text = ThemeColors::colorWithName(kTextKey);
    const QColor price = ThemeColors::colorWithName(entry->priceColor());

    painter->setFont(nameFont);
    painter->setPen(text);
    painter->drawText(top, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(entry->stockName()));
    painter->setPen(price);
    painter->drawText(top, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(entry->strNominal()));

    painter->setFont(codeFont);
    painter->setPen(text);
    painter->drawText(bottom, Qt::AlignLeft | Qt::AlignVCenter,
                      QString::fromStdString(entry->strStockCode()));
    painter->setPen(price);
    painter->drawText(bottom, Qt::AlignRight | Qt::AlignVCenter,
                      QString::fromStdString(entry->strZde() + "  " + entry->strZdf()));
    painter->restore();
}

}  // namespace kq
