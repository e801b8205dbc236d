#include "features/marketlists/ui/BlockMenuBarView.h"

#include "features/marketlists/core/BlockMenuBar.h"
#include "marketdata/reference/BlockLayer.h"
#include "ui/Fonts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

namespace kq {

namespace {

void addSectors(QMenu& menu, const BlockLayer& node, const std::function<void(const BlockLayer&)>& chosen) {
    for (const auto& child : node.childNodes()) {
        if (!child) {
            continue;
        }
        const QString title = QString::fromStdString(child->name());
        if (!child->childNodes().empty()) {
            addSectors(*menu.addMenu(title), *child, chosen);
            continue;
        }
        const BlockLayer* leaf = child.get();
        QObject::connect(menu.addAction(title), &QAction::triggered, &menu,
                         [leaf, chosen] { chosen(*leaf); });
    }
}

}  // namespace

BlockMenuBarView::BlockMenuBarView(BlockMenuBar& bar, QWidget* parent) : QWidget(parent), m_bar(bar) {
    auto* layout = new QHBoxLayout(this);  // owned by this widget
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kButtonSpacing);
    layout->addStretch(1);
    reloadItems();
}

void BlockMenuBarView::reloadItems() {
    for (QAbstractButton* button : m_buttons) {
        button->deleteLater();
    }
    m_buttons.clear();
    auto* row = static_cast<QHBoxLayout*>(layout());
    const auto& items = m_bar.menuItems();
    for (size_t index = 0; index < items.size(); ++index) {
        auto button = std::make_unique<QPushButton>();
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(Fonts::systemFontOfSize(kTitleFontSize));
        connect(button.get(), &QPushButton::clicked, this, [this, index] { pressed(index); });
        QAbstractButton* raw = adoptByParent(std::move(button), this);
        row->insertWidget(static_cast<int>(index), raw);
        m_buttons.push_back(raw);
    }
    refreshState();
}

void BlockMenuBarView::refreshState() {
    const auto& items = m_bar.menuItems();
    const QColor selected = ThemeColors::colorWithName("main-tabSelection");
    const QColor title = ThemeColors::colorWithName("g-appColor");
    for (size_t index = 0; index < m_buttons.size() && index < items.size(); ++index) {
        QAbstractButton* button = m_buttons[index];
        const bool isSelected = m_bar.isSelected(items[index].tag);
        button->setText(QString::fromStdString(m_bar.buttonTitle(items[index].tag)));
        const int width = button->fontMetrics().horizontalAdvance(button->text()) + kButtonPadding;
        button->setFixedWidth(width);
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, isSelected ? selected : palette.color(QPalette::Window));
        palette.setColor(QPalette::ButtonText, title);
        button->setPalette(palette);
        button->setAutoFillBackground(isSelected);
    }
}

void BlockMenuBarView::pressed(size_t index) {
    const auto& items = m_bar.menuItems();
    if (index >= items.size()) {
        return;
    }
    const BlockMenuItem item = items[index];
    if (item.bmenu && item.blockObj) {
        // The tree's sectors drop down under the button; a pick is the bar's, by id.
        QMenu menu(this);
        addSectors(menu, *item.blockObj, [this, tag = item.tag](const BlockLayer& sector) {
            const BlockMenuItem* current = m_bar.currentMenuItem();
            if (!current || current->tag != tag) {
                m_bar.sendActionWithTag(tag);
            }
            m_bar.menuClicked(sector.blockID(), sector.name());
        });
        menu.exec(m_buttons[index]->mapToGlobal(QPoint(0, m_buttons[index]->height())));
    } else {
        m_bar.sendActionWithTag(item.tag);
    }
    refreshState();
}

}  // namespace kq
