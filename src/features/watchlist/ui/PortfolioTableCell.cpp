/*
 * Draws one watchlist row and works out how little of it a reload has to repaint. textsOf turns a
 * record into strings and one value colour; paint draws them and, if it covers the row's visible
 * area, keeps them in m_painted under the record's address. damageOfRow compares that entry with
 * the record's present state and leaves text differences to partsBetween. The geometry stands in
 * both paint and partsBetween, so a change to one must be made in the other or stale pixels stay
 * on screen.
 */
#include "features/watchlist/ui/PortfolioTableCell.h"

#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/ui/JZVFavorContractTableView.h"
#include "marketdata/model/records/PriceChangeText.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"

#include <QPainter>

#include <algorithm>

#include <cstdio>

namespace kq {

namespace {
constexpr std::string_view kNameColorKey = "g-blue";
constexpr std::string_view kCodeColorKey = "g-appColor";
constexpr std::string_view kSelectionKey = "portfolio-selection";
const QString kPlaceholder = QStringLiteral("--");

}  // namespace

PortfolioTableCell::PortfolioTableCell(JZVFavorContractTableView* table) : m_table(table) {}

// Badge and code are filled before the early returns, so a row without base info, quote rights or
// a price still shows them.
PortfolioTableCell::Texts PortfolioTableCell::textsOf(JZVFavorContractModel& model, bool mayShowQuotes) {
    Texts texts;
    texts.badge = QString::fromStdString(model.hgtImageName());
    texts.code = QString::fromStdString(ReportBase::getStockTypeWithCode(model.itemCode()));
    const QColor flat = ThemeColors::colorWithValue(0);
    if (!model.baseInfo()) {
        texts.name = localizedText("未知股票");
        texts.valueColor = flat;
        texts.zde = kPlaceholder;
        texts.zdf = kPlaceholder;
        texts.nominal = model.itemCode().empty() ? kPlaceholder : localizedText("已退市");
        return texts;
    }
    // The record's own name; the master's is looked up only when the record has
    // none.
    const std::string& name = model.stockName();
    texts.name = name.empty() ? kPlaceholder : QString::fromStdString(name);
    if (!mayShowQuotes) {
        texts.valueColor = flat;
        texts.nominal = texts.zde = texts.zdf = kPlaceholder;
        return texts;
    }
    texts.valueColor = ThemeColors::colorWithValue(model.zde());
    // A price of 0 counts as no price: all three figures become dashes, still in the colour chosen
    // from the change.
    if (model.nominal() == 0) {
        texts.nominal = texts.zde = texts.zdf = kPlaceholder;
        return texts;
    }
    texts.nominal = QString::fromStdString(ReportBase::formatPrice(model.nominal(), model.itemCode()));
    // Beside the price: the change reads with its digits ("0.50" beside "61.91", not "0.5000").
    texts.zde = QString::fromStdString(PriceChangeText::of(model.itemCode(), model.zde(), model.nominal()));
    char percent[32];
    // zdf already is a percentage and is not multiplied: 1.234 reads "1.23%". A rise gets no plus
    // sign, and snprintf cuts a text too long for the buffer instead of overrunning it.
    std::snprintf(percent, sizeof percent, "%.2f%%", static_cast<double>(model.zdf()));
    texts.zdf = QString::fromLatin1(percent);
    return texts;
}

void PortfolioTableCell::paint(QPainter* painter, const QStyleOptionViewItem& option, int64_t row) const {
    const auto& rows = m_table->dataSoruce();
    if (row < 0 || row >= static_cast<int64_t>(rows.size())) return;
    JZVFavorContractModel& model = *rows[static_cast<size_t>(row)];
    const QRect cell = option.rect;
    painter->save();
    painter->setClipRect(cell);
    // The alternating row colour is the table's; the flash lies over it and under
    // the texts.
    const QColor flash = m_table->flashColorOf(model, OwnerTimers::clock()->now());
    if (flash.isValid()) painter->fillRect(cell, flash);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    if (selected) {
        painter->fillRect(cell, ThemeColors::colorWithName(kSelectionKey, kSelectionAlpha));
    }
    const Texts texts = textsOf(model, m_table->mayShowQuotes(model));
    // Only a paint that covers the row's whole visible area proves what the row now shows. After a
    // partial one some pixels may be older than these texts, so the entry is dropped and the next
    // damageOfRow asks for the whole row.
    if (m_table->tableView()->paintsWhole(cell)) {
        m_painted[&model] = Painted{row, cell, flash, selected, texts};
    } else {
        m_painted.erase(&model);
    }
    // Made once: a font and its metrics per cell cost more than the drawing itself.
    if (!m_fonts) m_fonts.emplace(Fonts::labelFontOfSize(kFontSize), Fonts::boldSystemFontOfSize(kFontSize));
    const QFont& font = m_fonts->font;
    const QFont& bold = m_fonts->bold;
    const QFontMetrics& metrics = m_fonts->metrics;
    const QFontMetrics& boldMetrics = m_fonts->boldMetrics;
    const int lineHeight = metrics.height();
    const int top = cell.top() + kTopInset;
    // QRect::bottom() is the last pixel inside, hence the + 1: a cell with top 0 and height 40 has
    // bottom() 39, so the lower line ends at 36. Likewise a width of 180 gives left 6 and right
    // 174.
    const int bottom = cell.bottom() + 1 - kCodeBottomInset;
    const int left = cell.left() + kMargin;
    const int right = cell.right() + 1 - kMargin;

    painter->setFont(font);
    painter->setPen(ThemeColors::colorWithName(kNameColorKey));
    const int nameWidth = static_cast<int>(cell.width() / 1.5);
    painter->drawText(QRect(left, top, nameWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(texts.name, Qt::ElideRight, nameWidth));

    painter->setFont(bold);
    painter->setPen(texts.valueColor);
    painter->drawText(QRect(cell.left(), top, right - cell.left(), boldMetrics.height()),
                      Qt::AlignRight | Qt::AlignVCenter, texts.nominal);

    int codeLeft = left;
    if (!texts.badge.isEmpty()) {
        const QImage badge = ImageUtils::imageNamed(texts.badge.toStdString());
        const QRect badgeRect(left, cell.bottom() + 1 - kBadgeBottomInset - kBadgeSide, kBadgeSide,
                              kBadgeSide);
        if (!badge.isNull()) painter->drawImage(badgeRect, badge);
        // The code moves over even when the image is null. With left at 6 the badge covers 6 to 18
        // and the code starts at 24.
        codeLeft = badgeRect.right() + 1 + kBadgeCodeGap;
    }
    painter->setFont(font);
    painter->setPen(ThemeColors::colorWithName(kCodeColorKey));
    const QRect lower(codeLeft, bottom - lineHeight, right - codeLeft, lineHeight);
    painter->drawText(lower, Qt::AlignLeft | Qt::AlignVCenter, texts.code);

    painter->setPen(texts.valueColor);
    // The per cent is measured first because its width decides where the change ends: with right
    // at 174 and a width of 40 it starts at 134, and the change ends at 130.
    const int zdfWidth = metrics.horizontalAdvance(texts.zdf);
    painter->drawText(QRect(right - zdfWidth, bottom - lineHeight, zdfWidth, lineHeight),
                      Qt::AlignRight | Qt::AlignVCenter, texts.zdf);
    const int zdeRight = right - zdfWidth - kValueGap;
    const int zdeWidth = metrics.horizontalAdvance(texts.zde);
    painter->drawText(QRect(zdeRight - zdeWidth, bottom - lineHeight, zdeWidth, lineHeight),
                      Qt::AlignRight | Qt::AlignVCenter, texts.zde);
    painter->restore();
}

QRegion PortfolioTableCell::damageOfRow(const JZVFavorContractModel& model, int64_t row, const QRect& cell,
                                        bool selected) const {
    const auto found = m_painted.find(&model);
    const QColor flash = m_table->flashColorOf(model, OwnerTimers::clock()->now());
    // A sorted record keeps its entry while its row, and with it the alternating band, may change;
    // the rectangle catches scrolling and resizing. The entry is not updated here, since a reload
    // alone changes nothing on screen: several reloads before one paint are all measured against
    // the same shown texts.
    if (found == m_painted.end() || found->second.row != row || found->second.cell != cell ||
        found->second.flash != flash || found->second.selected != selected) {
        return cell;
    }
    // textsOf only reads the record.
    const Texts now = textsOf(const_cast<JZVFavorContractModel&>(model), m_table->mayShowQuotes(model));
    return partsBetween(cell, found->second.texts, now);
}

QRegion PortfolioTableCell::partsBetween(const QRect& cell, const Texts& shown, const Texts& now) const {
    if (shown == now) return {};
    if (!m_fonts) m_fonts.emplace(Fonts::labelFontOfSize(kFontSize), Fonts::boldSystemFontOfSize(kFontSize));
    const QFontMetrics& metrics = m_fonts->metrics;
    const QFontMetrics& boldMetrics = m_fonts->boldMetrics;
    // Laid out as paint() lays them out; a text's part reaches a few points past its advance on the side it
    // grows from, for glyphs that overhang, and one point above and below its line.
    constexpr int kOverhang = 3;
    const int lineHeight = metrics.height();
    const int top = cell.top() + kTopInset;
    const int bottom = cell.bottom() + 1 - kCodeBottomInset;
    const int left = cell.left() + kMargin;
    const int right = cell.right() + 1 - kMargin;
    const QRect upper(cell.left(), top - 1, cell.width(), std::max(lineHeight, boldMetrics.height()) + 2);
    const QRect lower(cell.left(), bottom - lineHeight - 1, cell.width(), lineHeight + 2);
    // Price, change and per cent share this colour, so a new one repaints them even when their
    // digits stay; name and code are drawn in theme colours of their own.
    const bool colorMoved = shown.valueColor != now.valueColor;
    QRegion damage;
    if (shown.name != now.name) {
        // The whole name box is repainted, since elision can move: a width of 180 gives 6 + 120 +
        // 3 = 129 points from the cell's left edge.
        damage +=
            QRect(cell.left(), upper.top(),
                  left - cell.left() + static_cast<int>(cell.width() / 1.5) + kOverhang, upper.height());
    }
    if (colorMoved || shown.nominal != now.nominal) {
        // The wider of the two texts counts, or the start of a longer old one would remain: widths
        // of 40 before and 34 now, with right at 174, repaint from 131 to the cell's edge.
        const int width = std::max(boldMetrics.horizontalAdvance(shown.nominal),
                                   boldMetrics.horizontalAdvance(now.nominal));
        damage += QRect(right - width - kOverhang, upper.top(),
                        cell.right() + 1 - (right - width - kOverhang), upper.height());
    }
    if (shown.badge != now.badge || shown.code != now.code) {
        // Codes and badges hardly change, and a badge that comes or goes moves the code: the whole lower
        // line.
        const int badgeTop = cell.bottom() + 1 - kBadgeBottomInset - kBadgeSide;
        const int from = std::min(badgeTop, lower.top());
        damage += QRect(cell.left(), from, cell.width(), cell.bottom() + 1 - from);
    }
    if (colorMoved || shown.zde != now.zde || shown.zdf != now.zdf) {
        // Change and change per cent stand right-aligned, the change left of the per cent.
        const auto valuesWidth = [&](const Texts& texts) {
            return metrics.horizontalAdvance(texts.zdf) + kValueGap + metrics.horizontalAdvance(texts.zde);
        };
        // Both are measured together because a per cent that grows wider pushes the change left
        // even if the change's own text is the same.
        const int width = std::max(valuesWidth(shown), valuesWidth(now));
        damage += QRect(right - width - kOverhang, lower.top(),
                        cell.right() + 1 - (right - width - kOverhang), lower.height());
    }
    // Wide values in a narrow cell can reach past its left edge; the cut keeps the damage inside
    // this row.
    return damage.intersected(cell);
}

}  // namespace kq
