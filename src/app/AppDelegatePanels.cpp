// The application delegate's panels: the level-2 purchase page, the help menu's panels, the disclaimer, the
// US-stock agreement, the reused web panel, and the openings of the windows its owner keeps.
#include "app/AppDelegate.h"

#include "app/AppWindows.h"
#include "app/DisclaimerView.h"
#include "app/JZVOpenLogsGuideViewController.h"
#include "app/KQContactUsInfoView.h"
#include "app/KQMacUserGroupViewController.h"
#include "app/MainWindowController2.h"
#include "app/VQUSStockComplianceView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/Tools.h"
#include "http/ApiAddress.h"
#include "http/ResponseServersDomain.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/MarketClock.h"
#include "platform/StandardPaths.h"
#include "ui/ChildPrograms.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/controls/MainNewsViewController.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTextEdit>
#include <QUrl>

#include <fmt/format.h>

namespace kq {

namespace {

// Gives the code that picks the disclaimer's text: the default organisation in the public edition,
// otherwise the user's own, or an empty string while none is set.
std::string publicOrBrokerOrg() {
    const AppUser& user = AppUser::defaultUser();
    return user.isLedrinox() ? std::string(AppUser::kDefaultOrg) : user.org().value_or(std::string());
}

}  // namespace

bool AppDelegate::openUrl(const std::string& url) const {
    // A set opener gets the address unchecked and its answer is returned as it stands.
    if (m_urlOpener) {
        return m_urlOpener(url);
    }
    const QUrl address(QString::fromStdString(url));
    // "host/page" parses as a valid relative address, so the scheme is tested separately and such
    // a text gives false. Schemes other than http and https do pass, which is why
    // p_handlePublicNotice tests for a web page before it calls this.
    return !url.empty() && address.isValid() && !address.scheme().isEmpty() &&
           ChildPrograms::openUrl(address);
}

void AppDelegate::openRadar() {
    if (m_windows) {
        // The radar gets the main window where there is one and a null pointer otherwise.
        m_windows->openRadar(m_mainWindow ? m_mainWindow->window() : nullptr);
    }
}

void AppDelegate::openPreferences() {
    if (m_windows) {
        m_windows->openPreferences();
    }
}

// --- Level-2 purchase page

namespace {

struct Level2PageOfRun {
    std::string paymentHost;
    std::string pageKey;
};

Level2PageOfRun& level2PageOfRun() {
    // One instance for the whole process, made on first use. It does not belong to a delegate, so
    // the values can be set before one exists.
    static Level2PageOfRun run;
    return run;
}

}  // namespace

// Has to run before level2Page builds its page: the values are read at that moment, and a page
// already built keeps the settings it was given.
void AppDelegate::setLevel2PageOfRun(std::string paymentHost, std::string pageKey) {
    level2PageOfRun() = {std::move(paymentHost), std::move(pageKey)};
}

KQLevel2Page& AppDelegate::level2Page() {
    if (!m_level2Page) {
        const Level2PageOfRun& run = level2PageOfRun();
        // Host and key are taken as a pair. A host set without a key counts as nothing set, and
        // both then come from the application's links, so a host is never joined with the other
        // source's key.
        const bool ofRun = !run.paymentHost.empty() && !run.pageKey.empty();
        KQLevel2Page::Settings settings;
        settings.pageKey = ofRun ? run.pageKey : appLink(kLevel2PageKeyLink);
        settings.paymentHost = ofRun ? run.paymentHost : appLink(kLevel2PaymentHostLink);
        settings.paymentTestHost = appLink(kLevel2PaymentTestHostLink);
        settings.jqwWebHost = appLink(kJQWWebHostLink);
        m_level2Page = std::make_unique<KQLevel2Page>(std::move(settings));
    }
    return *m_level2Page;
}

// Passing null drops the current page, and the next call of level2Page builds a new one from the
// settings then in force.
void AppDelegate::setLevel2Page(std::unique_ptr<KQLevel2Page> page) {
    m_level2Page = std::move(page);
}

void AppDelegate::openLV2() {
    AppDelegate* app = application();
    // The page object decides first, from the user's state. The address is put together only after
    // it has answered OpenPage.
    if (!app || app->level2Page().decide(AppUser::defaultUser()) != KQLevel2Page::Outcome::OpenPage) {
        return;
    }
    const std::string url = LV2Url();
    if (!app->openUrl(url)) {
        // The address carries the user's id, session and token: the message names only the site.
        Tools::showAlertWithErrorMsg(fmt::format("{}{}", localizedText(kCannotOpenLink).toStdString(),
                                                 KQLevel2Page::siteOfAddress(url)),
                                     localizedText("提示").toStdString(),
                                     localizedText("确定").toStdString());
    }
}

// Builds the address anew on each call from the current user, language, environment and market
// time, so a result should be used at once and not kept. Without a delegate it is empty, which
// openUrl refuses.
std::string AppDelegate::LV2Url() {
    AppDelegate* app = application();
    if (!app) {
        return {};
    }
    return app->level2Page().LV2Url(AppUser::defaultUser(), AppSetting::defaultSetting().lang(),
                                    ResponseServersDomain::isTestEnvironment(), MarketClock::now());
}

// --- Help menu

void AppDelegate::appFeedBackMenuAction() {
    // A broker's edition shows the contact panel and is done. What follows is for the public
    // edition, which sends the user to the product's page.
    if (!AppUser::defaultUser().isLedrinox()) {
        KQContactUsInfoView::runModel();
        return;
    }
    const std::string host = appLink(kProductWebHostLink);
    // Without a host the path alone would make no usable address, so the action ends with a log
    // line and shows the user nothing.
    if (host.empty()) {
        KQ_LOG_WARN("the product's web host is not configured");
        return;
    }
    const std::string url = ApiAddress::webOrigin(host) + std::string(kProductPagePath);
    if (!openUrl(url)) {
        Tools::showAlertWithErrorMsg(fmt::format("{}{}", localizedText(kCannotOpenLink).toStdString(), url),
                                     localizedText("提示").toStdString(),
                                     localizedText("确定").toStdString());
    }
}

void AppDelegate::appDisclaimerAction() {
    showDisclaimerAlertView();
}

void AppDelegate::showDisclaimerAlertView(const DisclaimerView::Brokers& brokers) {
    DisclaimerView::showStringDisclaimerView(DisclaimerView::disclaimerTextOfOrg(publicOrBrokerOrg()),
                                             brokers);
}

void AppDelegate::showUSStockComplianceAlertView() {
    VQUSStockComplianceView::runModal();
}

void AppDelegate::showUSCompliance() {
    // The question is asked before queuing, so nothing is queued when no agreement is due.
    if (!VQUSStockComplianceView::needsToAsk()) {
        return;
    }
    // Queued, so that the agreement comes up over the main window once that is shown.
    MainQueue::shared().async([] { showUSStockComplianceAlertView(); });
}

void AppDelegate::joinMacUserGroup() {
    KQMacUserGroupViewController controller;
    auto panel = Panel::customPanelWithStyle(Panel::kControllerPanelStyle);
    QWidget* view = controller.view();
    // The panel takes its size from the view, so this comes before the view is handed over.
    panel->resize(view->size());
    // The panel treats the view as its own from here on, though the controller has it too. The
    // view is detached after the modal loop, while the panel still exists; otherwise the panel
    // would delete it on the way out and leave the controller with a dead pointer.
    panel->setContentView(std::unique_ptr<QWidget>(view));
    ModalLoop::run(panel.get());
    view->setParent(nullptr);  // the controller keeps its view
}

void AppDelegate::openLogsPath() {
    JZVOpenLogsGuideViewController controller;
    // The folder the file logger writes to.
    const std::string logFile = Log::currentFile();
    // With the logger writing to "/a/logs/x.log" the guide shows "/a/logs". While no log file is
    // open the standard logs folder is given instead.
    controller.setStrPath(logFile.empty() ? StandardPaths::logsDirectory().string()
                                          : std::filesystem::path(logFile).parent_path().string());
    auto document = std::unique_ptr<QWidget>(controller.view());
    // The scroll area leaves its widget's size alone by default, so the guide needs its full size
    // set here.
    document->setFixedSize(JZVOpenLogsGuideViewController::kDocumentWidth,
                           JZVOpenLogsGuideViewController::kDocumentHeight);
    auto scroll = std::make_unique<QScrollArea>();
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(document.release());  // the scroll view holds the guide while the panel runs
    // The scroll area moves into the panel below. This plain pointer is kept to get the guide back
    // out afterwards and is valid as long as the panel lives.
    QScrollArea* shown = scroll.get();
    auto panel = Panel::customPanelWithStyle(Panel::kControllerPanelStyle);
    panel->closedButtonOnly(true);
    panel->setContentView(std::move(scroll));
    panel->resize(JZVOpenLogsGuideViewController::kDocumentWidth, JZVOpenLogsGuideViewController::kPanelHeight);
    ModalLoop::run(panel.get());
    shown->takeWidget()->setParent(nullptr);  // the controller keeps its view
}

// --- Web panel

void AppDelegate::showWebViewWithUrl(const std::string& url, const std::string& title, QSize size,
                                     bool runModal) {
    // Shows a page in the delegate's one web panel, which is built on the first call and reused,
    // so a further call replaces the title and page of the one before. Without a delegate nothing
    // happens.
    AppDelegate* app = application();
    if (!app) {
        return;
    }
    if (!app->m_globalPanel) {
        app->m_globalPanelController = std::make_unique<MainNewsViewController>();
        app->m_globalPanel = Panel::customPanelWithStyle(Panel::kControllerPanelStyle);
        app->m_globalPanel->closedButtonOnly(true);
        app->m_globalPanel->setContentView(std::unique_ptr<QWidget>(app->m_globalPanelController->view()));
    }
    Panel* panel = app->m_globalPanel.get();
    panel->setWindowTitle(QString::fromStdString(title));
    // The load comes before the test for a page engine, because it is this call that passes the
    // page on to the browser when there is none.
    app->m_globalPanelController->reloadWithURL(url);
    if (!app->m_globalPanelController->webView().view()) {
        return;  // no page engine: the page has opened in the desktop's browser, the panel has nothing to show
    }
    // Sets the size. The corner at 0, 0 is provisional and is replaced further down when the panel
    // is not modal.
    panel->setGeometry(0, 0, size.width(), size.height());
    if (runModal) {
        ModalLoop::run(panel);
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = panel->frameGeometry();
        // Centres the panel within the area left free by the desktop's bars. A frame of 480 by 360
        // in an area of 1920 by 1080 that starts at 0, 0 gets its corner at 720, 360.
        frame.moveCenter(screen->availableGeometry().center());
        panel->move(frame.topLeft());
    }
    panel->show();
    panel->raise();
    panel->activateWindow();
}

std::unique_ptr<QWidget> AppDelegate::accessoryViewWithText(const std::string& text) {
    // An empty text gives no view at all, so callers have to expect null.
    if (text.empty()) {
        return nullptr;
    }
    return DisclaimerView::accessoryTextView(text, kAccessoryWidth, kAccessoryWidth);
}

}  // namespace kq
