/*
 * Logs a client in to a running local market server over a loopback connection, requests figures
 * for single securities and decodes the replies with the terminal's message classes. The expected
 * values are worked out from the same universe that the quote desk was built on, mainly from each
 * security's previous close. One test covers the finance record, the other the 52-week range and
 * the daily price limits. Both rely on SetUp having finished the log-in, and reach the server
 * through props() and items().
 */
#include "localmarket/SecurityFigures.h"

#include "LoopbackClient.h"
#include "Records.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/QuoteDesk.h"
#include "marketdata/messages/quote/RDSEXTDATA_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Request.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Response.h"
#include "marketdata/model/records/VEZ_FinanceDY.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

using localmarket::DemoAccounts;
using localmarket::KeyFigureSecurities;
using localmarket::MarketDataServer;
using localmarket::QuoteDesk;
using localmarket::SecurityUniverse;
using test::LoopbackClient;

// The key-figure grid's figures as the terminal's own message classes read them from the local market.
class SecurityFiguresTest : public ::testing::Test {
protected:
    // The order matters: the key-figure securities join the universe before the desk is built from
    // it, and the desk is attached before the server starts. A failed ASSERT here makes GoogleTest
    // skip the test body, so the tests can use m_client without checking it.
    void SetUp() override {
        KeyFigureSecurities::addTo(m_universe);
        m_desk = std::make_shared<QuoteDesk>(m_universe, 11, 1e-9);
        m_server = std::make_unique<MarketDataServer>(DemoAccounts::parse("demo:demo1234"), m_dir.path());
        m_server->attachQuoteDesk(m_desk);
        std::string error;
        // Port 0 lets the system pick a free port, which is why the client asks the server for the
        // port afterwards.
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_client = LoopbackClient::connect(m_server->port());
        ASSERT_TRUE(m_client);
        ASSERT_TRUE(m_client->send(test::Records::loginA(11017, "demo", "demo1234")));
        // Waits for the log-in reply, so no test sends a request before the log-in has been
        // answered.
        ASSERT_TRUE(m_client->take(10002));
    }

    // Gives null when sending fails or no 11033 frame arrives, so callers assert on the result
    // before reading it.
    std::shared_ptr<VEZ_ITEM_PROPS_Response> props(const std::string& code) {
        VEZ_ITEM_PROPS_Request request;
        request.setItemCode(code);
        if (!m_client->send(request.toData())) return nullptr;
        const auto frame = m_client->take(11033);
        return frame ? VEZ_ITEM_PROPS_Response::objectWithData(*frame) : nullptr;
    }

    // The caller names the reply type because it differs by data type: 11025 for the extended
    // data, 11047 for ZQXX. The frame is returned undecoded, which lets a test check its size too.
    std::optional<Bytes> items(int32_t dataType, const std::string& code, int16_t replyType) {
        if (!m_client->send(RDSREQUESTITEMSDATAHEADRequest::make(dataType, code)->toData())) return {};
        return m_client->take(replyType);
    }

    // Members are destroyed in reverse order: the client goes first, then the server, and the
    // directory and universe outlast both.
    SecurityUniverse m_universe = SecurityUniverse::generate(11);
    test::TempDir m_dir;
    std::shared_ptr<QuoteDesk> m_desk;
    std::unique_ptr<MarketDataServer> m_server;
    std::shared_ptr<LoopbackClient> m_client;
};

TEST_F(SecurityFiguresTest, StocksHaveAFinanceRecordOthersAnswerWithoutOne) {
    struct Case {
        const char* code;
        double earningsScale;  // Hong Kong and US earnings come in cents
        bool floatAShares;     // mainland turnover rates divide by the float A shares
    };
    // Kept as a named string for the whole test because the case table holds only a pointer to its
    // characters.
    const std::string us = m_universe.ofExchange(SecurityUniverse::Exchange::US).front()->code;
    for (const Case c : {Case{"E00700", 100, false}, Case{"B688888", 1, true}, Case{"B600000", 1, true},
                         Case{us.c_str(), 100, false}, Case{"W2330", 1, false}}) {
        SCOPED_TRACE(c.code);
        const auto* security = m_universe.find(c.code);
        ASSERT_TRUE(security);
        const auto reply = props(c.code);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->itemCode(), c.code);
        EXPECT_EQ(reply->responseState(), 0);
        const auto finance = VEZ_FinanceDY::objectWithPropsID(reply->propsID(), reply->propsVal());
        ASSERT_TRUE(finance);
        // Earnings are brought to the price's unit first: a close of 400 with fmgsy 2000 in cents
        // is 20 a share, a ratio of 20. Zero or negative earnings fall outside the bounds below
        // and fail.
        const double pe = security->previousClose / (finance->fmgsy() / c.earningsScale);
        EXPECT_GE(pe, 5.9);
        EXPECT_LE(pe, 38.1);
        EXPECT_GT(finance->mgjzc(), 0);
        EXPECT_GT(finance->zgs(), 1e8);
        EXPECT_GT(finance->ltgs(), 0);
        EXPECT_LE(finance->ltgs(), finance->zgs());
        // Compares two booleans, so it also fails when a security outside the mainland cases
        // reports a positive ltag.
        EXPECT_EQ(finance->ltag() > 0, c.floatAShares);
    }
    // A warrant must still get a reply, but with a non-zero state and properties that do not
    // decode to a finance record.
    const auto warrant = props("E13579");
    ASSERT_TRUE(warrant);
    EXPECT_NE(warrant->responseState(), 0);
    EXPECT_FALSE(VEZ_FinanceDY::objectWithPropsID(warrant->propsID(), warrant->propsVal()));
}

TEST_F(SecurityFiguresTest, FiftyTwoWeekRangesAndMainlandPriceLimits) {
    const std::string us = m_universe.ofExchange(SecurityUniverse::Exchange::US).front()->code;
    // The index and the warrant are included on purpose: the 52-week range is expected even for
    // E13579, which has no finance record.
    for (const char* code : {"E00700", "B688888", us.c_str(), "EHSI", "E13579"}) {
        SCOPED_TRACE(code);
        const auto* security = m_universe.find(code);
        ASSERT_TRUE(security);
        const auto frame =
            items(RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_EXTDATA_IN_TELETXT, code, 11025);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->size(), RDSEXTDATA_IN_TELETEXTResponse::kFrameSize);
        const auto ext = RDSEXTDATA_IN_TELETEXTResponse::objectWithData(*frame);
        ASSERT_TRUE(ext);
        // A missing code becomes an empty string and fails the comparison, instead of reading an
        // empty optional.
        EXPECT_EQ(ext->itemCode().value_or(""), code);
        EXPECT_GT(ext->week52_High(), security->previousClose);
        EXPECT_GT(ext->week52_Low(), 0);
        EXPECT_LT(ext->week52_Low(), security->previousClose);
    }
    struct Limit {
        const char* code;
        double band;  // 0: no limits
    };
    for (const Limit c : {Limit{"B688888", 0.2}, Limit{"B600000", 0.1}, Limit{"E00700", 0}}) {
        SCOPED_TRACE(c.code);
        const auto* security = m_universe.find(c.code);
        ASSERT_TRUE(security);
        const auto frame = items(RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_ZQXX, c.code, 11047);
        ASSERT_TRUE(frame);
        const auto status = RDSTTFRAME_DATA_ZQXXResponse::objectWithData(*frame);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->ItemCode().value_or(""), c.code);
        // A band of 0.1 on a close of 10.03 gives 11.033 and 9.027. The 0.006 tolerance accepts
        // limits rounded to two decimals, such as 11.03 and 9.03. A band of 0 expects both limits
        // to be zero, not equal to the close.
        EXPECT_NEAR(status->fZtjg(), c.band == 0 ? 0 : security->previousClose * (1 + c.band), 0.006);
        EXPECT_NEAR(status->fDtjg(), c.band == 0 ? 0 : security->previousClose * (1 - c.band), 0.006);
        // The local market's clock runs a session from its start.
        EXPECT_EQ(status->cStatus(), 'T');
    }
}

}  // namespace
}  // namespace kq
