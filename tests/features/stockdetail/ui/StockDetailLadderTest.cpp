/*
 * Drives the ladder card through its view over a recording market-data port and checks the level
 * button, channel traffic, push rights, ratio bar and diagnosis link. A test files a quote report
 * in the recording manager and delivers a push, which makes the card read that report; results
 * come back from the card's view, from the list of sent messages or from pixels. The timers run on
 * a manual clock, so delays can be checked to the millisecond. User, clock, data manager and
 * stored choices are process-wide, so the fixture sets them up before a card is built.
 */
#include "features/stockdetail/ui/JZVBidAskViewController.h"

#include "RecordingPort.h"
#include "ScreenTest.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/KQAppHaveRead.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/NSTrackingButton.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Strings = std::vector<std::string>;

class LadderCardTest : public ScreenTest {
protected:
    // The clock goes in before a card exists, so that its timers start on it. The stored level
    // choice is wiped because a press in an earlier test would otherwise decide the first level
    // count here.
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
        registerQuoteMessages();
        AppUser::resetForTesting();
        AppUser::defaultUser().setUAPID("7");
        KQAppHaveRead::resetDefaultReadForTesting();
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
    }
    void TearDown() override {
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        AppUser::resetForTesting();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }
    std::unique_ptr<JZVBidAskViewController> card(const std::string& code) {
        auto ladder = std::make_unique<JZVBidAskViewController>(m_port, AppUser::defaultUser(),
                                                                AppSetting::defaultSetting());
        ladder->view()->resize(300, 260);
        ladder->view()->show();
        ladder->onItemChangeWithStockCode(code);
        return ladder;
    }
    void fill(const std::string& code, float bid, float ask, float bidVolume, float askVolume) {
        auto item = std::make_shared<ItemReport>();
        item->setStockCode(code);
        item->setPrevclose(bid);
        BidAskLadder ladder;
        for (size_t i = 0; i < BidAskLadder::kLevels; ++i) {
            // Prices step away by 0.1 a level: a bid of 350 gives 350.0, 349.9, 349.8 and an ask
            // of 350.2 gives 350.2, 350.3, 350.4. Volumes are equal on all levels, so the buy
            // share is the same over one level or several: 1000 against 3000 is 0.25 either way.
            ladder.bid[i] = bid - 0.1f * static_cast<float>(i);
            ladder.ask[i] = ask + 0.1f * static_cast<float>(i);
            ladder.BidQunlity[i] = bidVolume;
            ladder.AskQunlity[i] = askVolume;
        }
        item->setBid_Ask(ladder);
        // The push names the code but carries no figures, so the report has to be filed before the
        // push is delivered.
        m_manager->reports[code] = item;
        auto push = std::make_shared<VEZ_TTFRAME_DATA_FLOAT_Response>();
        push->setType(VEZ_TTFRAME_DATA_FLOAT_Response::kType);
        push->setItemCode(code);
        m_manager->deliver(push);
    }
    static void press(JZVBidAskViewController& ladder) {
        QTest::mouseClick(ladder.bidAskView()->dangweiButton(), Qt::LeftButton);
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    // Must stay above the port, whose initializer uses it: members are built in declaration order.
    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();
    std::shared_ptr<MarketDataPort> m_port = std::make_shared<RecordingPort>(m_manager);
};

TEST_F(LadderCardTest, TheButtonStepsTheLevelsBySecurity) {
    struct Case {
        const char* code;
        Strings shown;  // after each press, from the default of five
    };
    const Case cases[] = {
        {"E00700", {"10", "1", "5", "10"}},
        {"B600000", {"1", "5", "1", "5"}},  // mainland: at most five
        {"NAAPL", {"1", "1", "1", "1"}},    // US: one level, and a press there does nothing
    };
    for (const Case& c : cases) {
        // The cases have to begin at the default of five, and the Hong Kong one leaves ten stored.
        // The removal before the last case also gives the check after the loop its meaning: a
        // value stored by then could only come from the US card.
        KQAppHaveRead::defaultRead().removeObjectForKey(JZVBidAskViewController::kDangweiKey);
        auto ladder = card(c.code);
        Strings shown;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            press(*ladder);
            shown.push_back(std::to_string(ladder->bidAskView()->levels()));
        }
        EXPECT_EQ(shown, c.shown) << c.code;
        EXPECT_EQ(ladder->high(), 40.0 + 20.0 * ladder->bidAskView()->levels()) << c.code;
    }
    // The presses on the US card stored nothing.
    EXPECT_FALSE(KQAppHaveRead::defaultRead().objectForKey(JZVBidAskViewController::kDangweiKey).has_value());
}

TEST_F(LadderCardTest, ChoiceIsStoredReachesOtherCardsClampedToSecurity) {
    auto hongKong = card("E00700");
    auto mainland = card("B600000");
    EXPECT_EQ(hongKong->bidAskView()->levels(), 5);  // nothing stored: five
    press(*hongKong);
    EXPECT_EQ(hongKong->bidAskView()->levels(), 10);
    EXPECT_EQ(KQAppHaveRead::defaultRead().objectForKey(JZVBidAskViewController::kDangweiKey), "10");
    EXPECT_EQ(mainland->bidAskView()->levels(), 5);
    // The limit applies to what is shown and not to the choice: five levels on screen, ten still
    // wanted.
    EXPECT_EQ(mainland->wantedLevels(), 10);
    // The wanted ten come back on a Hong Kong security.
    mainland->onItemChangeWithStockCode("E00005");
    EXPECT_EQ(mainland->bidAskView()->levels(), 10);

    // A card made later reads the stored choice.
    auto later = card("E00001");
    EXPECT_EQ(later->bidAskView()->levels(), 10);
    press(*later);
    EXPECT_EQ(hongKong->bidAskView()->levels(), 1);
    EXPECT_EQ(mainland->bidAskView()->levels(), 1);
}

TEST_F(LadderCardTest, AQuickHideAndShowKeepsTheChannelAndTheCardListClosesAtOnce) {
    auto ladder = card("E00700");
    ASSERT_FALSE(m_manager->sent.empty());
    EXPECT_EQ(m_manager->sent.back(), "channel E00700 1 8");
    m_manager->sent.clear();

    ladder->view()->hide();
    // Shown again 150 ms after hiding, then left until 350 ms after it: a close still pending from
    // the hide would have gone out by then.
    m_clock->advance(std::chrono::milliseconds(150));
    ladder->view()->show();
    m_clock->advance(std::chrono::milliseconds(200));
    EXPECT_TRUE(m_manager->sent.empty());
    EXPECT_EQ(m_manager->subscriberCount(), 1u);

    ladder->view()->hide();
    // The close is due exactly 200 ms after the hide: nothing at 199, and at 200 both the message
    // and the end of the subscription.
    m_clock->advance(std::chrono::milliseconds(199));
    EXPECT_TRUE(m_manager->sent.empty());
    m_clock->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(m_manager->sent, (Strings{"channel E00700 0 8"}));
    EXPECT_EQ(m_manager->subscriberCount(), 0u);

    m_manager->sent.clear();
    ladder->_viewWillAppear();
    ASSERT_FALSE(m_manager->sent.empty());
    m_manager->sent.clear();
    // Called directly, the disappearance closes the channel with no clock step in between, unlike
    // hiding the view.
    ladder->_viewWillDisappear();
    EXPECT_EQ(m_manager->sent, (Strings{"channel E00700 0 8"}));
}

TEST_F(LadderCardTest, AHongKongSecurityWithoutPushRightsShowsAZeroedLadder) {
    auto ladder = card("E00700");
    Strings asked;
    bool allowed = true;
    ladder->setChannelPermission([&](const std::string& code, const std::string& type) {
        asked.push_back(code + " " + type);
        return allowed;
    });
    fill("E00700", 350.0f, 350.2f, 1000.0f, 3000.0f);
    EXPECT_FLOAT_EQ(ladder->bidAskView()->ladder().bid[0], 350.0f);
    EXPECT_DOUBLE_EQ(ladder->bidAskView()->bidRatio(), 0.25);
    EXPECT_EQ(asked, (Strings{"E00700 A"}));

    allowed = false;
    // New prices come with the refusal, so a card that merely kept its old ladder would fail as
    // well as one that showed the new one.
    fill("E00700", 351.0f, 351.2f, 1000.0f, 3000.0f);
    for (size_t i = 0; i < BidAskLadder::kLevels; ++i) {
        EXPECT_EQ(ladder->bidAskView()->ladder().bid[i], 0.0f) << i;
        EXPECT_EQ(ladder->bidAskView()->ladder().AskQunlity[i], 0.0f) << i;
    }
    // No volume on either side counts as an even split, 0.5, and not as 0 divided by 0.
    EXPECT_DOUBLE_EQ(ladder->bidAskView()->bidRatio(), 0.5);

    // Outside Hong Kong the rights are not asked here: the channel rule of the data manager decides.
    ladder->onItemChangeWithStockCode("B600000");
    asked.clear();
    fill("B600000", 10.0f, 10.01f, 100.0f, 100.0f);
    EXPECT_TRUE(asked.empty());
    EXPECT_FLOAT_EQ(ladder->bidAskView()->ladder().bid[0], 10.0f);
}

TEST_F(LadderCardTest, RatioBarShowsBuyShareFromTheLeftThenSellShare) {
    auto ladder = card("E00700");
    struct Case {
        float bidVolume;
        float askVolume;
        QColor at5;
        QColor at95;
    };
    const QColor buy = PercentView::kBuyColor;
    const QColor sell = PercentView::kSellColor;
    // Neither side with volume leaves the bar as the last fill with volume drew it.
    for (const Case& c : {Case{1000, 1000, buy, sell}, Case{0, 1000, sell, sell}, Case{1000, 0, buy, buy},
                          Case{0, 0, buy, buy}}) {
        fill("E00700", 350.0f, 350.2f, c.bidVolume, c.askVolume);
        auto* view = ladder->bidAskView();
        const QImage image = view->grab().toImage();
        // Just under the bar's top edge, above its white percentage labels.
        const int y = JZVBidAskView::kTitleHeight + 1;
        EXPECT_TRUE(sameRgb(pixel(image, view->width() * 5 / 100, y), c.at5))
            << c.bidVolume << " " << c.askVolume;
        EXPECT_TRUE(sameRgb(pixel(image, view->width() * 95 / 100, y), c.at95))
            << c.bidVolume << " " << c.askVolume;
    }
}

// The diagnosis link: a Hong Kong security of the Shenzhen connect list, in the edition with the page, and
// only where the shell gives it somewhere to go.
TEST_F(LadderCardTest, DiagnosisLinkShowsForConnectHongKongStocksAndOpensIt) {
    struct Case {
        const char* code;
        int32_t hgt;
        bool edition;
        bool shown;
    };
    // A link for 2 and 3 but not for 1 rules out a plain nonzero test. The last two cases each
    // change one condition of the first: the edition, then the market of the code.
    const Case cases[] = {
        {"E00700", 2, true, true},  {"E00700", 3, true, true},   {"E00700", 1, true, false},
        {"E00700", 2, false, false}, {"A000001", 2, true, false},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(std::string(one.code) + " hgt " + std::to_string(one.hgt));
        AppUser::defaultUser().setLedrinox(one.edition);
        auto report = std::make_shared<ItemReport>();
        report->setStockCode(one.code);
        report->setHgt(one.hgt);
        m_manager->reports[one.code] = report;
        std::vector<std::string> opened;
        // Built here and not by card(), which sets the stock at once, so that the action is in
        // place before the card learns its code.
        auto ladder = std::make_unique<JZVBidAskViewController>(m_port, AppUser::defaultUser(),
                                                                AppSetting::defaultSetting());
        ladder->setDiagnoseAction([&opened](const std::string& code) { opened.push_back(code); });
        ladder->view()->resize(300, 260);
        ladder->view()->show();
        ladder->onItemChangeWithStockCode(one.code);
        EXPECT_EQ(ladder->bidAskView()->diagnoseButton()->isVisible(), one.shown);
        if (one.shown) {
            QTest::mouseClick(ladder->bidAskView()->diagnoseButton(), Qt::LeftButton);
            EXPECT_EQ(opened, Strings{one.code});
        }
        m_manager->reports.erase(one.code);
    }
    // Without an action the link never shows.
    AppUser::defaultUser().setLedrinox(true);
    auto report = std::make_shared<ItemReport>();
    report->setStockCode("E00005");
    report->setHgt(2);
    m_manager->reports["E00005"] = report;
    // Stock, list value and edition all qualify here and card() sets no action, so its absence is
    // what hides the link.
    auto ladder = card("E00005");
    EXPECT_FALSE(ladder->bidAskView()->diagnoseButton()->isVisible());
}

}  // namespace
}  // namespace kq::test
