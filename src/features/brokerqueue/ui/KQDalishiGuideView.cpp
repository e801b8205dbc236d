#include "features/brokerqueue/ui/KQDalishiGuideView.h"

#include "ui/ImageUtils.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace kq {

KQDalishiGuideView::KQDalishiGuideView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    m_image = new QLabel(this);
    m_image->setFixedSize(kImageSide, kImageSide);
    m_image->setScaledContents(true);
    const QImage picture = ImageUtils::imageWithName("dalishiguide");
    if (!picture.isNull()) m_image->setPixmap(QPixmap::fromImage(picture));
}

void KQDalishiGuideView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, static_cast<int>(kDimAlpha * 255)));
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
