/*
 * Draws up to three coloured stretches side by side from the left edge. The two show methods store
 * the shares and the length factor and ask for a repaint, and partRects turns them into rectangles
 * for paintEvent.
 */
#include "ui/controls/KQPercent_qualifiedWidth_View.h"

#include "ui/ThemeColors.h"
#include "ui/controls/KQPercent_view.h"

#include <QPainter>

#include <cmath>

namespace kq {

KQPercent_qualifiedWidth_View::KQPercent_qualifiedWidth_View(QWidget* parent) : QWidget(parent) {}

// An ignored call returns before anything is stored, so the previous bar stays.
void KQPercent_qualifiedWidth_View::showData(float buy, float widthFactor) {
    if (buy > 1.0f) {
        return;
    }
    m_buyPercent = std::fabs(buy);
    m_sellPercent = std::fabs(1 - buy);
    m_perInWidthF = widthFactor;
    update();
}

void KQPercent_qualifiedWidth_View::showDataBuy(float buy, float sell, float widthFactor) {
    if (buy > 1.0f) {
        return;
    }
    m_buyPercent = std::fabs(buy);
    m_sellPercent = std::fabs(sell);
    m_middlePercent = std::fabs(1 - buy - sell);
    m_perInWidthF = widthFactor;
    update();
}

QString KQPercent_qualifiedWidth_View::getStr(float value) {
    return KQPercent_view::getStr(value);
}

std::array<QRectF, 3> KQPercent_qualifiedWidth_View::partRects() const {
    const float frameWidth = static_cast<float>(width());
    const float frameHeight = static_cast<float>(height());
    // Designed with y up; the bar is centred, so its y down is the same (H − y − h = y).
    const float y = (frameHeight - m_drawHiht) / 2;
    // With a width of 200, shares of 0.5, 0.3 and 0.2 and a factor of 0.5, the parts are 50, 30
    // and 20 wide and start at 0, 50 and 80.
    const float buy = frameWidth * m_buyPercent * m_perInWidthF;
    const float sell = frameWidth * m_sellPercent * m_perInWidthF;
    const float middle = frameWidth * m_middlePercent * m_perInWidthF;
    // A height of 30 with a bar 20 high gives y = 5 and top = 5.
    const float top = frameHeight - y - m_drawHiht;
    return {QRectF(0, top, buy, m_drawHiht), QRectF(buy, top, sell, m_drawHiht),
            QRectF(buy + sell, top, middle, m_drawHiht)};
}

void KQPercent_qualifiedWidth_View::paintEvent(QPaintEvent*) {
    const auto parts = partRects();
    QPainter painter(this);
    painter.fillRect(parts[0], ThemeColors::colorWithName(kBuyColorKey));
    painter.fillRect(parts[1], kSellColor);
    painter.fillRect(parts[2], kNeutralColor);
}

}  // namespace kq
