/*
 * Converts ranking rows to display texts when a reply arrives and paints from those stored texts,
 * so scrolling needs no new name lookups. The rows and texts are replaced together and share one
 * index: the texts are drawn, the rows supply the code to open. Comparing new texts with old ones
 * decides what is repainted and whether the code column is measured again. The scroll bar's value
 * is a pixel offset that drawing and hit testing both apply.
 */
#include "features/marketoverview/ui/KQRankingListView_OfSonView.h"

#include "foundation/ThemeColor.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

constexpr std::string_view kSeparatorKey = "g-seperator";
constexpr std::string_view kViewBackgroundKey = "g-background2";
constexpr uint32_t kRgbMask = 0xFF;

// Splits a packed colour with red in the high byte: 0x102030 would give 16, 32 and 48.
QColor portfolioColor() {
    constexpr uint32_t rgb = RankingRowTexts::kPortfolioRgb;
    return QColor(static_cast<int>((rgb >> 16) & kRgbMask), static_cast<int>((rgb >> 8) & kRgbMask),
                  static_cast<int>(rgb & kRgbMask));
}

QString rankingText(const std::string& text) {
    return QString::fromStdString(text);
}

// Measuring, eliding and painting codes share this font; with different fonts the measured column
// would no longer fit the drawn text.
QFont codeFont() {
    return Fonts::labelFontOfSize(KQRankingListView_OfSonView::kCodeFontSize);
}

}  // namespace

KQRankingListView_OfSonView::KQRankingListView_OfSonView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(kRowHeight);
}

int KQRankingListView_OfSonView::codeWidthOf(const std::vector<RankingRowTexts>& texts) {
    // Measured unrounded: eliding compares the text's exact width with the room.
    const QFontMetricsF metrics(codeFont());
    int width = kCodeWidth;
    for (const auto& row : texts) {
        // Rounds up so that a fraction of a pixel cannot cut a code: 57.2 gives 58, while 40 keeps
        // the minimum of 50.
        width =
            std::max(width, static_cast<int>(std::ceil(metrics.horizontalAdvance(rankingText(row.code)))));
    }
    return width;
}

int KQRankingListView_OfSonView::codeWidth() const {
    return m_codeWidth;
}

QString KQRankingListView_OfSonView::shownCode(int64_t row) const {
    if (row < 0 || row >= static_cast<int64_t>(m_texts.size())) return {};
    return QFontMetrics(codeFont())
        .elidedText(rankingText(m_texts[static_cast<size_t>(row)].code), Qt::ElideRight, codeWidth());
}

void KQRankingListView_OfSonView::showDadasource(Rows rows) {
    std::vector<RankingRowTexts> texts;
    texts.reserve(rows.size());
    for (const auto& row : rows) {
        // Without a text supplier the row still shows, with an empty name and both flags false.
        texts.push_back(m_textsOf ? m_textsOf(row) : RankingRowTexts::of(row, {}, false, false));
    }
    // A reply every few seconds mostly repeats the last: only the rows it changed are drawn again.
    QRegion changed;
    // Runs to the longer of the two lists. When 10 rows become 8, rows 8 and 9 count as changed,
    // and their old drawing is cleared.
    for (size_t index = 0; index < std::max(texts.size(), m_texts.size()); ++index) {
        if (index >= texts.size() || index >= m_texts.size() || !(texts[index] == m_texts[index])) {
            changed += rowRect(index);
        }
    }
    const bool resized = texts.size() != m_texts.size();
    // Measured only when the codes change: a reply every few seconds mostly ranks the same securities.
    const auto sameCode = [](const RankingRowTexts& a, const RankingRowTexts& b) { return a.code == b.code; };
    // The size test has to come first: std::equal is given no end for m_texts and would read past
    // it if the new list were longer.
    if (resized || !std::equal(texts.begin(), texts.end(), m_texts.begin(), sameCode)) {
        ++m_codeWidthMeasures;
        const int codeWidth = codeWidthOf(texts);
        // A wider or narrower code column moves every row's name.
        if (codeWidth != m_codeWidth) changed = QRegion(viewport()->rect());
        m_codeWidth = codeWidth;
    }
    // The old texts are replaced only here, after the comparisons above have used them.
    m_rows = std::move(rows);
    m_texts = std::move(texts);
    // The selection is an index, not a security: after a reply it may refer to another stock in
    // the same place. It is dropped when that place no longer exists.
    if (m_selectedRow >= static_cast<int64_t>(m_rows.size())) m_selectedRow = -1;
    // A smaller range can lower the scroll value after the changed areas were computed. Qt then
    // updates the whole viewport by default, so the earlier offsets do not matter.
    if (resized) updateScrollRange();
    // Rows scrolled out of sight are cut away, so a change only there causes no repaint.
    changed &= viewport()->rect();
    if (!changed.isEmpty()) viewport()->update(changed);
}

QRect KQRankingListView_OfSonView::rowRect(size_t row) const {
    // Row 10 at a scroll value of 63 starts at 210 - 63 = 147.
    const int top = static_cast<int>(row) * kRowHeight - verticalScrollBar()->value();
    return QRect(0, top, viewport()->width(), kRowHeight);
}

RankingRowTexts KQRankingListView_OfSonView::textsOfRow(int64_t row) const {
    if (row < 0 || row >= static_cast<int64_t>(m_texts.size())) return {};
    return m_texts[static_cast<size_t>(row)];
}

void KQRankingListView_OfSonView::tableViewDoubleAction() {
    // Checked here as well because this method is public and can be called without a click.
    if (m_selectedRow < 0 || m_selectedRow >= static_cast<int64_t>(m_rows.size())) return;
    if (onOpenStock) onOpenStock(m_rows[static_cast<size_t>(m_selectedRow)].ItemCode);
}

int64_t KQRankingListView_OfSonView::rowAt(int y) const {
    // At a scroll value of 21, y = 50 is content position 71, which falls in row 3. A position
    // below the last row gives -1.
    const int64_t row = (y + verticalScrollBar()->value()) / kRowHeight;
    return row >= 0 && row < static_cast<int64_t>(m_rows.size()) ? row : -1;
}

void KQRankingListView_OfSonView::updateScrollRange() {
    const int content = static_cast<int>(m_rows.size()) * kRowHeight;
    verticalScrollBar()->setPageStep(viewport()->height());
    // Twenty rows are 420 high, so a viewport of 300 can scroll by 120. When all rows fit, the
    // range is 0 and the bar hides.
    verticalScrollBar()->setRange(0, std::max(0, content - viewport()->height()));
}

void KQRankingListView_OfSonView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void KQRankingListView_OfSonView::mousePressEvent(QMouseEvent* event) {
    // A press below the rows stores -1 and so clears the selection.
    m_selectedRow = rowAt(event->position().toPoint().y());
    QAbstractScrollArea::mousePressEvent(event);
}

void KQRankingListView_OfSonView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers the second press of a double click here instead of to mousePressEvent, so the
    // row is determined again before opening.
    m_selectedRow = rowAt(event->position().toPoint().y());
    tableViewDoubleAction();
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void KQRankingListView_OfSonView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const int width = viewport()->width();
    const QRect dirty = event->rect();
    painter.fillRect(dirty, ThemeColors::colorWithName(kViewBackgroundKey));
    const auto alternating = ThemeColors::controlAlternatingRowBackgroundColors();
    const QFont font = Fonts::systemFontOfSize(kFontSize);
    const int codeColumn = codeWidth();
    const int offset = verticalScrollBar()->value();
    const int centre = width / 2;
    const QColor separator = ThemeColors::colorWithName(kSeparatorKey);
    for (size_t index = 0; index < m_texts.size(); ++index) {
        const int top = static_cast<int>(index) * kRowHeight - offset;
        // Row tops only increase, so rows above the viewport are skipped and the first one below
        // it ends the loop.
        if (top + kRowHeight < 0) continue;
        if (top > viewport()->height()) break;
        const QRect row(0, top, width, kRowHeight);
        if (!row.intersects(dirty)) continue;
        // The colour follows the row index rather than the screen position, so the stripes move
        // with the rows when scrolling.
        painter.fillRect(row, alternating[index % alternating.size()]);
        painter.setPen(separator);
        painter.drawLine(row.bottomLeft(), row.bottomRight());
        const RankingRowTexts& texts = m_texts[index];
        const QColor nameColor =
            texts.inPortfolio ? portfolioColor() : ThemeColors::colorWithName(ThemeColor::kYellow);
        painter.setPen(nameColor);
        painter.setFont(codeFont());
        const QRect code(kCodeLeft, top, codeColumn, kRowHeight);
        painter.drawText(code, Qt::AlignRight | Qt::AlignVCenter, shownCode(static_cast<int64_t>(index)));
        painter.setFont(font);
        const QFontMetrics metrics(font);
        // QRect::right() is the last pixel inside, hence the + 1. With a width of 400 and a code
        // column of 50, the code ends at 55, the name starts at 68 and has 132 up to the centre.
        const int nameLeft = code.right() + 1 + kNameGap;
        const int nameWidth = std::max(0, centre - nameLeft);
        painter.drawText(QRect(nameLeft, top, nameWidth, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(rankingText(texts.name), Qt::ElideRight, nameWidth));
        // The value column is fixed to the right edge and the price gets what remains: at a width
        // of 400 the value starts at 314 and the price is centred between 206 and 314.
        const QRect value(width - kValueRight - kValueWidth, top, kValueWidth, kRowHeight);
        const int priceLeft = centre + kPriceGap;
        painter.setPen(ThemeColors::colorWithName(texts.priceColorKey));
        painter.drawText(QRect(priceLeft, top, std::max(0, value.left() - priceLeft), kRowHeight),
                         Qt::AlignHCenter | Qt::AlignVCenter, rankingText(texts.price));
        painter.setPen(ThemeColors::colorWithName(texts.valueColorKey));
        painter.drawText(value, Qt::AlignRight | Qt::AlignVCenter, rankingText(texts.value));
    }
}

}  // namespace kq
