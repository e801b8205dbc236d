/*
 * Keeps a string of random digits and paints it distorted, with every random value taken through
 * next(). The digits change only through change(), changeCode() or the setter, while colours,
 * positions and lines are drawn afresh in each paint. A repaint therefore alters the look but not
 * the code.
 */
#include "features/account/ui/KQVerifyCodeView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace kq {

KQVerifyCodeView::KQVerifyCodeView(QWidget* parent) : QWidget(parent) {
    // No source can have been set yet, so the first code comes from Qt's global generator; one
    // given through setRandom() serves later draws only.
    change();
}

uint32_t KQVerifyCodeView::next() {
    return m_random ? m_random() : QRandomGenerator::global()->generate();
}

void KQVerifyCodeView::change() {
    m_changeArray.clear();
    for (char digit = '0'; digit <= '9'; ++digit)
        m_changeArray.push_back(QString(QChar(digit)));
    m_changeString.clear();
    // Takes one value per digit, and digits may repeat. A value of 27 gives 27 % 10 = 7, the digit
    // 7.
    for (int i = 0; i < kCodeLength; ++i) {
        m_changeString +=
            m_changeArray[static_cast<qsizetype>(next() % static_cast<uint32_t>(m_changeArray.size()))];
    }
}

void KQVerifyCodeView::changeCode() {
    change();
    update();
}

double KQVerifyCodeView::fontSizeForWidth(double width) {
    if (width <= 65) return 14;
    if (width <= 80) return 16;
    return 24;
}

double KQVerifyCodeView::backgroundComponent(uint32_t random, bool raise) {
    // The component has steps of 0.01 from 0.00 to 0.99. With raise, 120 gives 0.20 and becomes
    // 0.50, while 130 gives 0.30 and stays, so a raised component is at least 0.30.
    const double value = static_cast<double>(random % 100) / 100.0;
    return raise && value < 0.3 ? value + 0.3 : value;
}

void KQVerifyCodeView::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    changeCode();
}

void KQVerifyCodeView::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    const QRectF area = rect();
    const double w = area.width();
    const double h = area.height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPointSizeF(fontSizeForWidth(w));
    // The order of draws is part of the behaviour for a fixed sequence: three for the background,
    // two per digit and seven per line, which makes 3 + 8 + 70 = 81 for a four-digit code.
    const double red = backgroundComponent(next(), true);
    const double green = backgroundComponent(next(), true);
    const double blue = backgroundComponent(next(), false);
    const QColor background =
        QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                         static_cast<float>(kBackgroundAlpha));
    QPainterPath clip;
    clip.addRoundedRect(area, 3, 3);
    // Everything painted later is cut to the rounded box, so slanted digits and lines cannot spill
    // over its corners.
    painter.setClipPath(clip);
    painter.fillPath(clip, background);
    painter.setPen(QPen(background, 1));
    painter.drawPath(clip);

    const qsizetype n = m_changeString.size();
    // The setter accepts an empty string; skipping it avoids dividing the width by zero.
    if (n > 0) {
        const QFontMetricsF metrics(font);
        const QSizeF letter(metrics.horizontalAdvance(QStringLiteral("S")), metrics.height());
        const double slot = w / static_cast<double>(n);
        // The floor of 1 keeps the remainders below from dividing by zero when a letter is larger
        // than its slot. At width 80 with four digits and a letter 10 wide, the slot is 20 and the
        // limit 5, so the third digit starts between 40 and 44.
        const auto jitterX = static_cast<uint32_t>(std::max(1.0, (slot - letter.width()) / 2));
        const auto jitterY = static_cast<uint32_t>(std::max(1.0, h - letter.height()));
        for (qsizetype i = 0; i < n; ++i) {
            const double x = static_cast<double>(next() % jitterX) + slot * static_cast<double>(i);
            const double y = static_cast<double>(next() % jitterY);
            // The origin is measured from the bottom, as the characters' baseline sits in the slot.
            QPainterPath glyph;
            glyph.addText(QPointF(0, 0), font, m_changeString.mid(i, 1));
            painter.save();
            painter.translate(x, h - y);
            // Combined with the translation, so the slant applies around the digit's own origin.
            // Points above the baseline have negative y and move right by half their height: y =
            // -10 shifts x by 5.
            painter.setTransform(QTransform(1, 0, -kObliqueness, 1, 0, 0), true);
            painter.setPen(QPen(Qt::black, font.pointSizeF() * 0.03));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(glyph);
            painter.restore();
        }
    }
    // At least 1 for the same reason, so a widget with no extent still gets valid remainders; ends
    // fall between 0 and the size less one.
    const auto wi = static_cast<uint32_t>(std::max(1.0, w));
    const auto hi = static_cast<uint32_t>(std::max(1.0, h));
    for (int line = 0; line < kNoiseLines; ++line) {
        // One draw per value, in the order of the arguments (their evaluation order is not fixed).
        const float r = static_cast<float>(next() % 100) / 100.0f;
        const float g = static_cast<float>(next() % 100) / 100.0f;
        const float b = static_cast<float>(next() % 100) / 100.0f;
        painter.setPen(QPen(QColor::fromRgbF(r, g, b, static_cast<float>(kLineAlpha)), 1.0));
        const double x0 = next() % wi;
        const double y0 = next() % hi;
        const double x1 = next() % wi;
        const double y1 = next() % hi;
        const QPointF from(x0, y0);
        const QPointF to(x1, y1);
        painter.drawLine(from, to);
    }
}

}  // namespace kq
