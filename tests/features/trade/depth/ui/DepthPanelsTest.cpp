#include "DepthTestPort.h"
#include "DepthTestRights.h"
#include "RecordingDataManager.h"
#include "ScreenTest.h"
#include "features/trade/core/TradeWindowGeometry.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/depth/core/ClickQuoteService.h"
#include "features/trade/depth/ui/TradeDetailDataView.h"
#include "features/trade/depth/ui/TradeDetailDataViewController.h"
#include "features/trade/depth/ui/TradeQuoteDepthPart.h"
#include "features/trade/depth/ui/TradingOfBuySell_MiniView.h"
#include "features/trade/depth/ui/TradingOfBuySell_MiniViewCell.h"
#include "features/trade/depth/ui/TradingOfBuySell_MiniViewController.h"
#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "foundation/Preferences.h"
#include "marketdata/login/VEZBrokerRelated.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/port/QuoteFreshness.h"
#include "marketdata/service/ReportQuote.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "platform/StringsTable.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQPercent_view.h"
#include "ui/controls/NSRefreshButton.h"
#include "ui/controls/XQButton.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace kq::test {
namespace {

std::shared_ptr<ItemReport> hkReport(const std::string& code, float bidVolume, float askVolume) {
    auto report = std::make_shared<ItemReport>();
    report->setStockCode(code);
    report->setNominal(350.0f);
    report->setPrevclose(352.4f);
    report->setChg(-2.4f);
    report->setChgPer(-0.68f);
    BidAskLadder ladder;
    for (size_t i = 0; i < BidAskLadder::kLevels; ++i) {
        ladder.bid[i] = 350.0f - 0.2f * static_cast<float>(i);
        ladder.ask[i] = 350.2f + 0.2f * static_cast<float>(i);
        ladder.BidQunlity[i] = bidVolume;
        ladder.AskQunlity[i] = askVolume;
    }
    report->setBid_Ask(ladder);
    return report;
}

// Pictures for the README when KQ_SCREENSHOT_DIR names a folder.
void keep(const QImage& image, const char* name) {
    if (const char* dir = std::getenv("KQ_SCREENSHOT_DIR")) {
        image.save(QString(dir) + "/" + name);
    }
}

bool contains(const QImage& image, const QRect& area, const QColor& color) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y).rgb() == color.rgb()) return true;
        }
    }
    return false;
}

class DepthPanelsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerQuoteMessages();
        m_user.types = {{"E00700", "A"}, {"B600000", "A"}};
        m_user.names = {{"E00700", "腾讯控股"}, {"B600000", "浦发银行"}};
    }
    DepthTestUser m_user;
    // The signed-in user the parts' link and account defaults read.
    AppUser m_signedIn;
};

TEST_F(DepthPanelsTest, FiveLevelsFillRowsBarAndHeader) {
    TradingOfBuySell_MiniView view(m_user.rights());
    view.resize(175, TradingOfBuySell_MiniView::kContentHeight);
    view.onItemChangeWithStockCode("E00700");
    // 300 bid and 100 ask per level after the factor: the ask side's share is a quarter.
    view.showL5L1L10Data(screenQuoteOfReport(*hkReport("E00700", 3, 1)));
    ASSERT_EQ(view.dataSource().size(), 5u);
    EXPECT_FLOAT_EQ(view.askShare(), 0.25f);
    EXPECT_EQ(view.nominalPriceTextField()->text().toStdString(),
              "350.00" + Preferences::getArrowStringWithNomailPrice(350.0f, 352.4f));
    EXPECT_EQ(view.chgPerTextField()->text(), "-2.400");
    EXPECT_EQ(view.chgTextField()->text(), "-0.68%");
    // Row 4 is ask level 1 ("卖", b1), row 5 bid level 1 ("买", o1).
    EXPECT_EQ(view.cell(0, 4)->sideText(), "卖");
    EXPECT_EQ(view.cell(0, 4)->levelImageName(), "b1");
    EXPECT_EQ(view.cell(0, 4)->priceText(), "350.20");
    EXPECT_EQ(view.cell(0, 5)->sideText(), "买");
    EXPECT_EQ(view.cell(0, 5)->levelImageName(), "o1");
    EXPECT_EQ(view.cell(0, 5)->volumeText(), "300");
    EXPECT_TRUE(view.cell(1, 0)->isHidden());

    const QImage image = view.grab().toImage();
    keep(image, "depth-5-levels.png");
    // The bar: the ask share from the left in the fall colour, the rest in the rise colour.
    const int barY = TradingOfBuySell_MiniView::kHeaderHeight + 10;
    EXPECT_TRUE(sameRgb(pixel(image, 20, barY), ThemeColors::colorWithValue(-1)));
    EXPECT_TRUE(sameRgb(pixel(image, 150, barY), ThemeColors::colorWithValue(1)));
    // The bid volume in the bid side's colour, the ask price in the rise colour against the previous close.
    const QColor buyVolume = skinColor("stocks-TradingOfBuySell_MiniViewCell-Buy3", 0);
    const QRect row5 = view.cell(0, 5)->geometry();
    EXPECT_TRUE(contains(image, view.cell(0, 5)->volumeRect().translated(row5.topLeft()), buyVolume));
    const QRect row0 = view.cell(0, 0)->geometry();
    const QColor sellVolume = skinColor("stocks-TradingOfBuySell_MiniViewCell-Sell3", 0);
    EXPECT_TRUE(contains(image, view.cell(0, 0)->volumeRect().translated(row0.topLeft()), sellVolume));
    const QColor fall =
        ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(350.0f, 352.4f));
    EXPECT_TRUE(contains(image, view.cell(0, 5)->priceRect().translated(row5.topLeft()), fall));
    EXPECT_FALSE(contains(image, view.cell(0, 5)->priceRect().translated(row5.topLeft()), buyVolume));

    // Both totals 0: the rows are rebuilt, but the bar keeps its value.
    view.showL5L1L10Data(screenQuoteOfReport(*hkReport("E00700", 0, 0)));
    EXPECT_FLOAT_EQ(view.askShare(), 0.25f);
}

// A lost market-data link puts a notice over the panel's top rows until the code's next depth push.
TEST_F(DepthPanelsTest, LostLinkNoticeStaysUntilTheNextDepthPush) {
    const auto manager = std::make_shared<RecordingDataManager>();
    manager->reports["E00700"] = hkReport("E00700", 3, 1);
    {
        TradingOfBuySell_MiniViewController depth(
            m_user.rights(), std::make_shared<DepthTestPort>(manager),
            ClickQuoteService::create(VEZBrokerRelated::create(VEZChooseSite::create())), m_signedIn);
        depth.resize(175, TradingOfBuySell_MiniView::kContentHeight);
        depth.changeStockCode("E00700", 0);
        depth.show();
        EXPECT_EQ(depth.findChild<QLabel*>("notCurrentBanner"), nullptr) << "made when it first shows";

        NotificationCenter::defaultCenter().post(std::string(kNotificationDidDisconnect));
        QLabel* banner = nullptr;
        ASSERT_TRUE(pumpEventsUntil([&] {
            banner = depth.findChild<QLabel*>("notCurrentBanner");
            return banner && banner->isVisible();
        }));
        EXPECT_EQ(banner->text(), localizedText(QuoteFreshness::kTextNotCurrent));
        EXPECT_EQ(banner->geometry().top(), 0);
        EXPECT_EQ(banner->width(), depth.width());
        const QImage image = depth.grab().toImage();
        keep(image, "depth-not-current.png");
        EXPECT_TRUE(contains(image, banner->geometry(), ThemeColors::colorWithName("g-red")));

        // Another code's push says nothing of this one.
        auto other = std::make_shared<RDSTTFRAME_DATA_BID_ASK_10Response>();
        other->setType(RDSTTFRAME_DATA_BID_ASK_10Response::kType);
        other->setItemCode("E00005");
        manager->deliver(other);
        drainMainQueue();  // where the freshness tells its changes
        EXPECT_TRUE(banner->isVisible());

        auto push = std::make_shared<RDSTTFRAME_DATA_BID_ASK_10Response>();
        push->setType(RDSTTFRAME_DATA_BID_ASK_10Response::kType);
        push->setItemCode("E00700");
        manager->deliver(push);
        ASSERT_TRUE(pumpEventsUntil([&] { return !banner->isVisible(); }));
    }
}

// The contrast ratio of two colours (relative luminance, sRGB), 1 to 21.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            v /= 255;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// In every shipped skin the sides' volume colours stand out from the cell's background, on which the
// volumes are written and which writes the level numbers on their tiles of the side's colour.
TEST(DepthSkinColoursTest, SideColoursStandOutFromTheBackgroundInEverySkin) {
    const auto root = test::sourceRoot() / "resources/strings";
    for (const char* skin : {"WhiteSkin", "BlackSkin", "DarkMode"}) {
        const auto table = StringsTable::load(root / (std::string(skin) + ".strings"));
        ASSERT_TRUE(table) << skin;
        const auto color = [&](std::string_view key) {
            const std::string* hex = table->find(key);
            EXPECT_NE(hex, nullptr) << skin << " " << key;
            return hex ? QColor(QString("#") + QString::fromStdString(*hex)) : QColor();
        };
        const QColor background = color("g-background1");
        for (const char* side :
             {"stocks-TradingOfBuySell_MiniViewCell-Buy3", "stocks-TradingOfBuySell_MiniViewCell-Sell3"}) {
            EXPECT_GE(contrast(color(side), background), 4.5) << skin << " " << side;
        }
    }
}

// The level tile is painted in the side's colour with its number in the background's colour (test skin:
// every key its own colour), and the longest volume of a level fits beside the price in one column.
TEST_F(DepthPanelsTest, LevelTilesAndTheLongestVolumeAreReadable) {
    TradingOfBuySell_MiniView view(m_user.rights());
    view.resize(TradingOfBuySell_MiniView::kColumnWidth, TradingOfBuySell_MiniView::kContentHeight);
    view.onItemChangeWithStockCode("E00700");
    view.showL5L1L10Data(screenQuoteOfReport(*hkReport("E00700", 99999.99f, 88888.88f)));
    const QImage image = view.grab().toImage();
    const QColor background = skinColor("g-background1", 0);
    const QColor app = skinColor("g-appColor", 0);
    for (const int row : {0, 5}) {
        auto* cell = view.cell(0, row);
        const QColor side = skinColor(row < 5 ? "stocks-TradingOfBuySell_MiniViewCell-Sell3"
                                              : "stocks-TradingOfBuySell_MiniViewCell-Buy3",
                                      0);
        const QRect tile = cell->levelRect().adjusted(2, 2, -2, -2).translated(cell->geometry().topLeft());
        // The tile in the side's colour, with its number written over it in another colour...
        EXPECT_TRUE(contains(image, tile, side)) << row;
        bool written = false;
        for (int y = tile.top(); y <= tile.bottom(); ++y) {
            for (int x = tile.left(); x <= tile.right(); ++x) {
                written = written || image.pixelColor(x, y).rgb() != side.rgb();
            }
        }
        EXPECT_TRUE(written) << row;
        // ... the background's, not the text colour, which need not stand out from the side's.
        EXPECT_EQ(TradingOfBuySell_MiniViewCell::levelNumberColor().rgb(), background.rgb());
        EXPECT_NE(TradingOfBuySell_MiniViewCell::levelNumberColor().rgb(), app.rgb());
        // The volume (hundreds of thousands of shares) ends inside the cell and starts after the price.
        EXPECT_GT(cell->volumeText().size(), 3);
        EXPECT_GT(cell->volumeRect().left(), cell->priceRect().right() + 2)
            << cell->volumeText().toStdString();
        EXPECT_GE(cell->volumeRect().left(), 0);
        EXPECT_LE(cell->volumeRect().right(), cell->width() - 1);
    }
}

// Ten levels in what the trading window's order column leaves beside the ticket: both columns, their
// volumes and the level switch lie inside the panel.
TEST_F(DepthPanelsTest, TenLevelsFitTheOrderColumnWithTheirSwitch) {
    // The order ticket beside the panel is 200 points wide.
    const int width = TradeWindowGeometry::kOrderWidthTen[0] - 200;
    TradingOfBuySell_MiniView view(m_user.rights());
    view.resize(width, TradingOfBuySell_MiniView::kContentHeight);
    view.onItemChangeWithStockCode("E00700");
    view.showL5L1L10Data(screenQuoteOfReport(*hkReport("E00700", 99999.99f, 88888.88f)));
    view.chooseButtonAction();
    ASSERT_TRUE(view.isDang10());
    EXPECT_LE(view.chooseButton()->geometry().right(), width - 1);
    for (const int row : {0, 9}) {
        const auto* cell = view.cell(1, row);
        EXPECT_LE(cell->geometry().right(), width - 1);
        EXPECT_GT(cell->volumeRect().left(), cell->priceRect().right() + 2);
        EXPECT_LE(cell->volumeRect().right(), cell->width() - 1);
    }
    keep(view.grab().toImage(), "depth-10-levels-order-column.png");
    // The part holding the panel asks for no more than that width, so the order column never clips it.
    TradeWindowSelection selection;
    TradeQuoteDepthPart::Dependencies dependencies;
    dependencies.rights = m_user.rights();
    dependencies.user = &m_signedIn;
    dependencies.port = std::make_shared<DepthTestPort>(std::make_shared<RecordingDataManager>());
    dependencies.service = ClickQuoteService::create(VEZBrokerRelated::create(VEZChooseSite::create()));
    TradeQuoteDepthPart part(selection, dependencies);
    TradingOfBuySell_MiniView* inside = part.depth()->mTradingOfBuySell_MiniView();
    inside->onItemChangeWithStockCode("E00700");
    inside->chooseButtonAction();
    ASSERT_TRUE(selection.isTenLevels());
    EXPECT_LE(part.minimumWidth(), width);
}

// Each piece made without its port says so at once instead of showing nothing, and so does the depth made
// without its click-quote service, a service without its server, or a part without the user its depth and
// defaults read.
TEST_F(DepthPanelsTest, APieceWithoutItsPortFailsLoudly) {
    TradeWindowSelection selection;
    for (const auto pieces : {TradeQuoteDepthPart::Pieces::Summary, TradeQuoteDepthPart::Pieces::Depth}) {
        TradeQuoteDepthPart::Dependencies dependencies;
        dependencies.pieces = pieces;
        dependencies.rights = m_user.rights();
        dependencies.user = &m_signedIn;
        dependencies.service = ClickQuoteService::create(VEZBrokerRelated::create(VEZChooseSite::create()));
        EXPECT_THROW(TradeQuoteDepthPart(selection, dependencies), std::invalid_argument);
    }
    TradeQuoteDepthPart::Dependencies dependencies;
    dependencies.pieces = TradeQuoteDepthPart::Pieces::Depth;
    dependencies.rights = m_user.rights();
    dependencies.user = &m_signedIn;
    dependencies.port = std::make_shared<DepthTestPort>(std::make_shared<RecordingDataManager>());
    EXPECT_THROW(TradeQuoteDepthPart(selection, dependencies), std::invalid_argument);
    EXPECT_THROW(ClickQuoteService::create(nullptr), std::invalid_argument);
    // Nor without the signed-in user its defaults read.
    dependencies.service = ClickQuoteService::create(VEZBrokerRelated::create(VEZChooseSite::create()));
    dependencies.user = nullptr;
    EXPECT_THROW(TradeQuoteDepthPart(selection, dependencies), std::invalid_argument);
    // The depth reads the user for its click quotes whatever defaults are set; the summary alone does not.
    dependencies.tradeLinked = [](const std::string&) { return false; };
    dependencies.tradeAccount = [](const std::string&) { return std::optional<std::string>(); };
    EXPECT_THROW(TradeQuoteDepthPart(selection, dependencies), std::invalid_argument);
    dependencies.pieces = TradeQuoteDepthPart::Pieces::Summary;
    EXPECT_NO_THROW(TradeQuoteDepthPart(selection, dependencies));
    dependencies.pieces = TradeQuoteDepthPart::Pieces::Depth;
    dependencies.user = &m_signedIn;
    EXPECT_NO_THROW(TradeQuoteDepthPart(selection, dependencies));
}

TEST_F(DepthPanelsTest, TenLevelsOnlyWhereTheSwitchIsAllowed) {
    TradingOfBuySell_MiniView view(m_user.rights());
    view.resize(350, TradingOfBuySell_MiniView::kContentHeight);
    std::vector<bool> told;
    view.setLevelsHandler([&](bool ten) { told.push_back(ten); });
    view.onItemChangeWithStockCode("B600000");
    view.chooseButtonAction();
    EXPECT_FALSE(view.isDang10());
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(view.chooseButton()->toolTip().toStdString(), "当前股票类型不能选档位");

    view.onItemChangeWithStockCode("E00700");
    EXPECT_EQ(view.chooseButton()->toolTip().toStdString(), "选择档位");
    view.showL5L1L10Data(screenQuoteOfReport(*hkReport("E00700", 2, 1)));
    QTest::mouseClick(view.chooseButton(), Qt::LeftButton);
    EXPECT_TRUE(view.isDang10());
    EXPECT_EQ(told, (std::vector<bool>{true}));
    ASSERT_EQ(view.dataSource().size(), 10u);
    EXPECT_FALSE(view.cell(1, 0)->isHidden());
    EXPECT_EQ(view.cell(1, 0)->levelImageName(), "b10");
    EXPECT_EQ(view.cell(1, 9)->levelImageName(), "o10");
    keep(view.grab().toImage(), "depth-10-levels.png");

    // A Hong Kong clear keeps the columns; any other market goes back to one.
    view.removeDataSourceWithMarket(1);
    EXPECT_TRUE(view.isDang10());
    view.removeDataSourceWithMarket(0);
    EXPECT_FALSE(view.isDang10());
    EXPECT_TRUE(view.cell(1, 0)->isHidden());
    EXPECT_EQ(view.cell(0, 0)->priceText(), "--");
}

TEST_F(DepthPanelsTest, ClicksOnPricesAndVolumesGoToTheSelection) {
    auto manager = std::make_shared<RecordingDataManager>();
    manager->reports["E00700"] = hkReport("E00700", 3, 0);
    TradeWindowSelection selection;
    std::vector<TradeWindowSelection::QuotePick> picks;
    auto token =
        selection.observePicks([&](const TradeWindowSelection::QuotePick& pick) { picks.push_back(pick); });
    TradeQuoteDepthPart::Dependencies dependencies;
    dependencies.rights = m_user.rights();
    dependencies.user = &m_signedIn;
    dependencies.port = std::make_shared<DepthTestPort>(manager);
    dependencies.service = ClickQuoteService::create(VEZBrokerRelated::create(VEZChooseSite::create()));
    dependencies.tradeLinked = [](const std::string&) { return false; };
    TradeQuoteDepthPart part(selection, dependencies);
    part.resize(360, 400);
    part.show();
    selection.setStockCode("E00700");
    EXPECT_EQ(part.depth()->mStockCode(), "E00700");
    EXPECT_EQ(part.summary()->itemCode(), "E00700");
    EXPECT_EQ(manager->sent, (std::vector<std::string>{"18001 E00700", "channel E00700 1 6", "10006 E00700",
                                                       "channel E00700 1 8"}));
    TradingOfBuySell_MiniView* view = part.depth()->mTradingOfBuySell_MiniView();
    ASSERT_EQ(view->dataSource().size(), 5u);

    // Bid level 1's price (row 5), then its volume; ask level 1 (row 4) has no volume: nothing is sent.
    // The panel draws its cells and takes their clicks.
    TradingOfBuySell_MiniViewCell* bid1 = view->cell(0, 5);
    const QPoint bid1At = bid1->geometry().topLeft();
    QTest::mouseClick(view, Qt::LeftButton, {}, bid1At + bid1->priceRect().center());
    QTest::mouseClick(view, Qt::LeftButton, {}, bid1At + bid1->volumeRect().center());
    TradingOfBuySell_MiniViewCell* ask1 = view->cell(0, 4);
    QTest::mouseClick(view, Qt::LeftButton, {}, ask1->geometry().topLeft() + ask1->volumeRect().center());
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_TRUE(picks[0].isPrice);
    EXPECT_EQ(picks[0].price, "350.00");
    EXPECT_EQ(picks[0].number, "300");
    EXPECT_FALSE(picks[1].isPrice);
    EXPECT_EQ(picks[1].number, "300");

    // Another stock closes the old channels once and opens the new ones.
    manager->sent.clear();
    selection.setStockCode("B600000");
    EXPECT_EQ(manager->sent,
              (std::vector<std::string>{"channel E00700 0 6", "18001 B600000", "channel B600000 1 6",
                                        "channel E00700 0 8", "10006 B600000", "channel B600000 1 8"}));
    part.hide();
}

TEST_F(DepthPanelsTest, FlashOfAGrowingBidVolume) {
    TradingOfBuySell_MiniViewCell cell(std::string(DepthRows::kColumn1));
    cell.resize(175, 20);
    BuyOrSellBean bean;
    bean.stockCode = "E00700";
    bean.buyIndex = 1;
    bean.buyPrice = 349.8f;
    bean.buyVolume = 1000;
    bean.buyBrokersCount = 3;
    cell.setValue(bean, 6, std::string(DepthRows::kColumn1));
    EXPECT_FALSE(cell.isFlashing());
    bean.buyVolume = 1200;
    cell.setValue(bean, 6, std::string(DepthRows::kColumn1));
    ASSERT_TRUE(cell.isFlashing());
    const QImage image = cell.grab().toImage();
    EXPECT_TRUE(sameRgb(pixel(image, TradingOfBuySell_MiniViewCell::kFlashX, 0),
                        TradingOfBuySell_MiniViewCell::riseBorderColor()));
    // The red-up convention on the white skin: a rise is red.
    EXPECT_TRUE(sameRgb(TradingOfBuySell_MiniViewCell::riseBorderColor(), QColor(246, 202, 206)) ||
                settings().isGreenUP());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !cell.isFlashing(); }, 30000));
    // Another stock's bean in the same cell does not flash.
    bean.stockCode = "E00005";
    bean.buyVolume = 5000;
    cell.setValue(bean, 6, std::string(DepthRows::kColumn1));
    EXPECT_FALSE(cell.isFlashing());
}

// A full quote of 00700 falling from its previous close, with the turnover given.
QuoteSummaryValues tencentFullQuote(const std::string& turnover) {
    QuoteSummaryValues values;
    values.outcome = QuoteSummaryValues::Outcome::Full;
    values.setsNameAndCode = true;
    values.name = "腾讯控股";
    values.code = "00700.HK";
    values.nominal = "350.00";
    values.change = "-2.400";
    values.changePercent = "-0.68%";
    values.high = "352.00";
    values.open = "351.00";
    values.low = "349.00";
    values.prevClose = "352.40";
    values.turnover = turnover;
    values.volume = "35.20万";
    values.neutralColor = false;
    values.last = 350.0f;
    values.previous = 352.4f;
    return values;
}

TEST_F(DepthPanelsTest, QuoteSummaryDefaultAndEnglishLayouts) {
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangEnglish}) {
        settings().setLang(lang);
        TradeDetailDataView view;
        view.resize(400, TradeDetailDataView::kHeight);
        const bool english = lang == AppSetting::kLangEnglish;
        EXPECT_EQ(view.isEnglishLayout(), english);
        QuoteSummaryValues values = tencentFullQuote("1.23亿");
        view.showValues(values);
        EXPECT_EQ(view.labelhightprice()->geometry(), QRect(7, 44, 40, 20));
        EXPECT_EQ(view.labeyesprice()->geometry(), english ? QRect(232, 44, 72, 20) : QRect(117, 64, 40, 20));
        EXPECT_EQ(view.labelmoneytext()->geometry(),
                  english ? QRect(314, 64, 75, 20) : QRect(267, 44, 50, 20));
        EXPECT_EQ(view.labelcodetext()->x(), view.stockNameTextField()->geometry().right() + 1 + 20);
        EXPECT_EQ(view.bloueReflshButton()->geometry().right() + 1, 400 - 40);
        EXPECT_TRUE(view.bloueReflshButton()->isHidden());
        const QImage image = view.grab().toImage();
        keep(image, english ? "quote-summary-english.png" : "quote-summary-default.png");
        const QColor fall =
            ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(350.0f, 352.4f));
        EXPECT_TRUE(contains(image, view.labenowpricetext()->geometry(), fall));
        EXPECT_TRUE(contains(image, view.labelhightprice()->geometry(), skinColor("trade-title", 0)));
        view.clean();
        EXPECT_TRUE(view.labenowpricetext()->text().isEmpty());
        EXPECT_FALSE(view.labelhightprice()->text().isEmpty());
    }
}

// The English captions of the shipped tables fit the places the layout gives them: none is cut, however wide
// the font draws them.
TEST_F(DepthPanelsTest, QuoteSummaryEnglishCaptionsAreWhole) {
    Bundle::setResourcesPath(test::sourceRoot() / "resources");
    Bundle::setPreferredLanguage("en");
    settings().setLang(AppSetting::kLangEnglish);
    {
        TradeDetailDataView view;
        view.resize(400, TradeDetailDataView::kHeight);
        EXPECT_EQ(view.labeyesprice()->text(), QStringLiteral("Prev Close"));
        for (const TradeDetailDataView::Caption* caption :
             {view.labelhightprice(), view.labelopenprice(), view.labeyesprice(), view.labellowprice(),
              view.labelVol(), view.labelmoney()}) {
            const QFont font = caption->font().resolve(view.font());
            const int needed =
                QFontMetrics(font).boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, caption->text()).width();
            EXPECT_LE(needed + 4, caption->width()) << caption->text().toStdString();
        }
        keep(view.grab().toImage(), "quote-summary-english-whole.png");
    }
    Bundle::setPreferredLanguage("");
    Bundle::setResourcesPath({});
}

// The summary draws its captions and values itself, each with the pixels of the label it was (its font,
// colour, rectangle and the text 4 points in but for the name's): both layouts, before any quote, full, with
// a value wider than its place and the refresh time, and cleared.
TEST_F(DepthPanelsTest, QuoteSummaryLooksAsItsLabelsDid) {
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangEnglish}) {
        settings().setLang(lang);
        TradeDetailDataView view;
        view.resize(400, TradeDetailDataView::kHeight);
        const std::vector<const TradeDetailDataView::Caption*> captions = {
            view.stockNameTextField(), view.labelcodetext(),       view.labenowpricetext(),
            view.labezdetext(),        view.labezdbltext(),        view.labelupdatetime(),
            view.labelhightprice(),    view.labelhightpricetext(), view.labelopenprice(),
            view.labelopenpricetext(), view.labellowprice(),       view.labellowpricetext(),
            view.labeyesprice(),       view.labeyespricetext(),    view.labelVol(),
            view.labelVoltext(),       view.labelmoney(),          view.labelmoneytext()};
        const auto expectAsLabels = [&](const char* state) {
            QWidget reference;
            reference.resize(view.size());
            reference.setPalette(view.palette());
            reference.setFont(view.font());
            for (const TradeDetailDataView::Caption* caption : captions) {
                auto* label = new QLabel(&reference);
                label->setFont(caption->font());
                label->setTextInteractionFlags(Qt::NoTextInteraction);
                label->setContentsMargins(caption == view.stockNameTextField() ? 0 : 4, 0, 0, 0);
                label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                QPalette palette = label->palette();
                palette.setColor(QPalette::WindowText, caption->color());
                label->setPalette(palette);
                label->setText(caption->text());
                label->setGeometry(caption->geometry());
                label->setVisible(caption->isVisible());
            }
            EXPECT_EQ(view.grab().toImage(), reference.grab().toImage()) << state << " " << lang;
        };
        expectAsLabels("before any quote");
        QuoteSummaryValues values = tencentFullQuote("1,234,567.89亿");
        view.showValues(values);
        expectAsLabels("full");
        values.showRefresh = false;
        view.showValues(values);
        expectAsLabels("without the refresh time");
        view.ShowRefreshTime();
        values.showRefresh = true;
        view.showValues(values);
        ASSERT_FALSE(view.labelupdatetime()->text().isEmpty());
        expectAsLabels("with the refresh time");
        view.clean();
        expectAsLabels("cleared");
    }
}

}  // namespace
}  // namespace kq::test
