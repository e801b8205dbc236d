#include "features/marketlists/ui/KQStockDtailWithMultipleColumnsView.h"

#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kq {

namespace {

constexpr double kTitleFontSize = 14;
constexpr int kTitleInset = 8;

}  // namespace

KQStockDtailWithMultipleColumnsView::KQStockDtailWithMultipleColumnsView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);
}

void KQStockDtailWithMultipleColumnsView::reFlashNewStockArray(std::vector<std::string> codes) {
    if (codes.size() > kCellCount) {
        codes.resize(kCellCount);
    }
    m_codes = std::move(codes);
    m_current = 0;
    update();
}

QRect KQStockDtailWithMultipleColumnsView::cellRect(size_t index) const {
    const int width = this->width() / kColumns;
    const int height = this->height() / kLines;
    const int column = static_cast<int>(index % kColumns);
    const int line = static_cast<int>(index / kColumns);
    return QRect(column * width, line * height, width, height);
}

size_t KQStockDtailWithMultipleColumnsView::cellAt(const QPoint& point) const {
    for (size_t index = 0; index < m_codes.size(); ++index) {
        if (cellRect(index).contains(point)) {
            return index;
        }
    }
    return kCellCount;
}

void KQStockDtailWithMultipleColumnsView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QColor frame = ThemeColors::colorWithName("kline-frameboard");
    const QColor selection = ThemeColors::colorWithName("main-tabSelection");
    const QColor title = ThemeColors::colorWithName("g-appColor");
    painter.setFont(Fonts::systemFontOfSize(kTitleFontSize));
    for (size_t index = 0; index < kCellCount; ++index) {
        const QRect rect = cellRect(index).adjusted(0, 0, -1, -1);
        painter.setPen(index == m_current && index < m_codes.size() ? selection : frame);
        painter.drawRect(rect);
        if (index >= m_codes.size()) {
            continue;
        }
        std::string text = m_codes[index];
        if (nameOfStockCode) {
            const std::string name = nameOfStockCode(text);
            if (!name.empty()) {
                text += " " + name;
            }
        }
        painter.setPen(title);
        painter.drawText(rect.adjusted(kTitleInset, kTitleInset, -kTitleInset, -kTitleInset),
                         Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
    }
}

void KQStockDtailWithMultipleColumnsView::mousePressEvent(QMouseEvent* event) {
    const size_t index = cellAt(event->position().toPoint());
    if (index == kCellCount) {
        return;
    }
    m_current = index;
    update();
    if (returnNowSelectStockCode) {
        returnNowSelectStockCode(m_codes[index]);
    }
}

void KQStockDtailWithMultipleColumnsView::mouseDoubleClickEvent(QMouseEvent* event) {
    const size_t index = cellAt(event->position().toPoint());
    if (index != kCellCount && returnDoubleSelectStockCode) {
        returnDoubleSelectStockCode(m_codes[index]);
    }
}

void KQStockDtailWithMultipleColumnsView::keyPressEvent(QKeyEvent* event) {
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && m_current < m_codes.size() && returnKeyDownSelectStockCode) {
        returnKeyDownSelectStockCode(m_codes[m_current]);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kq
