/*
 * Builds a push button on QAbstractButton and hands the drawing to an XQButtonCell. The setters
 * defined here write into the button or the cell and schedule a repaint; paintEvent then passes
 * the current image, title and pressed or enabled state to the cell. Hover runs from enterEvent
 * and leaveEvent into updateHover, which swaps m_image or overwrites the cell's fill, while
 * m_imageBeforeTracking or m_backgroundColor keeps the normal value to go back to. Selection lives
 * in the cell, apart from the base class's checked state.
 */
#include "ui/controls/XQButton.h"

#include "ui/TextMeasure.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSTrackingButton.h"

#include <QEnterEvent>
#include <QPainter>

#include <cmath>

namespace kq {

// The cell's outline flag is on from the start but shows nothing until a light fill is set.
// updateCursor runs last and, with no fill and no image yet, picks the pointing hand.
XQButton::XQButton(QWidget* parent) : QAbstractButton(parent) {
    m_cell.cornerRadius = kDefaultCornerRadius;
    m_cell.border = true;
    m_cell.alignment = Qt::AlignHCenter;
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    updateCursor();
}

namespace {

// With the bezel off, paintEvent skips fill, veil and outline, so a colour given to such a button
// later is stored but not painted until setBordered(true).
std::unique_ptr<XQButton> imageButton(const QImage& image) {
    auto button = std::make_unique<XQButton>();
    button->setBordered(false);
    button->setImage(image);
    return button;
}

}  // namespace

std::unique_ptr<XQButton> XQButton::highlightButtonWithImage(const QImage& image) {
    return imageButton(image);
}

std::unique_ptr<XQButton> XQButton::highlightButtonWithImage(const QImage& image,
                                                             const QImage& trackingImage) {
    auto button = imageButton(image);
    button->setTrackingImage(trackingImage);
    return button;
}

std::unique_ptr<XQButton> XQButton::highlightButtonWithNormalImage(const QImage& image,
                                                                   const QImage& highlightImage) {
    auto button = imageButton(image);
    button->setHighlightImage(highlightImage);
    return button;
}

std::unique_ptr<XQButton> XQButton::highlightButtonWithNormalImage(const QImage& image,
                                                                   const QImage& highlightImage,
                                                                   const QImage& trackingImage) {
    auto button = highlightButtonWithNormalImage(image, highlightImage);
    button->setTrackingImage(trackingImage);
    return button;
}

// Title and attributes count as a pair: if one is absent no title is set, though a given colour
// still applies. Without a colour both fills stay invalid and hover changes nothing.
std::unique_ptr<XQButton> XQButton::highlightButtonWithTitle(
    const std::optional<QString>& title, const std::optional<QColor>& normalBackgroundColor,
    const std::optional<TextAttributes>& titleAttris) {
    auto button = std::make_unique<XQButton>();
    if (normalBackgroundColor) {
        button->setBackgroundColor(*normalBackgroundColor);
        button->setTrackingBackgroundColor(
            ThemeColors::lightenColorByValue(*normalBackgroundColor, kHoverLighten));
    }
    if (title && titleAttris) {
        button->setAttributedDic(titleAttris);
        button->setAttributedTitle(AttributedString(*title, *titleAttris));
    }
    return button;
}

std::unique_ptr<NSTrackingButton> XQButton::buttonWithTitle(const QString& title, const QColor& titleColor,
                                                            const QFont& font) {
    return NSTrackingButton::buttonWithTitle(title, titleColor, font);
}

// The second image appears after setSelected(true); a click alone does not switch to it, as
// nothing here ties clicks to the cell's flag.
std::unique_ptr<XQButton> XQButton::selectedButtonWithNormalImage(const QImage& image,
                                                                  const QImage& selectedImage) {
    auto button = imageButton(image);
    button->setSelectedImage(selectedImage);
    return button;
}

std::unique_ptr<XQButton> XQButton::selectedButtonWithTitle(
    const std::optional<QString>& title, const std::optional<QColor>& normalBackgroundColor,
    const std::optional<QColor>& selectedBackgroundColor,
    const std::optional<TextAttributes>& normalTitleAttris, const std::optional<QColor>& selectedTitleColor) {
    auto button = std::make_unique<XQButton>();
    button->setCheckable(true);
    if (normalBackgroundColor) {
        button->setBackgroundColor(*normalBackgroundColor);
    }
    if (title && normalTitleAttris) {
        button->setAttributedDic(normalTitleAttris);
        button->setAttributedTitle(AttributedString(*title, *normalTitleAttris));
    }
    // An absent colour becomes an invalid QColor, which the cell reads as not set: while selected
    // it then falls back to the normal fill and title colour.
    button->setSelectedBackgroundColor(selectedBackgroundColor.value_or(QColor()));
    button->setSelectedTitleColor(selectedTitleColor.value_or(QColor()));
    return button;
}

void XQButton::setShowRed(bool show) {
    m_showRed = show;
    update();
}

void XQButton::setBackgroundColor(const QColor& color) {
    // The colour is kept twice: m_backgroundColor remains the normal fill, while the cell's copy
    // is the one painted and is overwritten by updateColor during hover.
    m_backgroundColor = color;
    m_cell.backgroundColor = color;
    updateCursor();
    update();
}

void XQButton::setCornerRadius(double radius) {
    m_cell.cornerRadius = radius;
    update();
}

void XQButton::setBorder(bool border) {
    m_cell.border = border;
    update();
}

void XQButton::setBordered(bool bordered) {
    m_bordered = bordered;
    update();
}

void XQButton::setHighlightImage(const QImage& image) {
    m_cell.highlightImage = image;
    update();
}

void XQButton::setSelectedBackgroundColor(const QColor& color) {
    m_cell.selectedColor = color;
    update();
}

void XQButton::setSelectedImage(const QImage& image) {
    m_cell.selectedImage = image;
    update();
}

void XQButton::setSelectedTitleColor(const QColor& color) {
    m_cell.selectedTitleColor = color;
    update();
}

void XQButton::setSelected(bool selected) {
    m_cell.selected = selected;
    update();
}

void XQButton::setImage(const QImage& image) {
    m_image = image;
    // Clearing the flag makes the new image the normal one even under the pointer. If A was
    // swapped for tracking image T and B is set now, the next leave finds the flag false and keeps
    // B instead of putting A back.
    m_showingTrackingImage = false;
    updateCursor();
    updateGeometry();
    update();
}

void XQButton::setAttributedTitle(const AttributedString& title) {
    m_title = title;
    // The base class gets the plain characters, while painting and sizeHint read m_title with its
    // attributes.
    setText(title.string());
    updateGeometry();
    update();
}

void XQButton::updateNormalBackgroundColor(const std::optional<QColor>& color) {
    if (color) {
        setBackgroundColor(*color);
        m_trackingBackgroundColor = ThemeColors::lightenColorByValue(*color, kHoverLighten);
    } else {
        m_trackingBackgroundColor = QColor();
        setBackgroundColor(QColor());
    }
}

// Attributes given without a title are stored and leave the shown title as it is; a title given
// while no attributes are stored is ignored.
void XQButton::updateAttributedTitle(const std::optional<QString>& title,
                                     const std::optional<TextAttributes>& attributes) {
    if (attributes) {
        m_attributedDic = attributes;
    }
    if (title && m_attributedDic) {
        setAttributedTitle(AttributedString(*title, *m_attributedDic));
    }
}

// Each call adds a connection, so after two calls a click runs both actions. An empty function is
// skipped, because calling it would throw std::bad_function_call.
void XQButton::addTarget(std::function<void()> action) {
    if (action) {
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    }
}

// Image swapping takes precedence: with both images present the fill is left alone, even if a
// hover colour is set.
void XQButton::updateHover() {
    if (!m_trackingImage.isNull() && !m_image.isNull()) {
        updateImage();
    } else {
        updateColor();
    }
}

void XQButton::updateImage() {
    // The flag limits the swap to once per visit. A second enter without a leave would otherwise
    // save the tracking image as the normal one.
    if (m_mouseIn && !m_showingTrackingImage) {
        m_imageBeforeTracking = m_image;
        m_image = m_trackingImage;
        m_showingTrackingImage = true;
    } else if (!m_mouseIn && m_showingTrackingImage) {
        m_image = m_imageBeforeTracking;
        m_showingTrackingImage = false;
    }
    update();
}

void XQButton::updateColor() {
    if (m_mouseIn && m_trackingBackgroundColor.isValid()) {
        m_cell.backgroundColor = m_trackingBackgroundColor;
        update();
    } else if (!m_mouseIn && m_backgroundColor.isValid()) {
        m_cell.backgroundColor = m_backgroundColor;
        update();
    }
}

void XQButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    if (!isEnabled()) {
        return;
    }
    m_mouseIn = true;
    updateHover();
}

void XQButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    if (!isEnabled()) {
        return;
    }
    m_mouseIn = false;
    updateHover();
}

void XQButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        updateCursor();
    }
}

// The result depends on enabled state, normal fill and image, so code that changes one of them has
// to call this again. The hover swap need not, since updateHover exchanges one non-null image for
// another.
void XQButton::updateCursor() {
    // A plain title button shows the pointing hand; filled and image buttons leave the cursor alone.
    if (isEnabled() && !m_backgroundColor.isValid() && m_image.isNull()) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

// Image and title overlap, so the larger extent of each wins instead of their sum. A title
// measuring 40.3 by 16 gives 64.3 by 28 with padding, rounded up to 65 by 28. With neither, the
// untouched QSizeF of -1 by -1 gives an invalid size, which Qt reads as no preference.
QSize XQButton::sizeHint() const {
    QSizeF content;
    if (!m_title.isEmpty()) {
        content = TextMeasure::sizeOfFont(m_title.string(), m_title.fontAt(0));
        content += QSizeF(2 * kTitleHorizontalPadding, 2 * kTitleVerticalPadding);
    }
    if (!m_image.isNull()) {
        content = content.expandedTo(m_image.size());
    }
    return QSize(static_cast<int>(std::ceil(content.width())), static_cast<int>(std::ceil(content.height())));
}

// Paints from back to front: bezel, image, title, dot. m_bordered switches the whole bezel, while
// the cell's border flag governs just the outline inside it.
void XQButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF frame = rect();
    const XQButtonCell::DrawState state{isDown(), isEnabled()};
    if (m_bordered) {
        m_cell.drawBezelWithFrame(painter, frame, state);
    }
    m_cell.drawImage(painter, m_image, frame, state);
    m_cell.drawTitle(painter, m_title, frame, state);
    if (m_showRed && !m_image.isNull()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kRedDotColor);
        // The dot touches the top right corner: in a button 30 wide it spans x from 24 to 30.
        painter.drawEllipse(QRectF(frame.width() - kRedDotSide, 0, kRedDotSide, kRedDotSide));
    }
}

}  // namespace kq
