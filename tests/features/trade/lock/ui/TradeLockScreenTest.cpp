/*
 * Runs the trade lock screen through its controller against a test account, from typed password to
 * prompt, cleared lock flag, handler call and refresh announcement. The fixture registers one
 * locked record as the current organisation's, and the tests watch that same record change.
 * Prompts are separate top-level windows, so they are found through the application and closed
 * between steps. Further tests cover the lazily made page, the layout of the labels and which
 * input events count as activity.
 */
#include "ScreenTest.h"
#include "trade/link/TradeProxy.h"

#include "features/trade/lock/ui/IdleInputWatch.h"
#include "features/trade/lock/ui/NSTradeLockView.h"
#include "features/trade/lock/ui/TradeLockMaxViewController.h"
#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/NotificationCenter.h"
#include "ui/LazyPage.h"
#include "ui/controls/KQSuggestionWindow.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <filesystem>

namespace kq {
namespace {

constexpr const char* kOrg = "LOCKORG";

// Failing to write to the test's temporary folder fails the test; the extra copy, made when the
// environment variable is set, is not checked.
void saveShot(const QImage& shot, const std::string& name) {
    EXPECT_TRUE(shot.save(
        QString::fromStdString((std::filesystem::path(::testing::TempDir()) / (name + ".png")).string())));
    if (const char* folder = std::getenv("KQ_SCREENSHOT_DIR")) {
        shot.save(QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()));
    }
}

// The texts of the prompts on screen, newest last.
std::vector<QString> shownPrompts() {
    std::vector<QString> texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<KQSuggestionWindow*>(widget);
        if (!window || !window->isShown()) continue;
        if (auto* prompt = window->findChild<XQPromptView*>())
            texts.push_back(prompt->contentTextField()->text());
    }
    return texts;
}

// Prompts left open would be picked up by the next shownPrompts call and spoil its exact
// comparison.
void closePrompts() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<KQSuggestionWindow*>(widget); window && window->isShown())
            window->remove();
    }
}

class TradeLockScreenTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The user object is shared by the whole process, so it is reset before the record goes in
        // and again in TearDown.
        AppUser::resetForTesting();
        record->setOrg(std::string(kOrg));
        record->setLoginpassword(std::string("Secret1"));
        record->setBTradeLogin(true);
        record->setBTradeLock(true);
        // Stored under the same key that is made current next; without both, the screen would have
        // no locked record to find.
        AppUser::defaultUser().setTradeUserForKey(record, kOrg);
        AppUser::defaultUser().setCurrTradeOrg(std::string(kOrg));
        controller.view()->resize(700, 520);
        announcements = NotificationCenter::defaultCenter().addObserver(
            std::string(TradeProxy::kNotificationPlaceOrderSuccess),
            [this](const Notification&) { ++refreshes; }, &controller);
    }

    void TearDown() override {
        closePrompts();
        // The observer's callback writes to this fixture, so it is dropped before the fixture goes
        // away.
        announcements.reset();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    NSTradeLockView& view() { return *controller.tradeLockView(); }
    // Sets the text directly and sends no key events, so nothing is submitted until a test clicks
    // or presses Return.
    void type(const QString& text) { view().passwordTextField()->setText(text); }

    std::shared_ptr<UserTradeAccountInfor> record = std::make_shared<UserTradeAccountInfor>();
    // Built together with the fixture, before SetUp has put the account in place.
    TradeLockMaxViewController controller{AppUser::defaultUser()};
    ObserverToken announcements;
    int refreshes = 0;
};

// The trading window's lock place makes the screen when it first shows, filling the place, and it looks as
// the screen placed there itself.
TEST_F(TradeLockScreenTest, TheLockPlaceMakesTheScreenWhenItFirstShows) {
    QWidget window;
    window.resize(700, 520);
    // A second controller, so that the fixture's own can be shown without a lazy page and serve as
    // the reference picture.
    TradeLockMaxViewController late(AppUser::defaultUser());
    int made = 0;
    auto* slot = new LazyPage(
        [&] {
            ++made;
            late.view()->setParent(nullptr);
            return std::unique_ptr<QWidget>(late.view());
        },
        &window);
    slot->setGeometry(0, 0, 700, 520);
    slot->hide();
    window.show();
    // Showing the window is not enough: the slot inside it is still hidden, so its maker has not
    // run.
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(slot->isMade());
    slot->show();
    ASSERT_TRUE(slot->isMade());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(slot->content(), late.view());
    EXPECT_EQ(late.view()->geometry(), slot->rect());
    EXPECT_TRUE(late.view()->isVisible());

    QWidget direct;
    direct.resize(700, 520);
    controller.view()->setParent(&direct);
    controller.view()->setGeometry(0, 0, 700, 520);
    direct.show();
    EXPECT_EQ(slot->grab().toImage(), controller.view()->grab().toImage());

    slot->hide();
    // Resized while hidden: on the next show the existing screen must take the new size without
    // being made again.
    slot->setGeometry(0, 0, 600, 400);
    slot->show();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(late.view()->geometry(), QRect(0, 0, 600, 400));
    // A parent widget deletes its children, so both views are taken out of their windows before
    // these locals go out of scope.
    late.view()->setParent(nullptr);
    controller.view()->setParent(nullptr);
}

TEST_F(TradeLockScreenTest, EmptyWrongAndRightPasswords) {
    int handled = 0;
    // Returning true lets the refresh announcement follow; the test with a handler returning false
    // expects none.
    controller.setUnlockedHandler([&handled] {
        ++handled;
        return true;
    });

    view().tradeOKButton()->click();
    EXPECT_EQ(shownPrompts(), std::vector<QString>{QStringLiteral("请输入登录密码")});
    EXPECT_TRUE(record->isTradeLock());
    closePrompts();

    for (int attempt = 0; attempt < 3; ++attempt) {  // as often as the user likes, never counted
        // Differs from the stored password only in the case of its first letter.
        type(QStringLiteral("secret1"));
        view().tradeOKButton()->click();
        EXPECT_EQ(shownPrompts(), std::vector<QString>{QStringLiteral("登录密码错误,请重新输入")});
        EXPECT_TRUE(view().passwordTextField()->text().isEmpty()) << "the wrong password is not kept";
        EXPECT_TRUE(record->isTradeLock());
        closePrompts();
    }
    EXPECT_EQ(handled, 0);

    type(QStringLiteral("Secret1"));
    QTest::keyClick(view().passwordTextField(), Qt::Key_Return);  // Return acts as the button
    EXPECT_FALSE(record->isTradeLock());
    EXPECT_TRUE(view().passwordTextField()->text().isEmpty());
    EXPECT_TRUE(shownPrompts().empty()) << "one unlock per key press";
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(refreshes, 1);

    // Return on the view itself, away from the field, acts as the button too.
    record->setBTradeLock(true);
    type(QStringLiteral("Secret1"));
    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_Return);
    EXPECT_FALSE(record->isTradeLock());
    EXPECT_EQ(handled, 2);

    // Unlocked already: the button does nothing at all.
    type(QStringLiteral("Secret1"));
    // The counts stay at two, one for each of the unlocks above, although the typed password is
    // right.
    view().tradeOKButton()->click();
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(TradeLockScreenTest, AWindowOffScreenIsNotRefreshedButTheFlagClears) {
    // The handler's false holds back the announcement but does not undo the unlock.
    controller.setUnlockedHandler([] { return false; });
    type(QStringLiteral("Secret1"));
    view().tradeOKButton()->click();
    EXPECT_FALSE(record->isTradeLock());
    EXPECT_EQ(refreshes, 0);
}

TEST_F(TradeLockScreenTest, LooksLikeTheLockScreenAndForgetsThePasswordWhenHidden) {
    view().show();  // names the current broker, whose contact lines the configuration may lack
    // Set after show, which fills in the contact lines itself and could otherwise replace these.
    view().setContactPair(0, QStringLiteral("客服电话:"), QStringLiteral("2888 0000"));
    view().setContactPair(1, QStringLiteral("邮箱:"), QStringLiteral("help@example.com"));
    type(QStringLiteral("half typed"));
    QApplication::processEvents();

    const QImage shot = view().grab().toImage();
    saveShot(shot, "trade_lock_view");
    EXPECT_EQ(shot.pixelColor(20, 20), skinColor("g-background1", 0));
    const QRect button = view().tradeOKButton()->geometry();
    // Three pixels inside the left edge at half height, to read the button's fill and not its
    // title.
    EXPECT_EQ(shot.pixelColor(button.left() + 3, button.center().y()), QColor(42, 126, 225));
    EXPECT_LT(view().captionLabel(0)->geometry().right(), view().valueLabel(0)->geometry().left() + 1);
    // Qt's bottom() is the last row inside the rectangle, so 15 rows stay free below: in a view
    // 520 high the label ends at row 504, leaving 505 to 519.
    EXPECT_EQ(view().valueLabel(1)->geometry().bottom(), view().height() - 16);

    view().hide();
    EXPECT_TRUE(view().passwordTextField()->text().isEmpty());
}

// The lock's line in English needs more than the 450 points the Chinese one has: it shows whole in the
// trading window's place at 1280 and at 1024 points.
class TradeLockTipsTest : public test::ScreenTest {};

TEST_F(TradeLockTipsTest, TheEnglishLineShowsWhole) {
    const QString english = QStringLiteral("Trading is locked. Enter your login password to unlock");
    // Each width is the window's less 290 points: 1280 gives 990 and 1024 gives 734.
    for (const int width : {990, 734}) {
        NSTradeLockView lock;
        lock.labeltips()->setText(english);
        lock.resize(width, 600);
        lock.show();
        const QRect line = lock.labeltips()->geometry();
        // The label must be at least as wide as the text measured in its own font; the next two
        // checks keep it from running off either side.
        EXPECT_GE(line.width(), QFontMetrics(lock.labeltips()->font()).horizontalAdvance(english)) << width;
        EXPECT_GE(line.left(), 0) << width;
        EXPECT_LE(line.right(), lock.width() - 1) << width;
    }
}

TEST(IdleInputWatchTest, OnlyClicksKeyPressesScrollsAndEntriesCount) {
    const QPointF at(5, 5);
    const struct {
        const char* name;
        std::shared_ptr<QEvent> event;
        bool counts;
    } cases[] = {
        {"left down",
         std::make_shared<QMouseEvent>(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                                       Qt::NoModifier),
         true},
        {"right down",
         std::make_shared<QMouseEvent>(QEvent::MouseButtonPress, at, at, Qt::RightButton, Qt::RightButton,
                                       Qt::NoModifier),
         true},
        {"middle down",
         std::make_shared<QMouseEvent>(QEvent::MouseButtonPress, at, at, Qt::MiddleButton, Qt::MiddleButton,
                                       Qt::NoModifier),
         false},
        {"left up",
         std::make_shared<QMouseEvent>(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton,
                                       Qt::NoModifier),
         false},
        {"move",
         std::make_shared<QMouseEvent>(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier),
         false},
        {"key down", std::make_shared<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier), true},
        {"key up", std::make_shared<QKeyEvent>(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier), false},
        {"wheel",
         std::make_shared<QWheelEvent>(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                       Qt::NoScrollPhase, false),
         true},
        {"enter", std::make_shared<QEvent>(QEvent::Enter), true},
    };
    // The event test needs no installed watch, so each kind is judged by itself, apart from how Qt
    // delivers it.
    for (const auto& c : cases) {
        EXPECT_EQ(IdleInputWatch::isWatchedEvent(c.event.get()), c.counts) << c.name;
    }

    int seen = 0;
    IdleInputWatch watch([&seen] { ++seen; });
    QWidget target;
    QTest::keyClick(&target, Qt::Key_A);
    EXPECT_EQ(seen, 0) << "not installed yet";
    watch.install();
    QTest::keyClick(&target, Qt::Key_A);
    // At least one, not exactly one, which leaves room for a single press being seen more than
    // once.
    EXPECT_GE(seen, 1);
    watch.remove();
    // Counted after removal and compared exactly, so even one late callback would show.
    const int before = seen;
    QTest::keyClick(&target, Qt::Key_A);
    EXPECT_EQ(seen, before);
}

}  // namespace
}  // namespace kq
