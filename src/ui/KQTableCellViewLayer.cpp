#include "ui/KQTableCellViewLayer.h"

#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/TextFieldHelpers.h"
#include "ui/ThemeColors.h"

#include <QFontMetricsF>
#include <QPainter>

namespace kq {

QRectF KQTableCellViewLayer::textFrame() const {
    return QRectF(kTextInset, m_frame.y() + m_frame.height() / 2 - kTextHeight / 2,
                  m_frame.width() - 2 * kTextInset, kTextHeight);
}

QRectF KQTableCellViewLayer::imageFrame() const {
    return QRectF(m_frame.x() + m_frame.width() - kMarkSide - kMarkRightInset,
                  m_frame.y() + m_frame.height() / 2 - kMarkSide / 2, kMarkSide, kMarkSide);
}

QImage KQTableCellViewLayer::markImage() const {
    return m_image.isNull() ? ImageUtils::imageNamed(kDelayImageName) : m_image;
}

void KQTableCellViewLayer::adjustFontSizeToFitWidthWithPreferSize(QSizeF preferSize, double fontSize,
                                                                  double minimumScaleFactor) {
    if (m_string.isEmpty()) {
        return;
    }
    m_fontSize = TextFieldHelpers::fittingFontSize(m_string, preferSize, fontSize, minimumScaleFactor);
}

void KQTableCellViewLayer::adjustFontSizeToFitWidthWithFontSize(double fontSize, double minimumScaleFactor) {
    if (m_frame.isNull()) {
        return;
    }
    adjustFontSizeToFitWidthWithPreferSize(textFrame().size(), fontSize, minimumScaleFactor);
}

void KQTableCellViewLayer::paint(QPainter& painter) const {
    if (!m_string.isEmpty()) {
        const QRectF text = textFrame();
        const QFont font = Fonts::systemFontOfSize(m_fontSize);
        const QFontMetricsF metrics(font);
        Qt::Alignment alignment = Qt::AlignVCenter;
        alignment |= m_alignment == kAlignmentRight    ? Qt::AlignRight
                     : m_alignment == kAlignmentCenter ? Qt::AlignHCenter
                                                       : Qt::AlignLeft;
        painter.setFont(font);
        painter.setPen(m_color.isValid() ? m_color : ThemeColors::colorWithName(ThemeColor::kAppColor));
        painter.drawText(text, alignment, metrics.elidedText(m_string, Qt::ElideRight, text.width()));
    }
    if (m_delay) {
        const QImage mark = markImage();
        if (!mark.isNull()) {
            painter.drawImage(imageFrame(), mark);
        }
    }
}

void KQTableCellViewLayer::reset() {
    const QRectF frame = m_frame;
    *this = KQTableCellViewLayer();
    m_frame = frame;
}

}  // namespace kq
