/*
 * Feeds hand-built securities to the Chinese and English indicator grids and checks the text,
 * colour, visibility, layout and flashes that come out. The usual path is to set a context, call
 * setupWithStockItem with a record so that the grid picks its titles and layout, then call
 * showQuoteReportData with a copy of the report, which fills the value cells. A value or flash is
 * therefore only meaningful after the calls before it in that order. The language lives in the
 * AppSetting singleton that the tests share, so the fixture sets it before each test and puts it
 * back afterwards, while the context carries a language of its own.
 */
#include "features/stockdetail/core/StockDetailOfIndicatorsModel.h"
#include "features/stockdetail/core/StockDetailOfIndicatorsModel_English.h"

#include "StockDetailTestSupport.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/reference/StockBaseInfor.h"

#include <cmath>
#include <limits>
#include <map>

namespace kq::test {
namespace {

using Texts = std::map<std::string, std::string>;

// A report whose stock carries the base information the fills classify by: code, type letter, lot.
struct Security {
    // The stock stays reachable beside its report because warrant tests also need its
    // warrantInfo(). The report is the one the stock hands out, not a separate object built here.
    std::shared_ptr<CStock> stock = CStock::create();
    std::shared_ptr<ItemReport> report;
    // The record as a screen is handed it.
    std::shared_ptr<const QuoteReport> quote() const {
        // The copy is made at the moment of the call, so setters used on the report afterwards do
        // not reach a quote already handed out. A test that changes a figure has to call quote()
        // again to show it.
        return std::make_shared<const QuoteReport>(report->report());
    }

    // The type letter is stored twice, as a one-letter string and as a number. The cast through
    // unsigned char keeps the number from going negative where char is signed. A lot of 0
    // describes a security whose master record names no lot.
    Security(const std::string& code, char type, int32_t lot = 100) {
        auto base = stock->baseInfo();
        base->setItemcode(code);
        base->setSzSecurityType(std::string(1, type));
        base->setMarketType(static_cast<int16_t>(static_cast<unsigned char>(type)));
        base->setMsgs(lot);
        report = stock->reportData();
        report->setStockCode(code);
    }
};

// Builds the row that setupWithStockItem classifies by. The type letter goes in both as a number
// and as a string, and both must agree with the Security used in the same test, since the row and
// the report are made independently.
StockBaseInfor record(const std::string& code, char type) {
    StockBaseInfor r;
    r.stockCode = code;
    r.cSecurityType = static_cast<uint8_t>(type);
    r.SecurityType = std::string(1, type);
    return r;
}

class IndicatorsGridModelTest : public StockDetailFixture {
protected:
    // With green-up off, a rise is expected in g-red and a fall in g-green, and the colour checks
    // below depend on that. Tests that switch to English need no clean-up of their own, because
    // TearDown restores the language even after a failed assertion.
    void SetUp() override {
        StockDetailFixture::SetUp();
        AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
        AppSetting::defaultSetting().setGreenUP(false);
    }
    void TearDown() override {
        AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
        StockDetailFixture::TearDown();
    }
    // Titles are their keys, the user has every right and chose `levels` depth levels.
    static IndicatorsContext context(uint64_t lang, int32_t levels = 5) {
        IndicatorsContext c;
        c.lang = lang;
        c.isUSBMP = false;
        c.isUSCompliance = true;
        // The level count is captured by value because the function is stored in the returned
        // context and runs after this call has ended. It ignores its argument, so each query gets
        // the same depth.
        c.storedLevels = [levels](int32_t) { return levels; };
        c.localized = [](std::string_view key) { return std::string(key); };
        return c;
    }
    // Collects the value cells only: even columns hold values and odd ones titles. The key is the
    // row followed by the column, so "52" is row 5, column 2. Columns have one digit, which keeps
    // keys unique even from row 10 on. Colours and titles are not part of a comparison made with
    // this map.
    template <class Model>
    static Texts values(const Model& model) {
        Texts texts;
        for (int r = 1; r <= model.rows(); ++r) {
            for (int c = 2; c <= model.columns(); c += 2) {
                texts[std::to_string(r) + std::to_string(c)] = model.cell(r, c).text;
            }
        }
        return texts;
    }
    // The prices lie on both sides of the previous close of 351 (open 350.2 and low 348 below,
    // high 352.4 and latest 353 above), so one fill exercises both colours. The lot is not set
    // here; it comes from the Security constructor. Tests that want a different figure must set it
    // after this call or it is overwritten.
    static void fillHongKong(ItemReport& r) {
        r.setTurnover(123456789);
        r.setOpen(350.2f);
        r.setHigh(352.4f);
        r.setLow(348.0f);
        r.setNominal(353.0f);
        r.setPrevclose(351.0f);
        r.setShares(12345);
        r.setAvgPrice(1234.56f);
        r.setTickCount(57);
        r.setLb(1.234f);
        r.setShakePer(2.5f);
        r.setWp(1200);
        r.setLp(800);
        r.setHsl(0.5f);
        r.setSsl(12.3456f);
        r.setJzc(5.5f);
        r.setH52(420.6f);
        r.setLtTotalValue(3.3e12);
        r.setMgsy(1.2345f);
        r.setL52(9.87654f);
        BidAskLadder ladder{};
        // The bid quantities are spread so that each depth gives its own ratio. Against an ask
        // total of 100, the bids add up to 300 at one level, 500 at five and 1000 at ten.
        ladder.BidQunlity = {300, 200, 0, 0, 0, 100, 100, 100, 100, 100};
        ladder.AskQunlity = {100, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        r.setBid_Ask(ladder);
    }
};

// Checks the constraint table before any security is set up, then how switching layouts edits it.
// Layouts change constraints in place by key, so going back and forth must neither pile up
// constraints nor leave the widths of the last layout behind.
TEST_F(IndicatorsGridModelTest, DefaultGeometryAndKeyedUpdates) {
    StockDetailOfIndicatorsModel model(AppSetting::defaultSetting(), AppUser::defaultUser());
    using T = IndicatorsConstraintTable;
    const T& table = model.constraints();
    const auto frames = table.frames(0);
    // The seven rows are 21 apart, starting from 4: 4 + 21 = 25, 25 + 21 = 46, and so on to 130.
    const double tops[] = {4, 25, 46, 67, 88, 109, 130};
    for (int row = 1; row <= 7; ++row) {
        EXPECT_DOUBLE_EQ(frames[T::cellOf(row, 1)].y, tops[row - 1]);
    }
    const auto right = [&](int row) {
        const auto& f = frames[T::cellOf(row, 6)];
        return f.x + f.width;
    };
    // The right edge of the last column differs from row to row, so each is checked by itself. The
    // tolerance absorbs rounding in widths such as 200 / 3 - 6, which a double cannot hold
    // exactly.
    EXPECT_NEAR(right(1), 312, 1e-9);
    EXPECT_NEAR(right(3), 314, 1e-9);
    EXPECT_NEAR(right(6), 332, 1e-9);
    EXPECT_NEAR(right(7), 322, 1e-9);
    EXPECT_DOUBLE_EQ(frames[T::cellOf(1, 2)].width, 200.0 / 3 - 6);
    EXPECT_DOUBLE_EQ(frames[T::kDottedLine].width, 0);
    EXPECT_DOUBLE_EQ(frames[T::kTitleBand].width, 2);
    EXPECT_DOUBLE_EQ(frames[T::kDottedLine].y, 85);

    // The Hong Kong layout adds a second top constraint to mNSLabel64 and changes the others in place; a
    // CBBC afterwards changes the same keys, and the Hong Kong layout brings its constants back.
    const size_t before = table.constraintsOf(T::cellOf(6, 4)).size();
    // The count was taken before this call, so the later check for before + 1 also shows that a
    // null row leaves no extra constraint behind.
    model.setupWithStockItem(nullptr);
    const auto hk = record("E00700", 'A');
    model.setupWithStockItem(&hk);
    EXPECT_EQ(table.constraintsOf(T::cellOf(6, 4)).size(), before + 1);
    // The tiny addend belongs to the expected value. Near 205 neighbouring doubles are about
    // 2.8e-14 apart and the check allows four such steps, so leaving out 3e-13, about ten steps,
    // would make it fail.
    EXPECT_DOUBLE_EQ(table.frames(320)[T::cellOf(6, 5)].x, 205.333333333333 + 0.0000000000003);
    const auto cbbc = record("E61234", 'N');
    model.setupWithStockItem(&cbbc);
    EXPECT_EQ(table.frames(320)[T::cellOf(5, 3)].width, 50);
    // The second pass through this layout must find the constraint that the first pass added. The
    // count stays at before + 1 and the width goes from 50 back to 40.
    model.setupWithStockItem(&hk);
    EXPECT_EQ(table.constraintsOf(T::cellOf(6, 4)).size(), before + 1);
    EXPECT_EQ(table.frames(320)[T::cellOf(5, 3)].width, 40);
    EXPECT_EQ(table.frames(320)[T::cellOf(6, 1)].width, 40);
}

TEST_F(IndicatorsGridModelTest, HongKongFillInChineseWithImbalanceByDepth) {
    struct Case {
        int32_t levels;
        const char* ratio;
    };
    // The ratio is (bid - ask) / (bid + ask) over the chosen levels. One level gives 200 / 400 =
    // 50%, five give 400 / 600 = 66.67%, ten give 900 / 1100 = 81.82%. The other twenty values
    // must be the same at each depth.
    const Case cases[] = {{1, "50.00%"}, {5, "66.67%"}, {10, "81.82%"}};
    for (const Case& c : cases) {
        Security sec("E00700", 'A');
        fillHongKong(*sec.report);
        StockDetailOfIndicatorsModel model(AppSetting::defaultSetting(), AppUser::defaultUser());
        model.setContext(context(1, c.levels));
        const auto hk = record("E00700", 'A');
        model.setupWithStockItem(&hk);
        EXPECT_EQ(model.cell(1, 1).text, "成交额");
        // Titles and placeholders are already there after the setup, before a report arrives. The
        // lot cell reads as dashes here and becomes 100 with the fill.
        EXPECT_EQ(model.cell(3, 6).text, "   ---");
        model.showQuoteReportData(sec.quote());
        // Large figures are scaled by 万 (ten thousand) or 亿 (a hundred million): 12345 shares read
        // 1.23万股 and a turnover of 123456789 reads 1.23亿. The average price of 1234.56 is expected
        // as 1234.5, where rounding to one decimal would give 1234.6, while 9.87654 does round to
        // 9.877.
        const Texts expected = {
            {"12", "1.23亿"}, {"14", "350.20"}, {"16", "353.00"}, {"22", "1.23万股"}, {"24", "351.00"},
            {"26", "348.00"}, {"32", "57"},     {"34", "1234.5"}, {"36", "100"},      {"42", "1.23"},
            {"44", "2.50%"},  {"46", "1200"},   {"52", c.ratio},  {"54", "0.50%"},    {"56", "800"},
            {"62", "12.35"},  {"64", "5.5000"}, {"66", "420.60"}, {"72", "3.30万亿"}, {"74", "1.2345"},
            {"76", "9.877"},
        };
        EXPECT_EQ(values(model), expected) << c.levels;
        EXPECT_EQ(model.cell(1, 4).color, "g-green");  // open below the previous close, red-up
        // The latest price of 353 is above 351 and the low of 348 is below it, hence red and
        // green. The trade count has no previous close to compare with and takes the neutral
        // colour.
        EXPECT_EQ(model.cell(1, 6).color, "g-red");
        EXPECT_EQ(model.cell(2, 6).color, "g-green");
        EXPECT_EQ(model.cell(3, 2).color, "g-appColor");
    }
}

TEST_F(IndicatorsGridModelTest, ARefillShowsTheCopyItWasHandedNotTheLaterCache) {
    // The cache changes the report after the fill: a re-fill for a new depth level shows the figures and
    // the book of the one update it was handed, the next report shows the new ones together.
    Security sec("E00700", 'A');
    fillHongKong(*sec.report);
    StockDetailOfIndicatorsModel model(AppSetting::defaultSetting(), AppUser::defaultUser());
    model.setContext(context(1, 5));
    const auto hk = record("E00700", 'A');
    model.setupWithStockItem(&hk);
    model.showQuoteReportData(sec.quote());
    const Texts first = values(model);
    // These changes reach only the live report. The model still holds the copy from the first
    // quote() call, and changeD() must fill from that copy.
    sec.report->setTurnover(987654321);
    sec.report->setTickCount(58);
    BidAskLadder ladder{};
    ladder.BidQunlity = {100, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The new book turns the ratio negative: (100 - 300) / 400 = -50%. A refill that read the live
    // book would show this beside the old turnover, which the comparison with the first texts
    // would catch.
    ladder.AskQunlity = {300, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    sec.report->setBid_Ask(ladder);
    model.changeD();
    EXPECT_EQ(values(model), first);
    model.showQuoteReportData(sec.quote());
    EXPECT_EQ(model.cell(1, 2).text, "9.88亿");
    EXPECT_EQ(model.cell(3, 2).text, "58");
    EXPECT_EQ(model.cell(5, 2).text, "-50.00%");
}

// Pushes are read into the grid's own quote: a grid that showed a warrant and then a stock shows what a
// grid that only ever showed the stock does, no warrant text or type left over.
TEST_F(IndicatorsGridModelTest, AGridMovedFromAWarrantToAStockShowsOnlyTheStock) {
    Security warrant("E12345", 'W', 10000);
    warrant.report->setNominal(0.25f);
    VQWarrantInfo::Inputs in;
    in.fund = {300.0f, 20240628, 100.0f, 10000, "00700"};
    in.direction = 1;
    in.bullBear = -1;
    in.warrantPrice = 0.25f;
    in.corrStockPrice = 320.0f;
    warrant.stock->warrantInfo()->calcWarrantInfo(in);
    Security stock("E00700", 'A');
    fillHongKong(*stock.report);
    const auto warrantRow = record("E12345", 'W');
    const auto stockRow = record("E00700", 'A');

    StockDetailOfIndicatorsModel moved(AppSetting::defaultSetting(), AppUser::defaultUser());
    moved.setContext(context(1, 5));
    moved.setupWithStockItem(&warrantRow);
    moved.showQuoteReportData(warrant.quote());
    const auto held = moved.dataQuote();  // someone keeps the warrant's quote: it stays as it was
    moved.setupWithStockItem(&stockRow);
    moved.showQuoteReportData(stock.quote());
    // The reference grid never sees the warrant, so any difference from it can only come from what
    // the first grid showed earlier.
    StockDetailOfIndicatorsModel fresh(AppSetting::defaultSetting(), AppUser::defaultUser());
    fresh.setContext(context(1, 5));
    fresh.setupWithStockItem(&stockRow);
    fresh.showQuoteReportData(stock.quote());
    EXPECT_EQ(values(moved), values(fresh));
    ASSERT_TRUE(held);
    EXPECT_EQ(held->code, "E12345");
    // The same report is shown once more while the old warrant quote is still held outside, and
    // the texts must not change.
    moved.showQuoteReportData(stock.quote());
    EXPECT_EQ(values(moved), values(fresh));
}

TEST_F(IndicatorsGridModelTest, ALotOrMarketValueTheReportLacksIsMissingNotZero) {
    // A Taiwan stock of the Hong Kong fill, whose master names no lot and whose report no market value.
    for (const uint64_t lang : {uint64_t{1}, uint64_t{3}}) {
        // The lot of 0 has to go in through the constructor, and the market value has to be
        // cleared after the fill, which sets it to 3.3e12.
        Security sec("W2330", 'A', 0);
        fillHongKong(*sec.report);
        sec.report->setLtTotalValue(0);
        // The base class pointer lets both languages run the same steps. The class is picked to
        // match the language in the context; AppSetting stays on Simplified Chinese in both
        // rounds.
        std::unique_ptr<IndicatorsGridCells> model;
        if (lang == 1) {
            model = std::make_unique<StockDetailOfIndicatorsModel>(AppSetting::defaultSetting(),
                                                                   AppUser::defaultUser());
        } else {
            model = std::make_unique<StockDetailOfIndicatorsModel_English>(AppSetting::defaultSetting(),
                                                                           AppUser::defaultUser());
        }
        model->setContext(context(lang));
        const auto row = record("W2330", 'A');
        model->setupWithStockItem(&row);
        model->showQuoteReportData(sec.quote());
        int dashes = 0;
        for (int i = 0; i < model->cellCount(); ++i) {
            // The comparison is with the whole text, so values such as "0.50%" pass and only a
            // bare zero fails. At least two dashes are expected, one for the lot and one for the
            // market value.
            EXPECT_NE(model->cellAt(i).text, "0") << lang << " " << i;
            dashes += model->cellAt(i).text == "--" ? 1 : 0;
        }
        EXPECT_GE(dashes, 2) << lang;
    }
}

// The prices come a moment before the finance record: until it has, the finance figures and the 52-week
// range read as not known, never as a P/E of 0.00 or a 52-week high of 0.000.
TEST_F(IndicatorsGridModelTest, FinanceFiguresNotYetReceivedAreMissingNotZero) {
    const struct {
        const char* code;
        char type;
    } securities[] = {{"E00700", 'A'}, {"B600000", 'A'}, {"NAAPL", 'A'}};
    for (const auto& s : securities) {
        for (const uint64_t lang : {uint64_t{1}, uint64_t{3}}) {
            Security sec(s.code, s.type);
            fillHongKong(*sec.report);
            // Five setters with one common signature can share a braced list of member pointers,
            // and each is called with 0 on the report. This must follow the fill, which gives all
            // five a real figure.
            for (const auto clear : {&ItemReport::setSsl, &ItemReport::setJzc, &ItemReport::setMgsy,
                                     &ItemReport::setH52, &ItemReport::setL52})
                ((*sec.report).*clear)(0);
            std::unique_ptr<IndicatorsGridCells> model;
            if (lang == 1) {
                model = std::make_unique<StockDetailOfIndicatorsModel>(AppSetting::defaultSetting(),
                                                                       AppUser::defaultUser());
            } else {
                model = std::make_unique<StockDetailOfIndicatorsModel_English>(AppSetting::defaultSetting(),
                                                                               AppUser::defaultUser());
            }
            model->setContext(context(lang));
            const auto row = record(s.code, s.type);
            model->setupWithStockItem(&row);
            model->showQuoteReportData(sec.quote());
            int dashes = 0;
            for (int i = 0; i < model->cellCount(); ++i) {
                const std::string& text = model->cellAt(i).text;
                // A zero price-like figure can be written with two, three or four decimals, so
                // each form is ruled out. These are whole-text matches; a percentage such as
                // "0.00%" would not be caught here.
                EXPECT_NE(text, "0.00") << s.code << " " << lang << " " << i;
                EXPECT_NE(text, "0.0000") << s.code << " " << lang << " " << i;
                EXPECT_NE(text, "0.000") << s.code << " " << lang << " " << i;
                dashes += text == "--" ? 1 : 0;
            }
            // Five figures are cleared but only three dashes are required. It is one lower bound
            // shared by three markets and two languages, not an exact count.
            EXPECT_GE(dashes, 3) << s.code << " " << lang;
        }
    }
}

TEST_F(IndicatorsGridModelTest, ImbalanceIsZeroWithoutDepthLevelsOrVolume) {
    Security taiwan("W2330", 'A');
    fillHongKong(*taiwan.report);
    StockDetailOfIndicatorsModel model(AppSetting::defaultSetting(), AppUser::defaultUser());
    model.setContext(context(1, 10));
    // The context asks for ten levels and the book is filled, which for a Hong Kong code would
    // give 81.82%, so the zero does not come from an empty book. The temporary quote lives until
    // the end of the statement, long enough for the raw pointer passed in.
    EXPECT_EQ(model.retrunWeibiWithData(taiwan.quote().get()), 0);  // depth 0 for Taiwan
    Security thin("E00005", 'A');
    BidAskLadder ladder{};
    // Both sides hold a tiny 0.05, so the difference is 0 and the total only 0.1.
    ladder.BidQunlity[0] = 0.05f;
    ladder.AskQunlity[0] = 0.05f;
    thin.report->setBid_Ask(ladder);
    EXPECT_EQ(model.retrunWeibiWithData(thin.quote().get()), 0);
    EXPECT_EQ(model.retrunWeibiWithData(nullptr), 0);
    // Taiwan takes the Hong Kong titles and fill, with a ratio of 0 that never flashes.
    const auto tw = record("W2330", 'A');
    model.setupWithStockItem(&tw);
    EXPECT_EQ(model.cell(3, 5).text, "每    手");
    model.showQuoteReportData(taiwan.quote());
    EXPECT_EQ(model.cell(5, 2).text, "0.00%");
    EXPECT_EQ(model.F4(), 0);
}

TEST_F(IndicatorsGridModelTest, EnglishHongKongFillAndFlashProtocol) {
    AppSetting::defaultSetting().setLang(AppSetting::kLangEnglish);
    Security sec("E00700", 'A');
    fillHongKong(*sec.report);
    StockDetailOfIndicatorsModel_English model(AppSetting::defaultSetting(), AppUser::defaultUser());
    model.setContext(context(3, 5));
    const auto hk = record("E00700", 'A');
    model.setupWithStockItem(&hk);
    // The same figures as in the Chinese fill are scaled by thousands here: 123456789 reads
    // 123.46M, 12345 reads 12.35K and 3.3e12 reads 3300B. The grid is also longer, so the ratio
    // sits in row 7 and the market value in row 11.
    model.showQuoteReportData(sec.quote());
    EXPECT_EQ(model.cell(1, 2).text, "123.46M");
    EXPECT_EQ(model.cell(2, 2).text, "12.35K");  // no unit word in English
    EXPECT_EQ(model.cell(3, 2).text, "353.00");
    EXPECT_EQ(model.cell(4, 2).text, "57");
    EXPECT_EQ(model.cell(5, 2).text, "1234.5");
    EXPECT_EQ(model.cell(7, 2).text, "66.67%");
    EXPECT_EQ(model.cell(11, 2).text, "3300B");
    EXPECT_EQ(model.cell(3, 2).color, "g-red");
    // The first report only records; an equal one does nothing; a change flashes with its direction.
    EXPECT_FALSE(model.takeFlash(IndicatorsGridCells::kLayerTrades));
    EXPECT_EQ(model.F3(), 57);
    model.showQuoteReportData(sec.quote());
    EXPECT_FALSE(model.takeFlash(IndicatorsGridCells::kLayerTrades));
    // Both flashing figures change in one report so that they move in opposite directions. Trades
    // go from 57 to 58, a rise; the ratio goes from 66.67% to (100 - 100) / 200 = 0, a fall. Each
    // layer is taken separately and names the cell it belongs to.
    sec.report->setTickCount(58);
    BidAskLadder fewer{};
    fewer.BidQunlity[0] = 100;
    fewer.AskQunlity[0] = 100;
    sec.report->setBid_Ask(fewer);
    model.showQuoteReportData(sec.quote());
    const auto trades = model.takeFlash(IndicatorsGridCells::kLayerTrades);
    ASSERT_TRUE(trades);
    EXPECT_EQ(trades->tone, FlashTone::rise);
    EXPECT_EQ(trades->cell, model.index(4, 2));
    const auto ratio = model.takeFlash(IndicatorsGridCells::kLayerRatio);
    ASSERT_TRUE(ratio);
    EXPECT_EQ(ratio->tone, FlashTone::fall);
    EXPECT_EQ(ratio->cell, model.index(7, 2));
    // A ratio that became 0 is recorded as 0: the next change is a first value again.
    EXPECT_EQ(model.F4(), 0);
    // Removing the data empties the value cells but keeps the titles, so the grid still shows its
    // layout while it waits for the next report.
    model.removeDataSource();
    EXPECT_EQ(model.F3(), 0);
    EXPECT_EQ(model.cell(4, 2).text, "");
    EXPECT_EQ(model.cell(4, 1).text, "笔    数");
}

TEST_F(IndicatorsGridModelTest, WarrantTermsAndTexts) {
    VQWarrantInfo info("E12345");
    VQWarrantInfo::Inputs in;
    // The checks below show how these terms are used: 300 is the subscription price, 20240628 the
    // expiry date, and 10000 / 100 gives the ratio of 100.
    in.fund = {300.0f, 20240628, 100.0f, 10000, "00700"};
    in.securityType = 'W';
    in.direction = 1;
    in.warrantPrice = 0.25f;
    in.corrStockPrice = 320.0f;
    in.lastTradeDate = 20240627;
    info.calcWarrantInfo(in);
    // This pointer is fetched once and read again after the later calculations, so calcWarrantInfo
    // has to update the record in place rather than replace it.
    const auto* r = info.getWarrantInfo();
    EXPECT_FLOAT_EQ(r->fHGBL, 100);
    EXPECT_FLOAT_EQ(r->fDHJ, 325);  // 0.25 × 10000 / 100 + 300
    // The warrant costs 0.25 × 100 = 25 per underlying share, so break-even is 300 + 25 = 325. The
    // premium is 325 / 320 - 1 = 1.5625%, shown as 1.56%.
    EXPECT_NEAR(r->fYJ, (300 * 100 + 2500) * 100.0 / 100 / 320 - 100, 1e-3);
    EXPECT_NEAR(r->fGGBL, 320 * 100 / 0.25 / 10000, 1e-4);  // 12.8
    EXPECT_EQ(info.strYJ(true), "1.56%");
    EXPECT_EQ(info.strHGBL(), "100");
    EXPECT_EQ(info.strGGBL(), "12.80");
    EXPECT_EQ(info.strDHJ(), "325.00");
    EXPECT_EQ(info.strSubscripPrice(), "300.00");
    // No call price has been given yet, so the text is a dash rather than 0.00. The second
    // calculation sets 330 and the same call then returns it.
    EXPECT_EQ(info.strSHJ(), "--");
    EXPECT_EQ(info.strExpiryDate(), "2024.06.28");
    EXPECT_EQ(info.strLastTradeDate(), "2024.06.27");
    EXPECT_EQ(info.strImplieVolitility(), "--");  // no base information of the underlying: nothing priced
    EXPECT_EQ(info.strDelta(), "--");

    // A put and a bear contract: premium and break-even the other way; the CBBC shows its call price.
    in.direction = 2;
    in.bullBear = 2;
    in.callPrice = 330.0f;
    info.calcWarrantInfo(in);
    EXPECT_FLOAT_EQ(r->fDHJ, 275);
    EXPECT_NEAR(r->fYJ, (320 - 300 + 25.0) / 320 * 100, 1e-3);
    EXPECT_EQ(info.strSHJ(), "330.00");
    // No prices yet: nothing is divided by zero.
    in.warrantPrice = 0;
    in.corrStockPrice = 0;
    info.calcWarrantInfo(in);
    EXPECT_EQ(info.strYJ(true), "0.00%");
    EXPECT_EQ(info.strGGBL(), "0.00");
}

TEST_F(IndicatorsGridModelTest, CbbcAndWarrantGridsInBothLanguages) {
    for (const bool warrant : {false, true}) {
        Security sec(warrant ? "E12345" : "E61234", warrant ? 'W' : 'N', 10000);
        sec.report->setNominal(0.25f);
        sec.report->setPrevclose(0.24f);
        VQWarrantInfo::Inputs in;
        in.fund = {300.0f, 20240628, 100.0f, 10000, "00700"};
        in.direction = 1;
        // The call price is given in both rounds, but only the CBBC grid shows it. In the warrant
        // round the same cell holds the implied volatility.
        in.bullBear = warrant ? -1 : 1;
        in.callPrice = 290.0f;
        in.warrantPrice = 0.25f;
        in.corrStockPrice = 320.0f;
        sec.stock->warrantInfo()->calcWarrantInfo(in);
        // Written straight into the record after the calculation, so the expected 12.50% does not
        // depend on how the calculation would derive it.
        sec.stock->warrantInfo()->getWarrantInfo()->fOutofMarketPer = 12.5f;

        StockDetailOfIndicatorsModel chinese(AppSetting::defaultSetting(), AppUser::defaultUser());
        chinese.setContext(context(1));
        const auto row = record(sec.report->stockCode(), warrant ? 'W' : 'N');
        chinese.setupWithStockItem(&row);
        EXPECT_EQ(chinese.cell(4, 1).text, warrant ? "引伸波幅" : "收回价");
        EXPECT_FALSE(chinese.dottedLineHidden());
        chinese.showQuoteReportData(sec.quote());
        // The inputs carry no base information of the underlying, so the volatility cannot be
        // priced and the warrant shows a dash. The CBBC shows its call price of 290 in this place.
        EXPECT_EQ(chinese.cell(4, 2).text, warrant ? "--" : "290.00");
        EXPECT_EQ(chinese.cell(4, 6).text, "12.50%");
        EXPECT_EQ(chinese.cell(5, 4).text, "100");
        EXPECT_EQ(chinese.cell(5, 6).text, "10000");
        EXPECT_EQ(chinese.cell(6, 4).text, "2024.06.28");
        EXPECT_EQ(chinese.cell(6, 6).text, "");
        EXPECT_EQ(chinese.cell(7, 4).text, "--");

        // The English grid is given the same row and report but places the figures elsewhere: the
        // call price moves from row 4 to row 6, and 12.50% from row 4, column 6 to row 5, column
        // 4.
        StockDetailOfIndicatorsModel_English english(AppSetting::defaultSetting(), AppUser::defaultUser());
        english.setContext(context(3));
        english.setupWithStockItem(&row);
        english.showQuoteReportData(sec.quote());
        EXPECT_EQ(english.cell(6, 1).text, warrant ? "引伸波幅" : "收回价");
        EXPECT_EQ(english.cell(6, 2).text, warrant ? "--" : "290.00");
        EXPECT_EQ(english.cell(5, 4).text, "12.50%");
        EXPECT_EQ(english.cell(9, 4).text, "2024.06.28");
        EXPECT_EQ(english.cell(10, 1).toolTip, "最后交易");
        EXPECT_EQ(english.cell(11, 2).text, "");
    }
}

// Shows one future first with its day report and then with a night record laid over it. Night
// figures carry the ＊ mark, so a reader can tell them from the day figures that stay in the same
// grid.
TEST_F(IndicatorsGridModelTest, FuturesNightFillInBothLanguages) {
    Security sec("EHSIF4", 'F');
    sec.report->setNominal(17250);
    sec.report->setPrevclose(17200);
    sec.report->setOpen(17210);
    sec.report->setHigh(17300);
    sec.report->setLow(17150);
    sec.report->setTurnover(12345);  // the open interest
    sec.report->setShakePer(0.87f);
    RDSTTFRAME_DATA_NIGHTTRADEResponse night;
    night.setFPreClose(17250);
    night.setFOpen(17260);
    night.setFHigh(17290);
    // A night figure of 0 is left in on purpose: it must come out as the mark with no number, not
    // as ＊0.
    night.setFLow(0);
    night.setFOI(54321);
    night.setFTurnover(880);
    night.setNTickCount(77);

    StockDetailOfIndicatorsModel chinese(AppSetting::defaultSetting(), AppUser::defaultUser());
    chinese.setContext(context(1));
    const auto row = record("EHSIF4", 'F');
    chinese.setupWithStockItem(&row);
    EXPECT_TRUE(chinese.cell(4, 3).hidden);
    EXPECT_FALSE(chinese.cell(4, 1).hidden);
    chinese.showQuoteReportData(sec.quote());
    EXPECT_EQ(chinese.cell(1, 4).text, "17210");
    EXPECT_EQ(chinese.cell(3, 6).text, "1.23万");
    // The night record has no range percentage set here, so that cell keeps the day's 0.87%
    // without a mark, while the open interest changes from 1.23万 to 54321 / 10000 = ＊5.43万.
    chinese.showRight(&night, *sec.quote());
    EXPECT_EQ(chinese.cell(1, 2).text, "＊880");
    EXPECT_EQ(chinese.cell(1, 4).text, "＊17260");
    EXPECT_EQ(chinese.cell(2, 6).text, "＊");  // a night figure of 0 shows the mark alone
    EXPECT_EQ(chinese.cell(2, 2).text, "＊77");
    EXPECT_EQ(chinese.cell(3, 4).text, "0.87%");
    EXPECT_EQ(chinese.cell(3, 6).text, "＊5.43万");
    EXPECT_EQ(chinese.cell(1, 4).color, "g-red");  // night open above the night previous close
    // Without a night record the view keeps the mark and drops the number, so the day's 17210
    // cannot be mistaken for a night price.
    chinese.showRight(nullptr, *sec.quote());
    EXPECT_EQ(chinese.cell(1, 4).text, "＊");

    AppSetting::defaultSetting().setLang(AppSetting::kLangEnglish);
    StockDetailOfIndicatorsModel_English english(AppSetting::defaultSetting(), AppUser::defaultUser());
    english.setContext(context(3));
    english.setupWithStockItem(&row);
    // The English grid goes straight to the night view, with no day report shown first, so
    // showRight has to work right after the setup.
    english.showRight(&night, *sec.quote());
    EXPECT_EQ(english.cell(1, 4).text, "＊17260");
    EXPECT_EQ(english.cell(5, 2).text, "＊54.32K");
    EXPECT_EQ(english.cell(3, 4).text, "＊");
    // The night open of 17260 is above both the night close of 17250 and the day close of 17200,
    // so green can only come from the day open of 17100 against 17200. The Chinese grid above
    // colours the same cell by the night prices.
    sec.report->setOpen(17100);
    english.showRight(&night, *sec.quote());
    EXPECT_EQ(english.cell(1, 4).color, "g-green");  // coloured by the day open against the day close
}

TEST_F(IndicatorsGridModelTest, IndexGridsAndHangSengWholeMarket) {
    Security hsi("EHSI", 'I');
    hsi.report->setPrevclose(19800);
    hsi.report->setOpen(19876.54f);
    hsi.report->setHigh(19900);
    hsi.report->setLow(19700);
    hsi.report->setNzongbi(1234567);
    hsi.report->setFshijinglv(1.2f);
    hsi.report->setCsz(30);
    hsi.report->setHk_csz(800);
    hsi.report->setHk_cxd(700);
    StockDetailOfIndicatorsModel chinese(AppSetting::defaultSetting(), AppUser::defaultUser());
    chinese.setContext(context(1));
    const auto row = record("EHSI", 'I');
    chinese.setupWithStockItem(&row);
    // Only this index shows the band that heads the whole-market part. Row 4 is kept for it with a
    // single space as its title, and row 7 is hidden.
    EXPECT_FALSE(chinese.titleBandHidden());
    EXPECT_TRUE(chinese.cell(7, 1).hidden);
    EXPECT_EQ(chinese.cell(4, 1).text, " ");
    chinese.showQuoteReportData(hsi.quote());
    // Index prices keep five significant digits: 19876.54 reads 19877, and 7654.321 further down
    // reads 7654.3. The trade count of 1234567 is cut to 123万 without decimals.
    EXPECT_EQ(chinese.cell(1, 4).text, "19877");
    EXPECT_EQ(chinese.cell(2, 2).text, "123万");
    EXPECT_EQ(chinese.cell(5, 4).text, "1.200");
    EXPECT_EQ(chinese.cell(6, 2).text, "800");
    EXPECT_EQ(chinese.cell(6, 2).color, "g-red");
    EXPECT_EQ(chinese.cell(6, 6).color, "g-green");

    Security other("EHSCEI", 'I');
    other.report->setOpen(7654.321f);
    const auto plain = record("EHSCEI", 'I');
    // The same model is reused, so this setup has to undo what the previous index showed: the band
    // disappears and row 4 is hidden with it.
    chinese.setupWithStockItem(&plain);
    EXPECT_TRUE(chinese.titleBandHidden());
    EXPECT_TRUE(chinese.cell(4, 1).hidden);
    chinese.showQuoteReportData(other.quote());
    EXPECT_EQ(chinese.cell(1, 4).text, "7654.3");

    // The heights are needed without a model, so the functions are static. All the expected
    // results are multiples of 23: 138 is 6 × 23 for the index with the band, 69 is 3 × 23 for the
    // plain index whose row 4 is hidden, and 207 is 9 × 23 in English.
    EXPECT_EQ(StockDetailOfIndicatorsModel::setHighValue(3, "EHSI", "I"), 138);
    EXPECT_EQ(StockDetailOfIndicatorsModel::setHighValue(3, "EHSCEI", "I"), 69);
    EXPECT_EQ(StockDetailOfIndicatorsModel::setHighValue(9, "EHSIF4", "F"), 92);
    EXPECT_EQ(StockDetailOfIndicatorsModel::setHighValue(6, "E61234", "N"), 161);
    EXPECT_EQ(StockDetailOfIndicatorsModel::setHighValue(12, "W2330", "A"), 161);
    EXPECT_EQ(StockDetailOfIndicatorsModel_English::setHighValue_English(3, "EHSI", "I"), 207);
    EXPECT_EQ(StockDetailOfIndicatorsModel_English::setHighValue_English(6, "E61234", "N"), 230);
    EXPECT_EQ(StockDetailOfIndicatorsModel_English::setHighValue_English(9, "EHSIF4", "F"), 115);
}

// The Hang Seng index's number of trades is a count: no decimals in either language (it read "4033.0" in
// English, written as the index's price).
TEST_F(IndicatorsGridModelTest, HangSengTradesAreAWholeCountInBothLanguages) {
    Security hsi("EHSI", 'I');
    hsi.report->setPrevclose(19800);
    // The count is below ten thousand, so neither language scales it and both must show the plain
    // digits. The two grids place it differently: row 1, column 4 in English and row 2, column 2
    // in Chinese.
    hsi.report->setNzongbi(4033);
    const auto row = record("EHSI", 'I');
    AppSetting::defaultSetting().setLang(AppSetting::kLangEnglish);
    StockDetailOfIndicatorsModel_English english(AppSetting::defaultSetting(), AppUser::defaultUser());
    english.setContext(context(3));
    english.setupWithStockItem(&row);
    english.showQuoteReportData(hsi.quote());
    EXPECT_EQ(english.cell(1, 3).text, "No.of Trades");
    EXPECT_EQ(english.cell(1, 4).text, "4033");
    AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
    StockDetailOfIndicatorsModel chinese(AppSetting::defaultSetting(), AppUser::defaultUser());
    chinese.setContext(context(1));
    chinese.setupWithStockItem(&row);
    chinese.showQuoteReportData(hsi.quote());
    EXPECT_EQ(chinese.cell(2, 2).text, "4033");
}

// The English grid writes an index's trades (Hang Seng) or volume where a stock writes its open: after a
// stock that opened lower, the count must not keep the stock's fall colour, in either language.
TEST_F(IndicatorsGridModelTest, AnIndexCountAfterAStockKeepsNoOpenColour) {
    struct Case {
        uint64_t lang;
        const char* code;
        int row, column;
    };
    const Case cases[] = {
        {AppSetting::kLangEnglish, "EHSI", 1, 4},
        {AppSetting::kLangEnglish, "EHSCEI", 1, 4},
        {AppSetting::kLangSimplifiedChinese, "EHSI", 2, 2},
        {AppSetting::kLangSimplifiedChinese, "EHSCEI", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + std::string(" lang ") + std::to_string(c.lang));
        AppSetting::defaultSetting().setLang(c.lang);
        Security stock("E00700", 'A');
        fillHongKong(*stock.report);
        stock.report->setOpen(340);  // below the previous close of 351
        Security index(c.code, 'I');
        index.report->setPrevclose(19800);
        // The index opens above its previous close of 19800. A leftover from the stock would be
        // green and a colour taken from this open would be red, so the neutral colour rules out
        // both.
        index.report->setOpen(19876.54f);
        index.report->setNzongbi(4033);
        index.report->setShares(5e8);
        const auto stockRow = record("E00700", 'A');
        const auto indexRow = record(c.code, 'I');
        // A generic lambda, because the two grids are different classes that need the same steps.
        // The stock must be shown first; otherwise there is no earlier colour that could stay
        // behind.
        const auto after = [&](auto& model) {
            model.setContext(context(c.lang));
            model.setupWithStockItem(&stockRow);
            model.showQuoteReportData(stock.quote());
            model.setupWithStockItem(&indexRow);
            model.showQuoteReportData(index.quote());
            return model.cell(c.row, c.column).color;
        };
        std::string colour;
        if (c.lang == AppSetting::kLangEnglish) {
            StockDetailOfIndicatorsModel_English model(AppSetting::defaultSetting(), AppUser::defaultUser());
            colour = after(model);
        } else {
            StockDetailOfIndicatorsModel model(AppSetting::defaultSetting(), AppUser::defaultUser());
            colour = after(model);
        }
        EXPECT_EQ(colour, "g-appColor");
    }
}

TEST_F(IndicatorsGridModelTest, UsUsersAndAShareBoards) {
    Security us("NAAPL", 'A');
    us.report->setPrevclose(1.5f);
    us.report->setOpen(1.0f);
    StockDetailOfIndicatorsModel model(AppSetting::defaultSetting(), AppUser::defaultUser());
    IndicatorsContext basic = context(1);
    // In this mode the previous close is still shown, but the open is replaced by the placeholder
    // although the report holds a value for it.
    basic.isUSBMP = true;
    model.setContext(basic);
    const auto row = record("NAAPL", 'A');
    model.setupWithStockItem(&row);
    model.showQuoteReportData(us.quote());
    EXPECT_EQ(model.cell(2, 4).text, "1.50");
    EXPECT_EQ(model.cell(1, 4).text, "   ---");
    // A new context takes effect with the next report; the row need not be set up again. The open
    // of 1.0 then appears with four decimals.
    model.setContext(context(1));
    model.showQuoteReportData(us.quote());
    EXPECT_EQ(model.cell(1, 4).text, "1.0000");

    Security star("B688888", 'A');
    star.report->setShares(12345);
    const auto starRow = record("B688888", 'A');
    model.setupWithStockItem(&starRow);
    model.showQuoteReportData(star.quote());
    EXPECT_EQ(model.cell(2, 2).text, "1.23万股");  // the STAR board counts shares, not lots
    Security main("B600000", 'A');
    main.report->setShares(12345);
    // No setup is done for this security, and the row is still that of the STAR stock. The unit
    // must therefore follow the code in the report: 12345 shares at 100 a lot give 123手.
    model.showQuoteReportData(main.quote());
    EXPECT_EQ(model.cell(2, 2).text, "123手");
}

TEST_F(IndicatorsGridModelTest, HostileReportsShowPlaceholdersAndNoOtherValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Security sec("E00700", 'A');
    fillHongKong(*sec.report);
    sec.report->setOpen(nan);
    sec.report->setHigh(inf);
    // Finite as a double but far beyond the range of float, so a careless narrowing would turn it
    // into infinity.
    sec.report->setTurnover(1e300);
    sec.report->setAvgPrice(-inf);
    sec.report->setShakePer(nan);
    BidAskLadder garbage{};
    // With an infinite bid the ratio becomes infinity divided by infinity, which is NaN. This
    // reaches the ratio cell even though no NaN is put into the book.
    garbage.BidQunlity[0] = inf;
    garbage.AskQunlity[0] = 1;
    sec.report->setBid_Ask(garbage);
    for (const uint64_t lang : {uint64_t{1}, uint64_t{3}}) {
        std::unique_ptr<IndicatorsGridCells> model;
        if (lang == 1) {
            model = std::make_unique<StockDetailOfIndicatorsModel>(AppSetting::defaultSetting(),
                                                                   AppUser::defaultUser());
        } else {
            model = std::make_unique<StockDetailOfIndicatorsModel_English>(AppSetting::defaultSetting(),
                                                                           AppUser::defaultUser());
        }
        model->setContext(context(lang));
        const auto row = record("E00700", 'A');
        model->setupWithStockItem(&row);
        model->showQuoteReportData(sec.quote());
        // The search covers titles as well as values. Titles equal their keys here, so a key
        // containing "nan" or "inf" in lower case would also fail it.
        for (int i = 0; i < model->cellCount(); ++i) {
            const std::string& text = model->cellAt(i).text;
            EXPECT_EQ(text.find("nan"), std::string::npos) << i;
            EXPECT_EQ(text.find("inf"), std::string::npos) << i;
        }
        // An unknown or empty code gets no layout: every cell is blanked, not left with the old titles.
        for (const char* code : {"", "X123", "FHSI"}) {
            const auto unknown = record(code, 'A');
            model->setupWithStockItem(&unknown);
            for (int i = 0; i < model->cellCount(); ++i) {
                EXPECT_EQ(model->cellAt(i).text, "") << code << " " << i;
            }
            Security stray(code, 'A');
            fillHongKong(*stray.report);
            // A report full of figures must not bring back any text while the grid has no layout.
            model->showQuoteReportData(stray.quote());
            for (int i = 0; i < model->cellCount(); ++i) {
                EXPECT_EQ(model->cellAt(i).text, "") << code << " " << i;
            }
        }
        // These calls have no expectations after them; they only have to return. The refill runs
        // right after a null report, so it must cope with having no data to show.
        model->showQuoteReportData(nullptr);
        model->changeD();
        model->setupWithStockItem(nullptr);
    }
}

}  // namespace
}  // namespace kq::test
