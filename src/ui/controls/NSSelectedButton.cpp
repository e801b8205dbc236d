/*
 * Draws a two-state button from pairs of normal and selected images, icons, titles and colours,
 * and reports presses at once. setSelected() copies the chosen state's image, title and layer
 * colour into the members that painting uses first; background images and icons are picked from
 * their pairs during the paint itself. Painting an icon also records the area in which a press
 * counts as the icon's, and mousePressEvent() reads that area to choose between the icon's action
 * and the button's. Hovering swaps the image only while the button is not selected.
 */
#include "ui/controls/NSSelectedButton.h"

#include "ui/controls/ControlDrawing.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kq {

NSSelectedButton::NSSelectedButton(QWidget* parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    updateCursor();
    // A click made in code or by an assistive tool runs the same action as a press: the platform's press
    // tracking, which would emit it, never runs for the mouse here.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (isEnabled() && m_action) {
            m_action();
        }
    });
}

std::unique_ptr<NSSelectedButton> NSSelectedButton::buttonWithNormalBackgroundImage(const QImage& normal,
                                                                                    const QImage& selected) {
    auto button = std::make_unique<NSSelectedButton>();
    button->setSelected(false);
    button->setNormalBackgroundImage(normal);
    button->setSelectedBackgroundImage(selected);
    // The cursor depends on which images are set, and the constructor chose it before there were
    // any.
    button->updateCursor();
    return button;
}

std::unique_ptr<NSSelectedButton> NSSelectedButton::buttonWithNormalImage(const QImage& normal,
                                                                          const QImage& selected) {
    auto button = std::make_unique<NSSelectedButton>();
    button->setNormalImage(normal);
    button->setSelectedImage(selected);
    button->updateCursor();
    return button;
}

std::unique_ptr<NSSelectedButton> NSSelectedButton::buttonWithTitle(
    const QString& title, const QColor& normalBackground, const QColor& selectedBackground,
    const TextAttributes& normalTitleAttris, const TextAttributes& selectedTitleAttris) {
    auto button = std::make_unique<NSSelectedButton>();
    button->setNormalBackgroundColor(normalBackground);
    button->setSelectedBackgroundColor(selectedBackground);
    button->setNormalAttributedTitle(AttributedString(title, normalTitleAttris));
    button->setSelectedAttributedTitle(AttributedString(title, selectedTitleAttris));
    // Comes last because it copies the normal title and colour into the drawn members, so both
    // must be in place by then.
    button->setSelected(false);
    return button;
}

void NSSelectedButton::setSelected(bool selected) {
    m_selected = selected;
    if (selected) {
        // Without a selected image the one on show stays, be it the normal or the hover image.
        // Going back to normal always takes the normal image, even a null one.
        if (!m_selectedImage.isNull()) {
            m_image = m_selectedImage;
        }
    } else {
        m_image = m_normalImage;
    }
    const QImage& icon = selected ? m_selectedIcon : m_normalIcon;
    if (!icon.isNull()) {
        // The icon drawing draws the title itself.
        m_title.clear();
        m_attributedTitle.reset();
    } else {
        // A state without a title of its own leaves the drawn one standing. If it has both kinds,
        // the attributed title is applied second and wins.
        if (const auto& title = selected ? m_selectedTitle : m_normalTitle) {
            m_title = *title;
            // Painting prefers the attributed title, so one left over from the other state would
            // hide this plain text.
            m_attributedTitle.reset();
        }
        if (const auto& title = selected ? m_selectedAttributedTitle : m_normalAttributedTitle) {
            m_attributedTitle = title;
            m_title = title->string();
        }
    }
    setBackground();
    updateCursor();
    update();
}

void NSSelectedButton::setBackground() {
    // The selected colour switches the whole mechanism on: with only a normal colour set, the
    // layer colour is not touched here in either state.
    if (!m_selectedBackgroundColor.isValid()) {
        return;
    }
    // A state without a colour keeps the colour the layer has.
    if (const QColor& color = m_selected ? m_selectedBackgroundColor : m_normalBackgroundColor;
        color.isValid()) {
        m_layerBackgroundColor = color;
    }
}

void NSSelectedButton::setShowRed(bool show) {
    m_showRed = show;
    update();
}

void NSSelectedButton::setNormalIcon(const QImage& normalIcon, const QImage& selectedIcon,
                                     const QImage& highlightIcon, ImagePosition position, QObject* iconTarget,
                                     std::function<void()> iconSelector) {
    m_normalIcon = normalIcon;
    m_selectedIcon = selectedIcon;
    m_highlightIcon = highlightIcon;
    m_imagePosition = position;
    // Must follow the icon assignments: setSelected() looks at the normal icon to decide whether
    // the separately drawn title has to be cleared.
    setSelected(false);
    m_iconTarget = iconTarget;
    m_iconSelector = std::move(iconSelector);
}

// Ends the pressed look, so the next paint takes the state's icon again instead of the highlight
// icon.
void NSSelectedButton::reset() {
    m_clicked = false;
    update();
}

void NSSelectedButton::updateImage() {
    if (m_selected) {
        return;
    }
    // A null image changes nothing: without a highlight image, entering keeps the current image.
    if (const QImage& image = m_mouseIn ? m_highlightImage : m_normalImage; !image.isNull()) {
        m_image = image;
        update();
    }
}

void NSSelectedButton::updateCursor() {
    // Image and background-image buttons leave the cursor to the desktop; plain title buttons point.
    if (isEnabled() && m_normalImage.isNull() && m_normalBackgroundImage.isNull() && m_image.isNull()) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

void NSSelectedButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    if (!isEnabled()) {
        return;
    }
    m_mouseIn = true;
    updateImage();
}

void NSSelectedButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    if (!isEnabled()) {
        return;
    }
    m_mouseIn = false;
    updateImage();
}

void NSSelectedButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // The cursor choice includes the enabled state, so it is made again here; a disabled button
    // falls back to the inherited cursor.
    if (event->type() == QEvent::EnabledChange) {
        updateCursor();
    }
}

void NSSelectedButton::mousePressEvent(QMouseEvent* event) {
    // Reported at once on the press; the desktop's press tracking does not run.
    event->accept();
    // The event is accepted by now, so a right-button press ends here instead of passing on to the
    // parent.
    if (!isEnabled() || event->button() != Qt::LeftButton) {
        return;
    }
    const QPointF point = event->position();
    // The frame is the one the last icon paint left behind. The icon's action needs a live target
    // as well as a selector; otherwise the press counts as one on the button.
    if (!m_iconFrame.isEmpty() && m_iconFrame.contains(point) && m_iconTarget && m_iconSelector) {
        m_clicked = true;
        // repaint() draws immediately, where update() would wait for the event loop and the
        // highlight icon would not show while the selector runs.
        repaint();
        // The selector may delete this button; the guard then turns null and reset() is skipped.
        const QPointer<NSSelectedButton> self(this);
        m_iconSelector();
        if (self) {
            reset();
        }
        return;
    }
    if (m_action) {
        m_action();
    }
}

void NSSelectedButton::mouseReleaseEvent(QMouseEvent* event) {
    // The base class is not called, so the mouse emits no clicked(); the action tied to that
    // signal would otherwise run again after the press.
    event->accept();
}

void NSSelectedButton::drawTitleLine(QPainter& painter, const AttributedString& title, const QRectF& frame,
                                     bool centred) {
    if (centred) {
        ControlDrawing::drawCentredLine(painter, title, frame);
    } else {
        const QSizeF size = ControlDrawing::lineSize(title);
        ControlDrawing::drawLine(painter, title, QPointF(frame.left(), (frame.height() - size.height()) / 2));
    }
}

void NSSelectedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF bounds = rect();
    // The desktop's share: layer colour, image, title.
    if (m_layerBackgroundColor.isValid()) {
        QPainterPath layer;
        layer.addRoundedRect(bounds, m_layerCornerRadius, m_layerCornerRadius);
        // Smoothing is needed only for round corners; a square layer keeps hard edges.
        painter.setRenderHint(QPainter::Antialiasing, m_layerCornerRadius > 0);
        painter.fillPath(layer, m_layerBackgroundColor);
        // The clip stays for the rest of the paint, so images, titles and the red dot are cut at
        // the rounded corners too.
        painter.setClipPath(layer);
    }
    if (!m_image.isNull()) {
        const QSizeF size = m_image.size();
        painter.drawImage(QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size),
                          m_image);
    }
    if (m_attributedTitle) {
        drawTitleLine(painter, *m_attributedTitle, bounds, true);
    } else if (!m_title.isEmpty()) {
        drawTitleLine(painter, AttributedString(m_title, TextAttributes{}), bounds, true);
    }
    ControlDrawing::applyFontSmoothing(painter);

    const QImage& backgroundImage = m_selected ? m_selectedBackgroundImage : m_normalBackgroundImage;
    const auto& attributedTitle = m_selected ? m_selectedAttributedTitle : m_normalAttributedTitle;
    QImage icon = m_selected ? m_selectedIcon : m_normalIcon;
    // m_clicked is set only while the icon's selector runs, and the highlight icon replaces either
    // state's icon for that time.
    if (m_clicked && !m_highlightIcon.isNull()) {
        icon = m_highlightIcon;
    }
    if (!backgroundImage.isNull()) {
        // Stretched over the whole button, the picture goes on top of what was drawn before it;
        // the attributed title is therefore drawn again afterwards.
        painter.drawImage(bounds, backgroundImage);
        if (!icon.isNull()) {
            drawIconTitle(painter, icon, attributedTitle);
        } else if (attributedTitle) {
            drawTitleLine(painter, *attributedTitle, bounds, true);
        }
    } else if (!icon.isNull()) {
        drawIconTitle(painter, icon, attributedTitle);
    }

    if (m_showRed && !m_normalImage.isNull()) {
        // Measured on the image now on show. In a 40 by 40 button with a 20 by 20 image the corner
        // is (30, 10), and the dot extends right and down from it.
        const QSizeF size = m_image.size();
        // The dot sits on the top-right corner of the centred image.
        const QPointF corner(bounds.center().x() + size.width() / 2, bounds.center().y() - size.height() / 2);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kRedDotColor);
        painter.drawEllipse(QRectF(corner, QSizeF(kRedDotSide, kRedDotSide)));
    }
}

// Lays out icon and title for the chosen side and stores the icon's press area in m_iconFrame as
// it goes. A missing title is measured and drawn as an empty one.
void NSSelectedButton::drawIconTitle(QPainter& painter, const QImage& icon,
                                     const std::optional<AttributedString>& title) {
    const QRectF bounds = rect();
    const QSizeF iconSize = icon.size();
    const AttributedString text = title.value_or(AttributedString());
    const QSizeF titleSize = ControlDrawing::lineSize(text);
    QRectF iconRect;
    if (m_imagePosition == kImageRight) {
        // Centres icon and title by their summed widths; the gap is left out and moves only the
        // icon. With a button 100 wide, an icon of 16 and a title of 40, the title starts at 50 -
        // 28 = 22 and the icon at 62 plus the gap.
        const double titleX = bounds.center().x() - (iconSize.width() + titleSize.width()) / 2;
        ControlDrawing::drawLine(painter, text, QPointF(titleX, (bounds.height() - titleSize.height()) / 2));
        iconRect = QRectF(
            QPointF(titleX + titleSize.width() + kIconTitleGap, (bounds.height() - iconSize.height()) / 2),
            iconSize);
        painter.save();
        // Lowers the icon by half a unit for drawing only; save() and restore() keep the shift
        // from later drawing, and iconRect does not include it.
        painter.translate(0, 0.5);
        painter.drawImage(iconRect, icon);
        painter.restore();
        // The press area is larger than the icon: full height, from the icon's left edge to the
        // button's right edge.
        m_iconFrame = QRectF(iconRect.left(), 0, bounds.width() - iconRect.left(), bounds.height());
    } else if (m_imagePosition == kImageLeft) {
        iconRect = QRectF(QPointF(kLeftIconX, (bounds.height() - iconSize.height()) / 2), iconSize);
        painter.drawImage(iconRect, icon);
        // Mirrors the right-hand case: everything from the button's left edge to the icon's right
        // edge counts as the icon.
        m_iconFrame = QRectF(0, 0, iconRect.right(), bounds.height());
        ControlDrawing::drawLine(painter, text,
                                 QPointF(iconSize.width() + kLeftIconX + kLeftIconTitleGap,
                                         (bounds.height() - titleSize.height()) / 2));
    } else {
        // Any other position draws neither icon, title nor dot, and leaves the press area as it
        // was.
        return;
    }
    if (m_showRed) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kRedDotColor);
        // Unlike the dot on a plain image, this one is centred on the icon's top-right corner,
        // reaching half its side beyond it.
        painter.drawEllipse(QRectF(iconRect.right() - kRedDotSide / 2, iconRect.top() - kRedDotSide / 2,
                                   kRedDotSide, kRedDotSide));
        painter.restore();
    }
}

}  // namespace kq
