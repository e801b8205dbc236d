/*
 * Checks the scrolling notice bar: which notices it accepts, how it rotates and slides them, and
 * how it cuts a long line. Rotation and slide run on a ManualClock handed to OwnerTimers, so the
 * fixture's tests move time by hand instead of waiting. Adding a second notice turns the bar at
 * once, then every three seconds, and each turn starts a slide of 0.4 s. Tests that need the line
 * at rest therefore advance one second first, which is past the slide and short of the next turn.
 * The controller that titles notices and the line break conversion of the content window are
 * covered too.
 */
#include "ScreenTest.h"

#include "features/notices/ui/KQAppNoticeViewController.h"
#include "features/notices/ui/KQPollingView.h"
#include "platform/ManualClock.h"
#include "ui/MotionBeat.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <chrono>
#include <filesystem>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// Sets only the text; a title, colour or action is added by the tests that need one, before or
// after the model is handed to the bar.
std::shared_ptr<KQPollingModel> item(std::string identifier, int16_t type, std::string text) {
    auto model = KQPollingModel::objectWithIdentifier(std::move(identifier), type);
    model->stringValue = std::move(text);
    return model;
}

class NoticeBarTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The clock goes in before the bar exists, so that no timer the bar starts can run on real
        // time.
        OwnerTimers::setClock(m_clock);
        m_bar = std::make_unique<KQPollingView>();
        m_bar->resize(400, 40);
    }
    void TearDown() override {
        // Undone in reverse: the bar goes while its clock is still installed, then the clock is
        // withdrawn, then the base cleans up.
        m_bar.reset();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }
    std::string shown() const { return m_bar->textField()->text().toStdString(); }
    // Exactly one rotation period, so each call makes the bar turn once.
    void tick() { m_clock->advance(3s); }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::unique_ptr<KQPollingView> m_bar;
};

TEST_F(NoticeBarTest, OneItemShowsAtOnceWithMoreAndNoRotation) {
    EXPECT_TRUE(m_bar->moreButton()->isHidden());
    m_bar->addPollingModel(item("n1", KQPollingModel::kTypeNotice, "停牌公告"));
    EXPECT_EQ(shown(), "停牌公告");
    EXPECT_FALSE(m_bar->moreButton()->isHidden());
    EXPECT_FALSE(m_bar->isRotating());
}

// A notice longer than the bar is cut at its tail with an ellipsis before "more", not in the middle of a
// letter; the whole text is the line's tooltip, and a shorter one shows whole again.
TEST_F(NoticeBarTest, ALongNoticeEndsInAnEllipsisBeforeMore) {
    m_bar->resize(300, 22);
    m_bar->show();
    const std::string text = "Grey market today: HK Union Exchange(00388.HK), Fuyong Energy(08017.HK)";
    m_bar->addPollingModel(item("g", KQPollingModel::kTypeNotice, text));
    const QLabel* label = m_bar->textField();
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << shown();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    EXPECT_LE(label->geometry().right(), m_bar->moreButton()->geometry().left());
    // The click area lies over the label and takes the pointer, so the whole text is looked for
    // among the tooltips of the bar's buttons.
    bool tipped = false;
    for (const QAbstractButton* button : m_bar->findChildren<QAbstractButton*>())
        tipped = tipped || button->toolTip() == QString::fromStdString(text);
    EXPECT_TRUE(tipped);
    // Widening has to bring back the whole notice, which works only if the bar keeps the uncut
    // text and fits it again on resize.
    m_bar->resize(900, 22);
    EXPECT_EQ(shown(), text);
}

TEST_F(NoticeBarTest, ASecondItemStartsTheRotationEveryThreeSeconds) {
    m_bar->addPollingModel(item("a", KQPollingModel::kTypeNotice, "A"));
    m_bar->addPollingModel(item("b", KQPollingModel::kTypeNotice, "B"));
    EXPECT_TRUE(m_bar->isRotating());
    // The first value is checked before any tick, because adding B turns the bar to it at once.
    // Three ticks then give A, B and A.
    const std::vector<std::string> expected{"B", "A", "B", "A"};
    for (size_t i = 0; i < expected.size(); ++i) {
        if (i > 0) tick();
        EXPECT_EQ(shown(), expected[i]) << i;
    }
}

// Counts where its label is moved to.
class MoveLog : public QObject {
public:
    std::vector<QPoint> places;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move) {
            places.push_back(static_cast<QMoveEvent*>(event)->pos());
        }
        // Returning false lets the label handle the move as usual; the log only watches.
        return false;
    }
};

// The next line slides up from a line's height below over 0.4 s on every other beat of the screens' 50 ms
// motion beat: four frames, each a step of a quarter, the last in its place; then the beat stops and
// nothing moves until the next rotation.
TEST_F(NoticeBarTest, TheSlideTakesFourFramesOfEveryOtherBeatAndEndsInPlace) {
    m_bar->addPollingModel(item("a", KQPollingModel::kTypeNotice, "A"));
    m_bar->addPollingModel(item("b", KQPollingModel::kTypeNotice, "B"));
    // Adding B started a slide of its own. After one second it is over, so the position read below
    // is the resting place, and two more seconds complete the rotation period.
    m_clock->advance(1s);
    ASSERT_FALSE(m_bar->isSliding());
    const QPoint place = m_bar->textField()->pos();
    const int height = m_bar->textField()->height();
    // Four equal steps over at least 8 pixels move 2 or more each, for example 8, 6, 4, 2, 0. With
    // a smaller height rounding could make two frames equal and break the strict comparison below.
    ASSERT_GE(height, 8);
    m_bar->show();
    // Moves caused by showing and laying out the bar are delivered here, before the log is
    // attached, so they are not counted as frames.
    QApplication::processEvents();
    MoveLog log;
    m_bar->textField()->installEventFilter(&log);
    m_clock->advance(2s);  // the next rotation
    EXPECT_TRUE(m_bar->isSliding());
    EXPECT_EQ(MotionBeat::runningStep(), KQPollingView::kSlideFrameBeats);
    // Ten beats of 50 ms make 500 ms, two beats more than the slide takes. A surplus frame would
    // be logged, while the next rotation is still far off.
    for (int frame = 0; frame < 10; ++frame) {
        m_clock->advance(50ms);
    }
    QApplication::processEvents();
    EXPECT_FALSE(m_bar->isSliding());
    EXPECT_FALSE(MotionBeat::isRunning()) << "nothing moves: the beat wakes no one";
    ASSERT_EQ(log.places.size(), 5u) << "the start and four frames";
    EXPECT_EQ(log.places.front(), place + QPoint(0, height));
    for (size_t i = 1; i < log.places.size(); ++i) {
        EXPECT_EQ(log.places[i].x(), place.x());
        EXPECT_LT(log.places[i].y(), log.places[i - 1].y()) << "frame " << i;
    }
    EXPECT_EQ(log.places.back(), place);
}

// Out of sight (its window minimized) the bar turns nothing and no slide keeps the beat running; shown
// again it goes on from the notice it stopped at.
TEST_F(NoticeBarTest, AHiddenBarTurnsNothingAndGoesOnWhereItStoppedOnceShown) {
    m_bar->show();
    m_bar->addPollingModel(item("a", KQPollingModel::kTypeNotice, "A"));
    m_bar->addPollingModel(item("b", KQPollingModel::kTypeNotice, "B"));
    m_clock->advance(1s);
    const QPoint place = m_bar->textField()->pos();
    // Completes the three seconds, so the bar has just turned from B to A and is caught at the
    // start of its slide when it is hidden.
    m_clock->advance(2s);
    ASSERT_EQ(shown(), "A");
    ASSERT_TRUE(m_bar->isSliding());
    m_bar->hide();
    EXPECT_FALSE(m_bar->isSliding());
    EXPECT_FALSE(MotionBeat::isRunning());
    EXPECT_EQ(m_bar->textField()->pos(), place) << "the slide ends in place";
    // Long enough for three turns, had the rotation gone on while the bar was hidden.
    m_clock->advance(9s);
    EXPECT_EQ(shown(), "A") << "no turn while hidden";
    EXPECT_EQ(m_clock->pendingCount(), 0u) << "nothing left to wake the thread";
    m_bar->addPollingModel(item("c", KQPollingModel::kTypeNotice, "C"));
    EXPECT_EQ(shown(), "A") << "the rotation only waits: a notice joins it as it would while shown";
    EXPECT_EQ(m_clock->pendingCount(), 0u);
    m_bar->show();
    EXPECT_TRUE(m_bar->isRotating());
    EXPECT_EQ(shown(), "A");
    // C was added while the bar was hidden and stands behind B, so two ticks from A pass through B
    // and then C.
    tick();
    EXPECT_EQ(shown(), "B");
    tick();
    EXPECT_EQ(shown(), "C");
}

TEST_F(NoticeBarTest, ThreeItemsAtOnceStartWithTheSecond) {
    m_bar->addPollingModels({item("a", 2, "A"), item("b", 2, "B"), item("c", 2, "C")});
    // Starting the rotation moves on from the first notice at once, so B is seen before any tick.
    // After C the order wraps round to A.
    const std::vector<std::string> expected{"B", "C", "A", "B"};
    for (size_t i = 0; i < expected.size(); ++i) {
        if (i > 0) tick();
        EXPECT_EQ(shown(), expected[i]) << i;
    }
}

TEST_F(NoticeBarTest, PriorityRules) {
    // Each row gives the types already held, the type added, whether it is accepted and how many
    // notices remain. Going by the case names, 2 is a headline, 1 a notice and -1 the grey market.
    // A notice added to {2, 2} removes both headlines and leaves 1; added to {-1} it stays beside
    // it and makes 2.
    const struct {
        const char* name;
        std::vector<int16_t> held;
        int16_t added;
        bool accepted;
        size_t count;
    } cases[] = {
        {"headline on headlines", {2, 2}, 2, true, 3},
        {"notice drops the headlines", {2, 2}, 1, true, 1},
        {"grey market drops the headlines", {2}, -1, true, 1},
        {"headline refused beside a notice", {1}, 2, false, 1},
        {"headline refused beside the grey market", {-1}, 2, false, 1},
        {"notice beside the grey market", {-1}, 1, true, 2},
        {"notice on an empty bar", {}, 1, true, 1},
    };
    for (const auto& c : cases) {
        // One bar serves all the rows, so it has to be emptied before each.
        m_bar->removeAll();
        std::vector<std::shared_ptr<KQPollingModel>> held;
        // Identifiers h0, h1 and "new" differ on purpose: a repeated one would change a text
        // instead of adding a notice, and the counts would be wrong.
        for (size_t i = 0; i < c.held.size(); ++i)
            held.push_back(item("h" + std::to_string(i), c.held[i], "held"));
        m_bar->addPollingModels(held);
        EXPECT_EQ(m_bar->addPollingModel(item("new", c.added, "new")), c.accepted) << c.name;
        EXPECT_EQ(m_bar->modelArray().size(), c.count) << c.name;
    }
}

TEST_F(NoticeBarTest, TheSameIdentifierChangesOnlyTheText) {
    int runs = 0;
    auto first = item("x", 1, "old");
    first->textColor = QColor(1, 2, 3);
    // Set on the first model only. That it runs once, and with "new", shows that the bar kept the
    // first model's action and took over just the text of the second.
    first->actionHandle = [&](const std::string& text) {
        ++runs;
        EXPECT_EQ(text, "new");
    };
    m_bar->addPollingModel(first);
    auto second = item("x", 1, "new");
    m_bar->addPollingModel(second);
    ASSERT_EQ(m_bar->modelArray().size(), 1u);
    EXPECT_EQ(shown(), "new");
    EXPECT_EQ(m_bar->modelArray()[0]->textColor, QColor(1, 2, 3));
    m_bar->transparentButton()->click();
    EXPECT_EQ(runs, 1);
}

TEST_F(NoticeBarTest, RemovingTheLastItemEmptiesTheBar) {
    m_bar->addPollingModel(item("a", 1, "A"));
    m_bar->addPollingModel(item("b", 1, "B"));
    // With a single notice left there is nothing to turn to, so the rotation stops and B stays on
    // the line.
    m_bar->removeModelWithIdentifier("a");
    EXPECT_FALSE(m_bar->isRotating());
    EXPECT_EQ(shown(), "B");
    // An unknown identifier is ignored; B is still there to be removed by the next call.
    m_bar->removeModelWithIdentifier("missing");
    m_bar->removeModelWithIdentifier("b");
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(m_bar->moreButton()->isHidden());
    EXPECT_EQ(m_bar->index(), 0);
    EXPECT_EQ(m_bar->indexOfIdentifier("b"), KQPollingView::kNotFound);
}

TEST_F(NoticeBarTest, ClickingALineWithoutActionDoesNothing) {
    m_bar->addPollingModel(item("a", 1, "A"));
    m_bar->transparentButton()->click();  // no action: nothing to run, nothing breaks
    EXPECT_EQ(shown(), "A");
}

TEST_F(NoticeBarTest, TheControllerAddsTitledNoticesAndFindsThem) {
    KQAppNoticeViewController controller;
    controller.addNotice("系统维护", "maintain", KQPollingModel::kTypeNotice);
    EXPECT_EQ(controller.noticeOfIdentifier("maintain"), "系统维护");
    // The caller passes no title; the controller supplies it for a notice of this type.
    EXPECT_EQ(controller.pollingView()->modelOfIdentifier("maintain")->title, "公告：");
    EXPECT_EQ(controller.noticeOfIdentifier("other"), std::nullopt);
    controller.removeNoticeWithIdentifier("maintain");
    EXPECT_EQ(controller.noticeOfIdentifier("maintain"), std::nullopt);
}

TEST(NoticeContent, EscapedLineBreaksBecomeLines) {
    // The input holds the characters backslash, r, backslash, n, not real control characters. That
    // group of four becomes one newline, so the six characters of the first case become three. A
    // backslash and n without the r part are left as they are.
    const struct {
        std::string content;
        std::string shown;
    } cases[] = {{"a\\r\\nb", "a\nb"}, {"a\\r\\n\\r\\nb", "a\n\nb"}, {"\\r\\nend\\r\\n", "\nend\n"},
                 {"plain", "plain"},   {"a\\nb", "a\\nb"},           {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(KQAppNoticeContentViewController::displayedContent(c.content), c.shown) << c.content;
    }
}

// In either language "more" shows its whole title in the application's own texts, and a notice cut at its
// tail carries its whole text on the line itself as well as on the click area over it.
TEST_F(NoticeBarTest, MoreShowsWholeAndACutLineCarriesItsWholeText) {
    const auto english = m_dir / "resources" / "strings" / "en";
    std::filesystem::create_directories(english);
    // The English table is copied under m_dir before the language is switched to English, so that
    // the lookup can find it.
    std::filesystem::copy_file(sourceRoot() / "resources" / "strings" / "en" / "Localizable.strings",
                               english / "Localizable.strings");
    struct Case {
        uint64_t lang;
        const char* language;
        std::string text;
    };
    const Case cases[] = {
        {AppSetting::kLangEnglish, "en",
         "Local market: the demo account's quotes and trades are all simulated data"},
        {AppSetting::kLangSimplifiedChinese, "zh-Hans",
         "本地行情：演示账户的行情与交易均为模拟数据，不代表任何真实市场的报价与成交"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Both the setting and the bundle's language are changed before the bar is built, so the
        // bar is created with its texts in the language under test.
        settings().setLang(c.lang);
        Bundle::setPreferredLanguage(c.language);
        KQPollingView bar;
        bar.resize(300, 22);
        bar.show();
        bar.addPollingModel(item("n", KQPollingModel::kTypeNotice, c.text));
        const QPushButton* more = bar.moreButton();
        EXPECT_EQ(more->text().toStdString(), c.lang == AppSetting::kLangEnglish ? "More" : "更多");
        QStyleOptionButton option;
        option.initFrom(more);
        // This is the area inside the button's frame where the style draws the label, so a title
        // that fits here is not clipped by the border or padding.
        const QRect contents = more->style()->subElementRect(QStyle::SE_PushButtonContents, &option, more);
        EXPECT_LE(more->fontMetrics().horizontalAdvance(more->text()), contents.width());
        EXPECT_LE(more->geometry().right(), bar.width() - 1);
        const QLabel* line = bar.textField();
        EXPECT_TRUE(line->text().endsWith(QChar(0x2026))) << line->text().toStdString();
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width());
        EXPECT_EQ(line->toolTip().toStdString(), c.text);
        EXPECT_LE(line->geometry().right(), more->geometry().left());
    }
    // The preferred language is static and outlasts the test, so it is put back for those that
    // follow.
    Bundle::setPreferredLanguage("zh-Hans");
}

TEST_F(NoticeBarTest, TheBarDrawnOnTheTestSkin) {
    m_bar->addPollingModel(item("a", 1, "港股通额度公告"));
    m_bar->show();
    m_clock->advance(1s);
    QApplication::processEvents();
    ASSERT_FALSE(m_bar->isSliding()) << "the picture is taken with the slide at its end";
    const QImage picture = m_bar->grab().toImage();
    std::filesystem::create_directories("screenshots");
    picture.save("screenshots/notice_bar.png");
    const QColor text = ThemeColors::colorWithName(KQPollingModel::kDefaultColorKey);
    // One pixel of exactly the text colour is enough. The search starts to the right of the icon,
    // so that the icon cannot answer for the text, and both loops end at the first match.
    bool found = false;
    for (int x = KQPollingView::kIconSize; x < 200 && !found; ++x) {
        for (int y = 0; y < picture.height() && !found; ++y)
            found = picture.pixelColor(x, y) == text;
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(m_bar->moreButton()->isVisible());
}

}  // namespace
}  // namespace kq::test
