#include "ui/controls/KQMyCheckBox.h"

#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSSelectedButton.h"

#include <QHBoxLayout>
#include <QLabel>

#include <memory>

namespace kq {

KQMyCheckBox::KQMyCheckBox(bool compact, QWidget* parent) : QWidget(parent), m_compact(compact) {
    // The ticked picture is the same in every skin.
    m_button = adoptByParent(NSSelectedButton::buttonWithNormalBackgroundImage(
                                 ImageUtils::imageWithName("box_unselection"),
                                 ImageUtils::imageNamed("remind_password_selected")),
                             this);
    m_button->setSelected(true);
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
        row->addStretch(1);
        row->addWidget(m_label, 0, Qt::AlignRight | Qt::AlignVCenter);
    } else {
        row->addWidget(m_label, 0, Qt::AlignVCenter);
        row->addStretch(1);
    }
    setLayout(row.release());  // the check box owns its layout
}

}  // namespace kq
