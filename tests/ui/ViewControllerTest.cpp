/*
 * Exercises the life of a screen, the timers tied to an owner, and modal loops. A screen builds
 * its view on first request, then follows showing, hiding and the notifications it joined, and a
 * recording subclass writes the hooks into a log whose order is compared. The first fixture puts
 * OwnerTimers on a manual clock, so time passes only through advance(). The second goes back to
 * the system clock, because a modal loop blocks until a real event or timer stops it.
 */
#include "ScreenTest.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "ui/KQBaseViewController.h"
#include "ui/ModalLoop.h"
#include "ui/OwnerTimers.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace kq {
namespace {

// A name of the test screen's own, beside the link events every screen observes.
constexpr std::string_view kScreenOwnNotification = "kScreenOwnNotification";

// Writes every hook it hears into a shared log.
class RecordingScreen : public KQBaseViewController {
public:
    // The log is borrowed and must outlive the screen. With a name, entries read
    // "a.viewWillAppear"; without one, just the hook, so two screens can share a log.
    explicit RecordingScreen(std::vector<std::string>* log, std::string name = "")
        : m_log(log), m_name(std::move(name)) {}

    // These overrides replace the base versions without calling them, so the tests observe when a
    // hook is called and not what the base would do in it.
    void setBackgroundColor() override { note("setBackgroundColor"); }
    void addSubViews() override { note("addSubViews"); }
    void layoutSubViews() override { note("layoutSubViews"); }
    void initialize() override { note("initialize"); }
    void clean() override { note("clean"); }
    void onUpdateCmd() override { note("onUpdateCmd"); }
    void openChannel() override { note("openChannel"); }
    void closeChannel() override { note("closeChannel"); }

protected:
    void viewDidLoad() override {
        // The base goes first, as a screen's own override would do it, which puts "viewDidLoad"
        // after the set-up hooks in the log.
        KQBaseViewController::viewDidLoad();
        note("viewDidLoad");
    }
    void viewWillAppear() override { note("viewWillAppear"); }
    void viewDidAppear() override { note("viewDidAppear"); }
    void viewWillDisappear() override { note("viewWillDisappear"); }
    void viewDidDisappear() override { note("viewDidDisappear"); }

private:
    void note(const std::string& hook) { m_log->push_back(m_name.empty() ? hook : m_name + "." + hook); }

    std::vector<std::string>* m_log;
    std::string m_name;
};

using Log = std::vector<std::string>;

class ViewControllerTest : public ::testing::Test {
protected:
    // The clock is shared by all users of OwnerTimers, so TearDown has to take it out again. Each
    // test has a fixture object of its own and so starts with a fresh clock and notification
    // center.
    void SetUp() override { OwnerTimers::setClock(m_clock); }
    void TearDown() override { OwnerTimers::setClock(nullptr); }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
};

TEST_F(ViewControllerTest, SetUpRunsOnceInTheBaseOrderBeforeTheScreensOwnCode) {
    Log log;
    RecordingScreen screen(&log);
    EXPECT_FALSE(screen.isViewLoaded());
    EXPECT_TRUE(log.empty());
    // The first view() builds the view and runs the hooks. The second returns the same widget and
    // must add nothing to the log.
    QWidget* view = screen.view();
    EXPECT_EQ(view, screen.view());
    EXPECT_EQ(log, (Log{"setBackgroundColor", "addSubViews", "layoutSubViews", "initialize", "viewDidLoad"}));
}

TEST_F(ViewControllerTest, HooksFollowShowHideAndTabSwitchButNotMinimising) {
    Log log;
    auto first = std::make_unique<RecordingScreen>(&log, "a");
    auto second = std::make_unique<RecordingScreen>(&log, "b");
    QTabWidget tabs;
    tabs.addTab(first->view(), "a");
    tabs.addTab(second->view(), "b");
    // Handing the views to the tabs has already run the set-up hooks. They are dropped here so
    // that the log holds just the appearance hooks.
    log.clear();

    tabs.show();
    EXPECT_EQ(log, (Log{"a.viewWillAppear", "a.viewDidAppear"}));
    log.clear();

    tabs.setCurrentIndex(1);
    // The screen that leaves gets both of its hooks before the one that comes gets its first.
    EXPECT_EQ(log, (Log{"a.viewWillDisappear", "a.viewDidDisappear", "b.viewWillAppear", "b.viewDidAppear"}));
    log.clear();

    tabs.setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    tabs.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    // log.front() is evaluated only when the expectation fails, and then the log has an entry.
    EXPECT_TRUE(log.empty()) << log.front();

    tabs.hide();
    EXPECT_EQ(log, (Log{"b.viewWillDisappear", "b.viewDidDisappear"}));
    // The screens end before the tab widget that shows their views.
    first.reset();
    second.reset();
    EXPECT_EQ(tabs.count(), 0);
}

TEST_F(ViewControllerTest, DisplayInScreenOnlyWhileShownInAShownWindow) {
    Log log;
    RecordingScreen screen(&log);
    EXPECT_FALSE(screen.isDisplayInScreen());  // asking makes the view, which is in no window
    EXPECT_TRUE(screen.isViewLoaded());
    Window window;
    window.setContentViewController(&screen);
    // Being the content of a window is not enough: the window has to be shown as well.
    EXPECT_FALSE(screen.isDisplayInScreen());
    window.show();
    EXPECT_TRUE(screen.isDisplayInScreen());
    window.hide();
    EXPECT_FALSE(screen.isDisplayInScreen());
}

TEST_F(ViewControllerTest, ParentLinkAndContainmentAreSeparate) {
    Log log;
    ViewController plain;
    EXPECT_EQ(plain.parentVC(), nullptr);
    ViewController madeWithNull(nullptr);
    EXPECT_EQ(madeWithNull.parentVC(), nullptr);

    RecordingScreen parent(&log);
    auto child = std::make_unique<RecordingScreen>(&log);
    child->setParentVC(&parent);
    // A plain pointer kept for the checks, because ownership moves into the parent below and comes
    // back through the return value of the removal.
    RecordingScreen* held = child.get();
    EXPECT_EQ(held->navgationController(), nullptr);
    held->setNavgationController(&parent);  // written values are not used
    EXPECT_EQ(held->navgationController(), nullptr);
    parent.addChildViewController(std::move(child));
    // The value follows from containment: adding the child makes the parent its answer, while the
    // earlier setter call had no effect.
    EXPECT_EQ(held->navgationController(), &parent);
    EXPECT_EQ(held->parentVC(), &parent);
    auto back = parent.removeChildViewController(held);
    EXPECT_EQ(back.get(), held);
    EXPECT_EQ(held->parentViewController(), nullptr);
    EXPECT_EQ(held->parentVC(), &parent);  // containment never touches the link
}

TEST_F(ViewControllerTest, SystemNotificationsReachOnlyAScreenThatJoined) {
    Log log;
    RecordingScreen screen(&log);
    // Having a notification center is not joining it. Without addNotification() none of the four
    // events reaches a hook.
    screen.setNotificationCenter(m_center.get());
    screen.view();
    log.clear();
    for (auto name : {kNotificationDidDisconnect, kNotificationDidReLogin, kNotificationWillResetSystem,
                      kNotificationDidResetSystem}) {
        m_center->post(std::string(name));
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(ViewControllerTest, SystemNotificationsRunTheirHooksInOrder) {
    Log log;
    RecordingScreen screen(&log);
    screen.setNotificationCenter(m_center.get());
    screen.addNotification();
    screen.view();
    log.clear();

    m_center->post(std::string(kNotificationDidDisconnect));
    EXPECT_EQ(log, (Log{"closeChannel"}));
    log.clear();
    m_center->post(std::string(kNotificationWillResetSystem));
    // The coming reset closes the channel before it cleans, so clean() runs with the channel
    // already closed.
    EXPECT_EQ(log, (Log{"closeChannel", "clean"}));
    log.clear();

    // Not on screen: re-login and reset completion do not play.
    m_center->post(std::string(kNotificationDidReLogin));
    m_center->post(std::string(kNotificationDidResetSystem));
    EXPECT_TRUE(log.empty());

    Window window;
    window.setContentViewController(&screen);
    window.show();
    // Drops the hooks of the appearance itself. The log is then left uncleared between the two
    // posts, so the second expectation lists both calls.
    log.clear();
    m_center->post(std::string(kNotificationDidReLogin));
    EXPECT_EQ(log, (Log{"onUpdateCmd"}));
    m_center->post(std::string(kNotificationDidResetSystem));
    EXPECT_EQ(log, (Log{"onUpdateCmd", "onUpdateCmd"}));
    // Takes the view out of the window, which is declared after the screen and therefore destroyed
    // before it.
    window.setContentView(nullptr);
}

TEST_F(ViewControllerTest, EndingAScreenDropsEveryObserverAndTimer) {
    Log log;
    int ownCalls = 0;
    int timerCalls = 0;
    {
        RecordingScreen screen(&log);
        screen.setNotificationCenter(m_center.get());
        screen.addNotification();
        screen.observe(kScreenOwnNotification, [&](const Notification&) { ++ownCalls; });
        // Four system notifications plus the screen's own one.
        EXPECT_EQ(screen.observerCount(), 5u);
        OwnerTimers::after(1, &screen, [&] { ++timerCalls; });
        OwnerTimers::every(0.5, &screen, [&] { ++timerCalls; });
        EXPECT_EQ(OwnerTimers::pendingCount(&screen), 2u);
        m_center->post(std::string(kScreenOwnNotification));
        EXPECT_EQ(ownCalls, 1);
    }
    m_center->post(std::string(kScreenOwnNotification));
    m_center->post(std::string(kNotificationDidDisconnect));
    // Long enough for the single shot at 1 s and ten repeats at 0.5 s, had they survived their
    // owner. The clock's own count of 0 shows that nothing was left queued there either.
    m_clock->advance(5s);
    EXPECT_EQ(ownCalls, 1);
    EXPECT_EQ(timerCalls, 0);
    EXPECT_EQ(m_clock->pendingCount(), 0u);
    EXPECT_TRUE(log.empty());  // the disconnect reached no ended screen
}

TEST_F(ViewControllerTest, OwnerTimersFireAndCancelOnTheManualClock) {
    QObject owner;
    std::vector<std::string> fired;
    const OwnerTimers::Id once = OwnerTimers::after(1.0, &owner, [&] { fired.push_back("once"); });
    const OwnerTimers::Id cancelled = OwnerTimers::after(0.5, &owner, [&] { fired.push_back("cancelled"); });
    const OwnerTimers::Id repeating = OwnerTimers::every(0.4, &owner, [&] { fired.push_back("tick"); });
    EXPECT_NE(once, 0u);
    // Without an owner no timer is started, and 0 is the id that stands for none.
    EXPECT_EQ(OwnerTimers::after(1.0, nullptr, [] {}), 0u);
    OwnerTimers::cancel(cancelled);

    // The repeats fall due at 400 and 800 ms. The timer cancelled above would have fired at 500
    // ms, between them.
    m_clock->advance(900ms);
    EXPECT_EQ(fired, (std::vector<std::string>{"tick", "tick"}));
    // Reaches exactly 1000 ms: a timer fires when its time is reached, not first when it is
    // passed.
    m_clock->advance(100ms);
    EXPECT_EQ(fired, (std::vector<std::string>{"tick", "tick", "once"}));
    EXPECT_FALSE(OwnerTimers::isPending(once));
    EXPECT_TRUE(OwnerTimers::isPending(repeating));
    // Now at 1200 ms, the time of the third repeat.
    m_clock->advance(200ms);
    EXPECT_EQ(fired.back(), "tick");
    OwnerTimers::cancelAll(&owner);
    const size_t count = fired.size();
    m_clock->advance(10s);
    EXPECT_EQ(fired.size(), count);
}

// Panels started in one pass refresh in one wake: a repeating call started within a frame of another of its
// period falls due with it; one started later, or of another period, keeps its own time.
TEST_F(ViewControllerTest, RepeatingCallsStartedWithinAFrameFallDueTogether) {
    QObject owner;
    std::vector<std::pair<std::string, Clock::TimePoint>> fired;
    // The name is captured by value because the returned callback outlives this call. Each entry
    // holds the clock's time during the callback, so the order and the moment are both compared.
    const auto record = [&](std::string name) {
        return [&fired, this, name] { fired.emplace_back(name, m_clock->now()); };
    };
    const Clock::TimePoint start = m_clock->now();
    OwnerTimers::every(5.0, &owner, record("first"));
    m_clock->advance(3ms);
    OwnerTimers::every(5.0, &owner, record("same pass"));
    OwnerTimers::every(4.0, &owner, record("other period"));
    m_clock->advance(1s);
    OwnerTimers::every(5.0, &owner, record("a second later"));
    m_clock->advance(10500ms);
    // "same pass" starts at 3 ms and would be due at 5003 ms, but joins "first" at 5000. "other
    // period" starts at 3 ms too and keeps 4003 and 8003. "a second later" starts at 1003 ms and
    // keeps 6003 and 11003. The clock stops at 3 + 1000 + 10500 = 11503 ms, before the next round
    // of any of them.
    const std::vector<std::pair<std::string, Clock::TimePoint>> expected{
        {"other period", start + 4003ms}, {"first", start + 5s},
        {"same pass", start + 5s},        {"a second later", start + 6003ms},
        {"other period", start + 8003ms}, {"first", start + 10s},
        {"same pass", start + 10s},       {"a second later", start + 11003ms}};
    EXPECT_EQ(fired, expected);
}

TEST_F(ViewControllerTest, ATimerWhoseOwnerIsGoneNeverFires) {
    int calls = 0;
    auto owner = std::make_unique<QObject>();
    OwnerTimers::after(1.0, owner.get(), [&] { ++calls; });
    // Destroying the owner is enough: no cancel call is needed, and the clock holds no leftover
    // entry.
    owner.reset();
    m_clock->advance(2s);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(m_clock->pendingCount(), 0u);
}

TEST_F(ViewControllerTest, ARepeatingTimerMayCancelItself) {
    QObject owner;
    int calls = 0;
    // Declared ahead of the call and captured by reference, so that the callback reads the id
    // assigned after every() has returned.
    OwnerTimers::Id id = 0;
    id = OwnerTimers::every(1.0, &owner, [&] {
        if (++calls == 3) {
            OwnerTimers::cancel(id);
        }
    });
    // Time for ten calls, of which the third cancels the rest from inside its own callback.
    m_clock->advance(10s);
    EXPECT_EQ(calls, 3);
}

TEST_F(ViewControllerTest, WindowShouldCloseAnswersYesWithoutAModalLoop) {
    Log log;
    RecordingScreen screen(&log);
    EXPECT_FALSE(ModalLoop::isRunning());
    EXPECT_TRUE(screen.windowShouldClose(nullptr));
}

// Modal loops need real time: the pump hands the system clock's calls to the nested loop.
class ModalLoopTest : public ::testing::Test {
protected:
    void SetUp() override { OwnerTimers::setClock(nullptr); }
};

TEST_F(ModalLoopTest, ASingleShotTimerAnswersTheLoop) {
    QWidget window;
    OwnerTimers::after(0.02, &window, [] { ModalLoop::stop(7); });
    // A fallback that ends the loop with another code, so that a missing answer fails the test
    // instead of hanging it.
    QTimer::singleShot(10s, &window, [] { ModalLoop::stop(-1); });  // should the answer never come
    EXPECT_EQ(ModalLoop::run(&window), 7);
    EXPECT_FALSE(ModalLoop::isRunning());
    EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);  // still shown: left to the answerer
}

TEST_F(ModalLoopTest, NestedLoopsStopInOrder) {
    QWidget outer;
    QWidget inner;
    std::vector<std::string> order;
    int innerCode = 0;
    // Two stops, since a stop ends one loop and both may be running when this fallback fires.
    QTimer::singleShot(10s, &outer, [] {
        ModalLoop::stop(-1);
        ModalLoop::stop(-1);
    });
    OwnerTimers::after(0.01, &outer, [&] {
        EXPECT_EQ(ModalLoop::depth(), 1);
        // Has to be scheduled before run(&inner), which blocks this callback until the inner loop
        // ends. The nested loop then delivers the timer.
        OwnerTimers::after(0.01, &inner, [&] {
            EXPECT_EQ(ModalLoop::depth(), 2);
            EXPECT_EQ(ModalLoop::modalWindow(), &inner);
            // Ends the innermost loop only. The call returns first and the loop ends after the
            // callback, which is why "inner stopped" comes before "inner returned".
            ModalLoop::stop(2);
            order.push_back("inner stopped");
        });
        innerCode = ModalLoop::run(&inner);
        order.push_back("inner returned");
        // With the inner loop gone, the same kind of call now reaches the outer one.
        ModalLoop::stop(1);
    });
    const int outerCode = ModalLoop::run(&outer);
    order.push_back("outer returned");
    EXPECT_EQ(innerCode, 2);
    EXPECT_EQ(outerCode, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"inner stopped", "inner returned", "outer returned"}));
}

TEST_F(ModalLoopTest, AWindowClosedWithoutAnAnswerEndsItsLoop) {
    QWidget window;
    // Nothing calls stop here, so the result has to come from the closing of the window.
    OwnerTimers::after(0.01, &window, [&] { window.close(); });
    QTimer::singleShot(10s, &window, [] { ModalLoop::stop(-1); });
    EXPECT_EQ(ModalLoop::run(&window), ModalLoop::kResponseStop);
}

// Without a window manager X leaves the keyboard on the root window when a modal goes, and none of ours is
// active (nor on the offscreen platform): the window active before the modal takes it back, or the main
// window when that one went meanwhile, unless another window took it.
TEST_F(ModalLoopTest, TheWindowActiveBeforeAModalIsActiveAgainWhenItGoes) {
    QMainWindow main;
    main.resize(300, 200);
    main.show();
    // Activation may take effect later, so events are pumped until Qt names the window as active.
    // The result tells whether it did.
    const auto activate = [](QWidget& window) {
        window.activateWindow();
        return test::pumpEventsUntil([&] { return QApplication::activeWindow() == &window; });
    };
    const struct {
        const char* name;
        bool destroyed;
        bool beforeGoes;
        bool anotherTakesIt;
    } cases[] = {{"closed", false, false, false},
                 {"destroyed", true, false, false},
                 {"the window before went", false, true, false},
                 {"another took it", false, false, true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        QWidget before;  // a log-in window, say
        before.resize(100, 100);
        before.show();
        // The window made active here is the one the modal must remember: the main window in three
        // cases, and "before" in the case where that window is hidden meanwhile.
        ASSERT_TRUE(activate(each.beforeGoes ? before : static_cast<QWidget&>(main)));
        // Held by pointer so that the timer below can destroy the window while its loop is still
        // running.
        auto modal = std::make_unique<QWidget>();
        modal->resize(120, 80);
        QWidget another;
        another.resize(60, 60);
        QTimer::singleShot(10s, &main, [] { ModalLoop::stop(-1); });
        // Runs inside the modal loop. The locals captured by reference are still alive, because
        // run() keeps this round of the for loop waiting.
        OwnerTimers::after(0.01, &main, [&] {
            if (each.beforeGoes) before.hide();
            if (each.destroyed) {
                modal.reset();
            } else {
                modal->close();
            }
            if (each.anotherTakesIt) {
                another.show();
                another.activateWindow();
            }
        });
        ModalLoop::run(modal.get());
        // Posted after the hand-back, so that it has come by the time this runs.
        bool handedBackByNow = false;
        QTimer::singleShot(0, &main, [&] { handedBackByNow = true; });
        ASSERT_TRUE(test::pumpEventsUntil([&] { return handedBackByNow; }));
        // Main is expected when it was active before, and also when "before" was active but went.
        // Just the window that took the activation itself keeps it.
        QWidget* expected = each.anotherTakesIt ? &another : &main;
        EXPECT_TRUE(test::pumpEventsUntil([&] { return QApplication::activeWindow() == expected; },
                                          std::chrono::seconds(5)));
    }
}

TEST_F(ModalLoopTest, StopWithoutALoopDoesNothing) {
    // Both forms of stopping are allowed with no loop running. The depth stays at 0 and does not
    // go below it.
    ModalLoop::stop(3);
    ModalLoop::stopModal();
    EXPECT_EQ(ModalLoop::depth(), 0);
    EXPECT_EQ(ModalLoop::modalWindow(), nullptr);
}

}  // namespace
}  // namespace kq
