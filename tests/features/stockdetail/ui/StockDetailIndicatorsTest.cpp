/*
 * Checks the grid of indicator cells and its controller: the flash on a changed figure, how little
 * a push repaints, the colours of each skin, the card's height, the night switch and the fit of
 * the texts. A test builds a view with grid(), classifies it with setupWithStockItem and then
 * feeds it records; to make a push, it changes the ItemReport in a Security and passes a fresh
 * quote(). Flashes run on the ManualClock, while tests of real painting wait on the Qt event loop.
 * In the model a title is followed by its figure, so figures have odd indexes.
 */
#include "features/stockdetail/ui/StockDetailOfIndicatorsView.h"
#include "features/stockdetail/ui/StockDetailOfIndicatorsViewController.h"
#include "features/stockdetail/ui/StockDetailOfNominalPriceView.h"

#include "ScreenTest.h"
#include "features/stockdetail/core/StockDetailOfIndicatorsFeed.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"
#include "ui/AppSettingNotifications.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEvent>
#include <QPalette>
#include <QRegion>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// A security as the tests feed it. They change `report` and hand over quote(), which builds a new
// record each time, so a record given to a view earlier keeps its old figures and the view can
// tell what changed.
struct Security {
    std::shared_ptr<CStock> stock = CStock::create();
    std::shared_ptr<ItemReport> report;
    // The record as a screen is handed it.
    std::shared_ptr<const QuoteReport> quote() const {
        return std::make_shared<const QuoteReport>(report->report());
    }
    // The type is stored both as a one-letter string and as a number. The cast through unsigned
    // char keeps that number from going negative where char is signed.
    Security(const std::string& code, char type, int32_t lot) {
        auto base = stock->baseInfo();
        base->setItemcode(code);
        base->setSzSecurityType(std::string(1, type));
        base->setMarketType(static_cast<int16_t>(static_cast<unsigned char>(type)));
        base->setMsgs(lot);
        report = stock->reportData();
        report->setStockCode(code);
    }
};

// The row a view is classified by. Both type fields get the same letter here, also for 'N' and
// 'W'.
StockBaseInfor record(const std::string& code, char type) {
    StockBaseInfor r;
    r.stockCode = code;
    r.cSecurityType = static_cast<uint8_t>(type);
    r.SecurityType = std::string(1, type);
    return r;
}

// `ratio` false leaves the volume ratio as a record has it before its snapshot or a push carries one.
void fillQuote(ItemReport& r, float last, float prevclose, bool ratio = true) {
    r.setNominal(last);
    r.setPrevclose(prevclose);
    // The open lies just above the previous close, so it reads as a rise in each test. Expected
    // texts follow from it: a previous close of 7600 gives 7615.2, and 17200 gives 17234.4, shown
    // as 17234.
    r.setOpen(prevclose * 1.002f);
    r.setHigh(last * 1.01f);
    r.setLow(prevclose * 0.99f);
    r.setAvgPrice((last + prevclose) / 2);
    r.setTurnover(last * 2.5e7);
    r.setShares(2.5e7);
    // The flash and repaint tests move this count by one, to 14821, and so change a single cell.
    r.setTickCount(14820);
    // Left out, the ratio stays unset, which is not the same as a ratio of 0.
    if (ratio) r.setLb(1.12f);
    r.setShakePer(2.03f);
    r.setWp(11200000);
    r.setLp(9800000);
    r.setHsl(0.26f);
    r.setSsl(18.4f);
    r.setJzc(112.3f);
    r.setH52(last * 1.3f);
    r.setL52(last * 0.7f);
    r.setLtTotalValue(3.4e12);
    r.setMgsy(19.9f);
    r.setZgb(9.6e9f);
    r.setLtgb(9.6e9f);
    r.setTotalValue(3.4e12);
    BidAskLadder ladder{};
    // Bids run 2000, 3000 and so on, asks 900, 1800 and so on, so the bid side is larger at each
    // level.
    for (size_t i = 0; i < BidAskLadder::kLevels; ++i) {
        ladder.BidQunlity[i] = 1000.0f * static_cast<float>(i + 2);
        ladder.AskQunlity[i] = 900.0f * static_cast<float>(i + 1);
    }
    r.setBid_Ask(ladder);
}

class StockDetailIndicatorsTest : public ScreenTest {
protected:
    // The two user flags are set after resetForTesting, which would otherwise undo them. The clock
    // is installed before a test makes its view, so that the flash timers run on it.
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
        AppUser::resetForTesting();
        AppUser::defaultUser().setUSBMP(false);
        AppUser::defaultUser().setUSCompliance(true);
        m_tables->securities->clean();
    }
    // The views are locals of the test body and are gone by now, so no view is left to use the
    // clock when it is taken out.
    void TearDown() override {
        m_tables->securities->clean();
        AppUser::resetForTesting();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }
    // Makes a shown grid with no security in it yet. The language goes both to the settings and to
    // the constructor and has to be the same in both. It stays in the shared settings after the
    // view is gone, so a test using both languages makes a new grid for each.
    std::unique_ptr<StockDetailOfIndicatorsView> grid(bool english, int height) {
        settings().setLang(english ? AppSetting::kLangEnglish : AppSetting::kLangSimplifiedChinese);
        auto view =
            std::make_unique<StockDetailOfIndicatorsView>(english, AppUser::defaultUser(), settings());
        // A reference to the model's own context, so the flags and the level count set here are
        // what the model fills its cells with. readFlags copies from the settings and therefore
        // comes after setLang.
        IndicatorsContext& context = view->model().mutableContext();
        context.readFlags(settings(), AppUser::defaultUser());
        context.storedLevels = [](int32_t) { return 5; };
        view->resize(english ? 380 : 340, height);
        view->show();
        return view;
    }
    void saveShot(QWidget& view, const std::string& name) {
        const auto shots = kq::test::buildRoot() / KQ_STOCKDETAIL_SCREENSHOTS;
        std::filesystem::create_directories(shots);
        const QImage image = view.grab().toImage();
        EXPECT_TRUE(image.save(QString::fromStdString((shots / name).string())));
    }
    // grab() paints the view afresh, so this gives the view's present state even when the window
    // has not been repainted yet.
    static QColor pixelAt(QWidget& view, QPointF point) {
        return view.grab().toImage().pixelColor(point.toPoint());
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    // The cards' services answer from these, the test's own.
    std::shared_ptr<ReferenceTables> m_tables = ReferenceTables::make();
};

TEST_F(StockDetailIndicatorsTest, FlashHoldsForTheNewestChangeThenClears) {
    // 161 is the full height of the Chinese grid for a type 'A' stock, so each row is inside the
    // view.
    auto view = grid(false, 161);
    Security sec("E00700", 'A', 100);
    fillQuote(*sec.report, 350.2f, 348.0f);
    const auto row = record("E00700", 'A');
    view->setupWithStockItem(&row);
    view->showQuoteReportData(sec.quote());
    EXPECT_FALSE(view->flashColor(IndicatorsGridCells::kLayerTrades).isValid());  // the first value records
    // The figure of the trade count, the one that fillQuote sets to 14820.
    const QRectF cell = view->cellFrame(view->model().index(3, 2));
    // Three points from the right edge. The Chinese grid's texts are left-aligned, so this spot
    // shows the cell's background or its flash and no part of a digit.
    const QPointF probe(cell.right() - 3, cell.center().y());
    const QColor background = ThemeColors::colorWithName("g-background1");
    EXPECT_EQ(pixelAt(*view, probe), background);

    sec.report->setTickCount(14821);
    view->showQuoteReportData(sec.quote());
    EXPECT_EQ(pixelAt(*view, probe), StockDetailOfIndicatorsView::kLightRed);  // a rise, red-up, white skin
    // The second change comes while the first flash is still showing. The count falls back to
    // 14820, so the colour has to turn from rise to fall.
    m_clock->advance(300ms);
    sec.report->setTickCount(14820);
    view->showQuoteReportData(sec.quote());
    EXPECT_EQ(pixelAt(*view, probe), StockDetailOfIndicatorsView::kLightGreen);
    // 0.6 s after the first flash the second one still holds: its own clear ends it.
    m_clock->advance(400ms);
    EXPECT_EQ(pixelAt(*view, probe), StockDetailOfIndicatorsView::kLightGreen);
    // The clock is now at 950 ms, which is 650 ms after the second flash, and the background is
    // back.
    m_clock->advance(250ms);
    EXPECT_EQ(pixelAt(*view, probe), background);

    // The other skins take the theme's colour at a fifth.
    settings().setSkinType(AppSetting::kSkinBlack);
    EXPECT_EQ(StockDetailOfIndicatorsView::riseColor(settings()), ThemeColors::colorWithName("g-red", 0.2f));
    // With green for a rise, the same function takes the theme's green in place of its red.
    settings().setGreenUP(true);
    EXPECT_EQ(StockDetailOfIndicatorsView::riseColor(settings()),
              ThemeColors::colorWithName("g-green", 0.2f));
    settings().setSkinType(AppSetting::kSkinWhite);
    EXPECT_EQ(StockDetailOfIndicatorsView::riseColor(settings()), StockDetailOfIndicatorsView::kLightGreen);
    // Returns to red for a rise, the state the test began in.
    settings().setGreenUP(false);
}

TEST_F(StockDetailIndicatorsTest, APushRepaintsTheCellsItChangedAndNotTheGrid) {
    auto view = grid(false, 161);
    Security sec("E00700", 'A', 100);
    fillQuote(*sec.report, 350.2f, 348.0f);
    const auto row = record("E00700", 'A');
    view->setupWithStockItem(&row);
    view->showQuoteReportData(sec.quote());
    // The first paint of the window has to be over before the filter goes in, or it would be
    // counted as caused by the push.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QApplication::processEvents();

    // Adds up the regions of the paint events. Returning false lets each event go on to the view,
    // which still paints.
    struct PaintedRegion : QObject {
        int paints = 0;
        QRegion region;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                ++paints;
                region += static_cast<QPaintEvent*>(event)->region();
            }
            return false;
        }
    } painted;
    view->installEventFilter(&painted);
    // The trade count moves: its cell repaints, with its flash, and nothing else.
    sec.report->setTickCount(14821);
    view->showQuoteReportData(sec.quote());
    // The update is only scheduled by the push, so the event loop has to run until the paint
    // arrives. The 30 seconds are real time and just an upper limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted.paints > 0; }, 30000));
    // The cell's frame has fractions, so it is widened to whole pixels and then by one more on
    // each side for the margin.
    const QRect cell = view->cellFrame(view->model().index(3, 2)).toAlignedRect().adjusted(-1, -1, 1, 1);
    EXPECT_TRUE((painted.region - QRegion(cell)).isEmpty()) << "painted beyond the changed cell";
    // Without this, an empty region would pass the check above.
    EXPECT_FALSE(painted.region.isEmpty());

    // The same figures again: nothing repaints.
    m_clock->advance(1s);
    // The second on the clock ended the flash, and clearing it repaints the cell. That paint runs
    // here, before the counter is set back, so it is not taken for one caused by the next record.
    QApplication::processEvents();
    painted.paints = 0;
    view->showQuoteReportData(sec.quote());
    QApplication::processEvents();
    EXPECT_EQ(painted.paints, 0);
}

// A push's repaint draws the texts of the cells it changed and of the neighbours its margin touches, not the
// whole grid's, and the window then shows what a whole paint of the grid shows, pixel for pixel.
TEST_F(StockDetailIndicatorsTest, APushsRepaintDrawsOnlyTheTextsItsRegionMeets) {
    // textsDrawn() is a running total, so each count below is a difference between two readings.
    auto view = grid(false, 161);
    Security sec("E00700", 'A', 100);
    fillQuote(*sec.report, 350.2f, 348.0f);
    const auto row = record("E00700", 'A');
    view->setupWithStockItem(&row);
    view->showQuoteReportData(sec.quote());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QApplication::processEvents();
    size_t before = view->textsDrawn();
    // One whole paint, to learn how many texts the full grid draws.
    const QImage whole = view->grab().toImage();
    const size_t wholeTexts = view->textsDrawn() - before;
    // The limit of nine below says something only when a whole paint draws many more.
    ASSERT_GT(wholeTexts, 20u);

    before = view->textsDrawn();
    sec.report->setTickCount(14821);
    view->showQuoteReportData(sec.quote());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->textsDrawn() > before; }, 30000));
    // Runs any paint still waiting, so that its texts count towards the push too.
    QApplication::processEvents();
    const size_t drawn = view->textsDrawn() - before;
    EXPECT_LE(drawn, 9u) << "the changed cell and at most its eight neighbours";

    // Reads the pixels the window holds after the partial repaint, where grab() would paint the
    // whole grid again. Both pictures are turned into the same format, so that the comparison is
    // one of pixels.
    const QImage shown =
        view->screen()->grabWindow(view->winId()).toImage().convertToFormat(QImage::Format_ARGB32);
    before = view->textsDrawn();
    const QImage repainted = view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // A whole paint still draws the full number of texts, so it is the push's region that kept the
    // count low and not a change of content.
    EXPECT_EQ(view->textsDrawn() - before, wholeTexts);
    // If the push had left no visible trace, a window that was never repainted would pass the next
    // check as well. The clock stands still, so the flash is in both pictures.
    EXPECT_NE(repainted, whole.convertToFormat(QImage::Format_ARGB32)) << "the push changed nothing shown";
    EXPECT_EQ(shown, repainted);
}

// The skin changed while the page shows, as the quick setup changes it (the skin, its palette, the
// announcement): the grid on screen takes the new skin's colours in every cell, not only in those a later
// push changes, and a flash showing takes the new skin's tint instead of keeping the old one until it clears.
TEST_F(StockDetailIndicatorsTest, ARunningSkinChangeRepaintsTheGridInTheNewSkin) {
    // The palette belongs to the whole application. The guard is made before the view and so runs
    // after the view is destroyed, and it puts the palette back even when an assertion ends the
    // test early.
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    ThemeColors::installSkinPalette();
    auto view = grid(false, 161);
    Security sec("E00700", 'A', 100);
    fillQuote(*sec.report, 350.2f, 348.0f);
    const auto row = record("E00700", 'A');
    view->setupWithStockItem(&row);
    view->showQuoteReportData(sec.quote());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // Starts a flash. The clock is not advanced in this test, so the flash is still showing when
    // the skin changes.
    sec.report->setTickCount(14821);
    view->showQuoteReportData(sec.quote());
    const int layer = IndicatorsGridCells::kLayerTrades;
    const QColor whiteTint = view->flashColor(layer);
    ASSERT_TRUE(whiteTint.isValid());
    QApplication::processEvents();

    // What the window shows, not a fresh paint of the view as grab() makes.
    const auto pixelsOf = [&](const QColor& color, const QRectF& frame) {
        const QImage shown = view->screen()->grabWindow(view->winId()).toImage();
        int count = 0;
        // Counts exact matches only: the blended pixels at the edges of the glyphs are left out,
        // so a count above 0 means that the full colour was drawn.
        for (int x = static_cast<int>(frame.left()); x < static_cast<int>(frame.right()); ++x) {
            for (int y = static_cast<int>(frame.top()); y < static_cast<int>(frame.bottom()); ++y) {
                count += shown.pixelColor(x, y) == color ? 1 : 0;
            }
        }
        return count;
    };
    const QRectF open = view->cellFrame(view->model().index(1, 4));
    const QRectF flashed = view->flashFrame(layer);
    // The model holds a theme key and not a colour, so the same key gives the text colour of
    // either skin.
    const std::string_view key = view->model().cell(1, 4).color;
    const QColor whiteText = ThemeColors::colorWithName(key);
    const QColor whiteBackground = ThemeColors::colorWithName("g-background1");
    // Both colours must be on screen before the change, or finding none of them afterwards would
    // prove nothing.
    ASSERT_GT(pixelsOf(whiteText, open), 0);
    ASSERT_GT(pixelsOf(whiteTint, flashed), 0);

    // The setting comes first because the palette and the theme colours are taken from it, and the
    // announcement last, so that whoever hears it finds both in place.
    settings().setSkinType(AppSetting::kSkinBlack);
    ThemeColors::installSkinPalette();
    NotificationCenter::defaultCenter().post(std::string(kChangeSkinNotification));
    const QColor blackText = ThemeColors::colorWithName(key);
    // Were the two skins to share this colour, waiting for it to appear would succeed at once.
    ASSERT_NE(blackText, whiteText);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pixelsOf(blackText, open) > 0; }, 30000));
    EXPECT_GT(pixelsOf(ThemeColors::colorWithName("g-background1"), open), 0);
    EXPECT_EQ(pixelsOf(whiteText, open), 0);
    EXPECT_EQ(pixelsOf(whiteBackground, open), 0);
    // The tint is worked out again for the running flash: it equals the rise colour of the skin
    // now set, though no new figure has come.
    EXPECT_EQ(view->flashColor(layer), StockDetailOfIndicatorsView::riseColor(settings()));
    EXPECT_EQ(pixelsOf(whiteTint, flashed), 0) << "the flash kept the white skin's tint";
}

TEST_F(StockDetailIndicatorsTest, ValuesAreDrawnInTheColoursTheFillGives) {
    auto view = grid(false, 69);
    Security index("EHSCEI", 'I', 0);
    // The open is 7600 × 1.002 = 7615.2, above the previous close, hence the red expected below.
    fillQuote(*index.report, 7654.321f, 7600);
    const auto row = record("EHSCEI", 'I');
    view->setupWithStockItem(&row);
    view->showQuoteReportData(index.quote());
    EXPECT_EQ(view->model().cell(1, 4).text, "7615.2");
    EXPECT_EQ(view->model().cell(1, 4).color, "g-red");
    // Going through the model alone would not show that the colour reaches the paint, so the
    // open's cell is searched for at least one pixel of exactly that red.
    const QImage image = view->grab().toImage();
    const QRectF open = view->cellFrame(view->model().index(1, 4));
    bool painted = false;
    for (int x = static_cast<int>(open.left()); x < static_cast<int>(open.right()); ++x) {
        for (int y = static_cast<int>(open.top()); y < static_cast<int>(open.bottom()); ++y) {
            painted = painted || image.pixelColor(x, y) == ThemeColors::colorWithName("g-red");
        }
    }
    EXPECT_TRUE(painted);
}

// The controller takes the height from the security's kind and the language, without a quote.
TEST_F(StockDetailIndicatorsTest, ControllerHeightsFollowTheSecurityAndLanguage) {
    struct Case {
        const char* code;
        char type;
        double chinese;
        double english;
    };
    // The heights are whole numbers of 23-point steps: 161 is 7, 253 is 11, 69 is 3. The type
    // alone does not decide: EHSI and EHSCEI are both type 'I' but have 6 and 3 in Chinese.
    const Case cases[] = {
        {"E00700", 'A', 161, 253}, {"EHSI", 'I', 138, 207},    {"EHSCEI", 'I', 69, 115},
        {"EHSIF4", 'F', 92, 115},  {"E61234", 'N', 161, 230},  {"E12345", 'W', 161, 230},
        {"NAAPL", 'A', 161, 253},  {"B688888", 'A', 161, 253},
    };
    // The securities are filed before the cards are made, since a card gets only a code and has to
    // look up the kind in these tables.
    for (const Case& c : cases) {
        auto r = std::make_shared<StockBaseInfor>(record(c.code, c.type));
        m_tables->securities->insertStockBaseInfo(r);
    }
    for (const bool english : {false, true}) {
        // A new card for each language, as the language is fixed when it is built. The manager
        // gets the test's tables and nulls for its other two arguments.
        StockDetailOfIndicatorsViewController card(KQRDSDataManager::create(nullptr, nullptr, m_tables),
                                                   AppUser::defaultUser(), AppSetting::defaultSetting(),
                                                   english);
        int heard = 0;
        card.setHighObserver([&] { ++heard; });
        for (const Case& c : cases) {
            card.onItemChangeWithStockCode(c.code);
            EXPECT_EQ(card.high(), english ? c.english : c.chinese) << c.code;
        }
        // One call for each of the eight codes, also where the height stays the same: E61234 and
        // E12345 both give 161 in Chinese.
        EXPECT_EQ(heard, static_cast<int>(std::size(cases)));
        // B688888 is the last case of the loop and so already the card's code.
        card.onItemChangeWithStockCode("B688888");
        EXPECT_EQ(heard, static_cast<int>(std::size(cases)));  // the same code changes nothing
    }
}

// The notification carries "1" or "0" as a string, and the card swaps between the day's figures
// and the night's.
TEST_F(StockDetailIndicatorsTest, TheNightSwitchReachesTheFutureOnly) {
    m_tables->securities->insertStockBaseInfo(std::make_shared<StockBaseInfor>(record("EHSIF4", 'F')));
    StockDetailOfIndicatorsViewController card(KQRDSDataManager::create(nullptr, nullptr, m_tables),
                                               AppUser::defaultUser(), AppSetting::defaultSetting(), false);
    card.view()->resize(340, 92);
    card.onItemChangeWithStockCode("EHSIF4");
    card.onUpdateCmd();  // the card is off screen: the update classifies the security
    // The open is 17200 × 1.002 = 17234.4, and the future's grid shows it without decimals.
    Security future("EHSIF4", 'F', 1);
    fillQuote(*future.report, 17250, 17200);
    card.feed().showQuoteReportData(future.quote());
    EXPECT_EQ(card.mIndicatorsView()->model().cell(1, 4).text, "17234");
    NotificationCenter::defaultCenter().post(std::string(StockDetailOfNominalPriceView::kNightNotification),
                                             nullptr, nlohmann::json{{"object", "1"}});
    EXPECT_TRUE(card.feed().isShowRight());
    EXPECT_EQ(card.mIndicatorsView()->model().cell(1, 4).text, "＊");  // no night record yet
    // No new record is delivered before this check, so the day's figure has to come from the one
    // the feed was given earlier.
    NotificationCenter::defaultCenter().post(std::string(StockDetailOfNominalPriceView::kNightNotification),
                                             nullptr, nlohmann::json{{"object", "0"}});
    EXPECT_EQ(card.mIndicatorsView()->model().cell(1, 4).text, "17234");
}

// The pictures of the grid on the test skin, one per kind of security, in both languages.
// Every title and figure of every layout shows whole inside the watchlist's right pane, 320 wide, with
// large figures: no ellipsis, no cell past the pane's edge.
// Prices come before the volume ratio: until a figure has come the ratio reads "--", never 0.00, and then
// the figure, in both languages.
TEST_F(StockDetailIndicatorsTest, TheVolumeRatioReadsDashesUntilItsFirstFigure) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        auto view = grid(english, 260);
        Security sec("E00700", 'A', 100);
        // The last argument leaves the ratio unset while the prices are filled.
        fillQuote(*sec.report, 352.4f, 350.0f, false);
        const auto row = record("E00700", 'A');
        view->setupWithStockItem(&row);
        view->showQuoteReportData(sec.quote());
        // The title as the grid's table gives it: its key where the fixture loads no strings.
        const std::string title = english ? "Vol Ratio" : "量比";
        int ratio = -1;
        // Finds the ratio by its title, since its place depends on the layout; the figure is the
        // next cell, and the loop stops one short of the end so that this cell exists. Hidden
        // titles are passed over, and the Chinese title is also accepted with the spaces that
        // stretch it.
        for (int i = 0; i + 1 < view->model().cellCount(); ++i) {
            const IndicatorCell& cell = view->model().cellAt(i);
            if ((cell.text == title || cell.text == "量    比") && !cell.hidden) ratio = i + 1;
        }
        ASSERT_GE(ratio, 0) << "no " << title << " cell";
        EXPECT_EQ(view->model().cellAt(ratio).text, "--");
        // Checks the text as it is drawn as well as the model's, because the fit could still alter
        // it.
        EXPECT_EQ(view->paintedText(ratio).text, QStringLiteral("--"));
        saveShot(*view, english ? "indicators-ratio-unknown-en.png" : "indicators-ratio-unknown-zh.png");
        // The push of the ratio, as the stock's handler applies it.
        ASSERT_TRUE(sec.report->FixBy_TTFRAME_DATA_FLOAT(ItemReport::kValueVolumeRatio, 0.87f));
        view->showQuoteReportData(sec.quote());
        EXPECT_EQ(view->model().cellAt(ratio).text, "0.87");
        EXPECT_EQ(view->paintedText(ratio).text, QStringLiteral("0.87"));
        // A ratio of 0 that came is a figure.
        ASSERT_TRUE(sec.report->FixBy_TTFRAME_DATA_FLOAT(ItemReport::kValueVolumeRatio, 0));
        // The same figure 0 that an unset ratio might be taken for now reads 0.00: whether a
        // figure has come is kept apart from its value.
        view->showQuoteReportData(sec.quote());
        EXPECT_EQ(view->model().cellAt(ratio).text, "0.00");
    }
}

// Goes through the layouts with long figures at the narrowest width and looks for cut or
// overflowing texts.
TEST_F(StockDetailIndicatorsTest, EveryCellShowsWholeInTheRightPane) {
    constexpr int kRightPane = 320;
    struct Case {
        const char* code;
        char type;
        float last;
    };
    const Case cases[] = {{"E00700", 'A', 352.4f},  {"B688888", 'A', 45.67f}, {"NAAPL", 'A', 187.35f},
                          {"EHSI", 'I', 19876.54f}, {"E61234", 'N', 0.255f},  {"E13579", 'W', 0.255f},
                          {"EHSIF1", 'F', 17250}};
    for (const bool english : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.code) + (english ? " en" : " zh"));
            auto view = grid(english, 260);
            // grid() makes the view 380 or 340 wide, and this narrows it to the pane.
            view->resize(kRightPane, 260);
            Security sec(c.code, c.type, 10000);
            fillQuote(*sec.report, c.last, c.last * 0.99f);
            // Set after fillQuote, which would overwrite them: volume and turnover this large give
            // long texts.
            sec.report->setShares(664512300);
            sec.report->setTurnover(2.34e11);
            const auto row = record(c.code, c.type);
            view->setupWithStockItem(&row);
            view->showQuoteReportData(sec.quote());
            for (int i = 0; i < view->model().cellCount(); ++i) {
                const IndicatorCell& cell = view->model().cellAt(i);
                // Hidden and blank cells have nothing to fit.
                if (cell.hidden || cell.text.empty() || cell.text == " ") continue;
                const auto painted = view->paintedText(i);
                // A text cut with an ellipsis differs from the model's, so equality means that it
                // is shown whole.
                EXPECT_EQ(painted.text.toStdString(), cell.text) << "cell " << i;
                // Left-aligned texts end where they end; the English grid's figures end at their frame.
                const QRectF frame = view->cellFrame(i);
                // An English figure is right-aligned and ends at its frame's right edge. Other
                // texts end at their left edge plus the width they have in the font chosen by the
                // fit, which may be smaller than the usual one.
                const double end =
                    english && i % 2 == 1
                        ? frame.right()
                        : frame.left() + QFontMetricsF(painted.font).horizontalAdvance(painted.text);
                // Half a point is allowed because text widths are not whole numbers.
                EXPECT_LE(end, kRightPane + 0.5) << "cell " << i << " " << cell.text;
            }
        }
    }
}

// The fit a view keeps from one paint to the next is the one a view that never fitted makes of the same texts
// and frames: the securities move cells to other widths, the prices change the texts.
TEST_F(StockDetailIndicatorsTest, AKeptFitIsTheFitOfTheTextAndFrameOfNow) {
    struct Step {
        const char* code;
        char type;
        float last;
    };
    // The first stock comes back after two others, so a fit kept from one of them would show. Then
    // its price alone grows to 99999.9, which changes the texts while the cells keep their frames.
    const Step steps[] = {{"E00700", 'A', 352.4f}, {"E13579", 'W', 0.255f},   {"EHSI", 'I', 19876.54f},
                          {"E00700", 'A', 352.4f}, {"E00700", 'A', 99999.9f}, {"EHSIF1", 'F', 17250}};
    // Brings a view to a step: the size, the kind of security, then a record. The previous close
    // stays 348, so only the last price and the security differ between steps.
    const auto shown = [&](StockDetailOfIndicatorsView& view, const Step& step) {
        view.resize(320, 260);
        const auto row = record(step.code, step.type);
        view.setupWithStockItem(&row);
        Security sec(step.code, step.type, 10000);
        fillQuote(*sec.report, step.last, 348.0f);
        sec.report->setShares(664512300);
        sec.report->setTurnover(2.34e11);
        view.showQuoteReportData(sec.quote());
    };
    for (const bool english : {false, true}) {
        // Lives through all the steps and is asked for its texts at each, so it carries its fits
        // along.
        auto kept = grid(english, 260);
        for (size_t at = 0; at < std::size(steps); ++at) {
            const Step& step = steps[at];
            SCOPED_TRACE(std::string(step.code) + (english ? " en " : " zh ") + std::to_string(step.last));
            shown(*kept, step);
            // Goes through the same steps up to this one but is asked for its texts only at the
            // end, so its fits are made from the present texts and frames. Repeating the steps
            // gives both views the same history, and any difference comes from the kept fits.
            auto fresh = grid(english, 260);
            for (size_t before = 0; before <= at; ++before) {
                shown(*fresh, steps[before]);
            }
            for (int i = 0; i < kept->model().cellCount(); ++i) {
                const auto a = kept->paintedText(i);
                const auto b = fresh->paintedText(i);
                EXPECT_EQ(a.text, b.text) << "cell " << i;
                // The font matters as much as the text: a stale fit could draw the right words in
                // a size chosen for another width.
                EXPECT_EQ(a.font, b.font) << "cell " << i;
            }
        }
    }
}

// Writes twelve pictures, six securities in two languages. The only check is that each one could
// be saved; the looks are for a person to judge.
TEST_F(StockDetailIndicatorsTest, Screenshots) {
    struct Shot {
        const char* name;
        const char* code;
        char type;
        float last;
        float prevclose;
        int chinese;
        int english;
    };
    // The last two columns are the view's height in Chinese and in English, equal to those the
    // controller test expects for the same codes, so the pictures show neither cut rows nor empty
    // space.
    const Shot shots[] = {
        {"hk", "E00700", 'A', 352.4f, 348.0f, 161, 253},
        {"ehsi", "EHSI", 'I', 19876.54f, 19800, 138, 207},
        {"cbbc", "E61234", 'N', 0.255f, 0.248f, 161, 230},
        {"future-night", "EHSIF4", 'F', 17250, 17200, 92, 115},
        {"us", "NAAPL", 'A', 187.35f, 189.1f, 161, 253},
        {"star", "B688888", 'A', 45.67f, 44.1f, 161, 253},
    };
    // A night record for the future's picture, with figures different from the day's so that the
    // two can be told apart.
    RDSTTFRAME_DATA_NIGHTTRADEResponse night;
    night.setFPreClose(17250);
    night.setFOpen(17262);
    night.setFHigh(17301);
    night.setFLow(17198);
    night.setFOI(128765);
    night.setFTurnover(23456);
    night.setNTickCount(9876);
    for (const bool english : {false, true}) {
        for (const Shot& s : shots) {
            auto view = grid(english, english ? s.english : s.chinese);
            Security sec(s.code, s.type, s.type == 'N' ? 10000 : 100);
            fillQuote(*sec.report, s.last, s.prevclose);
            sec.report->setCsz(31);
            sec.report->setCpp(4);
            sec.report->setCxd(15);
            sec.report->setHk_csz(812);
            sec.report->setHk_cpp(402);
            sec.report->setHk_cxd(1290);
            sec.report->setNzongbi(1234567);
            sec.report->setFshijinglv(1.12f);
            // The stock gets warrant data from a calculation on these inputs. The underlying's
            // price of 352.4 is the last price of the "hk" picture, and lies above the call price
            // of 330.
            if (s.type == 'N') {
                VQWarrantInfo::Inputs in;
                in.fund = {320.0f, 20271230, 100.0f, 10000, "00700"};
                in.direction = 1;
                in.bullBear = 1;
                in.callPrice = 330.0f;
                in.lastTradeDate = 20271229;
                in.warrantPrice = s.last;
                in.corrStockPrice = 352.4f;
                sec.stock->warrantInfo()->calcWarrantInfo(in);
                // Written after the calculation, so that the calculation can't replace it.
                sec.stock->warrantInfo()->getWarrantInfo()->fOutofMarketPer = 12.5f;
            }
            const auto row = record(s.code, s.type);
            view->setupWithStockItem(&row);
            view->showQuoteReportData(sec.quote());
            // The day's record is shown first and the night's figures are then laid over it, with
            // the day's quote passed along.
            if (s.type == 'F') {
                view->showRight(&night, *sec.quote());
            }
            saveShot(*view, std::string("indicators-") + s.name + (english ? "-en" : "-zh") + ".png");
        }
    }
}

}  // namespace
}  // namespace kq::test
