#include "features/ipo/ui/HKNSDishRoadForm.h"

#include "features/ipo/ui/DishRoadViewKit.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kq {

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

void HKNSDishRoadForm::layoutCells() {
    const int w = QWidget::width();
    const int h = height();
    const int column = static_cast<int>(m_width);
    // The columns end at the right edge, where the grid is drawn from; the as-of cell takes what is left of
    // its 124 points when the owner's panel is narrower than the form's natural width.
    const int x0 = w - column * static_cast<int>(m_labels.size());
    const int deadline = std::max(0, std::min(kDeadlineWidth, x0));
    // At most two lines of the as-of text show; the cell keeps its middle.
    const int twoLines = std::min(h, 2 * m_deadlineLabel->fontMetrics().lineSpacing());
    m_deadlineLabel->setGeometry(x0 - deadline, (h - twoLines) / 2, deadline, twoLines);
    for (size_t i = 0; i < m_labels.size(); ++i) {
        const int x = x0 + static_cast<int>(i) * column;
        const int line = m_labels[i]->fontMetrics().height();
        // The caption's centre a quarter of the way down, the value's three quarters.
        m_captions[i]->setGeometry(x, h / 4 - line / 2, column, line);
        m_labels[i]->setGeometry(x, 3 * h / 4 - line / 2, column, line);
    }
}

void HKNSDishRoadForm::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRectF bounds(rect());
    QPainterPath path;
    path.addRect(bounds);
    float x = static_cast<float>(bounds.width() - static_cast<double>(m_keys.size()) * m_width);
    path.moveTo(bounds.width(), bounds.height() / 2);
    path.lineTo(x, bounds.height() / 2);
    for (size_t i = 0; i < m_keys.size(); ++i) {
        path.moveTo(x, 0);
        path.lineTo(x, bounds.height());
        x += static_cast<float>(m_width);
    }
    QPen pen(ThemeColors::colorWithName("g-seperator"));
    pen.setWidthF(kLineWidth);
    painter.setPen(pen);
    painter.drawPath(path);
}

}  // namespace kq
