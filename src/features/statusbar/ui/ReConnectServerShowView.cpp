/*
 * Paints a rounded banner whose text changes with a repeating timer, and takes itself down by a
 * fade or at once. Each tick advances m_dots and asks for a repaint; paintEvent() then reads the
 * text, image and m_alpha afresh. The timer runs from construction, and both ways of removal stop
 * it first and finish with deleteLater(), so an owner must not keep a plain pointer past that
 * point.
 */
#include "features/statusbar/ui/ReConnectServerShowView.h"

#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace kq {

namespace {

constexpr int kBannerShadowBlur = 4;

}  // namespace

ReConnectServerShowView::ReConnectServerShowView(const QRect& frame, QWidget* parent) : QWidget(parent) {
    setGeometry(frame);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(ThemeColors::colorWithName("g-appColor", 0.5f));
    shadow->setBlurRadius(kBannerShadowBlur);
    shadow->setOffset(0);
    setGraphicsEffect(shadow);
    m_timer.setInterval(kTickMs);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { onTimer(); });
    m_timer.start();
}

ReConnectServerShowView::~ReConnectServerShowView() = default;

void ReConnectServerShowView::setContentString(std::optional<std::string> message) {
    m_dots.setContentString(std::move(message));
    update();
}

void ReConnectServerShowView::setImage(const QImage& image) {
    m_image = image;
    update();
}

void ReConnectServerShowView::onTimer() {
    m_dots.onTimer();
    update();
}

void ReConnectServerShowView::removeView() {
    m_timer.stop();
    // m_fade is never reset, so a second click during the fade neither restarts it nor connects
    // the handlers twice.
    if (m_fade) {
        return;
    }
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(kFadeMs);
    m_fade->setStartValue(m_alpha);
    m_fade->setEndValue(0.0);
    QObject::connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_alpha = value.toDouble();
        update();
    });
    QObject::connect(m_fade, &QVariantAnimation::finished, this, [this] {
        hide();
        // Deletion is deferred because this runs inside a signal of m_fade, which is a child of
        // the banner and dies with it.
        deleteLater();
    });
    m_fade->start();
}

void ReConnectServerShowView::removeAtOnce() {
    m_timer.stop();
    hide();
    deleteLater();
}

void ReConnectServerShowView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The opacity covers all that is drawn below, so background, icon and text fade together.
    painter.setOpacity(m_alpha);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(rounded, kBackground);
    // Set after the fill, the clip keeps the icon and text inside the rounded corners.
    painter.setClipPath(rounded);
    const QRect imageRect(QPoint(kImageLeft, (height() - kImageSize.height()) / 2), kImageSize);
    if (!m_image.isNull()) {
        painter.drawImage(imageRect, m_image);
    }
    painter.setFont(Fonts::labelFontOfSize(kFontSize));
    painter.setPen(kTextColor);
    // QRect::right() is the last column inside the rectangle, hence the + 1: 8 + 20 - 1 = 27, and
    // the text starts at 27 + 1 + 7 = 35.
    const int textLeft = imageRect.right() + 1 + kTextGap;
    const QRect textRect(textLeft, 0, width() - textLeft, height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(shownText(), Qt::ElideRight, textRect.width()));
}

void ReConnectServerShowView::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    removeView();
}

}  // namespace kq
