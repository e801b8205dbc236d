/*
 * Exercises the main window's content and its progress displays much as a user meets them, by
 * keys, clicks and visible text. Many cases launch the delegate, then change shared state or post
 * a notification and spin the event loop until the widgets have followed, because the effect may
 * come later than the call. The download window and the progress panel are tested without a
 * launch, on objects the cases build or run themselves. Where a second thread takes part, the case
 * orders the two sides with a lock or a join before it looks at the result.
 */
#include "ShellTest.h"

#include "app/KQProgressOfView.h"
#include "app/KQProgressOfViewController.h"
#include "app/KQWindowToolBarView.h"
#include "app/MainViewController.h"
#include "app/MainWindowController2.h"
#include "app/VQDownloadFileViewController.h"
#include "app/core/KickOffMessage.h"
#include "foundation/VEZServicePackage.h"
#include "platform/NotificationCenter.h"
#include "ui/ModalLoop.h"
#include "ui/QtAlertPresenter.h"
#include "ui/QtOwnership.h"

#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kq::test {
namespace {

using ContentTest = ShellTest;

// The main window up, active, with a quote-list-like widget holding the focus.
struct MainWindowUp {
    // The order matters: the list has to be in the layout and the window active before the list
    // can take the focus. processEvents then delivers what is pending, so a case starts from a
    // settled state.
    explicit MainWindowUp(AppDelegate& delegate) : window(delegate.mainWindowController()->window()) {
        AppDelegate::showMainWindow();
        // The content container owns the list. The struct only borrows both of its pointers and
        // must not delete them.
        list = adoptByParent(std::make_unique<QTableWidget>(3, 3), MainViewController::shareInstance().contentContainer());
        // A quote list: read-only, so a letter starts no editor of its own.
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        MainViewController::shareInstance().contentContainer()->layout()->addWidget(list);
        window->activateWindow();
        // activateWindow is only a request to the window system, which may not grant it during a
        // test run, so the active window is also set directly.
        QApplication::setActiveWindow(window);
        list->setFocus();
        QCoreApplication::processEvents();
    }
    QMainWindow* window;
    QTableWidget* list;
};

// The key is sent to the list and not to the field, so the press has to be caught on its way, put
// into the field as text, and the focus moved along with it.
TEST_F(ContentTest, TypingAnywhereStartsAQuickSearch) {
    MainWindowUp up(launch());
    QLineEdit* field = MainViewController::shareInstance().searchField();
    ASSERT_TRUE(up.window->isActiveWindow());
    QTest::keyClick(up.list, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(field->text(), "a");
    EXPECT_TRUE(field->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    // With text in the field, presses are left alone.
    up.list->setFocus();
    QTest::keyClick(up.list, Qt::Key_B, Qt::NoModifier);
    EXPECT_EQ(field->text(), "a");
}

// The field is empty before each row, which is the state in which a press could start a search. A
// row that left text behind would spoil the rows after it.
TEST_F(ContentTest, ModifiersAndOtherKeysDoNotStartASearch) {
    MainWindowUp up(launch());
    QLineEdit* field = MainViewController::shareInstance().searchField();
    // Up carries the keypad flag because Qt reports the arrow keys that way on macOS.
    for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_A, Qt::MetaModifier}, {Qt::Key_A, Qt::ShiftModifier},
             {Qt::Key_Comma, Qt::NoModifier}, {Qt::Key_Up, Qt::KeypadModifier}, {Qt::Key_F5, Qt::NoModifier}}) {
        up.list->setFocus();
        QTest::keyClick(up.list, key, modifiers);
        EXPECT_TRUE(field->text().isEmpty()) << key;
    }
    // Option is not in the mask.
    QTest::keyClick(up.list, Qt::Key_7, Qt::AltModifier);
    // This also shows that digits start a search, not only letters.
    EXPECT_EQ(field->text(), "7");
}

// Compares addresses. The other cases fetch the controller anew at each use and rely on getting
// the same object.
TEST_F(ContentTest, TheContentControllerIsOne) {
    EXPECT_EQ(&MainViewController::shareInstance(), &MainViewController::shareInstance());
}

TEST_F(ContentTest, RegionsHaveTheirFixedSizes) {
    launch();
    AppDelegate::showMainWindow();
    auto& content = MainViewController::shareInstance();
    EXPECT_EQ(content.modeNavigationContainer()->width(), 64);
    EXPECT_EQ(content.marqueeView()->height(), 20);
    EXPECT_EQ(content.lineView()->height(), 1);
    // The strip lies directly on the status bar.
    EXPECT_EQ(content.marqueeView()->geometry().bottom() + 1, content.bottomStatesContainer()->geometry().top());
    content.setNavigationContainerViewHidden(true);
    // Hiding squeezes the container to a maximum width of 0. The maximum changes with the call,
    // whereas width would follow only once the layout has run.
    EXPECT_EQ(content.modeNavigationContainer()->maximumWidth(), 0);
    content.setNavigationContainerViewHidden(false);
    EXPECT_EQ(content.modeNavigationContainer()->maximumWidth(), 64);
}

TEST_F(ContentTest, TitleFieldBecomesTheWindowTitle) {
    AppDelegate& delegate = launch();
    MainViewController::shareInstance().windowTitleLabel()->setText("自选股");
    EXPECT_EQ(delegate.mainWindowController()->window()->windowTitle().toStdString(), "自选股");
    MainViewController::shareInstance().windowTitleLabel()->setText("");
    // An empty label does not clear the title: the last text that was not empty stays.
    EXPECT_EQ(delegate.mainWindowController()->window()->windowTitle().toStdString(), "自选股");
}

// The kick-off record with `type` in the first guest's terminal field.
nlohmann::json kickRecord(const std::string& type) {
    // The record is filled with zeros and the type is copied in without a terminator, so the zeros
    // behind it mark its end. The type has to fit between the offset and the end of the record.
    std::vector<uint8_t> record(KickOffMessage::kRecordSize, 0);
    std::copy(type.begin(), type.end(), record.begin() + KickOffMessage::kTerminalTypeOffset);
    return {{"info", nlohmann::json::binary(record)}};
}

// The expected text is the prefix, a name and a common ending. The general name 其他终 looks cut
// short because the ending begins with 端: Mobile gives 手机端登录 and Watch gives 其他终端登录.
TEST_F(ContentTest, KickOffMessageNamesTheTerminal) {
    const std::string prefix = "行情服务器连接中断！原因是：该行情用户在";
    // The last two rows are bytes that are not valid UTF-8 and a type of 26 letters. Both have to
    // fall back to the general name.
    for (const auto& [type, name] : std::vector<std::pair<std::string, std::string>>{
             {"ClientMac", "Mac"}, {"Mobile", "手机"}, {"Trading", "交易"}, {"QELNBS", "期货"},
             {"QELPRO", "PC"}, {"web", "Web"}, {"Watch", "其他终"}, {"\xff\xfe", "其他终"},
             {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "其他终"}}) {
        EXPECT_EQ(KickOffMessage::message(kickRecord(type), AppSetting::kLangSimplifiedChinese),
                  prefix + name + "端登录")
            << type;
    }
    // A message without any record is treated like one with an unknown type.
    EXPECT_EQ(KickOffMessage::message(nlohmann::json::object(), AppSetting::kLangSimplifiedChinese),
              prefix + "其他终端登录");
    EXPECT_EQ(KickOffMessage::message(kickRecord("Mobile"), AppSetting::kLangEnglish),
              LocalizedString(KickOffMessage::kEnglishMessageKey));
    // A record read as an array of byte values says the same.
    nlohmann::json asArray = {{"info", kickRecord("web")["info"].get_binary()}};
    EXPECT_EQ(KickOffMessage::terminalType(asArray), "web");
}

TEST_F(ContentTest, ThrownOutAlertRestartsWhenDismissed) {
    // The presenter has to be in place before the notification is posted, because the case looks
    // for a real QMessageBox. It is taken away again at the end, so that later cases open none.
    QtAlertPresenter::install();
    launch();
    AppDelegate::showMainWindow();
    NotificationCenter::defaultCenter().post(std::string(kNotificationLogout), nullptr, kickRecord("Mobile"));
    QMessageBox* box = nullptr;
    // The box may open some time after the post, so the top-level widgets are searched again on
    // each check, and only a visible box counts.
    ASSERT_TRUE(spinUntil([&box] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<QMessageBox*>(widget); found && found->isVisible()) {
                box = found;
            }
        }
        return box != nullptr;
    }));
    EXPECT_NE(box->informativeText().toStdString().find("手机"), std::string::npos);
    box->buttons().front()->click();
    // Dismissing the alert has to lead to one launch and one quit. The fixture counts both, so the
    // test process itself goes on.
    ASSERT_TRUE(spinUntil([this] { return m_launcher->launches == 1; }));
    EXPECT_EQ(m_quits, 1);
    AlertPresenter::setShared(nullptr);
}

TEST_F(ContentTest, ResetEventsFlipTheDailyFlag) {
    launch();
    auto& content = MainViewController::shareInstance();
    // The flag has to be seen down before the second post. If it were still up from the start, the
    // second wait would pass without proving anything.
    NotificationCenter::defaultCenter().post(std::string(kNotificationWillResetSystem));
    ASSERT_TRUE(spinUntil([&content] { return !content.didResetSystemFlag(); }));
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidResetSystem));
    ASSERT_TRUE(spinUntil([&content] { return content.didResetSystemFlag(); }));
}

TEST_F(ContentTest, QuoteRightsDriveTheBadgeButton) {
    launch();
    KQWindowToolBarView* toolbar = MainViewController::shareInstance().topContainerView();
    AppUser& user = AppUser::defaultUser();
    // Each step waits for a change that the step before it could not have produced: the button
    // shown, hidden, shown again, then a new tag.
    user.setHkAuthority(AppUser::kHkAuthorityDelayed);
    ASSERT_TRUE(spinUntil([toolbar] { return !toolbar->trialButton()->isHidden(); }));
    EXPECT_EQ(toolbar->trialButtonTag(), KQWindowToolBarView::kButtonTagDelay);
    user.setHkAuthority(AppUser::kHkAuthorityRealTime);
    ASSERT_TRUE(spinUntil([toolbar] { return toolbar->trialButton()->isHidden(); }));
    // The last argument is the number of days left, and the 5 comes back in the button's text as
    // 剩余5天.
    user.setTrialServicePkg(std::make_shared<VEZServicePackage>(AppUser::kPackHKTrialCandidate, 20270101, 5));
    ASSERT_TRUE(spinUntil([toolbar] { return !toolbar->trialButton()->isHidden(); }));
    EXPECT_EQ(toolbar->trialButtonTag(), KQWindowToolBarView::kButtonTagTrialCandidate);
    EXPECT_EQ(toolbar->trialButton()->text().toStdString(), "港股(体验版)（剩余5天）");
    user.setTrialServicePkg(std::make_shared<VEZServicePackage>(AppUser::kPackHKTrial, 20270101, 3));
    // The button is already visible from the step before, so the wait is on its tag. Its
    // visibility could not tell the two packages apart.
    ASSERT_TRUE(spinUntil([toolbar] { return toolbar->trialButtonTag() == KQWindowToolBarView::kButtonTagDelay; }));
}

TEST_F(ContentTest, ResetWindowFollowsTheDownloadAndAnnouncesOnce) {
    std::atomic<int> announced{0};
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationDidResetSystem), [&announced](const Notification&) { ++announced; });
    // The routine reports from its own thread and waits until the test has seen the half-way state.
    std::mutex mutex;
    std::condition_variable seen;
    bool halfSeen = false;
    const auto routine = [&](const VQDownloadFileViewController::ProgressHandler& progress) {
        progress("下载码表", 0.5);
        std::unique_lock lock(mutex);
        // Holds the routine at one half, so that this state cannot slip by between two ticks of
        // the timer. The predicate also covers a spurious wake-up and a checker that was faster.
        seen.wait(lock, [&] { return halfSeen; });
        progress("whatever the manager says", 1.0);
        // The routine met errors on the way: the window still closes and announces.
    };
    // runResetDownload does not return while its modal window is up, so the case can look at the
    // window only from a timer that the modal loop serves.
    QTimer checker;
    QObject::connect(&checker, &QTimer::timeout, [&] {
        QWidget* window = ModalLoop::modalWindow();
        if (!window || halfSeen) {
            return;
        }
        const auto labels = window->findChildren<QLabel*>();
        const auto* bar = window->findChild<QProgressBar*>();
        for (const QLabel* label : labels) {
            // Doubling the value keeps the test in integers and independent of the bar's range: 50
            // of 100 passes as well as 500 of 1000.
            if (label->text() == "下载码表" && bar && bar->value() * 2 == bar->maximum()) {
                // The user cannot close it meanwhile.
                window->close();
                EXPECT_TRUE(window->isVisible());
                // The flag changes under the mutex the routine waits with. Otherwise the wake-up
                // could fall between its check of the flag and its sleep, and be lost.
                std::lock_guard lock(mutex);
                halfSeen = true;
                seen.notify_all();
            }
        }
    });
    checker.start(10);
    EXPECT_EQ(VQDownloadFileViewController::runResetDownload(routine), VQDownloadFileViewController::kModalAnswer);
    EXPECT_TRUE(halfSeen);
    // Gives a second announcement that is still queued the chance to arrive before the count is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(announced.load(), 1);
}

// At 0.5 the given step is shown as it is. At 1.0 the same text is passed over in favour of the
// finished text.
TEST_F(ContentTest, ResetWindowShowsTheFinishedTextForFractionOne) {
    VQDownloadFileViewController controller(VQDownloadFileViewController::kTypeReset, nullptr);
    controller.view();
    EXPECT_EQ(controller.titleLabel()->text().toStdString(), "正在下载码表，请稍后...");
    controller.showProgress("步骤", 0.5);
    EXPECT_EQ(controller.promptLabel()->text().toStdString(), "步骤");
    EXPECT_EQ(controller.loadingView()->value() * 2, controller.loadingView()->maximum());
    controller.showProgress("步骤", 1.0);
    EXPECT_EQ(controller.promptLabel()->text().toStdString(), "下载完成，请继续使用");
    EXPECT_EQ(controller.loadingView()->value(), controller.loadingView()->maximum());
}

class StopCounter : public KQProgressOfViewDelegate {
public:
    // The spelling is that of the delegate interface, and override makes the compiler reject any
    // other.
    void clieckStopAction() override { ++stops; }
    int stops = 0;
};

TEST_F(ContentTest, ProgressPanelStartsHalfFullAndReportsStop) {
    KQProgressOfViewController controller;
    StopCounter counter;
    controller.setDelegate(&counter);
    controller.view();
    KQProgressOfView* panel = controller.mKQProgressOfView();
    EXPECT_EQ(panel->actionTextField()->text().toStdString(), "正在解压...");
    EXPECT_DOUBLE_EQ(panel->progressValue(), 0.5);
    EXPECT_EQ(panel->showTestField()->text().toStdString(), "-------------");
    // An empty name leaves the starting text in place.
    panel->showActionName("");
    EXPECT_EQ(panel->actionTextField()->text().toStdString(), "正在解压...");
    panel->showActionName("正在更新");
    EXPECT_EQ(panel->actionTextField()->text().toStdString(), "正在更新");
    // The controller's own show operations do not reach the panel.
    controller.showActionName("忽略");
    controller.showProgressIndicatorV(0.9);
    EXPECT_EQ(panel->actionTextField()->text().toStdString(), "正在更新");
    EXPECT_DOUBLE_EQ(panel->progressValue(), 0.5);
    // The click starts at the panel's button and has to reach the delegate that was set on the
    // controller.
    panel->stopButton()->click();
    EXPECT_EQ(counter.stops, 1);
}

// The worker only queues closures. The panel itself is touched when the main loop runs them, since
// Qt widgets belong to the main thread.
TEST_F(ContentTest, ProgressPanelUpdatedFromTheMainQueue) {
    KQProgressOfView panel;
    std::thread worker([&panel] {
        MainQueue::shared().async([&panel] { panel.showProgressIndicatorV(0.75); });
        MainQueue::shared().async([&panel] { panel.showTestTimeIndicatorV("剩余 3 秒"); });
    });
    worker.join();
    // The closures were queued in this order, so once the text of the second one shows, the value
    // 0.75 of the first is already in.
    ASSERT_TRUE(spinUntil([&panel] { return panel.showTestField()->text() == "剩余 3 秒"; }));
    EXPECT_DOUBLE_EQ(panel.progressValue(), 0.75);
}

}  // namespace
}  // namespace kq::test
