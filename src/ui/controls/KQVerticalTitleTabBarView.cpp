#include "ui/controls/KQVerticalTitleTabBarView.h"

#include "ui/Fonts.h"
#include "ui/QtOwnership.h"
#include "ui/controls/ControlDrawing.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/ViewTags.h"
#include "ui/controls/XQButton.h"

#include <QVBoxLayout>

#include <memory>

namespace kq {

KQVerticalTitleTabBarView::KQVerticalTitleTabBarView(QWidget* parent) : QWidget(parent) {
    auto stack = std::make_unique<QVBoxLayout>();
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(kSpacing);
    stack->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_stackView = stack.get();
    setLayout(stack.release());  // the bar owns its layout
}

void KQVerticalTitleTabBarView::setDataSource(const QStringList& items) {
    for (NSTrackingButton* button : m_buttons) {
        m_stackView->removeWidget(button);
        // Later: the click that asks for new titles may still be running in one of them.
        button->hide();
        button->deleteLater();
    }
    m_buttons.clear();
    m_items = items;
    int64_t tag = 0;
    for (const QString& title : items) {
        NSTrackingButton* button = returnButtonWithTitle(title);
        ViewTags::setTag(button, tag++);
        m_stackView->addWidget(button, 0, Qt::AlignLeft);
        m_buttons.push_back(button);
    }
}

NSTrackingButton* KQVerticalTitleTabBarView::returnButtonWithTitle(const QString& title) {
    NSTrackingButton* button =
        adoptByParent(XQButton::buttonWithTitle(title, kTitleColor, Fonts::boldSystemFontOfSize(kFontSize)), this);
    // The title's natural size, which the column keeps.
    if (const auto& text = button->attributedTitle()) {
        button->setFixedSize(ControlDrawing::lineSize(*text).toSize().grownBy(QMargins(0, 0, 1, 1)));
    }
    button->addTarget([this, button] {
        if (m_action) {
            m_action(button);
        }
    });
    return button;
}

}  // namespace kq
