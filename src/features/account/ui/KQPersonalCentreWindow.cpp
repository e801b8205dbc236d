/*
 * Puts the personal-centre screen in a navigation controller and shows that controller's view in a
 * fixed-style panel. The constructor builds everything, and show only places and raises the panel,
 * so the screen keeps its state between openings. Phone binding runs on the same navigation stack:
 * the binding screen's completion pushes a success view, whose own completion returns to the root.
 */
#include "features/account/ui/KQPersonalCentreWindow.h"

#include "features/account/ui/AccountNavigationController.h"
#include "features/account/ui/JZVRegisterView.h"
#include "features/account/ui/JZVRegisterViewController.h"
#include "features/account/ui/KQBindingSuccessViewController.h"
#include "ui/LocalizedText.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace kq {

// The user pointer is copied out first, as the hooks are then moved into the screen. m_myInfo
// stays a plain pointer because the navigation controller takes the screen over.
KQPersonalCentreWindow::KQPersonalCentreWindow(KQMyInfoViewController::Hooks hooks) : m_user(hooks.user) {
    auto myInfo = std::make_unique<KQMyInfoViewController>(std::move(hooks));
    m_myInfo = myInfo.get();
    m_myInfo->setTitle(localizedText("个人中心"));
    m_myInfo->setBindMobileAction([this] { notBindMobileButtonAction(); });
    m_navigation =
        std::make_unique<AccountNavigationController>(std::move(myInfo), localizedText("个人中心"));
    m_panel = std::make_unique<Panel>(kWindowStyle);
    m_panel->setWindowTitle(localizedText("个人中心"));
    m_panel->hidTitled(true);
    m_panel->closedButtonOnly(true);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    m_panel->setPalette(palette);
    m_panel->setAutoFillBackground(true);
    QWidget* content = m_navigation->view();
    m_panel->setContentView(std::unique_ptr<QWidget>(content));
    m_panel->resize(KQMyInfoViewController::kWidth,
                    KQMyInfoViewController::kHeight + AccountNavigationController::kBarHeight);
}

KQPersonalCentreWindow::~KQPersonalCentreWindow() {
    // The panel owns the views; the controllers go after it.
    m_panel.reset();
}

void KQPersonalCentreWindow::show(const QImage& headImage) {
    if (!m_shownOnce) {
        m_myInfo->setHeadImage(headImage);
        m_shownOnce = true;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // With an available area of 1440 by 900 at the origin, center() is (719, 449), so a
        // 520-wide panel gets x = 719 - 260 = 459.
        m_panel->move(area.center() - QPoint(m_panel->width() / 2, m_panel->height() / 2));
    }
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
}

void KQPersonalCentreWindow::notBindMobileButtonAction() {
    auto bind = std::make_unique<JZVRegisterViewController>(*m_user);
    JZVRegisterViewController* screen = bind.get();
    screen->setTitle(localizedText("绑定手机"));
    AccountNavigationController* navigation = m_navigation.get();
    // The completions may run after the navigation controller is gone. The guarded pointer is then
    // null and they do nothing.
    QPointer<AccountNavigationController> guard(navigation);
    screen->setCompliton([guard] {
        if (!guard) return;
        auto success =
            std::make_unique<KQBindingSuccessViewController>(KQBindingSuccessViewController::kTypePhoneBound);
        success->setCompliton([guard](XQButton*) {
            if (guard) guard->popToRootViewController();
        });
        guard->pushViewController(std::move(success), localizedText("绑定成功"));
    });
    // The completion has to be set before this push, which gives the screen away.
    navigation->pushViewController(std::move(bind), localizedText("绑定手机"));
}

}  // namespace kq
