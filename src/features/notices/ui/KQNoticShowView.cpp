/*
 * Draws one list of notices by hand, with no child widget per row. showData takes the items and
 * sizes the widget; painting, tooltips and clicks then all find a row by dividing or multiplying
 * by the same row height. rowOf turns an item into text, colour and time, and shownText cuts that
 * text to the room textRect leaves, so the drawn line and the tooltip agree on what was cut.
 */
#include "features/notices/ui/KQNoticShowView.h"

#include "foundation/DateUtils.h"
#include "platform/Bundle.h"
#include "ui/ThemeColors.h"
#include "ui/ToolTipAnswer.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kq {
namespace {

constexpr int kContentInset = 12;
constexpr int kTimeWidth = 118;
constexpr int kTimeGap = 20;

}  // namespace

KQNoticShowView::KQNoticShowView(QWidget* parent) : QWidget(parent) {}

// The day is passed in, so a whole paint judges its rows against one date.
KQNoticShowView::Row KQNoticShowView::rowOf(const KQNoticShowViewModel& item,
                                            const std::function<std::string(const std::string&)>& stockTitle,
                                            int32_t today) {
    Row row;
    // A grey-market or stock notice without a code falls through to the other form and shows its
    // content.
    const bool stockForm = item.sctock && !item.sctock->empty() &&
                           (item.ModelType == KQNoticShowViewModel::kTypeGreyMarket ||
                            item.ModelType == KQNoticShowViewModel::kTypeStock);
    if (stockForm) {
        row.text = QString::fromStdString(stockTitle ? stockTitle(*item.sctock) : "--(--)");
        row.colorKey = item.ModelType == KQNoticShowViewModel::kTypeGreyMarket ? "g-blue" : "g-appColor";
    } else {
        row.text = QString::fromStdString(item.content);
        row.colorKey = "g-appColor";
    }
    row.time = QString::fromStdString(DateUtils::stringDate(item.timeDate, "yyyy-MM-dd   HH:mm"));
    // Comes last on purpose, since age overrides the kind: a grey-market row from yesterday loses
    // "g-blue" for the secondary colour.
    if (DateUtils::today(item.timeDate) < today) row.colorKey = "g-appSecondColor";
    return row;
}

void KQNoticShowView::showData(KQNoticProject::Items items) {
    m_dataSource = std::move(items);
    // The scroll area around the list scrolls by this minimum: 40 items ask for 1000 pixels. An
    // empty list asks for none and fills the page with its tip.
    setMinimumHeight(static_cast<int>(m_dataSource.size()) * kRowHeight);
    update();
}

void KQNoticShowView::removeDataSource() {
    showData({});
}

QFont KQNoticShowView::rowFont() const {
    QFont font = this->font();
    font.setPixelSize(static_cast<int>(kFontSize));
    return font;
}

// In a list 400 wide the time starts at 400 - 1 - 12 - 118 = 269, and textRect, which is derived
// from it, starts at 12 and is 269 - 20 - 12 = 237 wide.
QRect KQNoticShowView::timeRect(int row) const {
    return QRect(width() - 1 - kContentInset - kTimeWidth, row * kRowHeight, kTimeWidth, kRowHeight);
}

QRect KQNoticShowView::textRect(int row) const {
    return QRect(kContentInset, row * kRowHeight, timeRect(row).left() - kTimeGap - kContentInset,
                 kRowHeight);
}

QString KQNoticShowView::shownText(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= m_dataSource.size()) return QString();
    const QString text =
        rowOf(*m_dataSource[static_cast<size_t>(row)], m_stockTitle, DateUtils::today()).text;
    // Measured in rowFont, the font paintEvent sets; another font here would cut too early or too
    // late.
    return QFontMetrics(rowFont()).elidedText(text, Qt::ElideRight, textRect(row).width());
}

QString KQNoticShowView::toolTipAt(const QPoint& point) const {
    const int row = point.y() / kRowHeight;
    // The sign is tested on the point itself because integer division rounds toward zero: -5 / 25
    // is row 0.
    if (point.y() < 0 || row >= static_cast<int>(m_dataSource.size()) || !textRect(row).contains(point))
        return QString();
    const QString whole =
        rowOf(*m_dataSource[static_cast<size_t>(row)], m_stockTitle, DateUtils::today()).text;
    // Comparing the cut text with the whole tells whether anything is hidden, with no second
    // measurement.
    return shownText(row) == whole ? QString() : whole;
}

bool KQNoticShowView::event(QEvent* event) {
    // Everything but the tooltip request must still reach QWidget, which dispatches painting and
    // mouse events from here.
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    return answerToolTip(help, toolTipAt(help->pos()), this);
}

void KQNoticShowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::colorWithName("g-background1"));
    painter.setFont(rowFont());
    if (m_dataSource.empty()) {
        painter.setPen(ThemeColors::colorWithName("g-appSecondColor"));
        painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(LocalizedString("暂无数据")));
        return;
    }
    const int32_t today = DateUtils::today();
    for (size_t i = 0; i < m_dataSource.size(); ++i) {
        const QRect line(0, static_cast<int>(i) * kRowHeight, width(), kRowHeight);
        // Odd rows get the second background over the base fill; it has to be painted before the
        // row's texts and its separator.
        if (i % 2 == 1) painter.fillRect(line, ThemeColors::colorWithName("g-background2"));
        const Row row = rowOf(*m_dataSource[i], m_stockTitle, today);
        painter.setPen(ThemeColors::colorWithName(row.colorKey));
        const int at = static_cast<int>(i);
        painter.drawText(timeRect(at), Qt::AlignRight | Qt::AlignVCenter, row.time);
        // A long headline ends in an ellipsis rather than in the middle of a character.
        painter.drawText(textRect(at), Qt::AlignLeft | Qt::AlignVCenter, shownText(at));
        painter.setPen(ThemeColors::colorWithName("g-seperator"));
        painter.drawLine(line.bottomLeft(), line.bottomRight());
    }
}

void KQNoticShowView::mouseReleaseEvent(QMouseEvent* event) {
    const int row = static_cast<int>(event->position().y()) / kRowHeight;
    // The widget can be taller than its rows, so a click in the space below the last one reports
    // nothing.
    if (m_select && row >= 0 && row < static_cast<int>(m_dataSource.size())) m_select(row);
}

}  // namespace kq
