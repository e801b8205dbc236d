/*
 * Paints a security row as two lines of text and figures. paint fetches the entry and flash colour
 * through callbacks, has figuresOf decide what may be shown, and has lineIn share out each line's
 * width. cutName uses lineIn as well, to find out whether a name was shortened. No row state is
 * kept between paints.
 */
#include "features/mainpane/ui/PortfolioTableCellDelegate.h"

#include "features/mainpane/core/PortfolioEntry.h"
#include "foundation/Preferences.h"
#include "ui/ThemeColors.h"

#include <QPainter>

#include <algorithm>

namespace kq {

// The callbacks run during painting and take the view's current row number. Any of them may be
// empty: no entry callback draws nothing, no flash callback means no flash.
PortfolioTableCellDelegate::PortfolioTableCellDelegate(
    std::function<std::shared_ptr<PortfolioEntry>(int row)> entryAt, std::function<QColor(int row)> flashAt,
    std::function<bool(const PortfolioEntry&)> mayShowQuote)
    : m_entryAt(std::move(entryAt)), m_flashAt(std::move(flashAt)), m_mayShowQuote(std::move(mayShowQuote)) {}

// With the right withheld, all three figures become kWithheld and the colour is the one under
// pingColorKey.
PortfolioTableCellDelegate::Figures PortfolioTableCellDelegate::figuresOf(const PortfolioEntry& entry) const {
    if (m_mayShowQuote && !m_mayShowQuote(entry)) {
        // The row's stored figures are the market's own: without the right they are not drawn at all, and
        // no rise or fall colour tells of them either.
        const QString withheld =
            QString::fromUtf8(kWithheld.data(), static_cast<qsizetype>(kWithheld.size()));
        return {withheld, withheld, withheld, std::string(Preferences::pingColorKey())};
    }
    return {QString::fromStdString(entry.strNominal()), QString::fromStdString(entry.strZde()),
            QString::fromStdString(entry.strZdf()), entry.priceColor()};
}

void PortfolioTableCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    const auto entry = m_entryAt ? m_entryAt(index.row()) : nullptr;
    // A missing or hidden entry leaves the cell untouched, without even the selection fill. This
    // returns before save(), so save and restore stay paired.
    if (!entry || entry->isHiden()) {
        return;
    }
    painter->save();
    const QRect cell = option.rect;
    // Order matters: the selection goes down first, the flash over it, and the text last so that
    // neither fill covers it.
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(cell,
                          ThemeColors::colorWithName(kSelectionKey, static_cast<float>(kSelectionAlpha)));
    }
    const QColor flash = m_flashAt ? m_flashAt(index.row()) : QColor();
    // An invalid colour is how the callback says that no flash is running.
    if (flash.isValid()) {
        painter->fillRect(cell, flash);
    }
    // A cell 40 high leaves 36 inside, split 18 and 18; one 41 high leaves 37, split 18 and 19,
    // the lower line taking the odd pixel.
    const QRect inner = cell.adjusted(kMargin, 2, -kMargin, -2);
    const QRect top(inner.left(), inner.top(), inner.width(), inner.height() / 2);
    const QRect bottom(inner.left(), inner.top() + inner.height() / 2, inner.width(),
                       inner.height() - inner.height() / 2);

    QFont nameFont = option.font;
    nameFont.setPointSizeF(kNameFontSize);
    QFont codeFont = option.font;
    codeFont.setPointSizeF(kCodeFontSize);
    const QColor text = ThemeColors::colorWithName(kTextKey);
    const Figures figures = figuresOf(*entry);
    const QColor price = ThemeColors::colorWithName(figures.colorKey);

    const auto drawLine = [&](const QRect& rect, const QFont& font, const QString& left, const QString& right,
                              const QString& lead) {
        // The font must be set before lineIn is called, as painter->fontMetrics() measures the
        // current font.
        painter->setFont(font);
        const Line line = lineIn(rect, painter->fontMetrics(), left, right, lead);
        painter->setPen(text);
        painter->drawText(line.leftRect, Qt::AlignLeft | Qt::AlignVCenter, line.left);
        painter->setPen(price);
        painter->drawText(line.rightRect, Qt::AlignRight | Qt::AlignVCenter, right);
        if (!lead.isEmpty()) painter->drawText(line.leadRect, Qt::AlignRight | Qt::AlignVCenter, lead);
    };
    drawLine(top, nameFont, QString::fromStdString(entry->stockName()), figures.nominal, QString());
    drawLine(bottom, codeFont, QString::fromStdString(entry->strStockCode()), figures.zdf, figures.zde);
    painter->restore();
}

// Repeats the margins, top half and name font that paint uses; a change to those there must be
// made here too.
QString PortfolioTableCellDelegate::cutName(const PortfolioEntry& entry, const QRect& cell,
                                            const QFont& font) {
    const QRect inner = cell.adjusted(kMargin, 2, -kMargin, -2);
    const QRect top(inner.left(), inner.top(), inner.width(), inner.height() / 2);
    QFont nameFont = font;
    nameFont.setPointSizeF(kNameFontSize);
    const QString name = QString::fromStdString(entry.stockName());
    const Line line = lineIn(top, QFontMetrics(nameFont), name, QString::fromStdString(entry.strNominal()));
    // elidedText returns a text that fits unchanged, so any difference means the name was cut.
    return line.left == name ? QString() : name;
}

// Room is given from the right: the right figure first, then the lead, then the left text. In a
// rect from x 8, 184 wide, a 50 wide figure starts at 142 and a 30 wide lead at 108, so the
// figures take 84. A left text 96 wide does not fit at gap 6 (room 94) or 5 (95), but does at 4
// (96).
PortfolioTableCellDelegate::Line PortfolioTableCellDelegate::lineIn(const QRect& rect,
                                                                    const QFontMetrics& metrics,
                                                                    const QString& left, const QString& right,
                                                                    const QString& lead) {
    Line line;
    const int rightWidth = std::min(metrics.horizontalAdvance(right), rect.width());
    // QRect::right() is the last pixel inside the rect, one less than left plus width, hence the +
    // 1.
    line.rightRect = QRect(rect.right() + 1 - rightWidth, rect.top(), rightWidth, rect.height());
    int figuresLeft = line.rightRect.left();
    if (!lead.isEmpty()) {
        const int leadRight = line.rightRect.left() - kLeadGap;
        // The upper bound is held at zero because std::clamp needs it to be no less than the lower
        // one; a right figure that fills the line leaves the lead no width.
        const int leadWidth =
            std::clamp(metrics.horizontalAdvance(lead), 0, std::max(0, leadRight - rect.left()));
        line.leadRect = QRect(leadRight - leadWidth, rect.top(), leadWidth, rect.height());
        figuresLeft = line.leadRect.left();
    }
    const int figures = rect.right() + 1 - figuresLeft;
    const int leftWidth = metrics.horizontalAdvance(left);
    // The gap gives way, down to kSmallestGap, before the left text loses its end (a Hong Kong code beside
    // its change in the pane's width).
    int room = 0;
    for (int gap = kGap;; --gap) {
        // With no figures at all no gap is taken, and the left text gets the full width.
        room = std::max(0, rect.width() - figures - (right.isEmpty() && lead.isEmpty() ? 0 : gap));
        // Stops at the widest gap that fits the text. This exit is the loop's only one, so kGap
        // must not be below kSmallestGap.
        if (leftWidth <= room || gap == kSmallestGap) break;
    }
    line.leftRect = QRect(rect.left(), rect.top(), room, rect.height());
    line.left = metrics.elidedText(left, Qt::ElideRight, room);
    return line;
}

}  // namespace kq
