/*
 * Paints the rows of a search list straight from the records of SearchResultListModel, without
 * going through data(). For each row paint fetches the record and its exchange code by row number,
 * textsForRow turns them into three strings, and nameWidth narrows the middle column when the list
 * has less room. The delegate keeps nothing between calls, so one object serves a list of any
 * length.
 */
#include "ui/controls/StockBaseInforTableCellView.h"

#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"
#include "ui/controls/SearchResultListModel.h"

#include <QPainter>

#include <algorithm>

namespace kq {

StockBaseInforTableCellView::StockBaseInforTableCellView(QObject* parent) : QStyledItemDelegate(parent) {}

StockBaseInforTableCellView::Texts StockBaseInforTableCellView::textsForRow(const StockBaseInfor& row,
                                                                            std::string_view exchangeCode) {
    Texts texts;
    texts.name = row.stockName;
    // Broker rows return early with their bare product code, so the ReportBase lookups below see
    // only codes of other rows. An exchange other than AU or SG leaves the market blank.
    if (row.source == 1) {
        texts.code = row.stockCode;
        if (exchangeCode == "AU") {
            texts.market = LocalizedString("澳股");
        } else if (exchangeCode == "SG") {
            texts.market = LocalizedString("新股");
        }
        return texts;
    }
    // A row without a code still shows its name; the other two columns stay empty.
    if (!row.stockCode.empty()) {
        texts.code = ReportBase::getStockTypeWithCode(row.stockCode);
        texts.market = ReportBase::getStockMarketChineseNameWithStockCode(row.stockCode);
    }
    return texts;
}

void StockBaseInforTableCellView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    // The view must hold the SearchResultListModel directly. With a proxy model in between the
    // cast gives null, and the row is left undrawn, as is an index outside the rows.
    const auto* model = dynamic_cast<const SearchResultListModel*>(index.model());
    const StockBaseInfor* row = model ? model->rowAt(index.row()) : nullptr;
    if (!row) {
        return;
    }
    // The view paints its rows with one shared painter, so the font and pen set below must be
    // undone before returning.
    painter->save();
    const QRect cell = option.rect;
    // Selection wins over hover: a selected row under the pointer gets the fill and no line.
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(cell, ThemeColors::colorWithName("market-selectionFillColor"));
    } else if (option.state & QStyle::State_MouseOver) {
        // The row under the pointer is marked with a thin line along its bottom.
        painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1),
                          ThemeColors::colorWithName("market-selectionStrokeColor"));
    }
    const Texts texts = textsForRow(*row, model->exchangeCodeAt(index.row()));
    painter->setFont(Fonts::systemFontOfSize(kFontSize));
    painter->setPen(ThemeColors::colorWithName("g-appColor"));
    const QFontMetrics metrics(painter->font());
    const auto draw = [&](const std::string& text, int left, int width) {
        const QRect box(cell.left() + left, cell.top() + kTextTop, width, cell.height() - kTextTop);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignTop,
                          metrics.elidedText(QString::fromStdString(text), Qt::ElideRight, width));
    };
    draw(texts.code, kCodeLeft, kCodeWidth);
    draw(texts.name, kCodeLeft + kCodeWidth + kNameGap, nameWidth(cell.width()));
    draw(texts.market, cell.width() - kMarketWidth, kMarketWidth);
    painter->restore();
}

int StockBaseInforTableCellView::nameWidth(int cellWidth) {
    const int nameLeft = kCodeLeft + kCodeWidth + kNameGap;
    // The name starts at 6 + 70 + 15 = 91. A 250-point row leaves 250 − 36 − 3 − 91 = 120, the
    // full width; a 200-point row leaves 70; at 130 or less the result is 0, never negative.
    return std::clamp(cellWidth - kMarketWidth - kMarketGap - nameLeft, 0, kNameWidth);
}

QSize StockBaseInforTableCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), kRowHeight};
}

}  // namespace kq
