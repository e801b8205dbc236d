/*
 * Feeds the trade ticket and the modify-order limits from an in-memory port and checks what they
 * take from it. One shared record goes into the port's map under its prefixed code, and each
 * reader is asked before and after it is there. The first half follows the record through the
 * quote lookup into a ticket, the second through the dialog's facts into its limits.
 */
#include "features/trade/core/ModifyOrderConfirmLimits.h"
#include "features/trade/core/TradeOrderTicket.h"
#include "features/trade/core/TradeOrderTicketQuote.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/QuoteReport.h"
#include "support/PortLookups.h"
#include "support/QuietPort.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/messages/TradeStuctData.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace kq::test {
namespace {

// A port that holds quote records and subscribes to nothing.
class RecordsPort : public QuietPort {
public:
    // An unknown code gives null and leaves the map as it was, so asking early cannot create an
    // entry.
    std::shared_ptr<const QuoteReport> quoteReport(const std::string& code) const override {
        const auto found = records.find(code);
        return found == records.end() ? nullptr : found->second;
    }

    std::map<std::string, std::shared_ptr<const QuoteReport>> records;
};

std::shared_ptr<const QuoteReport> tencent() {
    QuoteReport::Fields fields;
    fields.stockCode = "E00700";
    fields.stockName = "腾讯控股";
    fields.lot = 100;
    fields.nominal = 350.2f;
    fields.fZtjg = 385.2f;
    fields.fDtjg = 315.2f;
    fields.currencyCode = "HKD";
    // Bids step down by 0.2 from 350 and asks step up by 0.2 from 350.2, so the fifth ask is 350.2
    // + 4 × 0.2 = 351.
    for (size_t i = 0; i < TradeOrderTicketQuote::kLevels; ++i) {
        fields.bid_ask.bid[i] = 350.0f - 0.2f * static_cast<float>(i);
        fields.bid_ask.ask[i] = 350.2f + 0.2f * static_cast<float>(i);
    }
    return std::make_shared<const QuoteReport>(std::move(fields));
}

// The ticket's quote is the record its port holds, read when it is asked for.
TEST(TradeOrderTicketPort, TheQuoteIsThePortsRecord) {
    const auto port = std::make_shared<RecordsPort>();
    // Built while the map is still empty and reused after the record is added: the later hit shows
    // that the lookup keeps no earlier miss.
    const auto lookup = tradeOrderTicketQuotes(port);
    EXPECT_FALSE(lookup("E00700", TradeOrderMarket::kHongKong)) << "no record yet";
    port->records["E00700"] = tencent();
    const auto quote = lookup("E00700", TradeOrderMarket::kHongKong);
    ASSERT_TRUE(quote);
    EXPECT_EQ(quote->name, "腾讯控股");
    EXPECT_EQ(quote->lot, 100);
    EXPECT_EQ(quote->nominal.toString(), "350.2");
    EXPECT_EQ(quote->limitUp.toString(), "385.2");
    EXPECT_EQ(quote->limitDown.toString(), "315.2");
    EXPECT_EQ(quote->currency, "HKD");
    EXPECT_EQ(quote->bid[0].toString(), "350");
    EXPECT_EQ(quote->ask[4].toString(), "351");
    EXPECT_FALSE(lookup("", TradeOrderMarket::kHongKong));
    EXPECT_FALSE(lookup("E00005", TradeOrderMarket::kHongKong));

    TradeInstancetype sessions;
    // The presenter may be null here, so in the test below it is the missing port that makes
    // creation throw.
    const auto ticket = TradeOrderTicket::create(nullptr, port, sessions, AppUser::defaultUser());
    ASSERT_TRUE(ticket->loadStock("E00700"));
    EXPECT_EQ(ticket->stockName(), "腾讯控股");
    EXPECT_EQ(ticket->limitUpText(), "385.2");
}

TEST(TradeOrderTicketPort, ATicketWithoutItsPortFailsLoudly) {
    TradeInstancetype sessions;
    EXPECT_THROW(TradeOrderTicket::create(nullptr, nullptr, sessions, AppUser::defaultUser()),
                 std::invalid_argument);
    EXPECT_THROW(ModifyOrderConfirmLimits::create(std::make_shared<TradeStuctData>(), nullptr, sessions),
                 std::invalid_argument);
}

// The modify-order dialog's currency is the one of the record the port holds.
TEST(TradeOrderTicketPort, TheModifyDialogsFactsComeFromThePort) {
    const auto port = std::make_shared<RecordsPort>();
    EXPECT_EQ(modifyOrderConfirmFacts(*port, "E00700").currency, "");
    port->records["E00700"] = tencent();
    const auto facts = modifyOrderConfirmFacts(*port, "E00700");
    EXPECT_EQ(facts.currency, "HKD");
    // The record does carry a lot of 100, yet the lot stays unset: it is not taken from the quote
    // record.
    EXPECT_FALSE(facts.lot) << "no base information";
    EXPECT_EQ(modifyOrderConfirmFacts(*port, "").currency, "");

    auto order = std::make_shared<TradeStuctData>();
    // The order holds the bare code and its market apart. The limits must join them into E00700,
    // the key the port's map uses, or the currency would come back empty.
    order->setStock_code("00700");
    order->setMarket_code("HKG");
    TradeInstancetype sessions;
    const auto limits = ModifyOrderConfirmLimits::create(order, port, sessions);
    EXPECT_EQ(limits->stockCode(), "E00700");
    EXPECT_EQ(limits->facts().currency, "HKD");
}

}  // namespace
}  // namespace kq::test
