/*
 * Replaces the look of a combo box while keeping its list and selection. paintEvent() draws the
 * style's frame, then the coloured face, the outline, the image and the title, each over the last.
 * The drawn title is kept apart from the current item: setTitle() sets both, while a choice from
 * the list changes only the item and runs the owner's action, which may then call setTitle().
 */
#include "ui/controls/KQMyPopUpButton.h"

#include "foundation/AppSetting.h"
#include "ui/Fonts.h"
#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"
#include "ui/controls/ControlDrawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <memory>

namespace kq {

KQMyPopUpButton::KQMyPopUpButton(QWidget* parent)
    : QComboBox(parent), m_font(Fonts::systemFontOfSize(kSystemFontSize)) {
    setFocusPolicy(Qt::NoFocus);
}

std::unique_ptr<KQMyPopUpButton> KQMyPopUpButton::popUpButtonWithTitleColor(const QColor& titleColor,
                                                                             const QColor& backgroundColor,
                                                                             const QColor& highlightColor,
                                                                             const QImage& icon) {
    auto button = std::make_unique<KQMyPopUpButton>();
    button->m_titleColor = titleColor;
    button->m_backgroundColor = backgroundColor;
    button->m_highlightColor = highlightColor;
    button->m_image = icon;
    return button;
}

void KQMyPopUpButton::setTitle(const std::optional<QString>& title) {
    if (title) {
        // A title that matches no item is still drawn, and the current item stays as it was. Of
        // several equal items the first is taken.
        const int index = findText(*title, Qt::MatchExactly);
        if (index >= 0) {
            // Does not emit activated(), so setting a title from code never runs the owner's
            // action.
            setCurrentIndex(index);
        }
        // The font and colour of this moment are copied into the title, and titleFrame() measures
        // its height from that copy.
        m_drawnTitle = AttributedString(*title, TextAttributes{m_font, m_titleColor});
        if (m_titleAsToolTip) {
            setToolTip(plainToolTip(*title));
        }
    }
    // Without a title the old one stays, and the call is only a repaint.
    update();
}

void KQMyPopUpButton::addItemsWithTitles(const QStringList& titles) {
    addItems(titles);
    // Items are appended, but the drawn title becomes the first of the titles just given. An empty
    // list leaves the drawn title alone.
    setTitle(titles.isEmpty() ? std::nullopt : std::optional<QString>(titles.front()));
}

void KQMyPopUpButton::addTarget(std::function<void(KQMyPopUpButton*)> action) {
    // Drops the action set before, so one at most is connected. The signal comes with every choice
    // by the user, even of the item already current.
    disconnect(this, &QComboBox::activated, this, nullptr);
    connect(this, &QComboBox::activated, this, [this, action = std::move(action)](int) {
        if (action) {
            action(this);
        }
    });
}

void KQMyPopUpButton::setBoardColor(const QColor& color) {
    m_boardColor = color;
    m_drawBoard = true;
}

QRectF KQMyPopUpButton::titleFrame() const {
    const QRectF bounds = rect();
    // The title ends where the image begins. At a width of 100 with an image 12 wide, right is 100
    // - 12 - 5 = 83 and the title is 78 wide; without an image it runs from 5 to 100.
    const double right =
        m_image.isNull() ? bounds.width() : bounds.width() - m_image.size().width() - kEdgeInset;
    const double height = m_drawnTitle ? ControlDrawing::lineSize(*m_drawnTitle).height() : 0;
    return QRectF(kEdgeInset, (bounds.height() - height) / 2, right - kEdgeInset, height);
}

void KQMyPopUpButton::paintEvent(QPaintEvent*) {
    {
        // The desktop's frame only: the title and the arrow are ours.
        QStylePainter platform(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        option.currentIcon = QIcon();
        platform.drawComplexControl(QStyle::CC_ComboBox, option);
    }
    // Opened only after the block above has closed the style's painter, since two painters may not
    // be active on one widget at once.
    QPainter painter(this);
    ControlDrawing::applyFontSmoothing(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    // Without a valid background colour neither the face nor the outline is drawn, whatever
    // drawBoard says, and the style's frame shows instead.
    if (m_backgroundColor.isValid()) {
        QPainterPath shape;
        shape.addRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
        painter.fillPath(shape, m_backgroundColor);
        if (m_drawBoard || AppSetting::defaultSetting().skinType() == AppSetting::kSkinWhite) {
            QPainterPath outline;
            // Half a point inwards, the one-point line lies wholly inside the bounds and is not
            // cut at the edges.
            outline.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), m_cornerRadius, m_cornerRadius);
            const QColor board =
                m_boardColor.isValid() ? m_boardColor : ThemeColors::colorWithName("g-seperator");
            painter.setPen(QPen(board, 1));
            painter.drawPath(outline);
        }
    }
    if (!m_image.isNull()) {
        const QSizeF size = m_image.size();
        const double x = bounds.width() - size.width() - kEdgeInset;
        painter.drawImage(QRectF(QPointF(x, (bounds.height() - size.height()) / 2), size), m_image);
    }
    if (m_drawnTitle) {
        painter.setFont(m_font);
        painter.setPen(m_titleColor);
        const QRectF frame = titleFrame();
        // Only the painted text is shortened; attributedTitle() keeps the whole of it.
        const QString text =
            painter.fontMetrics().elidedText(m_drawnTitle->string(), m_lineBreakMode, qRound(frame.width()));
        painter.drawText(frame, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

}  // namespace kq
