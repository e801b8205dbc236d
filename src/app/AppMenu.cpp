/*
 * Builds the application's menu bar and keeps its texts, tooltips and enabled states in step with
 * the language, the edition and the windows at hand. The constructor makes the items without
 * texts, then changeLanguageNotification names them and enableMainWindowItem disables those that
 * need the main window. A chosen item acts on the windows directly, calls the shell or the main
 * view controller, or posts a notice. Quitting has a second way in, an application-wide event
 * filter that leads to the same action as the menu item.
 */
#include "app/AppMenu.h"

#include "app/AppDelegate.h"
#include "app/AppModeBarButtons.h"
#include "app/MainViewController.h"
#include "app/MainWindowController2.h"
#include "features/chart/ui/KlineViewController.h"
#include "features/statusbar/ui/BottomStateBarController.h"
#include "foundation/AppUser.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "ui/ChildPrograms.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kq {

namespace {

QString displayName() {
    return QString::fromStdString(AppDelegate::displayName());
}

void postNotification(std::string_view name) {
    NotificationCenter::defaultCenter().post(std::string(name));
}

}  // namespace

AppMenu::AppMenu(Shell shell) : m_shell(std::move(shell)), m_ownedMenuBar(std::make_unique<QMenuBar>()) {
    m_menuBar = m_ownedMenuBar.get();

    m_appNameMenu = m_menuBar->addMenu(QString());
    m_aboutKTHItem = addItem(m_appNameMenu, [] { aboutKTHItemAction(); });
    m_appNameMenu->addSeparator();
    m_preferenceItem = addItem(m_appNameMenu, [this] { preferenceItemAction(); });
    m_preferenceItem->setShortcut(QKeySequence::Preferences);
    m_appNameMenu->addSeparator();
    m_hidKTHItem = addItem(m_appNameMenu, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The check matters: showMinimized also makes a hidden window visible, so windows the
            // user never opened would turn up minimised.
            if (window->isVisible()) {
                window->showMinimized();
            }
        }
    });
    m_hidOtherItem = addItem(m_appNameMenu, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // With no active window in the application the comparison spares none, and all visible
            // windows are minimised.
            if (window->isVisible() && window != QApplication::activeWindow()) {
                window->showMinimized();
            }
        }
    });
    m_showAllItem = addItem(m_appNameMenu, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isMinimized()) {
                window->showNormal();
            }
        }
    });
    m_appNameMenu->addSeparator();
    m_quitKTHItem = addItem(m_appNameMenu, [this] { quitKTHItemAction(); });
    // The platform's quit keys, Ctrl+Q where it names none (the offscreen platform), from whichever of the
    // terminal's windows is in front: the radar or the preferences quit as the main window does. A modal
    // panel blocks the menu's window and with it the shortcut: the keys then reach the quit through the
    // filter below.
    QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (quitKeys.isEmpty()) quitKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quitKTHItem->setShortcuts(quitKeys);
    m_quitKTHItem->setShortcutContext(Qt::ApplicationShortcut);
    // On the application object the filter sees the events of all objects in the main thread,
    // which is how it catches quit keys pressed in a modal panel.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }

    m_edittingMenu = m_menuBar->addMenu(QString());
    // The strings given to editCommand are slot names looked up at run time: a misspelt one
    // compiles and does nothing.
    m_undoItem = addItem(m_edittingMenu, [this] { editCommand("undo"); });
    m_undoItem->setShortcut(QKeySequence::Undo);
    m_redoItem = addItem(m_edittingMenu, [this] { editCommand("redo"); });
    m_redoItem->setShortcut(QKeySequence::Redo);
    m_edittingMenu->addSeparator();
    // The slot decides, not the member's name: m_cpItem cuts and m_cutItem copies, with texts and
    // shortcuts to match.
    m_cpItem = addItem(m_edittingMenu, [this] { editCommand("cut"); });
    m_cpItem->setShortcut(QKeySequence::Cut);
    m_cutItem = addItem(m_edittingMenu, [this] { editCommand("copy"); });
    m_cutItem->setShortcut(QKeySequence::Copy);
    m_pasteItem = addItem(m_edittingMenu, [this] { editCommand("paste"); });
    m_pasteItem->setShortcut(QKeySequence::Paste);
    m_selectAllItem = addItem(m_edittingMenu, [this] { editCommand("selectAll"); });
    m_selectAllItem->setShortcut(QKeySequence::SelectAll);

    m_displayMenu = m_menuBar->addMenu(QString());
    m_prevStockItem = addItem(m_displayMenu, [this] { prevStockItemAction(); });
    m_nextStockItem = addItem(m_displayMenu, [this] { nextStockItemAction(); });

    m_windowMenu = m_menuBar->addMenu(QString());
    m_minilizeItem = addItem(m_windowMenu, [] {
        if (QWidget* window = QApplication::activeWindow()) {
            window->showMinimized();
        }
    });
    m_zoomWindowItem = addItem(m_windowMenu, [] {
        if (QWidget* window = QApplication::activeWindow()) {
            window->isMaximized() ? window->showNormal() : window->showMaximized();
        }
    });
    m_orderFrontItem = addItem(m_windowMenu, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Open menus are top-level widgets too, so they are left out by type.
            if (window->isVisible() && window->isWindow() && !qobject_cast<QMenu*>(window)) {
                window->raise();
            }
        }
    });
    m_windowMenu->addSeparator();
    m_mainWindowItem = addItem(m_windowMenu, [this] { mainWindowItemAction(); });
    m_createDalishiWindowItem = addItem(m_windowMenu, [this] { createDalishiWindowItemAction(); });
    m_radarWindowItem = addItem(m_windowMenu, [this] { run(m_shell.openRadar); });
    m_activitiesItem =
        addItem(m_windowMenu, [] { MainViewController::shareInstance().showPopularActivities(); });
    m_competitionItem = addItem(m_windowMenu, [] { MainViewController::shareInstance().requestMatchlist(); });

    m_helpMenu = m_menuBar->addMenu(QString());
    // A disabled item says in its tooltip why.
    m_appNameMenu->setToolTipsVisible(true);
    m_helpMenu->setToolTipsVisible(true);
    m_contactUsItem = addItem(m_helpMenu, [this] { run(m_shell.contactUs); });
    m_declaimerItem = addItem(m_helpMenu, [this] { run(m_shell.disclaimer); });
    m_MacUserGroupItem = addItem(m_helpMenu, [this] { joinMacUserGroup(); });
    m_openLogs = addItem(m_helpMenu, [this] { run(m_shell.openLogs); });
    m_guidePageItem = addItem(m_helpMenu, [] { MainViewController::shareInstance().showGuidePage(); });
#ifndef NDEBUG
    // The developer's test screen is reachable in debug builds only.
    m_testScreenItem = addItem(m_helpMenu, [] { MainViewController::shareInstance().testButtonAction(); });
#endif

    // The items have to exist by now, since this call and the next use their pointers without a
    // check, apart from the test and update items.
    changeLanguageNotification();
    enableMainWindowItem(false);
}

AppMenu::~AppMenu() = default;

bool AppMenu::eventFilter(QObject* watched, QEvent* event) {
    // A key press of the quit keys that arrives at all is one no shortcut took: the menu's window is blocked
    // by a modal panel, or hidden behind the login window. It quits from there as the item does.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Auto-repeat is skipped so that a held key asks to quit once: with Ctrl+Q bound, the
        // first press passes and its repeats go on to the normal handling. The keys compared are
        // those the item carries, so both ways accept the same ones.
        if (!key->isAutoRepeat() && m_quitKTHItem->isEnabled() &&
            m_quitKTHItem->shortcuts().contains(QKeySequence(key->keyCombination()))) {
            quitKTHItemAction();
            // Ends the event here; passed on, an unhandled key press travels up the parent widgets
            // and would come through this filter again.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void AppMenu::quitKTHItemAction() {
    // A modal panel's loop holds the application and blocks the main window, where a broker's edition asks
    // before quitting: the loops end first, their panels closed on the way, and the quit is asked once the
    // code after each loop has let go of its panel.
    ModalLoop::endAll([menu = QPointer<AppMenu>(this)] {
        // The callback may run after this menu is gone; the QPointer is null then, and nothing is
        // called.
        if (menu) run(menu->m_shell.quit);
    });
}

// Gives up ownership, so the caller must take the bar, and a second call returns null. The menus
// and items are the bar's children: it has to live as long as anything here, the event filter
// included, may use them.
QMenuBar* AppMenu::takeMenuBar() {
    return m_ownedMenuBar.release();
}

// The menu owns the new item; the connection has this object as its context and so ends with it.
// An empty action still gives an item, one that does nothing when chosen.
QAction* AppMenu::addItem(QMenu* menu, std::function<void()> action) {
    QAction* item = menu->addAction(QString());
    if (action) {
        QObject::connect(item, &QAction::triggered, this, [action = std::move(action)] { action(); });
    }
    return item;
}

void AppMenu::editCommand(const char* slot) {
    // The standard editing commands go to the focused text widget, which carries out those it knows.
    if (QWidget* focus = QApplication::focusWidget()) {
        // The slot is found by name, and a widget without it makes invokeMethod return false,
        // which is ignored: copy works in a QLineEdit and leaves a push button alone.
        QMetaObject::invokeMethod(focus, slot);
    }
}

// Sets titles and texts again in the current language, so it can be called repeatedly. The texts
// that depend on the edition are left to updateTitleAfterInitSystem, called last.
void AppMenu::changeLanguageNotification() {
    const QString name = displayName();
    m_appNameMenu->setTitle(name);
    m_aboutKTHItem->setText(localizedText("关于") + name);
    m_hidKTHItem->setText(localizedText("隐藏") + name);
    m_hidOtherItem->setText(localizedText("隐藏其他"));
    m_showAllItem->setText(localizedText("显示全部"));
    m_edittingMenu->setTitle(localizedText("编辑"));
    m_undoItem->setText(localizedText("撤销"));
    m_redoItem->setText(localizedText("重做"));
    m_cpItem->setText(localizedText("剪贴"));
    m_cutItem->setText(localizedText("复制"));
    m_pasteItem->setText(localizedText("粘贴"));
    m_selectAllItem->setText(localizedText("全选"));
    m_windowMenu->setTitle(localizedText("窗口"));
    m_minilizeItem->setText(localizedText("最小化"));
    m_zoomWindowItem->setText(localizedText("缩放窗口"));
    m_orderFrontItem->setText(localizedText("前置所有窗口"));
    m_mainWindowItem->setText(localizedText("主窗口"));
    m_createDalishiWindowItem->setText(localizedText("新建zir窗口"));
    m_radarWindowItem->setText(localizedText("异动雷达"));
    m_activitiesItem->setText(localizedText("热门活动"));
    m_competitionItem->setText(localizedText("交易比赛"));
    m_helpMenu->setTitle(localizedText("帮助"));
    m_contactUsItem->setText(localizedText("联系我们"));
    m_declaimerItem->setText(localizedText("免责声明"));
    m_displayMenu->setTitle(localizedText("显示"));
    m_prevStockItem->setText(localizedText("上一支股票"));
    m_nextStockItem->setText(localizedText("下一支股票"));
    m_preferenceItem->setText(localizedText("偏好设置..."));
    m_openLogs->setText(localizedText("获取log"));
    m_guidePageItem->setText(localizedText("新手引导"));
    if (m_testScreenItem) {
        m_testScreenItem->setText(localizedText("测试面板"));
    }
    if (m_checkForUpdatesItem) {
        m_checkForUpdatesItem->setText(localizedText("检查更新"));
    }
    updateTitleAfterInitSystem();
}

// Reads the edition and the links at the moment of the call and keeps neither, so it has to run
// again when one of them changes.
void AppMenu::updateTitleAfterInitSystem() {
    const bool publicEdition = AppUser::defaultUser().isLedrinox();
    m_quitKTHItem->setText(publicEdition ? localizedText("退出系统") : localizedText("退出") + displayName());
    m_MacUserGroupItem->setText(publicEdition ? localizedText("加入用户群") : localizedText("意见反馈"));
    // The feedback form and the product's page need their addresses; without one the item says so.
    const bool feedbackForm = publicEdition || !AppDelegate::appLink(AppDelegate::kFeedbackFormLink).empty();
    // With no links set, the public edition has this item enabled and the contact item disabled,
    // and any other edition has it the other way round.
    m_MacUserGroupItem->setEnabled(feedbackForm);
    m_MacUserGroupItem->setToolTip(feedbackForm ? QString() : localizedText(kNoFeedbackFormTip));
    const bool productPage =
        !publicEdition || !AppDelegate::appLink(AppDelegate::kProductWebHostLink).empty();
    m_contactUsItem->setEnabled(productPage);
    m_contactUsItem->setToolTip(productPage ? QString() : localizedText(kNoProductPageTip));
}

void AppMenu::setPreferenceWindowAvailable(bool available) {
    m_preferenceWindowAvailable = available;
    // The main window item's enabled state stands for the main window being ready: while it is
    // disabled, Preferences stays disabled even when its own window is available. The flag is kept
    // so that enableMainWindowItem can apply it again.
    m_preferenceItem->setEnabled(m_mainWindowItem->isEnabled() && available);
    m_preferenceItem->setToolTip(available ? QString() : localizedText(kNoPreferenceWindowTip));
}

void AppMenu::showCheckForUpdatesWithAction(std::function<void()> action) {
    // There is one update item at most: a second call keeps the first item with its first action.
    if (m_checkForUpdatesItem || !m_appNameMenu->actions().contains(m_preferenceItem)) {
        return;
    }
    const auto actions = m_appNameMenu->actions();
    // In the menu as the constructor builds it, Preferences is at index 2, so below is 3 and the
    // new item goes in before the separator there. If Preferences were last, the null pointer
    // would make insertAction append.
    const qsizetype below = actions.indexOf(m_preferenceItem) + 1;
    auto item = std::make_unique<QAction>(localizedText("检查更新"), m_appNameMenu);
    QObject::connect(item.get(), &QAction::triggered, this, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
    m_checkForUpdatesItem = item.release();  // the menu owns its items
    m_appNameMenu->insertAction(below < actions.size() ? actions.at(below) : nullptr, m_checkForUpdatesItem);
}

void AppMenu::enableMainWindowItem(bool enabled) {
    // The loop sets Preferences with the rest, so setPreferenceWindowAvailable has to follow it:
    // it reads the main window item's new state and disables Preferences again when its window is
    // not available.
    for (QAction* item : {m_mainWindowItem, m_prevStockItem, m_nextStockItem, m_preferenceItem,
                          m_createDalishiWindowItem, m_guidePageItem, m_activitiesItem, m_competitionItem}) {
        item->setEnabled(enabled);
    }
    // Preferences has somewhere to go only once a preferences window listens for it.
    setPreferenceWindowAvailable(m_preferenceWindowAvailable);
    if (m_testScreenItem) {
        m_testScreenItem->setEnabled(enabled);
    }
}

// enableMainWindowItem sets these two items as well and the later call wins, so a state set here
// has to be set again after that one.
void AppMenu::enableDisplayItem(bool enabled) {
    m_prevStockItem->setEnabled(enabled);
    m_nextStockItem->setEnabled(enabled);
}

// Builds a panel on the spot and blocks in ModalLoop::run until the OK button or a close ends the
// loop; the local panel is destroyed on return.
void AppMenu::aboutKTHItemAction() {
    auto panel = Panel::customPanelWithStyle(Panel::kControllerPanelStyle);
    panel->closedButtonOnly(true);
    panel->setWindowTitle(localizedText("关于") + displayName());
    auto view = std::make_unique<QWidget>();
    view->setObjectName(QStringLiteral("aboutView"));
    // The panel's body is painted by its view: a bare dialog shows what lies under it on some desktops.
    ViewHelpers::setBackgroundColor(view.get(), ThemeColors::colorWithName("g-background1"));
    auto column = std::make_unique<QVBoxLayout>();
    column->setContentsMargins(kAboutMargin, kAboutMargin, kAboutMargin, kAboutMargin);
    column->setSpacing(kAboutMargin / 2);
    auto name = std::make_unique<QLabel>(displayName());
    name->setFont(Fonts::boldSystemFontOfSize(kAboutNameFontSize));
    auto version = std::make_unique<QLabel>(localizedText("版本") + QStringLiteral(" ") +
                                            QCoreApplication::applicationVersion());
    version->setFont(Fonts::labelFontOfSize(kAboutFontSize));
    for (QLabel* label : {name.get(), version.get()}) {
        label->setAlignment(Qt::AlignCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
        label->setPalette(palette);
    }
    auto ok = std::make_unique<QPushButton>(localizedText("确定"));
    ok->setDefault(true);
    QObject::connect(ok.get(), &QPushButton::clicked, panel.get(), [] { ModalLoop::stopModal(); });
    column->addWidget(name.release());
    column->addWidget(version.release());
    column->addWidget(ok.release(), 0, Qt::AlignHCenter);
    view->setLayout(column.release());  // the view owns its layout and labels
    // adjustSize needs the layout in place; the width is then raised to the minimum when the texts
    // are narrower. The panel takes the size before the view is moved into it, since the pointer
    // is null afterwards.
    view->adjustSize();
    view->resize(std::max(view->width(), kAboutMinimumWidth), view->height());
    panel->resize(view->size());
    panel->setContentView(std::move(view));
    ModalLoop::run(panel.get());
}

void AppMenu::mainWindowItemAction() {
    if (MainWindowController2* controller = m_shell.mainWindow ? m_shell.mainWindow() : nullptr) {
        QMainWindow* window = controller->window();
        window->show();
        window->raise();
        window->activateWindow();
    }
}

void AppMenu::createDalishiWindowItemAction() {
    MainViewController::shareInstance().openDalishi();
}

void AppMenu::preferenceItemAction() {
    // Posted rather than called: with no listener nothing happens, which is why the item is
    // enabled only once a preferences window is available.
    postNotification(BottomStateBarController::kNotificationSystemPreference);
}

void AppMenu::prevStockItemAction() {
    postNotification(KlineViewController::kNotificationPrevStock);
}

void AppMenu::nextStockItemAction() {
    postNotification(KlineViewController::kNotificationNextStock);
}

void AppMenu::joinMacUserGroup() {
    if (AppUser::defaultUser().isLedrinox()) {
        run(m_shell.joinUserGroup);
        return;
    }
    const std::string address = AppDelegate::appLink(AppDelegate::kFeedbackFormLink);
    // With no link the click is silent; a link that could not be opened is reported to the user.
    if (!address.empty() && !ChildPrograms::openUrl(QUrl(QString::fromStdString(address)))) {
        tellCannotOpenLink(address);
    }
}

// An operation the shell left unset makes its item do nothing.
void AppMenu::run(const std::function<void()>& operation) {
    if (operation) {
        operation();
    }
}

}  // namespace kq
