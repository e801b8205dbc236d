/*
 * Builds the hint's label once and lets the layout size the view around it, so a longer text adds
 * height while the width stays 12 + 100 + 12 = 124 points.
 */
#include "ui/controls/VQPopoverContentViewController.h"

#include "ui/Fonts.h"
#include "ui/QtOwnership.h"

#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace kq {

VQPopoverContentViewController::VQPopoverContentViewController(QWidget* parent) : QWidget(parent) {
    m_contentLabel = adoptByParent(std::make_unique<QLabel>(), this);
    // Markup characters in a hint are shown as typed instead of being read as rich text.
    m_contentLabel->setTextFormat(Qt::PlainText);
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_contentLabel->setFont(Fonts::labelFontOfSize(kFontSize));
    m_contentLabel->setFixedWidth(kLabelWidth);
    QPalette palette = m_contentLabel->palette();
    // WindowText is the role a label draws its text with by default.
    palette.setColor(QPalette::WindowText, Qt::white);
    m_contentLabel->setPalette(palette);
    auto layout = std::make_unique<QVBoxLayout>();
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(m_contentLabel);
    // Ties the view's size to the layout's size hint, so it cannot be resized from outside.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(layout.release());  // the view owns its layout
}

void VQPopoverContentViewController::setStringValue(const std::optional<QString>& text) {
    if (text) {
        m_contentLabel->setText(*text);
        adjustSize();
    }
}

}  // namespace kq
