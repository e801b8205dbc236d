/*
 * Exercises the ranking screen in two ways: whole screens fed by a local market, and single row
 * views handed rows directly. The screen tests build a grid of nine panels through showScreen,
 * pump events until the replies arrive, then read each panel's request, timer, subscription and
 * rows. Callbacks given to the panels write the codes they ask about or open into fixture vectors,
 * which the tests read back. The row tests call showDadasource with slightly changed rows and
 * check what is repainted or measured, often against a newly built view. Expected row counts come
 * from the same ranking rules the local market uses, so no count is written by hand.
 */
#include "features/marketoverview/ui/KQRankingListViewController.h"
#include "features/marketoverview/ui/KQRankingListView_OfModulesViewController.h"
#include "features/marketoverview/ui/KQRankingListView_OfSonView.h"
#include "features/marketoverview/ui/KQRankingListView_OfSonViewController.h"

#include "EnglishScreens.h"
#include "OverviewMarketTest.h"
#include "ScreenTest.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "foundation/ServerHost.h"
#include "foundation/ThemeColor.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/RankingDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/VEZRankingRequest.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "net/KQCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQTitleTabBarView.h"
#include "ui/controls/NSHighLightButton.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// The ranking screen against the local market's ranking desk.
class RankingScreenTest : public OverviewMarketTest {
protected:
    // The screen holds callbacks that capture this fixture, and panels that were given m_manager,
    // so it has to be destroyed while both still exist.
    void endScreens() override { m_screen.reset(); }

    // `hooked`: the test says whether the market trades; otherwise the panels' market data does.
    void showScreen(bool hooked = true) {
        // This environment is the panels' whole link to the outside: the port they send through,
        // the question whether a market trades, and the action for opening a stock.
        KQRankingListView_OfSonViewController::Environment panels;
        panels.port = m_manager;
        if (hooked) {
            // Records each code asked about before answering, so a test can check which index a
            // panel consulted as well as what it did with the answer. The answer is read from
            // m_open at call time, so a test can flip it while the screen is up.
            panels.isOpenMarket = [this](const std::string& code) {
                m_asked.push_back(code);
                return m_open;
            };
        }
        panels.openStock = [this](const std::string& code) { m_opened.push_back(code); };
        m_screen = std::make_unique<KQRankingListViewController>(std::move(panels));
        m_screen->view()->resize(960, 720);
        m_screen->view()->show();
        // A fatal assertion leaves this helper and not the test that called it, which is also why
        // the helper returns void.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_screen->view()));
    }
    // The reference belongs to the grid, so it must not be kept once m_screen is reset. The
    // position in this vector is also the panel's sorting type and tag.
    const std::vector<KQRankingListView_OfSonViewController*>& panels() {
        return m_screen->grid()->sonOfViewArray();
    }
    // The expected rows of one ranking, as the desk ranks them now.
    size_t expectedRows(uint8_t group, int32_t type) const {
        size_t members = 0;
        for (const auto& security : m_universe->securities())
            members += localmarket::RankingDesk::belongs(security, group, type) ? 1 : 0;
        // A ranking with more members than the default limit is expected to be cut to that limit,
        // because the panels' requests are answered with at most that many rows.
        return std::min<size_t>(members, VEZRankingRequest::kDefaultMaxRet);
    }
    // Every panel shows rows of `prefix` only, as many as its ranking holds.
    bool panelsShow(char prefix, size_t count) {
        // Meant to be polled: a panel that is still empty, or still holds the previous tab's rows,
        // gives false and the caller keeps pumping. With a count of 0 there are no rows whose
        // prefix could be checked, so the result then means that every panel is empty.
        for (auto* panel : panels()) {
            const auto& rows = panel->tableView()->dataSource();
            if (rows.size() != count) return false;
            for (const auto& row : rows) {
                if (row.ItemCode.empty() || row.ItemCode.front() != prefix) return false;
            }
        }
        return true;
    }

    // Null until showScreen runs, so panels() may be called only after it.
    std::unique_ptr<KQRankingListViewController> m_screen;
    // Codes passed to openStock, in the order the stocks were opened.
    std::vector<std::string> m_opened;
};

TEST_F(RankingScreenTest, TabZeroFillsNineRankingsAndOtherTabsReplaceThem) {
    showScreen();
    ASSERT_EQ(panels().size(), 9u);
    // Group 69 goes with codes starting with 'E', and group 65 further down with codes starting
    // with 'A'.
    const size_t mainBoard = expectedRows(69, 1);
    // Without this check an expected count of 0 would let the wait below succeed on empty panels
    // before any reply had come.
    ASSERT_GT(mainBoard, 0u);
    ASSERT_TRUE(pumpUntil([&] { return panelsShow('E', mainBoard); }));
    // All nine panels share the group and security type and differ in the sorting type, which
    // equals the panel's index: panel 4 must ask for sorting type 4.
    for (size_t index = 0; index < panels().size(); ++index) {
        const auto& request = panels()[index]->query().request();
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->groupCode, 69);
        EXPECT_EQ(request->securityType, 1);
        EXPECT_EQ(request->sortingType, static_cast<int32_t>(index));
        EXPECT_EQ(panels()[index]->tagId(), static_cast<int32_t>(index));
    }
    EXPECT_EQ(panels()[0]->nameTextField()->text(), QString::fromUtf8("今日涨幅排名"));
    // Today's rise: the first row's value is the largest, its text signed.
    const auto& rise = panels()[0]->tableView()->dataSource();
    // Compares the two ends of the list, not every neighbouring pair. front() and back() are valid
    // here because the wait above required mainBoard rows, which is more than 0.
    EXPECT_GE(rise.front().indicator, rise.back().indicator);
    saveShot(*m_screen->view(), "ranking-hongkong-main-board");

    // Shenzhen A shares: every panel asks again at once, and only Shenzhen rows are shown once answered.
    const auto* first = panels()[0];
    m_screen->tabView()->selectItemAtIndex(9);
    EXPECT_EQ(m_screen->groupCode(), 65);
    // The same pointer means the tab switch reuses the panels and gives them a new query; pointers
    // to panels taken before a switch therefore stay usable.
    EXPECT_EQ(panels()[0], first);
    const size_t shenzhen = expectedRows(65, 1);
    ASSERT_GT(shenzhen, 0u);
    // The old rows start with 'E', so a single panel that has not been refilled keeps this false,
    // even if both tabs hold the same number of rows.
    ASSERT_TRUE(pumpUntil([&] { return panelsShow('A', shenzhen); }));
    EXPECT_EQ(panels()[4]->query().request()->groupCode, 65);
    EXPECT_EQ(panels()[0]->nameTextField()->text(), QString::fromUtf8("今日涨幅排名"));
    saveShot(*m_screen->view(), "ranking-shenzhen-a-shares");

    // A tab without securities empties every ranking.
    m_screen->tabView()->selectItemAtIndex(14);
    ASSERT_EQ(expectedRows(255, 3), 0u);
    // The prefix plays no part with a count of 0; what is awaited is that the rows of the previous
    // tab are gone.
    ASSERT_TRUE(pumpUntil([&] { return panelsShow('B', 0); }));
}

// The market tabs run past the screen in either language and skin: the arrows sit right of the strip, and
// the shade over the strip's right edge only fades what lies under it into the bar's background, drawing
// nothing of its own over a tab's text. The bar is drawn with the terminal's own skins and images.
TEST_F(RankingScreenTest, TabBarArrowsAndShadeLeaveTheTabTextReadable) {
    const auto resources = m_dir / "resources";
    // These tables may already be in the test's directory, hence overwrite_existing. The images
    // below are copied without it, and copy_file throws if its target exists, so their names must
    // be new there.
    for (const char* table : {"WhiteSkin", "BlackSkin", "WhiteImage", "BlackImage"}) {
        const auto file = std::string(table) + ".strings";
        std::filesystem::copy_file(sourceRoot() / "resources" / "strings" / file,
                                   resources / "strings" / file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    for (const auto& entry : std::filesystem::directory_iterator(sourceRoot() / "resources" / "images")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("titleView_") || name.starts_with("moveTo")) {
            std::filesystem::copy_file(entry.path(), resources / "images" / name);
        }
    }
    // An image looked up before the copy could otherwise still be answered from the cache.
    ImageUtils::clearImageCache();
    // Lives outside the loop because the English setting, once emplaced, is kept until the test
    // ends. That is why the Chinese pass has to run first.
    std::optional<EnglishScreens> english;
    for (const bool inEnglish : {false, true}) {
        if (inEnglish) english.emplace(resources);
        for (const int64_t skin : {AppSetting::kSkinWhite, AppSetting::kSkinBlack}) {
            SCOPED_TRACE(std::string(inEnglish ? "English" : "Chinese") + " skin " + std::to_string(skin));
            // The old screen goes before the skin changes, so the screen examined below is built
            // entirely under the new skin and with an emptied image cache.
            m_screen.reset();
            settings().setSkinType(skin);
            ImageUtils::clearImageCache();
            showScreen();
            KQTitleTabBarView* bar = m_screen->tabView();
            ASSERT_TRUE(bar->rightButton()->isVisible());
            ASSERT_TRUE(bar->rightView()->isVisible());
            ASSERT_FALSE(bar->rightButton()->image().isNull());
            // QRect::right() is the last column inside the rectangle. For a strip at x 0 and 100
            // wide it is 99, so an arrow at x 100 passes and one at 99 would overlap.
            EXPECT_GT(bar->leftButton()->x(), bar->clipView()->geometry().right());
            // The bar is grabbed with the shade and again without it, so that each pixel can be
            // compared with what lies beneath the shade.
            const QImage shaded = bar->grab().toImage();
            bar->rightView()->hide();
            const QImage bare = bar->grab().toImage();
            bar->rightView()->show();
            const QColor background = ThemeColors::colorWithName(KQTitleTabBarView::kBackgroundKey);
            // Clipping to the bar keeps the pixel lookups inside the grabbed images. Widget
            // coordinates are used directly as image coordinates, which relies on a device pixel
            // ratio of 1.
            const QRect shade = bar->rightView()->geometry() & bar->rect();
            // A fade towards the background gives a channel value between the bare pixel and the
            // background, with 3 levels allowed for rounding. With 40 bare and 200 behind, 37 to
            // 203 passes, while 30 counts as something the shade drew itself.
            const auto between = [](int value, int one, int other) {
                return value >= std::min(one, other) - 3 && value <= std::max(one, other) + 3;
            };
            // Stray pixels are counted and checked once, so a broken shade gives one failure with
            // a total instead of one for each pixel.
            int strayPixels = 0;
            for (int y = shade.top(); y <= shade.bottom(); ++y) {
                for (int x = shade.left(); x <= shade.right(); ++x) {
                    const QColor a = shaded.pixelColor(x, y);
                    const QColor b = bare.pixelColor(x, y);
                    if (!between(a.red(), b.red(), background.red()) ||
                        !between(a.green(), b.green(), background.green()) ||
                        !between(a.blue(), b.blue(), background.blue())) {
                        ++strayPixels;
                    }
                }
            }
            EXPECT_EQ(strayPixels, 0);
        }
    }
}

// One panel's rows alone, as the replies every few seconds hand them over.
class RankingRowsTest : public ScreenTest {};

// The ranking screen and each of its panels, made without their port, say so at once.
TEST_F(RankingRowsTest, RankingScreensMadeWithoutAPortFailLoudly) {
    // Each constructor runs inside a function so that the loop below can catch what it throws. A
    // default Environment has no port, which is the one condition both constructors must reject.
    const std::function<void()> makers[] = {
        [] { KQRankingListViewController screen(KQRankingListView_OfSonViewController::Environment{}); },
        [] {
            KQRankingListView_OfSonViewController panel(KQRankingListView_OfSonViewController::Environment{});
        },
    };
    for (const auto& make : makers) {
        EXPECT_THROW(make(), std::invalid_argument);
    }
}

// Shows that showDadasource compares new rows with the ones on screen and repaints by difference,
// and that these partial repaints add up to the same picture as a full one.
TEST_F(RankingRowsTest, AReplyRepaintsOnlyTheRowsItChanged) {
    // Watches a widget's paint events from outside. Regions are added together because Qt may
    // spread one change over several events, and both fields must be cleared before each
    // measurement.
    class PaintRegions : public QObject {
    public:
        QRegion painted;
        int paints = 0;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                painted += static_cast<QPaintEvent*>(event)->region();
                ++paints;
            }
            // False lets the event go on to the viewport; true would swallow it and nothing would
            // be drawn.
            return false;
        }
    };
    // Row 0 is E01000 with 15.0 as its third value, and row 9 is E01009 with 1.5, so no two rows
    // draw alike and a swap is visible.
    const auto row = [](int i, float nominal) {
        return RankingRow{"E0" + std::to_string(1000 + i), nominal, 1.5f * static_cast<float>(10 - i), 1, 0};
    };
    KQRankingListView_OfSonView::Rows rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(row(i, 10.0f + static_cast<float>(i)));
    KQRankingListView_OfSonView view;
    // All ten rows have to fit in the viewport, since the repaint of row 9 would otherwise be
    // clipped and its expected region never reached.
    view.resize(300, 260);
    view.showDadasource(rows);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Lets the paints caused by showing the window finish before the filter goes in, so they are
    // not counted against the calls below.
    QApplication::processEvents();
    PaintRegions paints;
    view.viewport()->installEventFilter(&paints);

    view.showDadasource(rows);
    QApplication::processEvents();
    EXPECT_EQ(paints.paints, 0) << "the same rows again";

    const int width = view.viewport()->width();
    const auto rowArea = [width](int i) {
        return QRect(0, i * KQRankingListView_OfSonView::kRowHeight, width,
                     KQRankingListView_OfSonView::kRowHeight);
    };
    // Each change edits the rows left by the case before it, so the order of the cases matters.
    struct Case {
        const char* what;
        std::function<void(KQRankingListView_OfSonView::Rows&)> change;
        QRegion repainted;
    };
    // Swapping rows 0 and 9 must leave the eight rows between them untouched. Row 5 goes from 15.0
    // to 15.0001, which changes the stored value but not the drawn text, so no paint is expected.
    // When the last row leaves, its area is still repainted, to clear it.
    const std::vector<Case> cases = {
        {"the fourth row's price", [&](auto& r) { r[3] = row(3, 13.5f); }, rowArea(3)},
        {"the first and last rows trade places", [](auto& r) { std::swap(r[0], r[9]); },
         QRegion(rowArea(0)) + rowArea(9)},
        {"a price that moves less than it shows", [&](auto& r) { r[5].nominal += 0.0001f; }, QRegion()},
        {"the last row leaves", [](auto& r) { r.pop_back(); }, rowArea(9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paints.painted = QRegion();
        paints.paints = 0;
        c.change(rows);
        view.showDadasource(rows);
        // Waiting for a paint that should not come would run into the timeout, so pending events
        // are processed once and the count must still be 0.
        if (c.repainted.isEmpty()) {
            QApplication::processEvents();
            EXPECT_EQ(paints.paints, 0);
            continue;
        }
        // The repaint arrives through the event loop after showDadasource has returned, so it has
        // to be waited for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return paints.paints > 0; }));
        // Exact equality catches both a row repainted needlessly and a changed row left stale.
        EXPECT_EQ(paints.painted, c.repainted);
        // What the panel shows is what a panel given these rows afresh draws.
        KQRankingListView_OfSonView fresh;
        // The images are compared pixel by pixel, so both views need the same size.
        fresh.resize(view.size());
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        fresh.showDadasource(rows);
        EXPECT_EQ(view.viewport()->grab().toImage(), fresh.viewport()->grab().toImage());
    }
}

// Every code shows whole, a grey-market copy's longer code too; codes of five digits keep the usual column.
TEST_F(RankingRowsTest, EveryCodeShowsWholeInItsColumn) {
    // `wider` tells whether the code column has to grow beyond kCodeWidth for these codes.
    struct Case {
        std::vector<std::string> codes;
        bool wider;
    };
    // The first character is not shown: E9908017 appears as 9908017, seven digits, and widens the
    // column for the whole list, while E00035 and E08017 appear with five digits and fit the usual
    // width.
    const std::vector<Case> cases = {
        {{"E00035", "E9908017", "E8800388"}, true},
        {{"E00035", "E08017"}, false},
    };
    // Measures with the font and size of the code column, so the fit check below uses the same
    // text widths as the view.
    const QFontMetrics metrics(Fonts::labelFontOfSize(KQRankingListView_OfSonView::kCodeFontSize));
    std::optional<EnglishScreens> english;
    for (const bool inEnglish : {false, true}) {
        if (inEnglish) english.emplace(m_dir / "resources");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(inEnglish ? "English " : "Chinese ") + c.codes.back());
            KQRankingListView_OfSonView::Rows rows;
            for (const auto& code : c.codes)
                rows.push_back(RankingRow{code, 7.82f, 1.5f, 1, 6});
            KQRankingListView_OfSonView view;
            view.resize(370, 220);
            view.showDadasource(rows);
            view.show();
            // Grabbing makes the viewport paint at once, without waiting for the window to be
            // exposed.
            EXPECT_FALSE(view.viewport()->grab().isNull());
            // Comparing the two booleans tests both directions: long codes must widen the column,
            // and five-digit codes must not.
            EXPECT_EQ(view.codeWidth() > KQRankingListView_OfSonView::kCodeWidth, c.wider);
            for (size_t row = 0; row < c.codes.size(); ++row) {
                const QString shown = view.shownCode(static_cast<int64_t>(row));
                EXPECT_EQ(shown.toStdString(), c.codes[row].substr(1));
                EXPECT_TRUE(showsWhole(metrics, shown, view.codeWidth()));
            }
        }
    }
}

// The code column is measured again only when a reply's codes differ from the last one's: the replies
// every few seconds mostly move prices alone.
TEST_F(RankingRowsTest, TheCodeColumnIsMeasuredOnlyWhenTheCodesChange) {
    KQRankingListView_OfSonView::Rows rows;
    for (const char* code : {"E00035", "E00700", "E00005"})
        rows.push_back(RankingRow{code, 7.82f, 1.5f, 1, 6});
    KQRankingListView_OfSonView view;
    view.resize(370, 220);
    view.showDadasource(rows);
    struct Case {
        const char* what;
        std::function<void(KQRankingListView_OfSonView::Rows&)> change;
        bool measured;
    };
    // The changes build on one another. The codes start as 00035, 00700, 00005 and the swap
    // reverses them; then 9908017 replaces the middle one and the last row leaves. A swap counts
    // as a change although the widest code stays the same, because the codes are compared in
    // order.
    const std::vector<Case> cases = {
        {"new prices and values, the same codes",
         [](auto& r) {
             for (auto& row : r)
                 row.nominal += 1.0f;
             r[1].indicator = 9.5f;
         },
         false},
        {"the same reply again", [](auto&) {}, false},
        {"two codes trade places", [](auto& r) { std::swap(r[0], r[2]); }, true},
        {"a longer code comes in", [](auto& r) { r[1].ItemCode = "E9908017"; }, true},
        {"a row leaves", [](auto& r) { r.pop_back(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter runs on over the life of the view, so each case checks how far it moved: by
        // 1 if measured, by 0 if kept.
        const size_t before = view.codeWidthMeasures();
        c.change(rows);
        view.showDadasource(rows);
        EXPECT_EQ(view.codeWidthMeasures(), before + (c.measured ? 1 : 0));
        // Whether measured or kept, the column is what a panel given these rows afresh measures.
        KQRankingListView_OfSonView fresh;
        // This view is neither sized nor shown; the column width depends on the rows alone.
        fresh.showDadasource(rows);
        EXPECT_EQ(view.codeWidth(), fresh.codeWidth());
    }
}

TEST_F(RankingScreenTest, RowsPaintInTheirColoursAndADoubleClickOpensTheStock) {
    showScreen();
    const size_t mainBoard = expectedRows(69, 1);
    ASSERT_TRUE(pumpUntil([&] { return panelsShow('E', mainBoard); }));
    auto* rise = panels()[0]->tableView();
    // The displayed code is ItemCode without its first character, which marks the market.
    const auto texts = rise->textsOfRow(0);
    EXPECT_EQ(texts.code, rise->dataSource().front().ItemCode.substr(1));
    const auto& tick = rise->dataSource().front();
    // The sign of the indicator picks the colour: 1.5 gives red, -1.5 green, and exactly 0 the
    // neutral app colour.
    const std::string_view valueKey = tick.indicator > 0   ? ThemeColor::kRed
                                      : tick.indicator < 0 ? ThemeColor::kGreen
                                                           : ThemeColor::kAppColor;
    EXPECT_EQ(texts.valueColorKey, valueKey);
    // The value column of the first row holds the value's colour of the test skin.
    const QImage shot = rise->viewport()->grab().toImage();
    const QColor wanted = ThemeColors::colorWithName(valueKey);
    // The value column ends kValueRight pixels before the viewport's right edge and reaches
    // kValueWidth pixels to the left of that. The scan covers this box within the first row's
    // height.
    const int right = shot.width() - KQRankingListView_OfSonView::kValueRight;
    bool found = false;
    // One pixel of the exact colour is enough, since smoothed glyph edges blend with the
    // background. `found` ends both loops at the first match.
    for (int x = right - KQRankingListView_OfSonView::kValueWidth; x < right && !found; ++x) {
        for (int y = 0; y < KQRankingListView_OfSonView::kRowHeight && !found; ++y)
            found = sameRgb(shot.pixelColor(x, y), wanted);
    }
    EXPECT_TRUE(found);

    // No selection: a double click on the empty area below the rows opens nothing.
    const int below = static_cast<int>(mainBoard) * KQRankingListView_OfSonView::kRowHeight + 5;
    // This part runs only if the rows leave free space in the viewport; a list that fills it has
    // no empty area to click.
    if (below < rise->viewport()->height()) {
        QTest::mouseDClick(rise->viewport(), Qt::LeftButton, {}, QPoint(20, below));
        EXPECT_TRUE(m_opened.empty());
    }
    // Three pixels into the second row, so index 1 is expected. A size of exactly 1 also shows
    // that one double click opens one stock.
    QTest::mouseDClick(rise->viewport(), Qt::LeftButton, {},
                       QPoint(20, KQRankingListView_OfSonView::kRowHeight + 3));
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened.front(), rise->dataSource()[1].ItemCode);
}

// Follows one panel through a closed market, a lost link and a hidden window. onTimer is called
// directly, so the test does not wait for real ticks, and sentCount shows whether a request went
// out.
TEST_F(RankingScreenTest, TimersAskOnlyWhileShownAndTheMarketIsOpen) {
    showScreen();
    auto* panel = panels()[3];
    auto* mainland = panels()[7];
    ASSERT_TRUE(pumpUntil([&] { return !panel->tableView()->dataSource().empty(); }));
    EXPECT_TRUE(panel->isTimerRunning());
    EXPECT_TRUE(panel->query().isSubscribed());

    // Closed: a tick asks the group's index and sends nothing.
    m_open = false;
    // Taken after the first reply has arrived, so the request made on opening is already included.
    const auto before = panel->query().sentCount();
    panel->onTimer();
    EXPECT_EQ(panel->query().sentCount(), before);
    ASSERT_FALSE(m_asked.empty());
    EXPECT_EQ(m_asked.back(), "EHSI");
    // The index asked about follows the selected tab's group, so after the switch the same kind of
    // tick consults a different code.
    m_screen->tabView()->selectItemAtIndex(12);
    mainland->onTimer();
    EXPECT_EQ(m_asked.back(), "B1A0001");
    // Open: a tick asks again.
    m_open = true;
    // Read again here because the tab switch may have sent a request of its own, which must not be
    // mistaken for the tick's.
    const auto current = mainland->query().sentCount();
    mainland->onTimer();
    EXPECT_EQ(mainland->query().sentCount(), current + 1);

    // The link goes down: the timer stops and the subscription stays; a re-login on screen starts it again.
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidDisconnect));
    // Nothing is pumped between the post and this check, so the panel has to react within the post
    // itself.
    EXPECT_FALSE(panel->isTimerRunning());
    EXPECT_TRUE(panel->query().isSubscribed());
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidReLogin));
    EXPECT_TRUE(panel->isTimerRunning());

    // Hidden: no timer, no subscription, nothing sent on a reload.
    m_screen->view()->hide();
    // Hiding is awaited through the event loop, unlike the notifications above.
    ASSERT_TRUE(pumpUntil([&] { return !panel->isTimerRunning(); }));
    EXPECT_FALSE(panel->query().isSubscribed());
    const auto hidden = panel->query().sentCount();
    // An explicit reload is held back too while the panel is hidden, not just the timer's ticks.
    panel->reloadData();
    EXPECT_EQ(panel->query().sentCount(), hidden);
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidReLogin));
    // A new login must not wake a hidden panel; being shown is a condition of its own for the
    // timer.
    EXPECT_FALSE(panel->isTimerRunning());
    // Shown again: it asks at once.
    m_screen->view()->show();
    ASSERT_TRUE(pumpUntil([&] { return panel->isTimerRunning(); }));
    // Requires at least one new request and leaves the exact number open.
    EXPECT_GT(panel->query().sentCount(), hidden);
}

// Covers the path without the isOpenMarket hook, where the panel decides from the market data's
// time for its group's index.
TEST_F(RankingScreenTest, APanelAsksNothingWhileItsMarketDatasClockSaysClosed) {
    const auto hongKong = marketOfIndex('E', "EHSI");
    hongKong->setTime(170000);
    showScreen(/*hooked=*/false);
    auto* panel = panels()[3];
    // Rows arrive although the clock already says closed: the first request on opening is not held
    // back, only the later ticks are.
    ASSERT_TRUE(pumpUntil([&] { return !panel->tableView()->dataSource().empty(); }));
    const auto before = panel->query().sentCount();
    panel->onTimer();
    EXPECT_EQ(panel->query().sentCount(), before);
    // In the morning session the same tick asks again.
    hongKong->setTime(110000);
    // The same panel is used without being rebuilt, so the clock has to be consulted afresh on
    // each tick.
    panel->onTimer();
    EXPECT_EQ(panel->query().sentCount(), before + 1);
}

}  // namespace
}  // namespace kq::test
