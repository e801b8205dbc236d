#include "features/brokerqueue/ui/KQDalishiGuideView.h"

#include "ui/ImageUtils.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace kq {

KQDalishiGuideView::KQDalishiGuideView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    m_image = new QLabel(this);
    m_image->setFixedSize(kImageSide, kImageSide);
    m_image->setScaledContents(true);
    const QImage picture = ImageUtils::imageWithName("dalishiguide");
    if (!picture.isNull()) m_image->setPixmap(QPixmap::fromImage(picture));
}

void KQDalishiGuideView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QColor dim(0, 0, 0, static_cast<int>(kDimAlpha * 255));
    // The veil repaints over each figure that changes beneath it. Blended under the region's clip, a fill is
    // cut into spans that Qt hands to its thread pool past 96 of them and waits for; rectangle by rectangle,
    // in bands under that, it stays one plain blend on this thread. Each pixel is blended once either way.
    constexpr int kBand = 64;
    for (const QRect& area : event->region()) {
        for (int top = area.top(); top <= area.bottom(); top += kBand) {
            const QRect band(area.left(), top, area.width(), std::min(kBand, area.bottom() + 1 - top));
            painter.setClipRect(band);
            painter.fillRect(band, dim);
        }
    }
}

void KQDalishiGuideView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_image->move((width() - kImageSide) / 2, (height() - kImageSide) / 2);
}

void KQDalishiGuideView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) {
        hide();
        deleteLater();
    }
}

void KQDalishiGuideView::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

}  // namespace kq
