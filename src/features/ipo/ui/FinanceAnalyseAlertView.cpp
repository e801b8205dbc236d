/*
 * Fits two lines of text into a balloon whose pointer stands on the bottom edge. setContent fills
 * the label and stores the width the lines need; the owner reads it through maxWidth before it
 * sets the geometry. paintEvent then fits label and outline to whatever size the widget has.
 */
#include "features/ipo/ui/FinanceAnalyseAlertView.h"

#include "features/ipo/core/FinanceAnalyseData.h"
#include "features/ipo/core/FinanceTexts.h"
#include "features/ipo/ui/DishRoadViewKit.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/TextMeasure.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kq {

FinanceAnalyseAlertView::FinanceAnalyseAlertView(QWidget* parent) : QWidget(parent) {
    m_textLabel = dishroadkit::plainLabel(this, Fonts::systemFontOfSize(kFontSize), "g-appColor");
    m_textLabel->setWordWrap(false);
}

void FinanceAnalyseAlertView::setContent(const FinanceBalloonContent& content) {
    const QString first = QString::fromStdString(content.name + ":" + content.value + content.unit);
    const QString second =
        localizedText("行业平均") + ":" + QString::fromStdString(content.ave_value + content.unit);
    m_textLabel->setText(first + "\n" + second);
    const QFont font = Fonts::systemFontOfSize(kFontSize);
    m_maxWidth = 12 + std::max(TextMeasure::sizeOfFont(first, font).width(),
                               TextMeasure::sizeOfFont(second, font).width());
}

void FinanceAnalyseAlertView::setArrowPointOnRight(bool right) {
    m_arrowPointOnRight = right;
    update();
}

void FinanceAnalyseAlertView::paintEvent(QPaintEvent*) {
    m_textLabel->setGeometry(rect().adjusted(kTextInset, kTextInset, -kTextInset, -kTextInset));
    const double w = width();
    const double h = height();
    const QPointF tip(m_arrowPointOnRight ? w - kLeftPadding : kLeftPadding, h);
    const double base = h - kPointerHeight;
    // The path starts and closes at the tip, and the body ends kPointerHeight above it. At 100 by
    // 40 with the pointer on the right, the tip is (85, 40) and its shoulders are (90, 35) and
    // (80, 35).
    QPainterPath outline(tip);
    if (m_arrowPointOnRight) {
        for (const QPointF& p : {QPointF(tip.x() + 5, base), QPointF(w, base), QPointF(w, 0), QPointF(0, 0),
                                 QPointF(0, base), QPointF(tip.x() - 5, base)})
            outline.lineTo(p);
    } else {
        for (const QPointF& p : {QPointF(tip.x() - 5, base), QPointF(0, base), QPointF(0, 0), QPointF(w, 0),
                                 QPointF(w, base), QPointF(tip.x() + 5, base)})
            outline.lineTo(p);
    }
    outline.closeSubpath();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline, ThemeColors::colorWithName("KlineMiniShowDataBG"));
}

}  // namespace kq
