/*
 * Drives the strip that shows the other listing of a stock traded as both an A and an H share, and
 * reads back its texts, its height and its requests. Quotes live in the reports map of a recording
 * data manager; a delivered frame tells the strip to read them again, so a test first changes a
 * report and then pushes. Requests pass through the recording port and end as strings in the
 * manager's sent list, which tests clear between steps. The pairs come from a shared reader that
 * has to be filled before the strip is given a code.
 */
#include "features/stockdetail/ui/KQStockDetailOf_AH_ViewController.h"
#include "support/TestSupport.h"

#include "ListFrames.h"
#include "RecordingPort.h"
#include "ScreenTest.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/reference/KQCBlock_AHReader.h"
#include "ui/ThemeColors.h"

#include <QTest>

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Strings = std::vector<std::string>;

// The pair file of these tests: B600036 with E03968, B601318 with E02318, A000002 with E02202; HKD 0.9.
class AHStripTest : public ScreenTest {
protected:
    // The reader and the user are shared by the whole process, so both are set up here and put
    // back in TearDown. The assertion on E03968 stops the test early when the pair file was not
    // read, since without pairs later failures would be misleading.
    void SetUp() override {
        ScreenTest::SetUp();
        registerQuoteMessages();
        AppUser::resetForTesting();
        AppUser::defaultUser().setUAPID("7");
        // The reader answers false also when it has read the file: the pairs themselves tell.
        KQCBlock_AHReader::reader().readFileWithPath(kq::test::sourceFile(__FILE__).parent_path() /
                                                     "fixtures" / "A_H.ini");
        ASSERT_TRUE(KQCBlock_AHReader::reader().isAHitemForStockCode("E03968"));
        m_strip->view()->resize(360, 25);
        m_strip->view()->show();
    }
    // The strip goes first, while the reader and the user it works with are still in their test
    // state.
    void TearDown() override {
        m_strip.reset();
        KQCBlock_AHReader::reader().clean();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    // Changes an existing report in place, so a holder of the same pointer sees the new numbers.
    // No frame is sent: the screen is expected to stay as it was until push() or a page reply
    // arrives.
    std::shared_ptr<ItemReport> report(const std::string& code, float last, float prevClose, float percent) {
        // Looking up a new code inserts a null entry, which is why the created item is stored back
        // below.
        auto item = m_manager->reports[code];
        if (!item) {
            item = std::make_shared<ItemReport>();
            item->setStockCode(code);
            m_manager->reports[code] = item;
        }
        item->setNominal(last);
        item->setPrevclose(prevClose);
        item->setChgPer(percent);
        return item;
    }
    // The frame names the code and carries no price; the strip has to fetch the numbers from the
    // report set before.
    void push(const std::string& code) {
        auto frame = std::make_shared<VEZ_TTFRAME_DATA_FLOAT_Response>();
        frame->setType(VEZ_TTFRAME_DATA_FLOAT_Response::kType);
        frame->setItemCode(code);
        m_manager->deliver(frame);
    }
    KQStockDetailOf_AH_View* view() { return m_strip->ahView(); }

    // The declaration order matters: the port is built from this manager, and the strip from the
    // port.
    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();

    std::shared_ptr<MarketDataPort> m_port = std::make_shared<RecordingPort>(m_manager);
    std::unique_ptr<KQStockDetailOf_AH_ViewController> m_strip =
        std::make_unique<KQStockDetailOf_AH_ViewController>(false, m_port, AppUser::defaultUser(),
                                                            AppSetting::defaultSetting());
};

TEST_F(AHStripTest, PairAsksOneSnapshotOpensBothChannelsAStockAloneCloses) {
    m_strip->onItemChangeWithStockCode("B600036");
    // One snapshot request serves the pair, then each code gets its own channel message, A line
    // first. The digit after the code is 1 to open and 0 to close, as the closing messages below
    // show.
    EXPECT_EQ(m_manager->sent, (Strings{"18001 ", "channel B600036 1 6", "channel E03968 1 6"}));
    EXPECT_EQ(m_strip->high(), 25);

    // Giving the same code again must not repeat the request or open the channels twice.
    m_manager->sent.clear();
    m_strip->onItemChangeWithStockCode("B600036");
    EXPECT_TRUE(m_manager->sent.empty());

    // E00700 has no partner in the pair file, so the strip closes both channels and collapses to
    // height 0.
    m_strip->onItemChangeWithStockCode("E00700");
    EXPECT_EQ(m_manager->sent, (Strings{"channel B600036 0 6", "channel E03968 0 6"}));
    EXPECT_EQ(m_strip->high(), 0);
    EXPECT_EQ(m_strip->stockCodeA(), "");

    // Forgotten: showing the strip again asks for nothing of the old pair.
    m_manager->sent.clear();
    m_strip->view()->hide();
    m_strip->view()->show();
    EXPECT_TRUE(m_manager->sent.empty());

    // Starting from the H code still finds B601318 and lists the A line first, so the order of
    // messages does not depend on which side the page shows.
    m_strip->onItemChangeWithStockCode("E02318");
    EXPECT_EQ(m_manager->sent, (Strings{"18001 ", "channel B601318 1 6", "channel E02318 1 6"}));
    m_manager->sent.clear();
    m_strip->view()->hide();
    EXPECT_EQ(m_manager->sent, (Strings{"channel B601318 0 6", "channel E02318 0 6"}));
}

TEST_F(AHStripTest, ThePartnerAndThePremiumByTheFormula) {
    struct Case {
        float h;
        float a;
        const char* premium;
        float colorValue;
    };
    // The premium is H price times 0.9 over A price, less 1. For 10 and 6 that is 9 / 6 - 1 =
    // +50%; for 5 and 9 it is 4.5 / 9 - 1 = -50%; for 10 and 9 both sides equal 9 and the result
    // is 0.
    for (const Case& c : {Case{10.0f, 6.0f, "+50.00%", 1}, Case{5.0f, 9.0f, "-50.00%", -1},
                          Case{10.0f, 9.0f, "0.00%", 0}}) {
        report("B600036", c.a, c.a, 1.25f);
        report("E03968", c.h, c.h * 1.1f, -0.4f);
        // A detour through a stock without a pair makes the next call a real change in each round,
        // because repeating B600036 asks for nothing.
        m_strip->onItemChangeWithStockCode("E00700");
        m_strip->onItemChangeWithStockCode("B600036");
        EXPECT_EQ(view()->labelText(), "H股");
        // The percentage is the partner's own daily change, here -0.4 from the H report, and not
        // the 1.25 of the stock on the page.
        EXPECT_EQ(view()->percentText(), "-0.40%");
        EXPECT_EQ(view()->premiumText().toStdString(), c.premium) << c.h << " " << c.a;
        // A zero premium takes the application's text colour; the other cases take the colour of
        // their sign.
        EXPECT_EQ(view()->premiumColor(), c.colorValue == 0 ? ThemeColors::colorWithName("g-appColor")
                                                            : ThemeColors::colorWithValue(c.colorValue));
    }
    // The H line's page shows the A partner.
    m_strip->onItemChangeWithStockCode("E03968");
    EXPECT_EQ(view()->labelText(), "A股");
    EXPECT_EQ(view()->percentText(), "+1.25%");

    // No A price: no premium.
    report("B600036", 0.0f, 9.0f, 0.0f);
    // The A price of 0 would be the divisor of the premium, so the text has to be empty while the
    // partner's label stays.
    push("B600036");
    EXPECT_EQ(view()->premiumText(), "");
    EXPECT_EQ(view()->labelText(), "A股");
}

// A premium wider than its room shrinks, then drops its decimals, and always keeps its sign and unit.
TEST_F(AHStripTest, APremiumTooWideShrinksOrShortensButKeepsItsUnit) {
    struct Case {
        const char* premium;
        int room;
        const char* drawn;
    };
    // Decimals are cut and not rounded: -1234.56% in 40 pixels reads -1234%, where rounding would
    // give -1235%.
    for (const Case& c : {Case{"+50.00%", 50, "+50.00%"}, Case{"+674.32%", 52, "+674.32%"},
                          Case{"+674.32%", 36, "+674%"}, Case{"-1234.56%", 40, "-1234%"}}) {
        // A fresh font for each case, as the fitting may shrink the one it is given.
        QFont font;
        font.setPixelSize(12);
        const QString drawn = KQStockDetailOf_AH_View::fittedPremium(c.premium, c.room, font);
        EXPECT_EQ(drawn.toStdString(), c.drawn) << c.premium << " in " << c.room;
        // The font is measured after the call, so a premium kept whole, such as +674.32% in 52
        // pixels, must fit at the size it was shrunk to.
        if (drawn == QString(c.premium)) {
            EXPECT_LE(QFontMetrics(font).horizontalAdvance(drawn), c.room) << c.premium;
        }
    }
}

TEST_F(AHStripTest, PushesOfThePairRefreshItAndOthersChangeNothing) {
    report("B600036", 6.0f, 6.0f, 0.0f);
    report("E03968", 10.0f, 10.0f, 0.0f);
    m_strip->onItemChangeWithStockCode("B600036");
    const QString before = view()->priceText();
    // The report already holds 11 when the push for E00700 arrives, so an unchanged price proves
    // that the strip ignored that push and did not merely find nothing new.
    report("E03968", 11.0f, 10.0f, 10.0f);
    push("E00700");
    EXPECT_EQ(view()->priceText(), before);
    push("E03968");
    EXPECT_EQ(view()->priceText(), "11.000");
    EXPECT_EQ(view()->percentText(), "+10.00%");

    // A page snapshot of the pair is taken only when it answers the strip's own request (its head echoed);
    // another screen's page of the same two codes changes nothing.
    report("E03968", 12.0f, 10.0f, 20.0f);
    // Builds the same two-code page under a given head, so that the head is the one difference
    // between the two replies below.
    const auto page = [](const lists::Head& head) {
        std::vector<lists::Quote> quotes(2);
        quotes[0].code = "B600036";
        quotes[1].code = "E03968";
        auto reply = lists::pageReply(head, quotes);
        reply->setType(VEZQueryPageSnapShotResponse::kTypePlain);
        return reply;
    };
    m_manager->deliver(page(lists::Head{}));
    EXPECT_EQ(view()->percentText(), "+10.00%");
    // These fields repeat the head of the strip's own request: no sort, ascending, two rows, by
    // block, with the custom class name. A change to that request has to be matched here.
    lists::Head own;
    own.sortID = VEZQueryPageSnapShotRequest::kNoSortID;
    own.ascending = true;
    own.pageCount = 2;
    own.byType = VEZQueryPageSnapShotRequest::kByBlock;
    own.className = std::string(VEZQueryPageSnapShotRequest::kCustomClassName);
    m_manager->deliver(page(own));
    EXPECT_EQ(view()->percentText(), "+20.00%");
}

TEST_F(AHStripTest, AClickAsksForThePartner) {
    Strings chosen;
    m_strip->setChangeStockAction([&](const std::string& code) { chosen.push_back(code); });
    // Both directions are tried: the H page hands on the A code and the A page hands on the H
    // code, so the order in the expected list tells them apart.
    m_strip->onItemChangeWithStockCode("E02202");
    QTest::mouseClick(view(), Qt::LeftButton);
    m_strip->onItemChangeWithStockCode("A000002");
    QTest::mouseClick(view(), Qt::LeftButton);
    m_strip->onItemChangeWithStockCode("E00700");
    QTest::mouseClick(view(), Qt::LeftButton);  // collapsed: nothing
    EXPECT_EQ(chosen, (Strings{"A000002", "E02202"}));
}

}  // namespace
}  // namespace kq::test
