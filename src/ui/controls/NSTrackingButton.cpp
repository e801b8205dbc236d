#include "ui/controls/NSTrackingButton.h"

#include "foundation/AppSetting.h"
#include "ui/Fonts.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/ControlDrawing.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kq {

NSTrackingButton::NSTrackingButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    updateCursor();
}

std::unique_ptr<NSTrackingButton> NSTrackingButton::buttonWithNormalImage(const QImage& normal,
                                                                          const QImage& tracking) {
    auto button = std::make_unique<NSTrackingButton>();
    button->setNormalImage(normal);
    button->setTrackingImage(tracking);
    button->setAttributedTitle(std::nullopt);
    return button;
}

std::unique_ptr<NSTrackingButton> NSTrackingButton::buttonWithTitle(
    const QString& title, const TextAttributes& attris, const std::optional<QColor>& backgroundColor) {
    auto button = std::make_unique<NSTrackingButton>();
    button->setAttributedNormalString(AttributedString(title, attris));
    button->setAttributedDic(attris);
    if (backgroundColor) {
        ViewHelpers::setBackgroundColor(button.get(), *backgroundColor);
    }
    return button;
}

std::unique_ptr<NSTrackingButton> NSTrackingButton::buttonWithTitle(const QString& title,
                                                                    const QColor& titleColor,
                                                                    double fontSize) {
    return buttonWithTitle(title, titleColor, Fonts::systemFontOfSize(fontSize));
}

std::unique_ptr<NSTrackingButton> NSTrackingButton::buttonWithTitle(const QString& title,
                                                                    const QColor& titleColor,
                                                                    const QFont& font) {
    auto button = std::make_unique<NSTrackingButton>();
    const TextAttributes normal{font, titleColor};
    button->setAttributedNormalString(AttributedString(title, normal));
    button->setAttributedDic(normal);
    const TextAttributes tracking{font, highlightWithLevel(titleColor, kHoverHighlightLevel)};
    button->setAttributedTrackingString(AttributedString(title, tracking));
    button->setAttributedTrackingDic(tracking);
    return button;
}

QColor NSTrackingButton::highlightWithLevel(const QColor& color, float level) {
    const auto toward = [level](float from) { return from + (1.0f - from) * level; };
    return QColor::fromRgbF(toward(color.redF()), toward(color.greenF()), toward(color.blueF()),
                            color.alphaF());
}

void NSTrackingButton::setEnabled(bool enabled) {
    m_ownEnabled = enabled;
    if (AppSetting::defaultSetting().skinType() == AppSetting::kSkinWhite) {
        QAbstractButton::setEnabled(enabled);
        updateCursor();
        return;
    }
    if (enabled) {
        update();
    } else if (m_attributedTitle) {
        setAttributedTitle(ControlDrawing::recoloured(*m_attributedTitle, kDisabledTitleColor));
    }
    updateCursor();
}

void NSTrackingButton::setNormalImage(const QImage& image) {
    m_normalImage = image;
    m_image = image;
    QWidget::update();
}

void NSTrackingButton::setAttributedNormalString(const std::optional<AttributedString>& title) {
    m_attributedNormalString = title;
    setAttributedTitle(title);
}

void NSTrackingButton::setAttributedTitle(const std::optional<AttributedString>& title) {
    m_attributedTitle = title;
    setText(title ? title->string() : QString());
    QWidget::update();
}

void NSTrackingButton::updateAttributedTitle(const std::optional<QString>& title,
                                             const std::optional<TextAttributes>& normal,
                                             const std::optional<TextAttributes>& tracking) {
    if (normal) {
        m_attributedDic = normal;
    }
    if (tracking) {
        m_attributedTrackingDic = tracking;
    }
    if (!title) {
        return;
    }
    if (m_attributedDic) {
        setAttributedNormalString(AttributedString(*title, *m_attributedDic));
    }
    if (m_attributedTrackingDic) {
        m_attributedTrackingString = AttributedString(*title, *m_attributedTrackingDic);
    }
}

void NSTrackingButton::updateTitle(const QString& title) {
    updateAttributedTitle(title, std::nullopt, std::nullopt);
}

void NSTrackingButton::updateAttributedTitle(const QString& title,
                                             const std::optional<TextAttributes>& normal) {
    updateAttributedTitle(title, normal, std::nullopt);
}

void NSTrackingButton::addTarget(std::function<void()> action) {
    if (action) {
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    }
}

void NSTrackingButton::ensureTrackingArea() {
    ViewHelpers::createTrackingArea(this);
}

void NSTrackingButton::update() {
    if (!m_trackingImage.isNull() && !m_normalImage.isNull()) {
        updateImage();
    } else {
        updateColor();
    }
}

void NSTrackingButton::updateImage() {
    m_image = m_mouseIn ? m_trackingImage : m_normalImage;
    QWidget::update();
}

void NSTrackingButton::updateColor() {
    if (const auto& title = m_mouseIn ? m_attributedTrackingString : m_attributedNormalString) {
        setAttributedTitle(title);
    }
}

void NSTrackingButton::updateCursor() {
    if (m_ownEnabled) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

void NSTrackingButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    if (!m_ownEnabled) {
        return;
    }
    m_mouseIn = true;
    update();
}

void NSTrackingButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    if (!m_ownEnabled) {
        return;
    }
    m_mouseIn = false;
    update();
}

void NSTrackingButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    ensureTrackingArea();
}

void NSTrackingButton::moveEvent(QMoveEvent* event) {
    QAbstractButton::moveEvent(event);
    ensureTrackingArea();
}

void NSTrackingButton::mousePressEvent(QMouseEvent* event) {
    if (!m_ownEnabled) {
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void NSTrackingButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_ownEnabled) {
        event->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

QSize NSTrackingButton::fittingSize() const {
    QSizeF size = m_image.isNull() ? QSizeF() : QSizeF(m_image.size());
    if (m_attributedTitle) size = size.expandedTo(ControlDrawing::lineSize(*m_attributedTitle));
    return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

void NSTrackingButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The desktop's dimmed look of a disabled button.
    if (!isEnabled()) {
        painter.setOpacity(0.5);
    }
    const QRectF bounds = rect();
    if (!m_image.isNull()) {
        const QSizeF size = m_image.size();
        painter.drawImage(QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size),
                          m_image);
    }
    if (m_attributedTitle) {
        ControlDrawing::drawCentredLine(painter, *m_attributedTitle, bounds);
    }
}

}  // namespace kq
