/*
 * Checks the marks on the candle chart: ex-rights icons, trading-signal rings and discs, their
 * wording, and their reaction to the mouse. A test loads bars into a KlineItemKline, sets the
 * records or the signal dictionary, and calls drawRKLZ(), which also fills in the frames the item
 * uses for hit testing. Mouse calls therefore come after a drawing. What the item then asks of its
 * surroundings goes through a KlineMarkHost, replaced here by a recorder that turns each call into
 * a line of text.
 */
#include "PowerRecords.h"
#include "RecordingCanvas.h"
#include "features/chart/core/KQPowerDataWording.h"
#include "features/chart/core/KlineItemKline.h"
#include "features/chart/core/KlineTrendDic.h"

#include "foundation/AppSetting.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/THongKongPowerClass.h"
#include "marketdata/model/records/VQPowerDataClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::hkRecord;
using test::record;

using test::RecordingCanvas;

// The candle's body runs from price to price + 0.5 and its wicks reach 1 above and below price, so
// the body is never empty and rises.
DayBarDiao makeBar(int32_t date, float price) {
    DayBarDiao bar;
    bar.setDate(date);
    bar.setOpen(price);
    bar.setHigh(price + 1);
    bar.setLow(price - 1);
    bar.setClose(price + 0.5f);
    bar.setShare(100);
    return bar;
}

// The weekdays from Monday 5 to Friday 30 January 2015.
std::vector<DayBarDiao> january2015() {
    std::vector<DayBarDiao> bars;
    for (int day = 5; day <= 30; ++day) {
        // Day 5 is a Monday, so remainders 5 and 6 are the weekend. Twenty bars remain: the 5th is
        // bar 0, the 12th bar 5, the 20th bar 11 and the 30th bar 19.
        if ((day - 5) % 7 < 5) {
            bars.push_back(makeBar(20150100 + day, 10.0f + static_cast<float>(day % 4)));
        }
    }
    return bars;
}

class KlineItemKlineMarksTest : public ::testing::Test {
protected:
    // The language belongs to the shared default setting, so a test that changes it would
    // otherwise affect the ones that run after it.
    void SetUp() override { m_lang = AppSetting::defaultSetting().lang(); }
    void TearDown() override { AppSetting::defaultSetting().setLang(m_lang); }

    // A day chart of January 2015 with every bar visible; 202 points wide its 20 bars fill the pane (slots of
    // 7 from x 62).
    static std::unique_ptr<KlineItemKline> dayChart(const std::string& code, double width = 800) {
        auto item = std::make_unique<KlineItemKline>(code, KlineItem::kModeFull);
        // Type 1 is the day chart, the one that shows trading signals.
        item->setType(1);
        item->setHostBounds(ChartSize{width, 500});
        item->setKlineDataWithData(january2015(), false);
        EXPECT_TRUE(item->calculateData());
        EXPECT_EQ(item->currentCount(), 20u);
        return item;
    }
    // Where the mark of an event on visible bar `j` stands.
    static ChartRect iconFrame(const KlineItemKline& item, int j) {
        // A slot of width w holds a body of w - 2. The 10-point icon is centred on that body, then
        // its frame is widened outwards to whole points, so it can come out 11 wide.
        const double w = item.klineWindow()->currentW();
        const ChartRect exact{item.m_x() + w * j + (w - 2) / 2 - 5, item.m_umaxY() - 20, 10, 10};
        const double x = std::floor(exact.x);
        const double y = std::floor(exact.y);
        return {x, y, std::ceil(exact.maxX()) - x, std::ceil(exact.maxY()) - y};
    }
    static bool sameRect(const ChartRect& a, const ChartRect& b) {
        return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6 &&
               std::fabs(a.width - b.width) < 1e-6 && std::fabs(a.height - b.height) < 1e-6;
    }

    uint64_t m_lang = 0;
};

TEST_F(KlineItemKlineMarksTest, ExRightsMarksStandUnderTheirDatesBarInListOrder) {
    auto item = dayChart("SH600000");
    // Saturday 10 January has no bar: Monday 12 (bar 5) carries it. Then the first bar, a date before the
    // first bar, one after the last, and a second event on the Monday.
    item->setPowerData(
        {record(20150110), record(20150105), record(20150104), record(20150131), record(20150112)});
    RecordingCanvas canvas;
    item->drawRKLZ(canvas);

    const auto& marks = item->fuquanFrameArray();
    ASSERT_EQ(marks.size(), 3u);
    struct Expected {
        int64_t index;
        int bar;
    };
    // A mark's index is the record's position in the list passed in, not among the marks: the
    // records at 2 and 3 have no mark, so the third mark carries 4.
    const std::vector<Expected> expected = {{0, 5}, {1, 0}, {4, 5}};
    for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].index(), expected[i].index);
        EXPECT_TRUE(sameRect(marks[i].frameValue(), iconFrame(*item, expected[i].bar))) << i;
        EXPECT_EQ(marks[i].stockCode(), "SH600000");
        EXPECT_EQ(marks[i].powerData(), item->powerData()[static_cast<size_t>(expected[i].index)]);
    }
    const auto images = canvas.of(RecordingCanvas::Kind::Image);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0]->text, "k_dl");
    EXPECT_EQ(item->indexOfPowerData(20150110), 5);
    // Bar 0 is returned both for a date before the first bar and for one after the last, so the
    // result alone does not say whether the event has a bar to stand on.
    EXPECT_EQ(item->indexOfPowerData(20150101), 0);
    EXPECT_EQ(item->indexOfPowerData(20150201), 0) << "no bar reaches it";
}

TEST_F(KlineItemKlineMarksTest, HongKongStocksMarkOwnRecordsByExRightsDate) {
    auto item = dayChart("E00700");
    // The ordinary record is there to be ignored: for this code the Hong Kong list alone yields
    // marks.
    item->setPowerData({record(20150112)});
    item->setHkPowerData({hkRecord(20150120, 1, 0.5f)});
    RecordingCanvas canvas;
    item->drawRKLZ(canvas);
    ASSERT_EQ(item->fuquanFrameArray().size(), 1u);
    const auto& mark = item->fuquanFrameArray().front();
    EXPECT_TRUE(sameRect(mark.frameValue(), iconFrame(*item, 11)));
    EXPECT_EQ(mark.hkPowerData(), item->hkPowerData().front());
    EXPECT_EQ(mark.powerData(), nullptr);
    EXPECT_EQ(mark.showTips(), "除权：2015年01月20日\n每股派息0.50元");
}

TEST_F(KlineItemKlineMarksTest, TradingSignalsOnTheDayChart) {
    // A long signal on 6 January, a short one on 13 January; the latest ("s", lower case) is short.
    auto signal = [](int64_t date, const char* type, const char* price) {
        TradingSignalInList s;
        s.m_date = date;
        s.m_type = type;
        s.m_price = price;
        return s;
    };
    const auto dic = std::make_shared<const KlineTrendDic>(KlineTrendDic::convertTrendSignalArrToDictionary(
        {signal(20150106, "B", "10.5"), signal(20150113, "S", "11"), signal(20150130, "s", "12.34")}));
    auto item = dayChart("SH600000", 202);
    item->setTrendDic(dic);
    RecordingCanvas canvas;
    item->drawRKLZ(canvas);

    // A ring per signal around the middle of its candle body (the price marks' circles are narrower).
    const double w = item->klineWindow()->currentW() - 2;
    // Rings are recognised by their width, the body's plus 3, because the same canvas also holds
    // the circles of the price marks.
    std::vector<const RecordingCanvas::Call*> rings;
    for (const auto* call : canvas.of(RecordingCanvas::Kind::Ellipse)) {
        if (std::fabs(call->rects[0].width - (w + 3)) < 1e-6) {
            rings.push_back(call);
        }
    }
    ASSERT_EQ(rings.size(), 3u);
    // The body's height is raised to at least 1 point, and the ring is centred on the middle of
    // that. Being 3 wider than the body, the ring starts 1.5 to the left of it.
    const float h = std::max(1.0f, item->getHeightWithUnits(1));
    EXPECT_NEAR(rings[0]->rects[0].y + rings[0]->rects[0].height / 2,
                item->getYcoordinateWithKlineUnits(1) + h / 2, 1e-4);
    EXPECT_NEAR(rings[0]->rects[0].x, item->m_x() + item->klineWindow()->currentW() * 1 - 1.5, 1e-4);

    // Two small icons and the latest signal's disc with its word and price, pulled in from the right edge.
    const auto images = canvas.of(RecordingCanvas::Kind::Image);
    std::vector<std::string> icons;
    for (const auto* image : images) {
        if (image->text != "k_dl") {
            icons.push_back(image->text);
            EXPECT_DOUBLE_EQ(image->rects[0].width, 13);
        }
    }
    // The two older signals get an icon, "duo" for B and "kong" for S. The latest gets the disc in
    // place of an icon.
    EXPECT_EQ(icons, (std::vector<std::string>{"duo", "kong"}));
    const auto discs = canvas.of(RecordingCanvas::Kind::FilledEllipse);
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_EQ(discs[0]->color.red255(), 7);
    EXPECT_EQ(discs[0]->color.green255(), 170);
    EXPECT_TRUE(sameRect(discs[0]->rects[0], item->turnoverSignRect()));
    // The last bar's body is centred on 62 + 7 * 19 + 2.5 = 197.5. A 35-wide disc centred there
    // would end at 215, past the chart's edge at 202, so it is moved left.
    EXPECT_DOUBLE_EQ(item->turnoverSignRect().maxX(), item->m_maxX()) << "the disc stays inside the chart";
    EXPECT_DOUBLE_EQ(item->turnoverSignRect().width, 35);
    EXPECT_TRUE(canvas.hasText("转空"));
    EXPECT_TRUE(canvas.hasText(ReportBase::formatPrice("SH600000", 12.34)));

    // Not the day chart: no signal marks.
    item->setType(2);
    RecordingCanvas week;
    item->drawRKLZ(week);
    EXPECT_TRUE(week.of(RecordingCanvas::Kind::FilledEllipse).empty());
    EXPECT_FALSE(week.hasText("转空"));
}

TEST_F(KlineItemKlineMarksTest, SignalMarkGoesAboveALowRingAndBelowAHighOne) {
    // One bar low in the pane, one high: the line runs up from the first and down from the second.
    auto item = std::make_unique<KlineItemKline>("SH600000", KlineItem::kModeFull);
    item->setType(1);
    item->setHostBounds(ChartSize{800, 500});
    item->setKlineDataWithData(std::vector<DayBarDiao>{makeBar(20150105, 10), makeBar(20150106, 20)}, false);
    ASSERT_TRUE(item->calculateData());
    TradingSignalInList low;
    low.m_date = 20150105;
    low.m_type = "B";
    low.m_price = "10";
    // The copy keeps type and price, so the two signals differ in their date alone and their lines
    // share the colour picked out below.
    TradingSignalInList high = low;
    high.m_date = 20150106;
    item->setTrendDic(
        std::make_shared<const KlineTrendDic>(KlineTrendDic::convertTrendSignalArrToDictionary({low, high})));
    RecordingCanvas canvas;
    item->drawRKLZ(canvas);
    std::vector<const RecordingCanvas::Call*> lines;
    for (const auto* call : canvas.of(RecordingCanvas::Kind::Segments)) {
        // Signal lines are told from other two-point segments by their red component.
        if (call->points.size() == 2 && call->color.red255() == 244) {
            lines.push_back(call);
        }
    }
    ASSERT_EQ(lines.size(), 2u);
    const auto middle = [&](size_t bar) {
        return item->getYcoordinateWithKlineUnits(bar) + std::max(1.0f, item->getHeightWithUnits(bar)) / 2;
    };
    // The ring's diameter is the slot width less the 2-point gap plus 3, as in the ring test
    // above.
    const double r = (item->klineWindow()->currentW() - 2 + 3) / 2.0;
    // y grows downwards, so a larger middle means lower in the pane. These two checks make sure
    // the bars really fall on either side of the limit before the directions are compared.
    ASSERT_GE(middle(0), item->m_umaxY() / 2 - 1) << "the low bar's ring is in the lower half";
    ASSERT_LT(middle(1), item->m_umaxY() / 2 - 1);
    // Both lines list their upper end first. The end touching the ring is therefore points[1] for
    // the low bar and points[0] for the high one.
    EXPECT_NEAR(lines[0]->points[1].y, middle(0) - r, 1e-4) << "the line rises from the top of the low ring";
    EXPECT_NEAR(lines[0]->points[0].y, middle(0) - r - 24, 1e-4);
    EXPECT_NEAR(lines[1]->points[0].y, middle(1) + r, 1e-4) << "and falls from the bottom of the high one";
    EXPECT_NEAR(lines[1]->points[1].y, middle(1) + r + 24, 1e-4);
    // The latest (the high one) has its disc below its ring.
    EXPECT_NEAR(item->turnoverSignRect().y, middle(1) + r + 24, 1e-4);
}

TEST_F(KlineItemKlineMarksTest, TrendDictionaryKeepsOneSignalADateAndTheLatest) {
    TradingSignalInList a;
    a.m_date = 20240102;
    a.m_type = "B";
    TradingSignalInList b = a;
    b.m_date = 20240105;
    b.m_type = "S";
    const auto dic = KlineTrendDic::convertTrendSignalArrToDictionary({a, b});
    EXPECT_EQ(dic.byDate.size(), 2u);
    ASSERT_TRUE(dic.lastDate);
    EXPECT_EQ(*dic.lastDate, 20240105);
    EXPECT_TRUE(dic.isLast(20240105));
    EXPECT_FALSE(dic.isLast(20240102));
    // With no signals lastDate has no value, so it has to be tested before it is dereferenced.
    const auto none = KlineTrendDic::convertTrendSignalArrToDictionary({});
    EXPECT_TRUE(none.byDate.empty());
    EXPECT_FALSE(none.lastDate);
}

TEST_F(KlineItemKlineMarksTest, ExRightsWording) {
    struct Case {
        uint64_t lang;
        std::shared_ptr<VQPowerDataClass> r;
        std::string tip;
        std::string row;
    };
    // Ratios are per share and worded per ten: 0.3 reads as 3 shares and a payout of 0.25 as 2.50.
    // A rights price without a rights ratio adds nothing. Month 13 shows as "--" while the rest of
    // the wording stays. English changes the date format of the single row but not the tip.
    const std::vector<Case> cases = {
        {AppSetting::kLangSimplifiedChinese, record(20150612), "除权信息：\n2015年06月12日", "2015-06-12   "},
        {AppSetting::kLangSimplifiedChinese, record(20150612, 0.3f, 0, 0, 0.25f),
         "除权信息：\n2015年06月12日\n每10股送3股\n每10股派息2.50元",
         "2015-06-12   每10股送3股，每10股派息2.50元"},
        {AppSetting::kLangEnglish, record(20150612, 0.3f, 0, 0, 0.25f),
         "除权信息：\n2015年06月12日\n每10股送3股\n每10股派息2.50元",
         "06/12/2015   每10股送3股，每10股派息2.50元"},
        {AppSetting::kLangSimplifiedChinese, record(20150612, 0, 0.3f, 8.5f),
         "除权信息：\n2015年06月12日\n每10股配3股，配股价：8.50元",
         "2015-06-12   每10股配3股，配股价：8.50元"},
        {AppSetting::kLangSimplifiedChinese, record(20150612, 0, 0, 8.5f), "除权信息：\n2015年06月12日",
         "2015-06-12   "},
        {AppSetting::kLangSimplifiedChinese, record(20151312, 0.1f), "除权信息：\n--\n每10股送1股",
         "--   每10股送1股"},
    };
    for (const auto& c : cases) {
        AppSetting::defaultSetting().setLang(c.lang);
        EXPECT_EQ(KQPowerDataWording::powerDataInfo(*c.r).value_or("nil"), c.tip);
        EXPECT_EQ(KQPowerDataWording::singleLinepowerDataInfo(*c.r).value_or("nil"), c.row);
    }
    // The last case's language is set again explicitly because the Hong Kong rows below expect the
    // year-first date.
    AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
    // A date of 0 gives no wording at all, even with a bonus ratio present, unlike the invalid
    // date above.
    EXPECT_FALSE(KQPowerDataWording::powerDataInfo(*record(0, 1)));
    EXPECT_FALSE(KQPowerDataWording::singleLinepowerDataInfo(*record(0, 1)));
    EXPECT_FALSE(KQPowerDataWording::powerDataInfo(*hkRecord(0, 1, 1)));

    struct HKCase {
        std::shared_ptr<THongKongPowerClass> r;
        std::string text;
    };
    // The second argument picks the wording and decides how the numbers after it read: 0.5 is cash
    // for kind 1, while 20 is a percentage for kind 5 and 10 is the number of shares merged for
    // kind 6. Kinds 0 and 8 have no wording and leave just the date line.
    for (const HKCase& c :
         {HKCase{hkRecord(20150612, 1, 0.5f), "每股派息0.50元"},
          HKCase{hkRecord(20150612, 2, 1, 10), "每10股送1股"},
          HKCase{hkRecord(20150612, 3, 0.1f, 1, 10), "每股派息0.10元，每10股送1股"},
          HKCase{hkRecord(20150612, 4, 1, 5, 2.5f), "每5股供1股，供股价2.50"},
          HKCase{hkRecord(20150612, 5, 20, 3), "供股率20.00%，供股价3.00"},
          HKCase{hkRecord(20150612, 6, 10), "10股合1股"}, HKCase{hkRecord(20150612, 7, 4), "1股拆4股"},
          HKCase{hkRecord(20150612, 0, 4), ""}, HKCase{hkRecord(20150612, 8, 4), ""}}) {
        EXPECT_EQ(KQPowerDataWording::powerDataInfo(*c.r).value_or("nil"), "除权：2015年06月12日\n" + c.text);
        EXPECT_EQ(KQPowerDataWording::singleLinepowerDataInfo(*c.r).value_or("nil"),
                  "2015-06-12   " + c.text);
    }
}

// What the item asked of its host, one line per call.
class RecordingHost : public KlineMarkHost {
public:
    void showTipsView(const ChartRect& rect, const std::string& text, double minX, double maxX) override {
        // Calls are kept as text in order of arrival, so a test compares the whole sequence and an
        // extra or missing call shows up.
        calls.push_back("tip " + text);
        lastRect = rect;
        limits = {minX, maxX};
    }
    void removeTipsView() override { calls.push_back("remove"); }
    void setPointingCursor(bool pointing) override { calls.push_back(pointing ? "hand" : "arrow"); }
    void showPowerDataTable(const std::string& stockCode, bool hongKong, int64_t selectedIndex,
                            const ChartPoint& location) override {
        // The x is cut to a whole number to keep the text comparable; y is not recorded.
        calls.push_back("table " + stockCode + (hongKong ? " hk " : " a ") + std::to_string(selectedIndex) +
                        " " + std::to_string(static_cast<int>(location.x)));
    }
    std::vector<std::string> calls;
    ChartRect lastRect;
    std::pair<double, double> limits;
};

ChartPoint centreOf(const ChartRect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

TEST_F(KlineItemKlineMarksTest, TheFirstMarkUnderThePointerGetsTheTipAndTheClick) {
    AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
    auto item = dayChart("SH600000");
    // Two events on Monday 12 January overlap; the earlier record wins.
    item->setPowerData({record(20150101), record(20150112, 0.3f), record(20150112, 0, 0, 0, 0.25f),
                        record(20150120, 0, 0, 0, 0.5f)});
    RecordingCanvas canvas;
    item->drawRKLZ(canvas);
    ASSERT_EQ(item->fuquanFrameArray().size(), 3u);
    RecordingHost host;
    item->setMarkHost(&host);
    const ChartRect first = item->fuquanFrameArray()[0].frameValue();

    // The second move stays inside the same mark: the cursor is set again, but the tip is not
    // asked for again.
    item->mouseMove(centreOf(first));
    item->mouseMove({centreOf(first).x + 1, centreOf(first).y});
    const std::string wording = *KQPowerDataWording::powerDataInfo(*item->powerData()[1]);
    const std::vector<std::string> entered = {"hand", "tip " + wording, "hand"};
    EXPECT_EQ(host.calls, entered) << "one bubble per entry";
    EXPECT_TRUE(sameRect(host.lastRect, first));
    EXPECT_EQ(host.limits, std::make_pair(item->m_x(), item->m_maxX()));
    EXPECT_EQ(item->hoveredMarkIndex(), 0);

    host.calls.clear();
    item->mouseMove({first.x - 30, first.y});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"arrow", "remove", "remove"}));
    EXPECT_EQ(item->hoveredMarkIndex(), KlineItemKline::kNoIndex);
    EXPECT_FALSE(item->isMarkTipShown());

    host.calls.clear();
    EXPECT_TRUE(item->mouseDown(centreOf(first)));
    // A press beside the marks is reported as not handled and asks nothing of the host, so the
    // list below holds one call.
    EXPECT_FALSE(item->mouseDown({first.x - 30, first.y}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"table SH600000 a 1 " +
                                                    std::to_string(static_cast<int>(centreOf(first).x))}));

    // Cleaning forgets the hover and takes the bubble away.
    item->mouseMove(centreOf(first));
    host.calls.clear();
    item->cleanContext();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"remove"}));
    // After cleaning the index reads 0, the same value as while the first mark is hovered, so
    // isMarkTipShown() is what tells that no bubble is up.
    EXPECT_EQ(item->hoveredMarkIndex(), 0);
    EXPECT_FALSE(item->isMarkTipShown());
    // The item keeps a pointer to the host, and host, declared later, is destroyed first.
    // Detaching it here keeps the item from holding a dangling pointer during its own destruction.
    item->setMarkHost(nullptr);
}

struct TrendTipCase {
    const char* type;
    const char* price;
    std::optional<double> last;
    const char* direction;
    const char* yield;
};

TEST_F(KlineItemKlineMarksTest, TheSignalTipTellsDirectionDateDaysAndYield) {
    AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
    // For a short signal the yield is (entry - last) / entry, so 10 down to 9 is a gain of 10.00%;
    // for a long one the sign is reversed. An entry price of 0 gives 0.00% instead of a division
    // by zero.
    const std::vector<TrendTipCase> cases = {
        {"S", "10", 9.0, "转空", "10.00%"},
        {"s", "10", 9.0, "转多", "10.00%"},  // the word reads the exact type, the yield any case
        {"B", "10", 11.0, "转多", "10.00%"},
        {"B", "10", 9.0, "转多", "-10.00%"},
        {"B", "0", 9.0, "转多", "0.00%"},
        {"B", "10", std::nullopt, "转多", "--"},  // no quote: no yield rather than a made-up one
    };
    for (const auto& c : cases) {
        auto item = dayChart("SH600000");
        item->setLastPriceHandler([last = c.last](const std::string&) { return last; });
        TradingSignalInList signal;
        signal.m_date = 20150112;
        signal.m_type = c.type;
        signal.m_price = c.price;
        // The tip shows this number as the count of days; it comes from the record and is not
        // worked out from the date.
        signal.m_num = 7;
        const std::string tip = item->getTrendShowTips(signal);
        // U+3000 is a space as wide as a Chinese character. Two-character captions take three and
        // the three-character ones take two, so the values start in the same column.
        const std::string gap3 = "\u3000\u3000\u3000";
        const std::string gap2 = "\u3000\u3000";
        const std::string price = ReportBase::formatPrice("SH600000", std::strtod(c.price, nullptr));
        const std::string expected = "趋势" + gap3 + c.direction + "\n日期" + gap3 + "2015.01.12\n入场价" +
                                     gap2 + price + "\n天数" + gap3 + "7\n收益率" + gap2 + c.yield;
        EXPECT_EQ(tip, expected) << c.type << " " << c.price;
    }
}

TEST_F(KlineItemKlineMarksTest, OnlyTheLatestSignalsDiscShowsATip) {
    auto item = dayChart("SH600000");
    TradingSignalInList older;
    older.m_date = 20150107;
    older.m_type = "S";
    older.m_price = "11";
    TradingSignalInList latest;
    latest.m_date = 20150120;
    latest.m_type = "B";
    latest.m_price = "10";
    auto signals = KlineTrendDic::convertTrendSignalArrToDictionary({older, latest});
    item->setTrendDic(std::make_shared<const KlineTrendDic>(std::move(signals)));
    RecordingCanvas canvas;
    item->drawRKLZ(canvas);
    RecordingHost host;
    item->setMarkHost(&host);
    // The disc's frame is known only after drawRKLZ(). Moving twice on the same spot must give one
    // tip, and unlike on an ex-rights mark no cursor call is expected.
    item->mouseMove(centreOf(item->turnoverSignRect()));
    item->mouseMove(centreOf(item->turnoverSignRect()));
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0], "tip " + item->getTrendShowTips(latest));
    EXPECT_TRUE(sameRect(host.lastRect, item->turnoverSignRect()));
    item->setMarkHost(nullptr);
}

}  // namespace
}  // namespace kq
