// The main window's modal panels: the web panel, the competition, the guide pages and the developer's test
// screen.
#include "app/MainViewController.h"

#include "app/AppActivities.h"
#include "app/AppDelegate.h"
#include "app/KQGuidePageViewController.h"
#include "app/KQTestViewController.h"
#include "app/KQWebPanel.h"
#include "app/MainWindowController2.h"
#include "features/activities/ui/ActivityPictureCache.h"
#include "features/activities/ui/KQCompetitionViewController.h"
#include "foundation/Tools.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/QtOwnership.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <fmt/format.h>

namespace kq {

void MainViewController::showPanelWithRequestURL(const std::string& url, const std::string& title,
                                                 const QRect& frame) {
    KQWebPanel panel(frame, title, WebPage::make());
    m_weakPanel = &panel;
    if (!panel.showsPage()) {
        // No page engine: the page opens in the desktop's browser, and there is no panel to wait for.
        if (!panel.load(url)) {
            Tools::showAlertWithErrorMsg(
                fmt::format("{}{}", localizedText(AppDelegate::kCannotOpenLink).toStdString(), url), "",
                localizedText("确定").toStdString());
        }
        return;
    }
    panel.load(url);
    ModalLoop::run(&panel);
}

void MainViewController::closePanel() {
    // Closing the panel ends its own modal run; a loop of another window is left alone.
    if (m_weakPanel) {
        m_weakPanel->close();
    }
}

void MainViewController::requestMatchlist() {
    openCurrentCompetition(activityPictures());
}

void MainViewController::showCompetition(std::shared_ptr<MatchInList> match) {
    KQCompetitionViewController::showCompetition(std::move(match), competitionBindingRoad(),
                                                 activityPictures());
}

std::shared_ptr<ActivityPictureCache> MainViewController::activityPictures() {
    auto pictures = m_activityPictures.lock();
    if (!pictures) {
        pictures = std::make_shared<ActivityPictureCache>();
        m_activityPictures = pictures;
    }
    return pictures;
}

void MainViewController::showPopularActivities() {
    openPopularActivities(activityPictures());
}

void MainViewController::showGuidePage() {
    KQGuidePageViewController controller;
    Panel panel(Panel::kStyleTitled | Panel::kStyleClosable);
    QWidget* view = controller.view();
    panel.resize(view->size());
    panel.setContentView(std::unique_ptr<QWidget>(view));
    ModalLoop::run(&panel);
    view->setParent(nullptr);  // the controller keeps its view
}

void MainViewController::testButtonAction() {
    // The panel owns its controller and stays over the main window until the user closes it.
    auto panel = Panel::customPanelWithStyle(Panel::kStyleTitled | Panel::kStyleClosable);
    KQTestViewController::Shell shell;
    shell.scheduleNotification = m_shell.scheduleNotification;
    if (AppDelegate* app = AppDelegate::application()) {
        shell.sessions = &app->tradeSessions();
        shell.differencePanels = app->tradeLogin().differencePanels;
    }
    shell.requestProxy = m_shell.requestProxy;
    shell.reference = m_shell.marketData;
    shell.showMiniWindow = [mainWindow = m_shell.mainWindow] {
        if (MainWindowController2* main = mainWindow ? mainWindow() : nullptr) {
            main->showMiniWindow();
        }
    };
    auto controller = std::make_unique<KQTestViewController>(std::move(shell));
    QWidget* view = controller->view();
    panel->resize(view->size());
    panel->setContentView(std::unique_ptr<QWidget>(view));
    adoptByParent(std::move(controller), static_cast<QObject*>(panel.get()));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    QWidget* owner = nullptr;
    if (MainWindowController2* main = mainWindow()) {
        owner = main->window();
    }
    Panel* shown = owner ? adoptWindowByParent(std::move(panel), owner)  // above the main window, moving with it
                         : panel.release();                              // deleted on close
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = shown->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        shown->move(frame.topLeft());
    }
    shown->show();
}

}  // namespace kq
