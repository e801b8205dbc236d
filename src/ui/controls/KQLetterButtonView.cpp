#include "ui/controls/KQLetterButtonView.h"

#include "ui/Fonts.h"
#include "ui/QtOwnership.h"
#include "ui/controls/ControlDrawing.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"

#include <cmath>

namespace kq {

KQLetterButtonView::KQLetterButtonView(QWidget* parent) : QWidget(parent) {}

void KQLetterButtonView::removeAllSubViews() {
    for (NSTrackingButton* button : m_buttons) {
        // Later: the key press that asks for new keys may still be running in one of them.
        button->hide();
        button->deleteLater();
    }
    m_buttons.clear();
}

void KQLetterButtonView::setKeys(const QStringList& keys) {
    removeAllSubViews();
    m_keys = keys;
    for (const QString& key : keys) {
        NSTrackingButton* button =
            adoptByParent(XQButton::buttonWithTitle(key, kKeyColor, Fonts::systemFontOfSize(m_fontSize)), this);
        button->addTarget([this, key] {
            if (m_action) {
                m_action(key);
            }
        });
        button->show();
        m_buttons.push_back(button);
    }
    layoutSubViews();
}

void KQLetterButtonView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void KQLetterButtonView::layoutSubViews() {
    // The stack starts half the key count of steps above the middle, whatever the strip's height.
    const double step = m_fontSize + kButtonSpacing;
    double bottom = height() / 2.0 - static_cast<double>(m_buttons.size()) / 2.0 * step;
    const int buttonHeight = static_cast<int>(std::lround(m_fontSize));
    for (NSTrackingButton* button : m_buttons) {
        // Its own width: the title's.
        const auto& title = button->attributedTitle();
        const int buttonWidth = title ? static_cast<int>(std::ceil(ControlDrawing::lineSize(*title).width())) : 0;
        const double top = bottom - m_fontSize;
        button->setGeometry((width() - buttonWidth) / 2, static_cast<int>(std::lround(top)), buttonWidth,
                            buttonHeight);
        bottom += kButtonSpacing + m_fontSize;
    }
}

}  // namespace kq
