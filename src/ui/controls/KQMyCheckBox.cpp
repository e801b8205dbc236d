/*
 * Puts a two-state button and a caption in one row. The button flips its own selected state on
 * each click, and that state is the only record of the tick. Its two pictures are passed in once,
 * at construction, the ticked one being drawn by code when the bundle lacks it.
 */
#include "ui/controls/KQMyCheckBox.h"

#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSSelectedButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <memory>

namespace kq {

QImage KQMyCheckBox::tickedBoxImage() {
    QImage image = ImageUtils::imageNamed("remind_password_selected");
    if (!image.isNull()) {
        return image;
    }
    constexpr int kScale = 2;  // sharp on high-density screens
    constexpr double side = KQMyCheckBox::kBoxSide;
    // The image has 28 by 28 pixels; the painter's scale of 2 lets the shapes below be given in
    // the box's own 14 units.
    image = QImage(KQMyCheckBox::kBoxSide * kScale, KQMyCheckBox::kBoxSide * kScale,
                   QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(kScale, kScale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(KQMyCheckBox::kTickedColor);
    // The box is inset by half a unit, from 0.5 to 13.5, so its smoothed edge stays inside the
    // picture.
    painter.drawRoundedRect(QRectF(0.5, 0.5, side - 1, side - 1), 2, 2);
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(3.5, 7.2), QPointF(6, 9.8), QPointF(10.6, 4.4)}));
    return image;
}

KQMyCheckBox::KQMyCheckBox(bool compact, QWidget* parent) : QWidget(parent), m_compact(compact) {
    // The ticked picture is the same in every skin.
    m_button = adoptByParent(NSSelectedButton::buttonWithNormalBackgroundImage(
                                 ImageUtils::imageWithName("box_unselection"),
                                 tickedBoxImage()),
                             this);
    m_button->setSelected(true);
    // Nothing is reported from here: a holder learns of a change by reading the button.
    m_button->addTarget([this] { m_button->setSelected(!m_button->isSelected()); });
    m_label = adoptByParent(std::make_unique<QLabel>(), this);
    m_label->setTextFormat(Qt::PlainText);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    m_label->setPalette(palette);
    // A layout, so that a caption set later takes its room by itself.
    m_button->setFixedSize(kBoxSide, kBoxSide);
    auto row = std::make_unique<QHBoxLayout>();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kCaptionGap);
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    if (m_compact) {
        // The stretch takes the spare width. Between box and caption it pushes the caption to the
        // right edge; after the caption, as in the other branch, it keeps the two together at the
        // left.
        row->addStretch(1);
        row->addWidget(m_label, 0, Qt::AlignRight | Qt::AlignVCenter);
    } else {
        row->addWidget(m_label, 0, Qt::AlignVCenter);
        row->addStretch(1);
    }
    setLayout(row.release());  // the check box owns its layout
}

}  // namespace kq
