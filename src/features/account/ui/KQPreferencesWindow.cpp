/*
 * Assembles the preferences window from a list of panes: a row of checkable toolbar buttons above
 * a stack of the panes' views. A pane's position in the list is also its button id and its stack
 * page, and that shared index is what lets a click, the stack and the title stay in step through
 * selectPane. Callers either pass services and get the three standard panes or pass their own
 * list. Both constructors end in build, which selects the first pane.
 */
#include "features/account/ui/KQPreferencesWindow.h"

#include "features/account/ui/KQPasswordSettingViewController.h"
#include "features/account/ui/PreferenceFormParts.h"
#include "features/account/ui/VQGeneralSettingViewController.h"
#include "features/account/ui/VQPromptSettingViewController.h"
#include "ui/Panel.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kq {

namespace {

// The check comes before the first dereference of the settings, so a missing pointer throws before
// a pane or the window exists. The order of the pushes is the toolbar order: general 0, security
// 1, prompts 2.
std::vector<std::unique_ptr<KQPreferencePane>> standardPreferencePanes(const PreferenceServices& services) {
    if (!services.user || !services.setting) {
        throw std::invalid_argument("KQPreferencesWindow's panes need the signed-in user and the settings");
    }
    std::vector<std::unique_ptr<KQPreferencePane>> panes;
    panes.push_back(std::make_unique<VQGeneralSettingViewController>(*services.setting, services.restart));
    panes.push_back(std::make_unique<KQPasswordSettingViewController>(services));
    panes.push_back(
        std::make_unique<VQPromptSettingViewController>(*services.setting, services.setStatusItems));
    return panes;
}

}  // namespace

KQPreferencesWindow::KQPreferencesWindow(PreferenceServices services)
    : KQPreferencesWindow(standardPreferencePanes(services)) {}

KQPreferencesWindow::KQPreferencesWindow(std::vector<std::unique_ptr<KQPreferencePane>> panes)
    : m_panes(std::move(panes)) {
    build();
}

KQPreferencesWindow::~KQPreferencesWindow() {
    // The window owns the panes' views; the controllers go after it.
    m_window.reset();
}

void KQPreferencesWindow::build() {
    m_window = std::make_unique<Panel>(kWindowStyle);
    m_window->hidTitled(false);
    auto content = std::make_unique<QWidget>();
    auto* column = preferenceLayout<QVBoxLayout>(content.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto toolbar = std::make_unique<QWidget>();
    toolbar->setFixedHeight(kToolbarHeight);
    toolbar->setAutoFillBackground(true);
    QPalette barPalette = toolbar->palette();
    barPalette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background2"));
    toolbar->setPalette(barPalette);
    auto* row = preferenceLayout<QHBoxLayout>(toolbar.get());
    row->setContentsMargins(8, 2, 8, 2);
    m_group = adoptByParent(std::make_unique<QButtonGroup>(), content.get());
    // Checking one button unchecks the others, so selectPane never has to clear the previous one.
    m_group->setExclusive(true);
    auto stack = std::make_unique<QStackedWidget>();
    m_stack = stack.get();
    for (size_t i = 0; i < m_panes.size(); ++i) {
        auto item = std::make_unique<QToolButton>();
        item->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        item->setCheckable(true);
        item->setAutoRaise(true);
        item->setIcon(m_panes[i]->toolbarItemImage());
        item->setText(m_panes[i]->toolbarItemLabel());
        item->setObjectName(QString::fromStdString(m_panes[i]->viewIdentifier()));
        m_items.push_back(item.get());
        // The explicit id ties the button to its pane: a click on the second button reports id 1,
        // which selects m_panes[1] and stack page 1. The pointer is also kept in m_items at the
        // same index before the layout's widget takes ownership.
        m_group->addButton(item.get(), static_cast<int>(i));
        row->addWidget(item.release());
        m_stack->addWidget(m_panes[i]->view());
    }
    row->addStretch(1);
    // The panel is the connection's context object, so the connection ends when the panel is
    // destroyed. idClicked reports clicks only, so the setChecked call in selectPane doesn't come
    // back here.
    QObject::connect(m_group, &QButtonGroup::idClicked, m_window.get(),
                     [this](int id) { selectPane(static_cast<size_t>(id)); });
    column->addWidget(toolbar.release());
    column->addWidget(stack.release(), 1);
    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    m_window->setPalette(palette);
    m_window->setAutoFillBackground(true);
    m_window->setContentView(std::move(content));
    // An empty list is allowed and gives a window with no page selected and no title set here.
    if (!m_panes.empty()) selectPane(0);
}

// Null for an index past the end. The pane remains owned by the window object.
KQPreferencePane* KQPreferencesWindow::pane(size_t index) const {
    return index < m_panes.size() ? m_panes[index].get() : nullptr;
}

QToolButton* KQPreferencesWindow::toolbarItem(size_t index) const {
    return index < m_items.size() ? m_items[index] : nullptr;
}

// Serves both clicks and calls from code, which is why it checks the button itself. An index out
// of range changes nothing, and that includes a negative id, which becomes a very large size_t.
void KQPreferencesWindow::selectPane(size_t index) {
    if (index >= m_panes.size()) return;
    m_selected = index;
    m_items[index]->setChecked(true);
    // The page switch hides the pane left, which is when the general pane offers its restart.
    m_stack->setCurrentIndex(static_cast<int>(index));
    m_window->setWindowTitle(m_panes[index]->toolbarItemLabel());
    m_window->adjustSize();
}

void KQPreferencesWindow::show() {
    // Only a hidden window is centred, so calling show on an open one raises it where the user has
    // put it. The size is settled first because the position is computed from it.
    if (!m_window->isVisible()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            m_window->adjustSize();
            m_window->move(area.center() - QPoint(m_window->width() / 2, m_window->height() / 2));
        }
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

}  // namespace kq
