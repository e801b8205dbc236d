/*
 * Checks desktop notifications in two layers: the bookkeeping of waiting callbacks, badge and
 * timed clean-up, and the toasts the application draws itself. The bookkeeping runs against a
 * notifier that records calls and a clock moved by hand, so a test plays the desktop by calling
 * the delegate and lets seconds pass without waiting. The delegate tests launch the application
 * and put the same recorder in place of its notifier. The toast tests give a real ToastNotifier a
 * callback describing its room, then read back where the toasts stand. Each of them ends by
 * removing its toasts and processing events, so none is left for the next test.
 */
#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "ServerTextChecks.h"
#include "ShellTest.h"

#include "app/AppUserNotifications.h"
#include "app/MainWindowController2.h"
#include "app/ToastNotifier.h"
#include "platform/BundleLanguage.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "ui/ChildWindow.h"
#include "ui/QtTranslations.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// A notification service that keeps its list in memory and reports delivery at once, as the desktop's does.
class RecordingNotifier : public DesktopNotifier {
public:
    void setDelegate(Delegate* delegate) override { this->delegate = delegate; }
    // The report goes out before this returns, so a test can read the badge right after
    // delivering. Only the identifier is kept, one entry per delivery: the same identifier
    // delivered twice stands twice in shown.
    void deliverNotification(const UserNotification& notification) override {
        shown.push_back(notification.identifier);
        if (delegate) delegate->didDeliverNotification(notification);
    }
    // Reports nothing to the delegate, so a scheduled notification stays undelivered however long
    // the test runs.
    void scheduleNotification(const UserNotification& notification) override {
        scheduled.push_back(notification.identifier);
    }
    void removeDeliveredNotification(const UserNotification& notification) override {
        // Takes out the first match only. An identifier that isn't there leaves the list as it is,
        // but the request still counts in removals.
        const auto found = std::find(shown.begin(), shown.end(), notification.identifier);
        if (found != shown.end()) shown.erase(found);
        ++removals;
    }
    void removeAllDeliveredNotifications() override { shown.clear(); }

    Delegate* delegate = nullptr;
    std::vector<std::string> shown;
    std::vector<std::string> scheduled;
    int removals = 0;
};

// Title and text are fixed, so notifications differ by identifier alone. The tests activate,
// dismiss and remove with a fresh note("a") rather than the one delivered: the identifier is what
// ties the two together.
UserNotification note(std::string identifier) {
    UserNotification notification;
    notification.identifier = std::move(identifier);
    notification.title = "提醒";
    notification.informativeText = "腾讯控股 到价";
    return notification;
}

class UserNotificationsTest : public ::testing::Test {
protected:
    // Moves the clock first and drains the main queue after, so what falls due and is posted to
    // the queue has run before the test looks at the result.
    void advance(std::chrono::milliseconds by) {
        m_clock->advance(by);
        MainQueue::shared().drain();
    }
    // Each run leaves "name/action" in m_runs, with "-" for a click that chose no action:
    // counting("a") run with "buy" adds "a/buy". The entries show how often and in what order
    // callbacks ran.
    AppUserNotifications::ActionBlock counting(std::string name) {
        return [this, name](const std::optional<std::string>& action) {
            m_runs.push_back(name + "/" + action.value_or("-"));
        };
    }

    // Clock and notifier stand before m_notifications because members are initialised in the order
    // of declaration, and m_notifications is made from both.
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<RecordingNotifier> m_notifier = std::make_shared<RecordingNotifier>();
    AppUserNotifications m_notifications{m_notifier, m_clock};
    std::vector<std::string> m_runs;
};

TEST(UserNotificationsBadge, Labels) {
    // No label and an empty label are different results: -1 gives none, while 0 gives an empty
    // one, which clears the badge. 999 is the last number written out; from 1000 on the label
    // stays "999+".
    const struct {
        int64_t n;
        std::optional<std::string> label;
    } cases[] = {{-1, std::nullopt}, {0, ""}, {1, "1"}, {999, "999"}, {1000, "999+"}, {123456, "999+"}};
    for (const auto& c : cases) {
        EXPECT_EQ(AppUserNotifications::badgeLabel(c.n), c.label) << c.n;
    }
}

TEST_F(UserNotificationsTest, BadgeCountsWaitingCallbacksNegativeNumberLeavesIt) {
    std::vector<std::string> badges;
    m_notifications.setBadgeHandler([&](const std::string& label) { badges.push_back(label); });
    m_notifications.deliverNotification(note("a"), counting("a"));
    m_notifications.deliverNotification(note("b"), counting("b"));
    // The identifier is already waiting, so the new callback takes the place of the old one and
    // the count stays at 2. The handler is still called, hence the second "2" in the list.
    m_notifications.deliverNotification(note("a"), counting("a2"));
    EXPECT_EQ(badges, (std::vector<std::string>{"1", "2", "2"}));
    m_notifications.setBadgeNumber(-5);
    EXPECT_EQ(m_notifications.badge(), "2");
    // A thousand new identifiers join the waiting a and b, 1002 in all, which is past the last
    // number written out.
    for (int i = 0; i < 1000; ++i)
        m_notifications.deliverNotification(note("n" + std::to_string(i)), counting("n"));
    EXPECT_EQ(m_notifications.badge(), "999+");
    m_notifications.removeAllUserNotification();
    EXPECT_EQ(m_notifications.badge(), "");
    EXPECT_TRUE(m_notifier->shown.empty());
}

TEST_F(UserNotificationsTest, ClickRunsTheCallbackOnceLaterCleanUpChangesNothing) {
    int forward = 0;
    m_notifications.setActivationHandler([&] { ++forward; });
    m_notifications.deliverNotification(note("a"), counting("a"));
    m_notifications.deliverNotification(note("b"), counting("b"));
    // The test plays the desktop here: a click on the notification itself, with no action chosen.
    // It runs a's callback, takes it out of the count and withdraws the notification, which leaves
    // b alone in the notifier.
    m_notifier->delegate->didActivateNotification(note("a"), std::nullopt);
    EXPECT_EQ(m_runs, (std::vector<std::string>{"a/-"}));
    EXPECT_EQ(forward, 1);
    EXPECT_EQ(m_notifications.badge(), "1");
    EXPECT_EQ(m_notifier->shown, (std::vector<std::string>{"b"}));
    // The clean-up time of both has now passed. For a, clicked before, nothing may run or be
    // counted a second time.
    advance(8s);
    EXPECT_EQ(m_runs.size(), 1u);
    EXPECT_EQ(m_notifications.badge(), "");  // b's own clean-up
    EXPECT_TRUE(m_notifier->shown.empty());
}

TEST_F(UserNotificationsTest, TheChosenActionReachesTheCallback) {
    m_notifications.deliverNotification(note("a"), counting("a"));
    m_notifier->delegate->didActivateNotification(note("a"), std::string("buy"));
    EXPECT_EQ(m_runs, (std::vector<std::string>{"a/buy"}));
}

TEST_F(UserNotificationsTest, CleanUpAfterEightSecondsWithACallbackAndSixWithout) {
    // Each limit is checked one millisecond before it and on it: 5999 + 1 = 6000 ms, then 6000 +
    // 1999 + 1 = 8000 ms. The one with an empty identifier goes with the plain one at six seconds
    // although it was given a callback, since that callback is not kept.
    m_notifications.deliverNotification(note("a"), counting("a"));
    m_notifications.deliverNotification(note("plain"));
    m_notifications.deliverNotification(note(""), counting("lost"));
    EXPECT_EQ(m_notifications.badge(), "1");  // no identifier: never counted
    advance(5999ms);
    EXPECT_EQ(m_notifier->shown.size(), 3u);
    advance(1ms);
    EXPECT_EQ(m_notifier->shown, (std::vector<std::string>{"a"}));
    EXPECT_EQ(m_notifications.badge(), "1");
    advance(1999ms);
    EXPECT_EQ(m_notifier->shown, (std::vector<std::string>{"a"}));
    advance(1ms);
    EXPECT_TRUE(m_notifier->shown.empty());
    EXPECT_EQ(m_notifications.badge(), "");
    EXPECT_TRUE(m_runs.empty());  // dropped unrun
}

TEST_F(UserNotificationsTest, DismissalDropsTheCallbackUnrun) {
    m_notifications.deliverNotification(note("a"), counting("a"));
    // A dismissal takes the callback out of the count just as a click does, but without running
    // it.
    m_notifier->delegate->didDismissAlert(note("a"));
    EXPECT_TRUE(m_runs.empty());
    EXPECT_EQ(m_notifications.waitingCallbacks(), 0u);
    EXPECT_EQ(m_notifications.badge(), "");
}

TEST_F(UserNotificationsTest, AScheduledCallbackWaitsAndCounts) {
    // The callback counts from the moment of scheduling, but its clean-up time does not run yet:
    // the recorder reports no delivery, and after 60 s, well past the eight, it is still waiting.
    m_notifications.scheduleNotification(note("later"), counting("later"));
    EXPECT_EQ(m_notifier->scheduled, (std::vector<std::string>{"later"}));
    advance(60s);
    EXPECT_EQ(m_notifications.badge(), "1");
}

TEST_F(UserNotificationsTest, ACleanUpAfterTheObjectIsGoneDoesNothing) {
    // A clock of its own, so that pendingCount() sees the timers of shortLived alone. The
    // eight-second clean-up is still ahead when the scope ends, and the destructor has to take it
    // off the clock.
    auto clock = std::make_shared<ManualClock>();
    {
        AppUserNotifications shortLived(m_notifier, clock);
        shortLived.deliverNotification(note("a"), counting("a"));
    }
    EXPECT_EQ(clock->pendingCount(), 0u);
}

// --- The delegate's notifications on the desktop

class DelegateNotificationsTest : public ShellTest {};

TEST_F(DelegateNotificationsTest, ClickBringsTheMainWindowForwardOnlyWhenInUse) {
    AppDelegate& delegate = launch();
    auto notifier = std::make_shared<RecordingNotifier>();
    auto clock = std::make_shared<ManualClock>();
    // Has to come before the first delivery: deliverNotification is static and finds its way to
    // the recorder through the running delegate.
    delegate.setDesktopNotifier(notifier, clock);
    int runs = 0;
    AppDelegate::deliverNotification(note("a"), [&](const std::optional<std::string>&) { ++runs; });
    notifier->delegate->didActivateNotification(note("a"), std::nullopt);
    // The callback runs whether or not the main window is in use; only bringing the window forward
    // depends on that.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(delegate.mainWindowController()->window()->isVisible());  // the login window stays

    // In use, without making the main screens: the flag and the window are what a click looks at.
    AppDelegate::setMainWindowVisible(true);
    AppDelegate::deliverNotification(note("b"), [&](const std::optional<std::string>&) { ++runs; });
    EXPECT_EQ(delegate.mainWindowController()->window()->windowTitle(),
              "(1) " + QGuiApplication::applicationDisplayName());
    // The click uses up the one waiting callback, so the count leaves the title as the window
    // comes forward.
    notifier->delegate->didActivateNotification(note("b"), std::nullopt);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(delegate.mainWindowController()->window()->isVisible());
    EXPECT_FALSE(delegate.mainWindowController()->window()->windowTitle().contains("("));
}

TEST_F(DelegateNotificationsTest, TheMenuBarItemExistsOnlyWhereATrayDoes) {
    AppDelegate& delegate = launch();
    delegate.addStatusItem();
    // Compares with what the platform says, so the test holds on a desktop with a tray and on one
    // without.
    EXPECT_EQ(delegate.statusItem2() != nullptr, QSystemTrayIcon::isSystemTrayAvailable());
    delegate.removeStatusItem();
    EXPECT_EQ(delegate.statusItem2(), nullptr);
    delegate.removeStatusItem();  // twice is harmless
}

// A window with a title of its own carries the count behind it. With an empty title the count
// stands before the display name, which has to be written out then, as Qt puts it in only for an
// empty title. An empty badge adds no brackets.
TEST(MainWindowTitle, CarriesTheBadge) {
    EXPECT_EQ(MainWindowController2::composedTitle("自选股", ""), "自选股");
    EXPECT_EQ(MainWindowController2::composedTitle("自选股", "3"), "自选股 (3)");
    EXPECT_EQ(MainWindowController2::composedTitle("", "999+"),
              "(999+) " + QGuiApplication::applicationDisplayName());
}

// The main window names the terminal, not its program file: without a title of its own Qt shows the display
// name there, and a waiting notice's count goes before the name. The name follows the interface language.
TEST_F(DelegateNotificationsTest, MainWindowTitleNamesTheTerminalInItsLanguage) {
    AppDelegate& delegate = launch();
    QtTranslations::install();
    QMainWindow* window = delegate.mainWindowController()->window();
    for (const bool english : {false, true}) {
        const test::ScreensInLanguage language(english, m_dir / "resources");
        const QString name = english ? QStringLiteral("KQ Terminal") : QStringLiteral("KQ 证券终端");
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), name);
        EXPECT_EQ(window->windowTitle(), QString());
        delegate.showBadge("1");
        EXPECT_EQ(window->windowTitle(), "(1) " + name);
        // A change of language while the count shows renames it there too.
        Bundle::setPreferredLanguage(english ? "zh-Hans" : "en");
        // showBadge is not called again: the change of language alone has to compose the title
        // anew.
        EXPECT_EQ(window->windowTitle(), "(1) " + QGuiApplication::applicationDisplayName());
        // Gives the check above its meaning: if both languages had the same name, a title left
        // unchanged would pass too.
        EXPECT_NE(QGuiApplication::applicationDisplayName(), name);
        delegate.showBadge("");
        EXPECT_EQ(window->windowTitle(), QString());
    }
    // The observer belongs to the whole process, not to this window. Emptied here, it is not
    // called by a change of language in a later test.
    setBundleLanguageObserver({});
}

// --- Toasts where no notification service runs

TEST_F(DelegateNotificationsTest, ToastsActivateDismissAndLeave) {
    ToastNotifier toasts;
    // All three reports go into one log, so the comparison at the end also checks their order
    // across different toasts.
    struct Reports : DesktopNotifier::Delegate {
        void didDeliverNotification(const UserNotification& n) override {
            log.push_back("deliver " + n.identifier);
        }
        void didActivateNotification(const UserNotification& n,
                                     const std::optional<std::string>& a) override {
            log.push_back("activate " + n.identifier + " " + a.value_or("-"));
        }
        void didDismissAlert(const UserNotification& n) override { log.push_back("dismiss " + n.identifier); }
        std::vector<std::string> log;
    } reports;
    toasts.setDelegate(&reports);
    UserNotification withAction = note("a");
    withAction.additionalActions.push_back({"open", "打开"});
    toasts.deliverNotification(withAction);
    toasts.deliverNotification(note("b"));
    ASSERT_EQ(toasts.toasts().size(), 2u);
    // The newer stands above the older, which keeps the corner.
    EXPECT_GT(toasts.toasts()[0]->y(), toasts.toasts()[1]->y());

    // The button is found by its object name, which is the identifier of the action and not its
    // text. The same identifier comes back in the report as "activate a open".
    QPushButton* open = toasts.toasts()[0]->findChild<QPushButton*>("open");
    ASSERT_NE(open, nullptr);
    open->click();
    // A click on the toast beside its buttons activates it with no action, logged as "-".
    // Activating does not remove a toast: a still has index 0 and b index 1 after the click on a's
    // button.
    QTest::mouseClick(toasts.toasts()[1], Qt::LeftButton);
    toasts.removeDeliveredNotification(note("b"));
    ASSERT_EQ(toasts.toasts().size(), 1u);
    toasts.deliverNotification(note("c"));
    // With b removed and a still listed, c takes index 1. It was given no actions, so its first
    // button is the one that closes it, and the click is reported as a dismissal.
    const auto close = toasts.toasts()[1]->findChildren<QPushButton*>();
    ASSERT_FALSE(close.empty());
    close.front()->click();
    EXPECT_EQ(reports.log, (std::vector<std::string>{"deliver a", "deliver b", "activate a open",
                                                     "activate b -", "deliver c", "dismiss c"}));
    toasts.removeAllDeliveredNotifications();
    EXPECT_TRUE(toasts.toasts().empty());
    // reports is declared after toasts and so is destroyed first; the pointer is taken back before
    // that happens.
    toasts.setDelegate(nullptr);
    QCoreApplication::processEvents();
}

// A pushed headline as the news feed hands it on, with its two buttons, in the language of the screens.
UserNotification headlineNote(std::string identifier, bool english) {
    // Title and text follow the parameter, but the button texts come from LocalizedString and
    // follow the language set at the time. A caller who wants them to agree sets ScreensInLanguage
    // first.
    UserNotification notification = note(std::move(identifier));
    notification.title = english ? "KTH News" : "KTH资讯";
    notification.informativeText = english
                                       ? "Grey market today: new issue Xingqiao Semiconductor up 8% at midday"
                                       : "今日暗盘：新股星桥半导体暗盘半日涨8%";
    notification.additionalActions = {{"open", LocalizedString("查看")}, {"close", LocalizedString("关闭")}};
    return notification;
}

// Writes a rectangle as "1075,29 175x22", position before size, for the failure messages.
QString rectText(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The toasts stand at the bottom right of their room, the oldest in the corner, each clear of the search
// field and the quote header and of each other; those that find no room wait, hidden, and the first of them
// shows as soon as one below it goes. The rooms are the main window's at 1280 × 800, at 1024 × 700 and at its
// minimum size, and one that keeps a field in the very corner.
TEST_F(DelegateNotificationsTest, ToastsStandInTheirRoomClearOfWhatItKeepsInSight) {
    // The last room does not begin at the origin, so places reckoned from (0, 0) instead of from
    // the area would fail. Its far corner is (100 + 1024, 50 + 700) = (1124, 750), just where the
    // kept field ends, (900 + 224, 700 + 50). The oldest toast cannot have that corner, hence
    // cornerFree is false.
    const struct {
        const char* what;
        QRect area;
        std::vector<QRect> keepClear;
        bool cornerFree;
    } rooms[] = {
        {"1280 x 800", QRect(0, 0, 1280, 800), {QRect(1075, 29, 175, 22), QRect(961, 62, 319, 88)}, true},
        {"1024 x 700", QRect(0, 0, 1024, 700), {QRect(819, 29, 175, 22), QRect(705, 62, 319, 88)}, true},
        {"1010 x 500", QRect(0, 0, 1010, 500), {QRect(805, 29, 175, 22), QRect(691, 62, 319, 88)}, true},
        {"a field in the corner", QRect(100, 50, 1024, 700), {QRect(900, 700, 224, 50)}, false},
    };
    constexpr int kDelivered = 6;
    for (const bool english : {false, true}) {
        const ScreensInLanguage language(english, m_dir / "resources");
        for (const auto& room : rooms) {
            SCOPED_TRACE(std::string(english ? "en " : "zh ") + room.what);
            ToastNotifier toasts([&room] {
                return ToastNotifier::Room{room.area, room.keepClear, nullptr, {}};
            });
            for (int i = 0; i < kDelivered; ++i)
                toasts.deliverNotification(headlineNote(std::to_string(i), english));
            // Goes through the toasts from oldest to newest and returns how many show. Once one is
            // hidden no later one may show, so the visible ones are the first in the list and the
            // count is also the index of the first that waits.
            const auto check = [&] {
                std::vector<QRect> shown;
                bool waiting = false;
                for (const ChildWindow* toast : toasts.toasts()) {
                    if (!toast->isVisible()) {
                        waiting = true;
                        continue;
                    }
                    const QRect at = toast->geometry();
                    EXPECT_FALSE(waiting) << "a newer toast shows while an older one waits";
                    EXPECT_TRUE(room.area
                                    .adjusted(ToastNotifier::kMargin, ToastNotifier::kMargin,
                                              -ToastNotifier::kMargin, -ToastNotifier::kMargin)
                                    .contains(at))
                        << rectText(at).toStdString();
                    for (const QRect& kept : room.keepClear) {
                        EXPECT_FALSE(at.intersects(kept))
                            << rectText(at).toStdString() << " covers " << rectText(kept).toStdString();
                    }
                    // Compares with the toasts already passed, so each pair is tested once and no
                    // toast is compared with itself.
                    for (const QRect& other : shown)
                        EXPECT_FALSE(at.intersects(other)) << rectText(at).toStdString();
                    shown.push_back(at);
                }
                return shown.size();
            };
            const size_t shown = check();
            // With no toast showing, the checks on position would pass without having tested
            // anything.
            ASSERT_GE(shown, 1u);
            if (room.cornerFree) {
                // QRect::bottom() is y + height - 1 on both sides, so the one cancels out and the
                // distance is exactly the margin.
                EXPECT_EQ(toasts.toasts().front()->geometry().bottom(),
                          room.area.bottom() - ToastNotifier::kMargin)
                    << "the oldest keeps the corner";
            }
            if (shown < kDelivered) {
                // The oldest goes: the first that waited takes its turn.
                toasts.removeDeliveredNotification(headlineNote("0", english));
                // Removing the oldest moves the others down by one. With three of six showing, the
                // first that waited had index 3 and now has index 2, which is shown - 1.
                EXPECT_TRUE(toasts.toasts()[shown - 1]->isVisible());
                check();
            }
            toasts.removeAllDeliveredNotifications();
            QCoreApplication::processEvents();
        }
    }
}

// Where the room's corner column is all read (an order book from top to bottom, say) the toasts stand over
// the least-read pane, clear of every read one; with no such pane they wait. A dialog that is up (the
// US-quote agreement with its OK) is kept clear of as the room's own panes are, and the toasts make room for
// it as it shows and stand in the corner again as it goes.
TEST_F(DelegateNotificationsTest, ToastsAvoidDialogsAndStandOverTheLeastReadPane) {
    QWidget window;
    window.setGeometry(0, 0, 1010, 500);
    window.show();
    // Reaches from x 690 to 1010 and from y 40 to 500, the right and bottom edges of the window,
    // and so takes up its corner. The chart in the first room ends at x 690, where the book
    // begins.
    const QRect book(690, 40, 320, 460);
    const struct {
        const char* what;
        std::vector<QRect> read;
        std::vector<QRect> leastRead;
        bool shows;
    } rooms[] = {
        {"the corner column read, a chart beside it", {book}, {QRect(200, 40, 490, 460)}, true},
        {"the corner column read, nothing glanced at", {book}, {}, false},
        {"a pane too narrow to stand over", {book}, {QRect(600, 40, 90, 460)}, false},
    };
    for (const bool english : {false, true}) {
        const ScreensInLanguage language(english, m_dir / "resources");
        for (const auto& room : rooms) {
            SCOPED_TRACE(std::string(english ? "en " : "zh ") + room.what);
            // The window's geometry is read anew at each call, so an answer holds for the window
            // as it stands when the notifier asks.
            ToastNotifier toasts([&] {
                return ToastNotifier::Room{window.geometry(), room.read, &window, room.leastRead};
            });
            for (int i = 0; i < 3; ++i)
                toasts.deliverNotification(headlineNote(std::to_string(i), english));
            QCoreApplication::processEvents();
            const ChildWindow* oldest = toasts.toasts().front();
            EXPECT_EQ(oldest->isVisible(), room.shows);
            for (const ChildWindow* toast : toasts.toasts()) {
                if (!toast->isVisible()) continue;
                const QRect at = toast->geometry();
                EXPECT_FALSE(at.intersects(book)) << rectText(at).toStdString();
                if (!room.leastRead.empty()) {
                    EXPECT_TRUE(room.leastRead.front().contains(at)) << rectText(at).toStdString();
                }
            }
            toasts.removeAllDeliveredNotifications();
            QCoreApplication::processEvents();
        }

        SCOPED_TRACE(english ? "en, a dialog" : "zh, a dialog");
        ToastNotifier toasts([&] { return ToastNotifier::Room{window.geometry(), {}, &window, {}}; });
        toasts.deliverNotification(headlineNote("a", english));
        const ChildWindow* toast = toasts.toasts().front();
        // The place is noted as the one to come back to, so the toast has to be showing before its
        // geometry is read.
        ASSERT_TRUE(pumpEventsUntil([&] { return toast->isVisible(); }));
        const QRect corner = toast->geometry();
        QDialog dialog(&window);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);  // the dialog owns it
        // The dialog shares the toast's bottom right corner and is 60 wider and 40 higher, so it
        // covers the toast's whole place. The OK ends 10 short of both edges (90 - 80 and 40 -
        // 30), where the toast stands until it moves.
        dialog.setGeometry(corner.adjusted(-60, -40, 0, 0));
        ok->setGeometry(dialog.width() - 90, dialog.height() - 40, 80, 30);
        dialog.show();
        // Worked out at each call, in global coordinates as the toast's geometry is, because the
        // window system may still move the dialog after show().
        const auto okAt = [&] { return QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()); };
        EXPECT_TRUE(pumpEventsUntil([&] {
            return toast->isVisible() && !toast->geometry().intersects(okAt());
        })) << rectText(toast->geometry()).toStdString()
            << " covers the OK at " << rectText(okAt()).toStdString();
        // Uses the frame and not just the contents, so the dialog's title bar has to stay clear as
        // well.
        EXPECT_FALSE(toast->geometry().intersects(dialog.frameGeometry()));
        dialog.hide();
        EXPECT_TRUE(pumpEventsUntil([&] { return toast->geometry() == corner; }))
            << rectText(toast->geometry()).toStdString();
        toasts.removeAllDeliveredNotifications();
        QCoreApplication::processEvents();
    }
}

// The window the toasts stand in grows smaller: they follow it, as its move or resize is heard.
TEST_F(DelegateNotificationsTest, ToastsFollowTheWindowTheyStandIn) {
    QWidget window;
    window.setGeometry(0, 0, 700, 500);
    window.show();
    ToastNotifier toasts([&window] { return ToastNotifier::Room{window.geometry(), {}, &window, {}}; });
    toasts.deliverNotification(headlineNote("a", false));
    ASSERT_EQ(toasts.toasts().size(), 1u);
    const ChildWindow* toast = toasts.toasts().front();
    ASSERT_TRUE(pumpEventsUntil([&] { return window.geometry().contains(toast->geometry()); }));
    window.resize(600, 400);
    EXPECT_TRUE(pumpEventsUntil([&] {
        // Waits for the window's new size as well: while the window still had its old one, a toast
        // that had not moved would lie inside it.
        return window.geometry().size() == QSize(600, 400) && window.geometry().contains(toast->geometry());
    })) << rectText(toast->geometry()).toStdString();
    // right() is x + width - 1, so adding one gives the true edge. For a window at x 0 and 600
    // wide, the toast has to end at 600 less the margin.
    EXPECT_EQ(toast->geometry().right() + 1, window.geometry().right() + 1 - ToastNotifier::kMargin);
    toasts.removeAllDeliveredNotifications();
    QCoreApplication::processEvents();
}

// A toast that shows while the user types into a field leaves the field the focus, its window the active one
// and the Return typed next: it is never the active window, refuses the focus, and none of its buttons is a
// default one.
TEST_F(DelegateNotificationsTest, AToastTakesNoKeyFromTheFieldTheUserTypesInto) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const ScreensInLanguage language(english, m_dir / "resources");
        QWidget window;
        auto* field = new QLineEdit(&window);  // the window owns it
        window.setGeometry(0, 0, 600, 400);
        window.show();
        window.activateWindow();
        // A widget has the focus only while its window is the active one, so activation is awaited
        // before the field is given the focus.
        ASSERT_TRUE(pumpEventsUntil([&] { return window.isActiveWindow(); }));
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(pumpEventsUntil([&] { return field->hasFocus(); }));
        QSignalSpy returns(field, &QLineEdit::returnPressed);

        ToastNotifier toasts([&window] { return ToastNotifier::Room{window.geometry(), {}, &window, {}}; });
        // Counts activations, which would show if the Return typed below had pressed a button of
        // the toast.
        struct Activations : DesktopNotifier::Delegate {
            void didActivateNotification(const UserNotification&,
                                         const std::optional<std::string>&) override {
                ++count;
            }
            int count = 0;
        } activations;
        toasts.setDelegate(&activations);
        toasts.deliverNotification(headlineNote("a", english));
        ASSERT_EQ(toasts.toasts().size(), 1u);
        ChildWindow* toast = toasts.toasts().front();
        QCoreApplication::processEvents();
        ASSERT_TRUE(toast->isVisible());
        // The attribute keeps show() from activating the toast, and the flag asks the window
        // system not to give it the focus later on, so both are checked.
        EXPECT_TRUE(toast->testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_TRUE(toast->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        // A default button takes Return while the focus is elsewhere in its window, and an
        // autoDefault one can become it. A button that accepts focus could draw the keys to itself
        // by a click.
        for (const QPushButton* button : toast->findChildren<QPushButton*>()) {
            EXPECT_FALSE(button->autoDefault()) << button->text().toStdString();
            EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
            EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->text().toStdString();
        }
        EXPECT_FALSE(toast->isActiveWindow());
        EXPECT_TRUE(window.isActiveWindow());
        EXPECT_EQ(QApplication::focusWidget(), field);

        // The keys go to whichever widget has the focus, not to the field by name, so a toast that
        // had taken it would get the digits and the Return.
        QTest::keyClicks(QApplication::focusWidget(), "00700");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(field->text(), "00700");
        EXPECT_EQ(returns.count(), 1);
        EXPECT_EQ(activations.count, 0);
        // activations is declared after toasts and goes first, so the notifier must let go of it
        // before the pass ends.
        toasts.setDelegate(nullptr);
        toasts.removeAllDeliveredNotifications();
        QCoreApplication::processEvents();
    }
}

// A notification's title and text from a server, markup asking for a picture, show as they stand in the
// toast, which stays a few lines high, in both languages. The toast shows as it is given the text, so the
// picture asked for is one the test can bear.
TEST_F(DelegateNotificationsTest, AToastShowsAServersMarkupAsItStands) {
    // Measured once before the first toast and compared after both languages, so the bound covers
    // making, showing and painting the toasts of both passes.
    const size_t before = residentBytes();
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const ScreensInLanguage language(english, m_dir / "resources");
        ToastNotifier toasts;
        UserNotification notification = note("markup");
        notification.title = kBearableImageMarkup.toStdString();
        notification.informativeText = kBearableImageMarkup.toStdString();
        toasts.deliverNotification(notification);
        ASSERT_EQ(toasts.toasts().size(), 1u);
        ChildWindow* toast = toasts.toasts()[0];
        QCoreApplication::processEvents();
        int shown = 0;
        for (const QLabel* label : toast->findChildren<QLabel*>()) {
            // QLabel::text() gives back the text as it was set, whether shown as markup or plain.
            // Finding it twice proves that title and text arrived unchanged; that they are shown
            // plain is left to expectPlainLabel.
            if (label->text() != kBearableImageMarkup) continue;
            ++shown;
            expectPlainLabel(*label);
        }
        EXPECT_EQ(shown, 2) << "the title and the text";
        EXPECT_LT(toast->height(), kPlainHeightBound);
        // Draws the whole toast, so a picture loaded only when painted would also count in the
        // memory measured at the end.
        EXPECT_FALSE(toast->grab().isNull());
        toasts.removeAllDeliveredNotifications();
        QCoreApplication::processEvents();
    }
    EXPECT_LT(grownSince(before), kGrowthBound);
}

}  // namespace
}  // namespace kq::test
