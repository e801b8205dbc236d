/*
 * Dims what lies under it, keeps a picture centred and swallows the mouse, turning a left release
 * into a call of the openLV2 callback.
 */
#include "features/brokerqueue/ui/KQEconomySeatMaskView.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "ui/ImageUtils.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace kq {

KQEconomySeatMaskView::KQEconomySeatMaskView(const AppUser& user, const AppSetting& setting, QWidget* parent)
    : QWidget(parent), m_user(user), m_setting(setting) {
    m_image = new QLabel(this);
    const QImage sample = ImageUtils::imageWithName("Sample");
    m_image->setPixmap(QPixmap::fromImage(sample));
    m_image->resize(sample.isNull() ? QSize() : sample.size());
    // Clicks on the picture fall through to the cover, whose handlers then see them.
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KQEconomySeatMaskView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const float opacity =
        m_setting.skinType() == AppSetting::kSkinWhite ? kWhiteSkinOpacity : kOtherSkinOpacity;
    // The cast drops the fraction: 0.3 gives an alpha of 76 and 0.5 gives 127, out of 255.
    painter.fillRect(rect(), QColor(0, 0, 0, static_cast<int>(opacity * 255)));
}

void KQEconomySeatMaskView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_image->move((width() - m_image->width()) / 2, (height() - m_image->height()) / 2);
}

void KQEconomySeatMaskView::mousePressEvent(QMouseEvent* event) {
    // An event left unaccepted would go on to the parent widget.
    event->accept();
}

void KQEconomySeatMaskView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void KQEconomySeatMaskView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // The store edition's special account is offered no purchase while purchases are closed.
    if (m_user.isMacAppStoreSpecialAccount() && !m_user.isOpenPurchase()) return;
    // Other buttons are swallowed without effect, as is a left release while no callback is set.
    if (event->button() == Qt::LeftButton && m_openLV2) m_openLV2();
}

}  // namespace kq
