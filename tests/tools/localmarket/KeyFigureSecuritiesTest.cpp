/*
 * Checks the securities KeyFigureSecurities adds to a generated universe: how the group file and
 * the extension file describe them, and how index and night-session requests about them are
 * answered. The fixture builds the universe from seed 7 and extends it in SetUp, so the tests
 * begin with the added securities in place. For the requests a MarketSimulation is stepped over
 * that universe, a message object is encoded to bytes, handed straight to KeyFigureSecurities and
 * the reply decoded, with no socket between.
 */
#include "localmarket/KeyFigureSecurities.h"

#include "localmarket/DataRootWriter.h"
#include "localmarket/StatusBarIndices.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/REQUESTIndexDataEx.h"
#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/CGroupFile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kq::localmarket {
namespace {

Bytes unzippedGroupFile(const SecurityUniverse& universe) {
    return DataRootWriter::groupFile(universe);
}

class KeyFigureSecuritiesTest : public ::testing::Test {
protected:
    void SetUp() override { KeyFigureSecurities::addTo(m_universe); }
    // The initialiser runs when the fixture is constructed, before SetUp, so addTo finds the
    // generated securities. GoogleTest constructs a new fixture for each test, so what one test
    // adds does not reach another.
    SecurityUniverse m_universe = SecurityUniverse::generate(7);
};

TEST_F(KeyFigureSecuritiesTest, TheGroupFileCarriesTypesAndWarrantTerms) {
    CGroupFile group;
    group.readData(unzippedGroupFile(m_universe));
    struct Case {
        const char* code;
        char type;
    };
    for (const Case& c : {Case{"EHSI", 'I'}, Case{"E13579", 'W'}, Case{"E61234", 'N'}, Case{"EHIFC", 'F'},
                          Case{"E00700", 'A'}}) {
        const auto item = group.FindItem2(c.code);
        ASSERT_NE(item, nullptr) << c.code;
        // The group file keeps its own type code; Igp2KTH_SecurityType turns it into the letter
        // that the universe uses as a type.
        EXPECT_EQ(ReportBase::Igp2KTH_SecurityType(item->securityType()), c.type) << c.code;
    }
    const auto fund = group.GetFund(group.FindItem("E61234"));
    ASSERT_NE(fund, nullptr);
    EXPECT_EQ(fund->getCorrStockCode(), "E00700");
    // A bull's strike below the underlying's price.
    EXPECT_LT(fund->subscripPrice(), m_universe.find("E00700")->previousClose);
    // Dates are whole numbers in yyyymmdd form, so 20271128 is 28 November 2027.
    EXPECT_EQ(fund->expiryDate(), 20271128);
    EXPECT_EQ(group.FindItem2("E61235")->securitySubType1(), 2);
    // The extension file names the security by its code with the market letter A in place of E,
    // and ends the line with CR LF; the search includes both, so a changed line ending fails too.
    EXPECT_NE(KeyFigureSecurities::extensionFile(m_universe).find("A61234.CBBC_Type,bull\r\n"),
              std::string::npos);
}

TEST_F(KeyFigureSecuritiesTest, IndexDataCountsMembersAndFuturesHaveNightRecords) {
    MarketSimulation simulation(m_universe, 7);
    // All stepping happens before the first request, so the replies and the quote compared with
    // them below come from one unchanged state of the simulation.
    for (int i = 0; i < 500; ++i) {
        simulation.step();
    }
    const QuoteFrames::Stamp stamp{20260105, 103000, 18900};
    REQUESTIndexDataEx request(REQUESTIndexDataEx::kIndexTypeElementData);
    request.setItemCode("EHSI");
    const auto replies = KeyFigureSecurities::answer(simulation, stamp, request.type(), request.toData());
    ASSERT_EQ(replies.size(), 1u);
    const auto reply = RESPONSEIndexDataExt::objectWithData(replies[0]);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->itemCode(), "EHSI");
    // Members are the market's stocks: its indices, funds, warrants and contracts are left out.
    const auto hongKong = m_universe.ofExchange(SecurityUniverse::Exchange::HongKong);
    const auto stocks =
        std::count_if(hongKong.begin(), hongKong.end(), [](const auto* s) { return s->type == 'A'; });
    // The sum is compared, not each count, so the result does not depend on which way the steps
    // moved the prices. A stock left out or counted twice would still change it.
    EXPECT_EQ(reply->nShangzhang() + reply->nPingPan() + reply->nXiadie(), static_cast<int32_t>(stocks));
    // A stock is no index: nothing is answered.
    request.setItemCode("E00700");
    EXPECT_TRUE(KeyFigureSecurities::answer(simulation, stamp, request.type(), request.toData()).empty());

    RDSREQUESTITEMSDATAHEADRequest night(KeyFigureSecurities::kItemsNight);
    // One code is a stock and one a future. The single record expected below shows that the stock
    // is dropped, not answered with an empty record.
    night.itemcodes() = {"E00700", "EHIFC"};
    const auto records = KeyFigureSecurities::nightRecords(simulation, stamp, night.toData());
    ASSERT_EQ(records.size(), 1u);
    const auto record = RDSTTFRAME_DATA_NIGHTTRADEResponse::objectWithData(records[0]);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->itemCode(), "EHIFC");
    // The night figures are the session's own, as the snapshot has them.
    const auto* future = m_universe.find("EHIFC");
    // quote() takes a position in securities(), which the pointer difference gives because find()
    // returns a pointer into that same vector.
    const auto quote = simulation.quote(static_cast<size_t>(future - m_universe.securities().data()));
    EXPECT_EQ(record->fPreClose(), quote.previousClose);
    EXPECT_EQ(record->fHigh(), quote.high);
    EXPECT_EQ(record->fLow(), quote.low);
    EXPECT_LE(record->fLow(), record->fHigh());
    EXPECT_EQ(record->nTickCount(), quote.trades);
}

// The stock page's index future is the status bar's: one security, so both show the same price.
TEST_F(KeyFigureSecuritiesTest, TheIndexFutureIsOneSecurityWithTheStatusBar) {
    // SetUp has already added the key figures, so this is the second source of an index future.
    // The count of one shows that the second call adds no duplicate.
    StatusBarIndices::addTo(m_universe);
    const auto hongKong = m_universe.ofExchange(SecurityUniverse::Exchange::HongKong);
    const auto futures = std::count_if(hongKong.begin(), hongKong.end(), [](const auto* s) {
        return s->type == 'F' && s->nameHans == "恒指期货";
    });
    EXPECT_EQ(futures, 1);
    ASSERT_TRUE(m_universe.find("EHIFC"));
    EXPECT_EQ(m_universe.find("EHIFC")->type, 'F');
}

}  // namespace
}  // namespace kq::localmarket
