#include "features/login/ui/LoginView.h"
#include "features/login/ui/LoginViewController.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLoginAccountSuggestionsTableView.h"
#include "ui/controls/XQButton.h"

#include <QPointer>

namespace kq {

namespace {

void paintQuickSetupPopover(Popover* popover) {
    QPalette palette = popover->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    popover->setPalette(palette);
    popover->setAutoFillBackground(true);
}

}  // namespace

void LoginViewController::settingButtonAction() {
    if (!m_quickSetupMaker || !m_loginView) return;
    // A new panel for every click; the one before goes with its popover.
    m_quickSetupPopover.reset();
    m_quickSetup.reset();
    auto popover = std::make_unique<Popover>();
    QPointer<Popover> shown(popover.get());
    m_quickSetup = m_quickSetupMaker([shown] {
        if (shown) shown->hide();
    });
    if (!m_quickSetup) return;
    m_quickSetupPopover = std::move(popover);
    paintQuickSetupPopover(m_quickSetupPopover.get());
    m_quickSetupPopover->setContentView(m_quickSetup->view());
    XQButton* button = m_loginView->settingButton();
    m_quickSetupPopover->showRelativeToRect(button->rect(), button, Popover::Edge::MaxY);
}

void LoginViewController::changeSkinNotification() {
    if (m_loginView) m_loginView->changeSkinNotification();
    if (m_suggestionList) m_suggestionList->changeSkinNotification();
    if (m_quickSetupPopover) paintQuickSetupPopover(m_quickSetupPopover.get());
}

}  // namespace kq
