#include "features/stockdetail/ui/F10HKFundView.h"
#include "features/stockdetail/ui/StockDetailOfFoudDistributionView.h"
#include "features/stockdetail/ui/StockDetailOfFoudDistributionViewController.h"

#include "EnglishScreens.h"
#include "RecordingPort.h"
#include "ScreenTest.h"
#include "features/stockdetail/ui/FoudDistributionListView.h"
#include "features/stockdetail/ui/FoudDistributionPieChart.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"
#include "ui/Fonts.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

namespace kq::test {
namespace {

using Ring = F10HKFundRing;

// The fund-distribution card's ring headless on the test skin, its choices kept in defaults of the test's
// own.
class FundFlowRingTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        restart();
        auto record = std::make_shared<StockBaseInfor>();
        record->stockCode = "E00700";
        record->cSecurityType = 'A';
        record->SecurityType = "A";
        m_tables->securities->insertStockBaseInfo(record);
    }
    void TearDown() override {
        m_tables->securities->clean();
        AppSetting::resetForTesting(nullptr);
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    // The defaults read afresh from their file, as at the next start.
    void restart() {
        m_ringDefaults = std::make_unique<UserDefaults>(m_dir / "ring.plist");
        AppSetting::resetForTesting(m_ringDefaults.get());
        settings().setSkinType(AppSetting::kSkinWhite);
    }
    std::unique_ptr<StockDetailOfFoudDistributionViewController> openCard() {
        auto card = std::make_unique<StockDetailOfFoudDistributionViewController>(
            m_port, *m_ringDefaults, AppUser::defaultUser(), AppSetting::defaultSetting());
        card->view()->resize(320, static_cast<int>(StockDetailOfFoudDistributionViewController::kHigh));
        card->view()->show();
        card->onItemChangeWithStockCode("E00700");
        return card;
    }
    static bool grown(F10HKFundView& ring) {
        return QTest::qWaitFor([&] { return !ring.isAnimating(); }, 30000);
    }
    // The colour in the middle of the band of the wedge between `start` and `end` degrees.
    static QColor wedgeBand(QWidget& card, F10HKFundView& ring, double start, double end) {
        const double middle = (start + end) / 2 * std::numbers::pi / 180;
        const double radius = Ring::ringRadius(ring.width()) - Ring::kInnerInset / 2;
        const QPointF at(ring.width() / 2.0 + radius * std::sin(middle),
                         ring.height() / 2.0 - radius * std::cos(middle));
        return card.grab().toImage().pixelColor(ring.mapTo(&card, at.toPoint()));
    }

    std::unique_ptr<UserDefaults> m_ringDefaults;
    // The port's tables, the test's own: its securities are filed here.
    std::shared_ptr<ReferenceTables> m_tables = ReferenceTables::make();
    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();
    std::shared_ptr<MarketDataPort> m_port =
        std::make_shared<RecordingPort>(m_manager, *m_tables->securities);
};

TEST_F(FundFlowRingTest, RingGrowsInPlaceOfThePieAndShowsDashesWithoutMoney) {
    auto card = openCard();
    auto* panel = card->mStockDetailOfFoudDistributionView();
    F10HKFundView& ring = *panel->fundRing();
    EXPECT_FALSE(ring.isVisible());
    FundDistribution record;
    // Shares: retail in 10, retail out 20, main-force out 30, main-force in 40.
    record.inflow = {30, 10, 6, 4};
    record.outflow = {20, 10, 12, 8};
    card->distributionCard().showFoudDistributionData(record);
    card->ringButton()->click();
    EXPECT_TRUE(ring.isVisible());
    EXPECT_FALSE(panel->mFoudDistributionPieChart()->isVisible());
    EXPECT_FALSE(panel->mFoudDistributionListView()->isVisible());
    EXPECT_TRUE(ring.isAnimating());
    ASSERT_TRUE(grown(ring));
    EXPECT_NEAR(ring.animatedShares()[Ring::kZhuhuIn], 40, 1e-9);
    QApplication::processEvents();
    saveShot(*card->view(), "fund-flow-ring");
    const std::pair<double, double> wedges[] = {{0, 36}, {36, 108}, {108, 216}, {216, 360}};
    for (size_t i = 0; i < 4; ++i) {
        const auto& c = Ring::kColours[i];
        const QColor got = wedgeBand(*card->view(), ring, wedges[i].first, wedges[i].second);
        EXPECT_TRUE(sameRgb(got, QColor(c.red, c.green, c.blue), 2)) << i << " " << got.name().toStdString();
    }
    // The centre is the card's.
    const QImage shot = card->view()->grab().toImage();
    const QColor centre = shot.pixelColor(ring.mapTo(card->view(), ring.rect().center()));
    EXPECT_TRUE(sameRgb(centre, skinColor("g-background1", 0), 2))
        << centre.name().toStdString() << " " << skinColor("g-background1", 0).name().toStdString();

    // A tick's new figures for the same period: drawn as they are, the wedges do not grow again.
    record.inflow = {30, 10, 16, 4};
    card->distributionCard().showFoudDistributionData(record);
    EXPECT_FALSE(ring.isAnimating());
    EXPECT_NEAR(ring.animatedShares()[Ring::kSanhuIn], 20.0 / 1.1, 1e-4);
    // Another period grows them again.
    card->timeButton1Action(FoudDistributionCard::k3Days);
    EXPECT_TRUE(ring.isAnimating());
    ASSERT_TRUE(grown(ring));

    // No money at all: the disc and "--", no wedge.
    card->distributionCard().showFoudDistributionData(FundDistribution{});
    ASSERT_TRUE(grown(ring));
    EXPECT_FALSE(ring.shares());
    for (const double share : ring.animatedShares())
        EXPECT_EQ(share, 0);
    for (size_t i = 0; i < 4; ++i) {
        const auto& c = Ring::kColours[i];
        EXPECT_FALSE(sameRgb(wedgeBand(*card->view(), ring, wedges[i].first, wedges[i].second),
                             QColor(c.red, c.green, c.blue), 8));
    }
    saveShot(*card->view(), "fund-flow-ring-empty");
}

TEST_F(FundFlowRingTest, PieOrRingAndThePeriodAreKeptAfterARestart) {
    {
        auto card = openCard();
        EXPECT_FALSE(card->mStockDetailOfFoudDistributionView()->showsRing());
        card->setShowsRing(true);
        card->timeButton1Action(FoudDistributionCard::k5Days);
    }
    restart();
    {
        auto card = openCard();
        EXPECT_TRUE(card->mStockDetailOfFoudDistributionView()->showsRing());
        EXPECT_EQ(card->distributionCard().isSelectButton(), FoudDistributionCard::k5Days);
        // Back to the pie, kept too.
        card->ringButton()->click();
        EXPECT_FALSE(card->mStockDetailOfFoudDistributionView()->showsRing());
    }
    restart();
    auto card = openCard();
    EXPECT_FALSE(card->mStockDetailOfFoudDistributionView()->showsRing());
    // The period kept asks for the first stock's history as soon as the card comes on screen.
    restart();
    m_manager->sent.clear();
    StockDetailOfFoudDistributionViewController late(m_port, *m_ringDefaults, AppUser::defaultUser(),
                                                     AppSetting::defaultSetting());
    late.onItemChangeWithStockCode("E00700");
    late.view()->resize(320, static_cast<int>(StockDetailOfFoudDistributionViewController::kHigh));
    EXPECT_EQ(late.distributionCard().isSelectButton(), FoudDistributionCard::k5Days);
    late._viewWillAppear();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::count(m_manager->sent.begin(), m_manager->sent.end(), "10006 E00700") == 1; },
        3000))
        << ::testing::PrintToString(m_manager->sent);
    // Another user starts from the pie and today.
    AppUser::defaultUser().setUid("other");
    auto theirs = openCard();
    EXPECT_EQ(theirs->distributionCard().isSelectButton(), FoudDistributionCard::kToday);
}

// The order sizes' names show whole in their cells in either language, the cells clear of the inflows: the
// English names need more than the 40 points drawn for the Chinese ones.
TEST_F(FundFlowRingTest, OrderSizeNamesShowWholeInEitherLanguage) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const test::ScreensInLanguage language(english, m_dir / "resources");
        auto card = openCard();
        auto* list = card->mStockDetailOfFoudDistributionView()->mFoudDistributionListView();
        FundDistribution record;
        record.inflow = {123456789.0F, 23456789.0F, 3456789.0F, 456789.0F};
        record.outflow = record.inflow;
        list->showListViewData(record);
        const QFontMetrics metrics(Fonts::systemFontOfSize(12));
        const char* keys[] = {"超大", "大单", "中单", "小单"};
        for (size_t k = 0; k < FundDistribution::kClassCount; ++k) {
            const QString name = QString::fromStdString(LocalizedString(keys[k]));
            const QRect cell = FoudDistributionListView::classRect(k);
            EXPECT_LE(metrics.horizontalAdvance(name) + 2, cell.width()) << k;
            EXPECT_GE(cell.width(), 40) << k;
            // The inflow amounts end 30 right of the centre in a 60 wide cell.
            const int inflowLeft =
                list->width() / 2 - 30 + 60 - metrics.horizontalAdvance(list->inflowTexts()[k]);
            EXPECT_LT(cell.right(), inflowLeft) << k;
        }
    }
}

}  // namespace
}  // namespace kq::test
