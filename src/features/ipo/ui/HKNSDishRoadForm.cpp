#include "features/ipo/ui/HKNSDishRoadForm.h"

#include "features/ipo/ui/DishRoadViewKit.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kq {
namespace {

// Room kept clear on either side of a caption that sets its column's width.
constexpr int kCaptionInset = 3;

}  // namespace

HKNSDishRoadForm::HKNSDishRoadForm(QWidget* parent) : QWidget(parent) {
    m_keys = {localizedText("上涨"), localizedText("下跌"), localizedText("平盘"), localizedText("破发率")};
    const QFont font = Fonts::labelFontOfSize(kFontSize);
    m_deadlineLabel = dishroadkit::plainLabel(this, font, "g-appColor");
    m_deadlineLabel->setAlignment(Qt::AlignCenter);
    m_deadlineLabel->setWordWrap(true);
    for (const QString& key : m_keys) {
        QLabel* caption = dishroadkit::plainLabel(this, font, "g-appColor");
        caption->setText(key);
        caption->setAlignment(Qt::AlignCenter);
        m_captions.emplace_back(caption);
        m_columnWidths.push_back(std::max(static_cast<int>(m_width),
                                          caption->fontMetrics().horizontalAdvance(key) + 2 * kCaptionInset));
        QLabel* value = dishroadkit::plainLabel(this, font, "g-appColor");
        value->setAlignment(Qt::AlignCenter);
        m_labels.emplace_back(value);
    }
}

void HKNSDishRoadForm::clean() {
    m_deadlineLabel->clear();
    for (auto& label : m_labels)
        label->clear();
}

void HKNSDishRoadForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutCells();
}

int HKNSDishRoadForm::columnsWidth() const {
    int total = 0;
    for (const int column : m_columnWidths)
        total += column;
    return total;
}

void HKNSDishRoadForm::layoutCells() {
    const int w = QWidget::width();
    const int h = height();
    // The columns end at the right edge, where the grid is drawn from; the as-of cell takes what is left of
    // its 124 points when the owner's panel is narrower than the form's natural width.
    const int x0 = w - columnsWidth();
    const int deadline = std::max(0, std::min(kDeadlineWidth, x0));
    // The as-of text keeps the cell's middle: two lines, or three where an English date and count wrap in
    // a narrow cell and the form's height holds them.
    m_deadlineLabel->setGeometry(x0 - deadline, 0, deadline, h);
    int x = x0;
    for (size_t i = 0; i < m_labels.size(); ++i) {
        const int column = m_columnWidths[i];
        const int line = m_labels[i]->fontMetrics().height();
        // The caption's centre a quarter of the way down, the value's three quarters.
        m_captions[i]->setGeometry(x, h / 4 - line / 2, column, line);
        m_labels[i]->setGeometry(x, 3 * h / 4 - line / 2, column, line);
        x += column;
    }
}

void HKNSDishRoadForm::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRectF bounds(rect());
    QPainterPath path;
    path.addRect(bounds);
    double x = bounds.width() - columnsWidth();
    path.moveTo(bounds.width(), bounds.height() / 2);
    path.lineTo(x, bounds.height() / 2);
    for (const int column : m_columnWidths) {
        path.moveTo(x, 0);
        path.lineTo(x, bounds.height());
        x += column;
    }
    QPen pen(ThemeColors::colorWithName("g-seperator"));
    pen.setWidthF(kLineWidth);
    painter.setPen(pen);
    painter.drawPath(path);
}

}  // namespace kq
