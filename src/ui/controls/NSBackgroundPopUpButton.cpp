/*
 * Joins a flat button and a menu into a chooser. A click opens the menu, and a picked item goes
 * through itemAction(), which records its row, puts its text on the button and then calls the
 * owner's callback. The constructor creates both parts with this widget as their parent, and the
 * other methods use them without a check.
 */
#include "ui/controls/NSBackgroundPopUpButton.h"

#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQMyMenu.h"
#include "ui/controls/NSBackgroundButton.h"

#include <QAction>

#include <memory>

namespace kq {

NSBackgroundPopUpButton::NSBackgroundPopUpButton(QWidget* parent)
    : QWidget(parent), m_font(Fonts::systemFontOfSize(kSystemFontSize)) {
    m_button = adoptByParent(std::make_unique<NSBackgroundButton>(), this);
    m_button->setImagePosition(NSBackgroundButton::kImageRight);
    m_button->setImage(ImageUtils::imageWithName("down_arrow"));
    m_button->setAlignment(Qt::AlignLeft);
    connect(m_button, &NSBackgroundButton::clicked, this, [this] { buttonAction(); });
    ViewHelpers::addFullSubview(this, m_button);
    m_customMenu = adoptWindowByParent(std::make_unique<KQMyMenu>(QStringLiteral("custom")), this);
}

void NSBackgroundPopUpButton::setBackgroundColor(const QColor& color) {
    m_button->setNormalColor(color);
    // The button only stores the colour, so the repaint is asked for here.
    m_button->update();
}

void NSBackgroundPopUpButton::setHighlightColor(const QColor& color) {
    m_button->setHighlightColor(color);
}

void NSBackgroundPopUpButton::addItem(const QString& title) {
    QAction* item = m_customMenu->addAction(title);
    // The item is captured rather than its row: itemAction() looks the row up at the time of the
    // choice.
    connect(item, &QAction::triggered, this, [this, item] { itemAction(item); });
}

void NSBackgroundPopUpButton::addItems(const QStringList& titles) {
    m_customMenu->clear();
    for (const QString& title : titles) {
        addItem(title);
    }
    // Filling the menu runs no callback. An empty list gives no title, which setButtonTitle()
    // skips, so the former text stays.
    setButtonTitle(titles.isEmpty() ? std::nullopt : std::optional<QString>(titles.front()));
}

void NSBackgroundPopUpButton::setButtonTitle(const std::optional<QString>& title) {
    if (!title || title->isEmpty()) {
        return;
    }
    m_button->setAttributedTitle(AttributedString(*title, TextAttributes{m_font, m_titleColor}));
}

void NSBackgroundPopUpButton::buttonAction() {
    // Aligned with the button's left edge, a little below it.
    m_customMenu->popup(m_button->mapToGlobal(QPoint(0, m_button->height() + kMenuGap)));
}

void NSBackgroundPopUpButton::itemAction(QAction* item) {
    const qsizetype index = m_customMenu->actions().indexOf(item);
    if (index < 0) {
        return;
    }
    // Row and title are set before the callback, so it can read the new choice from the view.
    m_seletedIndex = index;
    setButtonTitle(item->text());
    if (m_action) {
        m_action(this);
    }
}

}  // namespace kq
