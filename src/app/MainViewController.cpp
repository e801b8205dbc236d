/*
 * Lays out the main window's view and connects its toolbar, headline strip and status bar to
 * operations supplied from outside. Loading builds the regions from top to bottom, then colours
 * them, connects the buttons and installs an application-wide key filter that turns stray typing
 * into a quick search. The shell's operations and the two openers are optional, and each is tested
 * before it is called. The region accessors mean something only after the view has loaded, since
 * the toolbar and the containers do not exist before.
 */
#include "app/MainViewController.h"

#include "app/AppHeadlines.h"
#include "app/AppStatusBar.h"
#include "app/ClassOperations.h"
#include "app/KQLinkStateMark.h"
#include "app/KQQuoteBadgeButton.h"
#include "app/KQWindowToolBarView.h"
#include "app/MainWindowController2.h"
#include "features/navigation/ui/KeyboardElvesManager.h"
#include "features/news/ui/MarqueeViewController.h"
#include "features/notices/ui/KQAppNoticeViewController.h"
#include "features/notices/ui/KQPollingView.h"
#include "features/statusbar/ui/BottomStateBarController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/login/AppLoginObject.h"
#include "marketdata/login/VEZLoginObject.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/DispatchQueue.h"
#include "platform/Immortal.h"
#include "platform/NotificationCenter.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQButton.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kq {

namespace {

// Command (Control here), Control (Meta here), Shift and the keypad/function flag stop a quick search;
// Option (Alt) does not.
constexpr Qt::KeyboardModifiers kBlockingModifiers =
    Qt::ControlModifier | Qt::MetaModifier | Qt::ShiftModifier | Qt::KeypadModifier;

// Changes only the window role in a copy of the palette and leaves the other colours alone. The
// colour is looked up once, at the call.
void fillWithColor(QWidget* view, std::string_view key) {
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName(key));
    view->setPalette(palette);
    // Without this a plain child widget does not paint its palette background, and the colour
    // would not show.
    view->setAutoFillBackground(true);
}

// An empty container without margins or spacing, so that what is put in it fills it. Callers cast
// its layout to `QVBoxLayout`, so the layout type is part of the contract.
std::unique_ptr<QWidget> regionView() {
    auto view = std::make_unique<QWidget>();
    auto layout = std::make_unique<QVBoxLayout>();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    view->setLayout(layout.release());  // the view owns its layout
    return view;
}

// A null widget gives false, because `qobject_cast` passes null through; with no focus at all,
// typing can therefore start a search.
bool isTextObject(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

// The characters of a key press with the modifiers set aside: its text, or the letter or digit of its key.
QString charactersIgnoringModifiers(const QKeyEvent& event) {
    // Letters come from the key code, because Option can change the text of the press. Option+B
    // may carry another character or none, but `Key_B - Key_A` is 1, which gives "b". Upper case
    // is used only if the text is a single upper-case character.
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
        const QString text = event.text();
        const bool upper = text.size() == 1 && text.at(0).isUpper();
        const QChar letter(static_cast<char16_t>((upper ? u'A' : u'a') + (event.key() - Qt::Key_A)));
        return QString(letter);
    }
    // Digits are worked out the same way: `Key_7 - Key_0` is 7, which gives "7" whatever text the
    // press carries.
    if (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9) {
        return QString(QChar(static_cast<char16_t>(u'0' + (event.key() - Qt::Key_0))));
    }
    return event.text();
}

}  // namespace

MainViewController& MainViewController::shareInstance() {
    // Never destroyed: its window must not outlive the application object into the static destructors; it
    // closes at quit.
    static MainViewController& instance = makeImmortal<MainViewController>(Private());
    return instance;
}

// Null before the view is loaded, and again once the toolbar has been destroyed.
QLineEdit* MainViewController::windowTitleLabel() const {
    return m_topContainerView ? m_topContainerView->titleField() : nullptr;
}

QLineEdit* MainViewController::searchField() const {
    return m_topContainerView ? m_topContainerView->searchField() : nullptr;
}

// Reads `m_shell` for the headline strip and the status bar, so the shell must be set before the
// view is first asked for. The widgets are added from top to bottom, and only the middle row
// stretches.
std::unique_ptr<QWidget> MainViewController::loadView() {
    auto view = regionView();
    auto* column = static_cast<QVBoxLayout*>(view->layout());

    m_topContainerView = adoptByParent(std::make_unique<KQWindowToolBarView>(), view.get());
    column->addWidget(m_topContainerView);
    // Until the status bar shows it, the toolbar says when the prices are not live.
    const std::weak_ptr<VEZLinkKeeper> keeper = AppLoginObject::shared()->vezLoginObj()->linkKeeper();
    // The mark asks for the state through a weak pointer, so it does not keep the link keeper
    // alive; once the keeper is gone it gets a default status.
    m_topContainerView->setLinkStateMark(adoptByParent(
        std::make_unique<KQLinkStateMark>([keeper] {
            const auto owner = keeper.lock();
            return owner ? owner->status() : VEZLinkKeeper::Status{};
        }),
        m_topContainerView.data()));

    auto middle = std::make_unique<QWidget>();
    auto row = std::make_unique<QHBoxLayout>();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_modeNavigationContainer = adoptByParent(regionView(), middle.get());
    m_modeNavigationContainer->setFixedWidth(kNavigationWidth);
    m_contentContainer = adoptByParent(regionView(), middle.get());
    row->addWidget(m_modeNavigationContainer);
    // The stretch goes to the content alone: the navigation column keeps its fixed width and the
    // content takes the rest.
    row->addWidget(m_contentContainer, 1);
    middle->setLayout(row.release());  // the view owns its layout
    column->addWidget(adoptByParent(std::move(middle), view.get()), 1);

    // The headline strip lies directly on the status bar, whose top edge carries the separator.
    m_marqueeView = adoptByParent(regionView(), view.get());
    m_marqueeView->setFixedHeight(kMarqueeHeight);
    m_headlineLine = makeHeadlineLine(m_shell.marketData);
    static_cast<QVBoxLayout*>(m_marqueeView->layout())->addWidget(m_headlineLine->view());
    column->addWidget(m_marqueeView);
    m_bottomStatesContainer = adoptByParent(regionView(), view.get());
    m_bottomStatesContainer->setFixedHeight(kStatusBarHeight);
    auto line = std::make_unique<QWidget>();
    line->setFixedHeight(kSeparatorHeight);
    m_lineView = adoptByParent(std::move(line), m_bottomStatesContainer.data());
    // Added before the status bar so that it lies on the top edge. The bar then stretches over
    // what is left, `kStatusBarHeight` less `kSeparatorHeight`.
    static_cast<QVBoxLayout*>(m_bottomStatesContainer->layout())->addWidget(m_lineView);
    m_bottomStateBar = makeBottomStateBar(m_shell.marketData, m_shell.requestProxy,
                                          StatusBarWindows{m_shell.openRadar, m_shell.openPreferences});
    static_cast<QVBoxLayout*>(m_bottomStatesContainer->layout())->addWidget(m_bottomStateBar->view(), 1);
    column->addWidget(m_bottomStatesContainer);
    return view;
}

void MainViewController::viewDidLoad() {
    // Read by `viewWillAppear` to tell the first appearance from later ones.
    m_first = true;
    m_didResetSystem = true;
    fillWithColor(view(), "g-background1");
    fillWithColor(m_contentContainer, "g-background1");
    fillWithColor(m_modeNavigationContainer, "g-background2");
    initTopContainerView();
    fillWithColor(m_bottomStatesContainer, "main-frame");
    fillWithColor(m_lineView, "g-line");
    fillWithColor(m_marqueeView, "main-frame");
    // Emptied before it is filled, so a repeated load does not keep the earlier observers beside
    // the new ones.
    m_observers.clear();
    m_observers.push_back(NotificationCenter::defaultCenter().addObserver(
        std::string(KeyboardElvesManager::kNotificationCloseSearchPopover), DispatchQueue::main(),
        [](const Notification&) {
            // The quick-search popover belongs to the navigation's search; nothing is open without it.
        }));
    // Typing anywhere in the main window goes to the search field.
    qApp->removeEventFilter(this);
    // A filter on the application object sees an event before its receiver does, whichever widget
    // has the focus. `startsQuickSearch` therefore has to narrow it down to this window.
    qApp->installEventFilter(this);
    observeSessionEvents();
    addRAC();
    // The user may have switched the menu-bar item off; the store's special account without purchases offered
    // gets none.
    const AppUser& user = AppUser::defaultUser();
    // An ordinary account gets the item unless it is switched off. For the special account the
    // purchase flag decides as well: special with purchases open gets it, special without them
    // does not.
    if (!AppSetting::defaultSetting().closeStatusBar() && !(user.isMacAppStoreSpecialAccount() && !user.isOpenPurchase())) {
        OwnerTimers::after(kStatusBarDelaySeconds, view(), [this] { addStatusBar(); });
    }
}

void MainViewController::addStatusBar() {
    run(m_shell.addStatusItem);
}

MainWindowController2* MainViewController::mainWindow() const {
    return m_shell.mainWindow ? m_shell.mainWindow() : nullptr;
}

// Shell operations may be left unset; going through here makes such a call do nothing, where
// calling an empty `std::function` would throw.
void MainViewController::run(const std::function<void()>& operation) {
    if (operation) {
        operation();
    }
}

void MainViewController::initTopContainerView() {
    fillWithColor(m_topContainerView, "main-frame");
    m_topContainerView->setNoticeView(shell::KQAppNoticeViewController::shareInstance().view());
    shell::KQAppNoticeViewController::shareInstance().pollingView()->setMoreHandler(
        makeNoticeCentreOpener(m_shell.marketData));
    // Passing `this` as the context ends the connection when this controller is destroyed, so the
    // lambda cannot run on a dead object.
    QObject::connect(m_topContainerView->titleField(), &QLineEdit::textChanged, this,
                     [this](const QString& title) { titleChanged(title); });
    QObject::connect(m_topContainerView->dalishiButton(), &QAbstractButton::clicked, this,
                     [this] { openDalishiButtonAction(); });
    // The same offer in the delayed and in the trial look.
    QObject::connect(m_topContainerView->trialButton(), &QAbstractButton::clicked, this,
                     [this] { trialButtonAction(); });
}

void MainViewController::viewWillAppear() {
    checkBeforeUpdate();
    // The first appearance clears the flag and returns; the second finds it false and goes on to
    // the release check. `checkBeforeUpdate` runs on both.
    if (m_first) {
        m_first = false;
        return;
    }
    // Every later return of the main view looks again for a newer release.
    run(m_shell.checkForUpdate);
}

void MainViewController::titleChanged(const QString& title) {
    // An empty title would blank the window's caption. A view that is its own window has not been
    // placed in a main window yet, so there is no caption to set.
    if (title.isEmpty() || view()->window() == view()) {
        return;
    }
    // The main window keeps the badge's count beside the title.
    MainWindowController2* controller = mainWindow();
    // The controller is used only if its window is the one this view sits in; in any other window
    // the title is set directly.
    if (controller && static_cast<QWidget*>(controller->window()) == view()->window()) {
        controller->setTitle(title);
    } else {
        view()->window()->setWindowTitle(title);
    }
}

void MainViewController::setNavigationContainerViewHidden(bool hidden) {
    if (!m_modeNavigationContainer) {
        return;
    }
    // Hiding sets the width to 0 and leaves the widget in place, so the content region takes over
    // the space and showing it again only restores the width.
    m_modeNavigationContainer->setFixedWidth(hidden ? 0 : kNavigationWidth);
    if (m_modeNavigationContainer->parentWidget() && m_modeNavigationContainer->parentWidget()->layout()) {
        // Applies the new width at once instead of at the next pass of the event loop.
        m_modeNavigationContainer->parentWidget()->layout()->activate();
    }
}

void MainViewController::trialButtonAction() {
    run(m_shell.openLV2);
}

void MainViewController::openDalishi() {
    // An empty code stands for opening without a particular stock.
    openDalishiWithStockCode(std::string());
}

void MainViewController::openDalishiWithStockCode(const std::string& code) {
    if (m_openDalishi) m_openDalishi(code);
}

void MainViewController::openDalishiButtonAction() {
    // The button goes along as the argument, so the launcher knows which widget it was opened
    // from.
    if (m_openFeatureLauncher && m_topContainerView)
        m_openFeatureLauncher(m_topContainerView->dalishiButton());
}

bool MainViewController::startsQuickSearch(const QKeyEvent& event) const {
    if (!isViewLoaded() || !m_topContainerView) {
        return false;
    }
    QWidget* window = m_topContainerView->window();
    // Typing in another window, such as a dialog, or in a text field stays where it is.
    if (!window->isActiveWindow() || isTextObject(QApplication::focusWidget())) {
        return false;
    }
    // Text already in the search field means a search is under way, and a further key must not
    // replace it.
    if (!m_topContainerView->searchField()->text().isEmpty() || (event.modifiers() & kBlockingModifiers)) {
        return false;
    }
    // Compiled once and kept. "a" and "7" match; Return gives "\r" and a function key gives no
    // text, and neither matches, as at least one letter or digit is required.
    static const QRegularExpression kCharacterOrNumber(QStringLiteral("^[A-Za-z0-9]+$"));
    return kCharacterOrNumber.match(charactersIgnoringModifiers(event)).hasMatch();
}

bool MainViewController::eventFilter(QObject* watched, QEvent* event) {
    // Qt also sends a key press to the window object behind a widget, and the filter sees that one
    // too; only the delivery to a widget is handled.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (startsQuickSearch(key)) {
            QLineEdit* field = m_topContainerView->searchField();
            // The press itself still goes to the old receiver, so the character has to be written
            // here. If an unhandled press then passes up to parent widgets, the filter sees it
            // again, but the field is no longer empty and the search does not start twice.
            field->setText(charactersIgnoringModifiers(key));
            field->setFocus(Qt::OtherFocusReason);
        }
        // The press goes on to its receiver whatever happened here.
        return false;
    }
    return ViewController::eventFilter(watched, event);
}

}  // namespace kq
