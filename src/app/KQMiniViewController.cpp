/*
 * Runs the mini window: a title strip with buttons, an optional search field, the quote strip and
 * the tab bar controller's view below it. While playing, a repeating timer makes the tab bar
 * controller move on, and the security selected comes in through selectRowForStockCode() and goes
 * to the quote strip. The start/pause button's selected flag holds the play state, and m_timer is
 * non-zero while the timer exists. The child widgets are made in addSubViews() and placed by
 * layoutSubViews(), which runs again on each resize and whenever the search field opens or closes.
 */
#include "app/KQMiniViewController.h"

#include "features/mainpane/ui/PortfolioTabBarController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/Bundle.h"
#include "ui/ImageUtils.h"
#include "ui/KQWindowFrameView.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

namespace kq {

namespace {

constexpr std::string_view kSearchImage = "searchStock";
constexpr std::string_view kPlayImage = "play";
constexpr std::string_view kSuspendImage = "suspend";
constexpr std::string_view kMainWindowImage = "window_Small";
constexpr std::string_view kWatchlistImage = "自选";
constexpr std::string_view kWatchlistSelectedImage = "自选2";

QString miniText(std::string_view key) {
    return QString::fromStdString(LocalizedString(key));
}

}  // namespace

// The manager is copied into the tab bar controller and then moved into m_quotePort. Members are
// initialised in the order the class declares them, so m_portfolioTabBarController has to be
// declared before m_quotePort, or it would receive an empty pointer.
KQMiniViewController::KQMiniViewController(std::shared_ptr<KQRDSDataManager> manager,
                                           std::shared_ptr<RecentlyViewedStore> store)
    : m_portfolioTabBarController(std::make_unique<PortfolioTabBarController>(manager, std::move(store))),
      m_quotePort(std::move(manager)) {
    m_portfolioTabBarController->setIdentifier(std::string(PortfolioTabBarController::kTradeIdentifier));
    m_portfolioTabBarController->setDelegate(this);
}

KQMiniViewController::~KQMiniViewController() {
    stopTimer();
}

// The tab bar controller gets the view controller for itself but only a plain pointer to the pane,
// which m_watchlistPane owns and keeps alive.
void KQMiniViewController::setWatchlist(std::unique_ptr<ViewController> controller,
                                        std::unique_ptr<PortfolioLeftPane> pane) {
    m_watchlistPane = std::move(pane);
    m_portfolioTabBarController->setPortfolioViewController(std::move(controller), m_watchlistPane.get());
}

bool KQMiniViewController::isSearchShown() const {
    // The null check covers calls before addSubViews(). isVisible() is also false while a parent
    // widget is hidden, so the search counts as closed until the window itself is on screen.
    return m_searchField && m_searchField->isVisible();
}

void KQMiniViewController::addSubViews() {
    QWidget* root = view();
    m_windowFrameView = adoptByParent(std::make_unique<KQWindowFrameView>(), root);

    m_searchButton = adoptByParent(XQButton::highlightButtonWithImage(ImageUtils::imageWithName(kSearchImage)), root);
    m_searchButton->setToolTip(miniText("搜索股票"));
    QObject::connect(m_searchButton, &XQButton::clicked, this, [this] { searchButtonAction(); });

    auto startPause = XQButton::selectedButtonWithNormalImage(ImageUtils::imageWithName(kPlayImage),
                                                              ImageUtils::imageWithName(kSuspendImage));
    m_startPauseButton = adoptByParent(std::move(startPause), root);
    m_startPauseButton->setToolTip(miniText("播放"));
    QObject::connect(m_startPauseButton, &XQButton::clicked, this, [this] { startPauseButtonAction(); });

    m_mainWindowButton =
        adoptByParent(XQButton::highlightButtonWithImage(ImageUtils::imageWithName(kMainWindowImage)), root);
    QObject::connect(m_mainWindowButton, &XQButton::clicked, this, [this] { mainWindowButtonAction(); });

    m_reportView =
        adoptByParent(std::make_unique<KQSimpleReportView>(m_quotePort, AppUser::defaultUser()), root);
    m_portfolioTabBarController->view()->setParent(root);
    // Qt hides a widget when its parent is changed, so it has to be shown again.
    m_portfolioTabBarController->view()->show();

    m_addPortfolioButton = adoptByParent(
        XQButton::selectedButtonWithNormalImage(ImageUtils::imageWithName(kWatchlistImage),
                                                ImageUtils::imageWithName(kWatchlistSelectedImage)),
        root);
    QObject::connect(m_addPortfolioButton, &XQButton::clicked, this, [this] { addPortfolioButtonAction(); });
    setAddPortfolioButtonState(false);

    // The field lies under the title strip while shown; it has no action of its own.
    m_searchField = adoptByParent(std::make_unique<QLineEdit>(), root);
    m_searchField->setFrame(false);
    m_searchField->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_searchField->setPlaceholderText(miniText("代码/拼音/汉字"));
    QPalette palette = m_searchField->palette();
    palette.setColor(QPalette::PlaceholderText, ThemeColors::colorWithName("g-appSecondColor"));
    palette.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    palette.setColor(QPalette::Base, ThemeColors::colorWithName(AppSetting::defaultSetting().skinType() > 0
                                                                    ? "g-background2"
                                                                    : "g-background1"));
    m_searchField->setPalette(palette);
    m_searchField->hide();
}

// Places everything from the top down, with top as the running edge. Calling it again is harmless
// to the state, as it only sets geometry and stacking; the widgets must exist by then.
void KQMiniViewController::layoutSubViews() {
    QWidget* root = view();
    const int width = root->width();
    m_windowFrameView->setGeometry(0, 0, width, kTitleHeight);
    const int buttonTop = (kTitleHeight - kButtonSide) / 2;
    int right = width - kMainButtonRightMargin;
    // Laid out from the right edge leftwards, so the main window button is the rightmost and the
    // search button the leftmost.
    for (XQButton* button : {m_mainWindowButton.data(), m_startPauseButton.data(), m_searchButton.data()}) {
        button->setGeometry(right - kButtonSide, buttonTop, kButtonSide, kButtonSide);
        right -= kButtonSide + kButtonGap;
    }
    int top = kTitleHeight;
    if (isSearchShown()) {
        m_searchField->setGeometry(0, kTitleHeight + kSearchGap, width, kSearchHeight);
        // An open search field pushes the quote strip, its button and the tab view down by the gap
        // plus the field's height.
        top = kTitleHeight + kSearchGap + kSearchHeight;
    }
    m_reportView->setGeometry(0, top, width, kReportHeight);
    const int reportBottom = top + kReportHeight;
    m_addPortfolioButton->setGeometry(width - kAddButtonRightMargin - kAddButtonSide,
                                      reportBottom - kAddButtonBottomMargin - kAddButtonSide, kAddButtonSide,
                                      kAddButtonSide);
    // The tab view takes what is left. In a window shorter than the parts above, the height is 0
    // instead of negative.
    m_portfolioTabBarController->view()->setGeometry(0, reportBottom, width,
                                                     std::max(0, root->height() - reportBottom));
    // The add-to-watchlist button lies on the quote strip.
    m_addPortfolioButton->raise();
}

void KQMiniViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    view()->installEventFilter(this);
    // Without a focus policy the view would not take the keyboard focus, and the space key would
    // not reach eventFilter().
    view()->setFocusPolicy(Qt::StrongFocus);
    // Resizes from before the filter was installed went unseen, so the first layout is done by
    // hand.
    layoutSubViews();
}

void KQMiniViewController::viewWillAppear() {
    m_suspended = false;
}

void KQMiniViewController::viewWillDisappear() {
    // The timer is not cancelled, and the button stays as it is: onTimer() skips its ticks until
    // the view appears again, and rotation then carries on.
    m_suspended = true;
}

bool KQMiniViewController::eventFilter(QObject* watched, QEvent* event) {
    if (isViewLoaded() && watched == view()) {
        if (event->type() == QEvent::Resize) {
            layoutSubViews();
        } else if (event->type() == QEvent::KeyPress) {
            // Key presses are read as text: a space plays or pauses, anything else is ignored.
            if (static_cast<QKeyEvent*>(event)->text() == QStringLiteral(" ")) {
                startPauseButtonAction();
                // Reports the space as handled, so it goes no further. A resize falls through to
                // the base class after the layout.
                return true;
            }
        }
    }
    return KQBaseViewController::eventFilter(watched, event);
}

void KQMiniViewController::selectRowForStockCode(const std::string& code, float price, float zdf, float zde) {
    // Called for its effect: it makes sure the view, and with it m_reportView and the buttons,
    // exists before they are used.
    view();
    // An empty code means that nothing has been shown yet, so this has to be tested before the new
    // code is passed on below.
    if (m_reportView->stockCode().empty()) {
        delayLoop();
    }
    // The change and the percent arrive as zdf, zde and are passed on as zde, zdf. Both are
    // floats, so the compiler would not notice a mix-up. The strip slides only while the rotation
    // timer exists.
    m_reportView->onItemChangeWithStockCode(code, price, zde, zdf, m_timer != 0);
}

// Changes only the button's look; starting or stopping the timer is left to the caller. The
// tooltip names what the next press will do.
void KQMiniViewController::setStartPauseSelected(bool selected) {
    m_startPauseButton->setSelected(selected);
    m_startPauseButton->setToolTip(miniText(selected ? "暂停" : "播放"));
}

// The button flips at once, but the timer starts only after the delay and only if the button is
// still selected, so a press in between calls the start off.
void KQMiniViewController::delayLoop() {
    setStartPauseSelected(!m_startPauseButton->isSelected());
    OwnerTimers::after(kDelayedStartSeconds, view(), [this] {
        if (m_startPauseButton && m_startPauseButton->isSelected()) {
            startTimer();
        }
    });
}

void KQMiniViewController::startTimer() {
    // Keeps a single repeating timer, even when the delayed start comes after the user has already
    // pressed play.
    stopTimer();
    m_timer = OwnerTimers::every(kRotationSeconds, view(), [this] { onTimer(); });
    // The first tick comes at once.
    onTimer();
}

void KQMiniViewController::stopTimer() {
    // 0 stands for no timer, so a second stop, or one in the destructor when nothing runs, does
    // nothing.
    if (m_timer != 0) {
        OwnerTimers::cancel(m_timer);
        m_timer = 0;
    }
}

void KQMiniViewController::onTimer() {
    if (m_suspended) {
        return;
    }
    m_portfolioTabBarController->onScrollWheelNext(true);
}

// Reached from the button and from the space key, so both keep the button and the timer in step.
void KQMiniViewController::startPauseButtonAction() {
    const bool selected = !m_startPauseButton->isSelected();
    setStartPauseSelected(selected);
    if (selected) {
        startTimer();
    } else {
        stopTimer();
    }
}

void KQMiniViewController::searchButtonAction() {
    if (isSearchShown()) {
        hideSearchView();
    } else {
        showSearchView();
    }
}

void KQMiniViewController::showSearchView() {
    QWidget* window = view()->window();
    // Shown before the layout, because layoutSubViews() asks isSearchShown() whether to make room.
    m_searchField->show();
    // When the view is itself the window, its height is left alone and the parts below the field
    // just move within it.
    if (window != view()) {
        // The window grows at the bottom; its top edge stays.
        window->setFixedHeight(window->height() + kSearchGrowth);
    }
    layoutSubViews();
}

void KQMiniViewController::hideSearchView() {
    QWidget* window = view()->window();
    m_searchField->hide();
    if (window != view()) {
        // Takes back exactly what showSearchView() added, so the two have to use the same amount
        // and be called in turn, as searchButtonAction() does.
        window->setFixedHeight(window->height() - kSearchGrowth);
    }
    // The window's resize may already have led to a layout through eventFilter(), but with no
    // change of size this call is the only one.
    layoutSubViews();
}

void KQMiniViewController::addPortfolioButtonAction() {
    setAddPortfolioButtonState(!m_addPortfolioButton->isSelected());
}

void KQMiniViewController::setAddPortfolioButtonState(bool selected) {
    m_addPortfolioButton->setSelected(selected);
    m_addPortfolioButton->setToolTip(miniText(selected ? "添加自选" : "取消自选"));
}

}  // namespace kq
