/*
 * Shows the two radar settings pages in one application-modal panel, with a pair of tab buttons to
 * switch between them. runSettingsPanel() builds the controller and the panel and stays in the
 * modal loop until something stops it. The pages' closing buttons reach
 * stopAbnormalNoticeSttedWindow() through a notification and the title bar reaches it through the
 * panel's close callback, so every way out shown here hides the window and ends the loop in the
 * same place. The view is laid out on loading and again at each resize.
 */
#include "features/radar/ui/KQStockAbnormalNotice_settingViewController.h"

#include "features/radar/core/KQRadarManager.h"
#include "features/radar/ui/RadarSettingsNotifications.h"
#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "ui/AttributedString.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"

#include <QEvent>

namespace kq {

KQStockAbnormalNotice_settingViewController::KQStockAbnormalNotice_settingViewController(
    std::shared_ptr<KQRadarManager> engine)
    : m_engine(std::move(engine)) {}

KQStockAbnormalNotice_settingViewController::~KQStockAbnormalNotice_settingViewController() = default;

// Hands back two objects that depend on each other: the panel takes over the view, while the close
// callback and the tab buttons hold raw pointers to the controller. The caller has to keep
// `controller` alive for as long as the panel exists.
std::unique_ptr<Panel> KQStockAbnormalNotice_settingViewController::makeSettingsPanel(
    std::unique_ptr<KQStockAbnormalNotice_settingViewController>& controller,
    std::shared_ptr<KQRadarManager> engine, QWidget* mainWindow) {
    auto panel = Panel::customPanelWithStyle(Panel::kStyleTitled | Panel::kStyleClosable |
                                             Panel::kStyleMiniaturizable | Panel::kStyleResizable |
                                             Panel::kStyleFullSizeContentView);
    const QString title = QString::fromStdString(LocalizedString("设置"));
    panel->setWindowTitle(title);
    controller = std::make_unique<KQStockAbnormalNotice_settingViewController>(std::move(engine));
    controller->windowFrameView()->setTitle(title);
    panel->setContentView(std::unique_ptr<QWidget>(controller->view()));
    auto* raw = controller.get();
    panel->setWindowShouldClose([raw] {
        raw->stopAbnormalNoticeSttedWindow();
        return true;
    });
    QRect frame(0, 0, kPanelWidth, kPanelHeight);
    // Lines up the right edges and lifts the panel's bottom edge by kAboveMainBottom; without a
    // main window the panel stays at (0, 0).
    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        frame.moveBottomRight(QPoint(main.right(), main.bottom() - kAboveMainBottom));
    }
    panel->setGeometry(frame);
    panel->setWindowModality(Qt::ApplicationModal);
    return panel;
}

// The declaration order counts: locals are destroyed in reverse, so the panel, with its callbacks
// into the controller, goes before the controller does.
void KQStockAbnormalNotice_settingViewController::runSettingsPanel(std::shared_ptr<KQRadarManager> engine,
                                                                   QWidget* mainWindow) {
    std::unique_ptr<KQStockAbnormalNotice_settingViewController> controller;
    auto panel = makeSettingsPanel(controller, std::move(engine), mainWindow);
    ModalLoop::run(panel.get());
}

std::unique_ptr<NSSelectedButton> KQStockAbnormalNotice_settingViewController::buttonOfTitle(
    const char* title, int64_t tag) {
    // The white skin swaps the two tab colours; the text looks the same in both states.
    const bool white = AppSetting::defaultSetting().skinType() == AppSetting::kSkinWhite;
    const QColor field = ThemeColors::colorWithName("g-background2");
    const QColor selection = ThemeColors::colorWithName("main-tabSelection");
    TextAttributes attributes;
    QFont font;
    font.setPixelSize(12);
    attributes.font = font;
    attributes.foregroundColor = ThemeColors::colorWithName("g-appColor");
    auto button = NSSelectedButton::buttonWithTitle(QString::fromStdString(LocalizedString(title)),
                                                    white ? field : selection, white ? selection : field,
                                                    attributes, attributes);
    button->setSelected(false);
    button->setProperty("kqTag", QVariant::fromValue<qlonglong>(tag));
    button->addTarget([this, tag] { buttonAction(tag); });
    return button;
}

std::unique_ptr<QWidget> KQStockAbnormalNotice_settingViewController::loadView() {
    auto root = std::make_unique<QWidget>();
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    root->setPalette(palette);
    m_leftButton = buttonOfTitle("异动条件", kTagCondition).release();
    m_leftButton->setParent(root.get());
    m_rightButton = buttonOfTitle("雷达设置", kTagBasic).release();
    m_rightButton->setParent(root.get());
    m_windowFrameView = new KQWindowFrameView(root.get());
    for (int i = 0; i < 4; ++i) {
        m_lines.emplace_back(new KQLineView(root.get()));
    }
    m_conditionPage = new KQStockAbnormalNotice_settingView(m_engine, root.get());
    m_basicPage = new KQStockAbnormalNotice_settedView(m_engine, root.get());
    root->installEventFilter(this);
    return root;
}

// Both pages are filled before the first tab is chosen, so switching tabs later loads nothing.
// Filling the basic page also applies the stored record to the engine, so opening the panel can
// already change the engine's kinds and tone rule.
void KQStockAbnormalNotice_settingViewController::viewDidLoad() {
    layoutSettings();
    m_conditionPage->showData();
    m_basicPage->showData();
    buttonAction(kTagCondition);
    m_stopObserver = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationStopAbnormalNoticeSttedWindow),
        [this](const Notification&) { stopAbnormalNoticeSttedWindow(); });
}

// Follows the root view's own resizes and still passes the event on. Events that come before the
// view counts as loaded cause no layout.
bool KQStockAbnormalNotice_settingViewController::eventFilter(QObject* watched, QEvent* event) {
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        layoutSettings();
    }
    return ViewController::eventFilter(watched, event);
}

void KQStockAbnormalNotice_settingViewController::layoutSettings() {
    QWidget* root = view();
    const int tab =
        AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish ? kTabWidthEnglish : kTabWidth;
    const int below = kFrameStripHeight;
    m_windowFrameView->setGeometry(0, 0, root->width(), kFrameStripHeight);
    m_leftButton->setGeometry(0, below, tab, kTabHeight);
    m_rightButton->setGeometry(tab, below, tab, kTabHeight);
    // The vertical lines take the last pixel column of each tab: with tabs 80 wide they stand at x
    // 79 and 159. They run to the bottom of the view, but the pages are raised over them, so they
    // show only beside the tabs.
    m_lines[0]->setGeometry(tab - 1, below, 1, root->height() - below);
    m_lines[1]->setGeometry(2 * tab - 1, below, 1, root->height() - below);
    m_lines[2]->setGeometry(0, below, 200, 1);
    m_lines[3]->setGeometry(0, below + 19, 200, 1);
    const QRect page(0, below + kTabHeight, root->width(), root->height() - below - kTabHeight);
    m_conditionPage->setGeometry(page);
    m_basicPage->setGeometry(page);
    m_conditionPage->raise();
    m_basicPage->raise();
}

// Keeps one page visible and its button selected at a time; an unknown tag leaves the present
// choice as it is.
void KQStockAbnormalNotice_settingViewController::buttonAction(int64_t tag) {
    if (tag != kTagCondition && tag != kTagBasic) {
        return;
    }
    const bool condition = tag == kTagCondition;
    m_conditionPage->setVisible(condition);
    m_basicPage->setVisible(!condition);
    m_leftButton->setSelected(condition);
    m_rightButton->setSelected(!condition);
}

void KQStockAbnormalNotice_settingViewController::stopAbnormalNoticeSttedWindow() {
    // Gives up the observer first. As only viewDidLoad() registers it, a controller serves a
    // single showing, and runSettingsPanel() makes a new one each time.
    m_stopObserver = ObserverToken();
    if (isViewLoaded()) {
        // When the view has not been put in a panel, window() returns the view itself, which is
        // then left alone.
        if (QWidget* window = view()->window(); window && window != view() && window->isVisible()) {
            window->hide();
        }
    }
    // A panel from makeSettingsPanel() can also be shown without the modal loop, and then there is
    // nothing to stop.
    if (ModalLoop::isRunning()) {
        ModalLoop::stopModal();
    }
}

}  // namespace kq
