/*
 * Feeds literal XML replies to the trade reply classes and checks what each object holds
 * afterwards: the envelope (msgnum, result, err_msg) and any rows or tiers. Each document passes
 * through rootOf, which decodes and parses the text, and the resulting root goes to a reply's
 * parseXmlData. Many objects are deliberately parsed into several times, so a later expectation
 * depends on the documents given before it and shows what is replaced and what is kept. Names,
 * dates and prices also follow the process-wide language and trading organisation, so these are
 * set before the parse that they should affect. An unset optional means the value was missing,
 * while an empty string means it was sent empty.
 */
#include <gtest/gtest.h>

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "platform/Bundle.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"
#include "trade/messages/KQBankTransferRes.h"
#include "trade/messages/KQCashIORes.h"
#include "trade/messages/KQQueryBankAccountRes.h"
#include "trade/messages/KQQueryCashInRes.h"
#include "trade/messages/KQQueryCashOutRes.h"
#include "trade/messages/KQQueryHisTransferRes.h"
#include "trade/messages/KQStockIORes.h"
#include "trade/messages/KQUnbindDeviceRes.h"
#include "trade/messages/KQ_reset_pwd_Res.h"
#include "trade/messages/ResEIPOQueryList.h"
#include "trade/messages/ResEIpoCancleorder.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/ResEIpoModifyOrder.h"
#include "trade/messages/ResEIpoPlaceorder.h"
#include "trade/messages/ResEIpoQueryOrder.h"
#include "trade/messages/ResQueryAccountInfor.h"
#include "trade/messages/TradeXml.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq::test::moneyreplies {
using namespace kq;
namespace {

using Text = std::optional<std::string>;

// Uses EXPECT rather than ASSERT because a fatal gtest assertion returns without a value, which a
// function with a result cannot do. A document that fails to decode or parse therefore records a
// failure and yields an empty element, and the calling test goes on with it.
TradeXmlElement rootOf(std::string_view bytes) {
    const auto text = TradeXml::decodeReply(bytes);
    EXPECT_TRUE(text);
    auto root = TradeXml::parse(text.value_or(""));
    EXPECT_TRUE(root) << bytes;
    return root.value_or(TradeXmlElement{});
}

// The user's language and trading organisation are the test's own.
class TradeMoneyReplyTest : public testing::Test {
protected:
    // The order matters: setLanguage goes through AppSetting::defaultSetting(), so it has to
    // follow the reset that hands the setting this test's own defaults. Tests that need another
    // language or organisation change it themselves from this starting point.
    void SetUp() override {
        AppUser::resetForTesting();
        AppSetting::resetForTesting(&m_defaults);
        setLanguage(AppSetting::kLangSimplifiedChinese);
        AppUser::defaultUser().setCurrTradeOrg("KQLM");
    }
    // Runs before the fixture's members are destroyed, so the pointer given in SetUp is replaced
    // by null while m_defaults still exists.
    void TearDown() override {
        AppSetting::resetForTesting(nullptr);
        AppUser::resetForTesting();
    }
    // Call this before parseXmlData. After a switch the tests parse the document again before they
    // check a name, so nothing here covers rows that were parsed under an earlier language.
    static void setLanguage(uint64_t lang) { AppSetting::defaultSetting().setLang(lang); }

    // Must stay declared before m_defaults, whose initializer builds its path from this directory.
    // Members are destroyed in reverse order, so the defaults also go before the directory does.
    test::TempDir m_dir;
    UserDefaults m_defaults{m_dir / "defaults.plist"};
};

// The replies that carry only their outcome: each reads its own root, an accepted one sets the envelope
// afresh, another family's root changes nothing.
TEST_F(TradeMoneyReplyTest, OutcomeOnlyReplies) {
    // Holding the reply by its base class lets one loop drive seven different reply classes. The
    // message is optional so that a row can tell an absent err_msg from an empty one.
    struct Outcome {
        std::shared_ptr<BaseRes> reply;
        const char* document;
        int32_t result;
        Text message;
    };
    // The rows cover the envelope's edge cases: an empty err_msg element reads as "", a missing
    // one (142) as unset, a negative result keeps its sign (143), and a missing result (146) reads
    // as 0. A result of 0 alone therefore does not tell whether the element was sent.
    const std::vector<Outcome> outcomes = {
        {std::make_shared<KQ_reset_pwd_Res>(),
         R"(<reset_pwd_response msgnum="140"><result>0</result><err_msg>证件号码不符</err_msg></reset_pwd_response>)",
         0, "证件号码不符"},
        {std::make_shared<KQUnbindDeviceRes>(),
         R"(<unbind_response msgnum="141"><result>1</result><err_msg/></unbind_response>)", 1, ""},
        {std::make_shared<ResEIpoModifyOrder>(),
         R"(<ipo_update_response msgnum="142"><result>1</result></ipo_update_response>)", 1, std::nullopt},
        {std::make_shared<ResEIpoCancleorder>(),
         R"(<ipo_cancel_response msgnum="143"><result>-2</result><err_msg>已截止</err_msg></ipo_cancel_response>)",
         -2, "已截止"},
        {std::make_shared<KQQueryCashInRes>(),
         R"(<cash_in_response msgnum="144"><result>0</result><err_msg>金额无效</err_msg></cash_in_response>)",
         0, "金额无效"},
        {std::make_shared<KQQueryCashOutRes>(),
         R"(<cash_out_response msgnum="145"><result>1</result><err_msg/></cash_out_response>)", 1, ""},
        {std::make_shared<KQBankTransferRes>(),
         R"(<bank_transfer_response msgnum="146"><err_msg>x</err_msg></bank_transfer_response>)", 0, "x"},
    };
    // Each object first takes its own document and is checked, then gets the six others and is
    // checked again against the same values. The second check fails if a reply accepts a root by
    // anything looser than its own name.
    for (const auto& item : outcomes) {
        SCOPED_TRACE(item.document);
        item.reply->parseXmlData(rootOf(item.document));
        EXPECT_EQ(item.reply->result(), item.result);
        EXPECT_EQ(item.reply->err_msg(), item.message);
        // Every other root of the family leaves it alone.
        for (const auto& other : outcomes) {
            // Compares object identity, which is enough because each row has a class of its own. A
            // second row of the same class would break the loop: its document would be accepted
            // and would overwrite the expected values.
            if (other.reply != item.reply) {
                item.reply->parseXmlData(rootOf(other.document));
            }
        }
        EXPECT_EQ(item.reply->result(), item.result);
        EXPECT_EQ(item.reply->err_msg(), item.message);
        // These replies leave the textual result unset even when a result was sent. The transfer
        // history further down is the one that fills it.
        EXPECT_EQ(item.reply->strresult(), std::nullopt);
    }
}

TEST_F(TradeMoneyReplyTest, IpoApplicationGivesItsNumber) {
    ResEIpoPlaceorder applied;
    applied.parseXmlData(rootOf(R"(<ipo_apply_response msgnum="150"><result>1</result><err_msg/>
        <order_id>E10000001</order_id></ipo_apply_response>)"));
    EXPECT_EQ(applied.msgnum(), "150");
    EXPECT_EQ(applied.result(), 1);
    EXPECT_EQ(applied.order_id(), "E10000001");
    // The refusal goes to the same object, which still holds E10000001. It carries no order_id, so
    // the number must become unset; a stale one would make a refused application look like a
    // placed one.
    applied.parseXmlData(rootOf(R"(<ipo_apply_response msgnum="151"><result>0</result>
        <err_msg>资金不足</err_msg></ipo_apply_response>)"));
    EXPECT_EQ(applied.order_id(), std::nullopt);
    EXPECT_EQ(applied.err_msg(), "资金不足");
    // The query's root leaves the application's reply alone, and the other way round.
    applied.parseXmlData(rootOf(R"(<ipo_query_response msgnum="9"><result>1</result></ipo_query_response>)"));
    // Still 151 from the refusal, not the 9 of the foreign root, so a root that does not match
    // leaves even the envelope untouched.
    EXPECT_EQ(applied.msgnum(), "151");
    ResEIpoQueryOrder query;
    query.parseXmlData(rootOf(R"(<ipo_apply_response msgnum="9"><result>1</result></ipo_apply_response>)"));
    // This object has never accepted a root, so its records are unset rather than empty. Callers
    // can tell "no reply yet" from "a reply with no rows", which gives an empty list.
    EXPECT_EQ(query.msgnum(), std::nullopt);
    EXPECT_EQ(query.records(), std::nullopt);
}

TEST_F(TradeMoneyReplyTest, SubAccountsInDocumentOrder) {
    ResQueryAccountInfor accounts;
    accounts.parseXmlData(rootOf(R"(<query_ae_subaccount_response msgnum="152"><result>1</result><err_msg/>
        <records><row name_chs="演示用户" name_cht="演示用戶" name_eng="Demo User" account="80000001"
        contact="AE 7" phone="+852 0000 0000" fax="" email="demo@example.com" account_type="1"
        open_date="2020-01-02"/><row account="80000001M" name_eng="Demo Margin"/><row account="3"/></records>
        </query_ae_subaccount_response>)"));
    // Fatal checks, because the lines below dereference the optional and index into it. Going on
    // after a failure would be undefined behaviour or an exception.
    ASSERT_TRUE(accounts.records());
    ASSERT_EQ(accounts.records()->size(), 3u);
    const auto& first = *accounts.records()->at(0);
    EXPECT_EQ(first.name_chs(), "演示用户");
    EXPECT_EQ(first.name_cht(), "演示用戶");
    EXPECT_EQ(first.contact(), "AE 7");
    EXPECT_EQ(first.fax(), "");
    EXPECT_EQ(first.account_type(), "1");
    EXPECT_EQ(first.open_date(), "2020-01-02");
    const auto& second = *accounts.records()->at(1);
    EXPECT_EQ(second.account(), "80000001M");
    EXPECT_EQ(second.name_eng(), "Demo Margin");
    // The second row has only account and name_eng, so its eight other fields must be unset. This
    // also catches values carried over from the first row, and it differs from fax above, which
    // was sent empty and stays "".
    for (const Text& unset : {second.name_chs(), second.name_cht(), second.contact(), second.phone(),
                              second.fax(), second.email(), second.account_type(), second.open_date()}) {
        EXPECT_EQ(unset, std::nullopt);
    }
    // An empty records element gives a list that is present but has no rows, and the three earlier
    // accounts are gone.
    accounts.parseXmlData(rootOf(R"(<query_ae_subaccount_response msgnum="153"><result>1</result><records/>
        </query_ae_subaccount_response>)"));
    ASSERT_TRUE(accounts.records());
    EXPECT_TRUE(accounts.records()->empty());
}

TEST_F(TradeMoneyReplyTest, IpoApplicationsWithTheirNames) {
    constexpr std::string_view kApplications = R"(<ipo_query_response msgnum="154"><result>1</result><records>
        <row order_id="E1" market_code="HKG" stock_code="09988" stock_name="Alpha" stock_namegb="阿尔法"
        stock_namebig5="" ccy="HKD" apply_time="2026-12-18 10:00:00" order_qty="500" order_price="12.00"
        order_amount="6060.51" loan_ratio="0" refund_amt="" loan_amount="0" ipo_intrate="3.5" loan_fee="0"
        loan_days="7" levy="0.16" trade_fee="100" apply_fee="0" lot_qty="0" status="P" origin_status="P0"
        status_hs="1" total_payment="6160.51" eiponum="26001" apply_type="C"/>
        <row order_id="E2" stock_name="Beta" stock_namebig5="貝塔"/></records></ipo_query_response>)";
    ResEIpoQueryOrder query;
    // Set before the parse. The first row has an empty traditional name and the second has a
    // filled one, so a single pass covers both the fallback and the direct choice.
    setLanguage(AppSetting::kLangTraditionalChinese);
    query.parseXmlData(rootOf(kApplications));
    ASSERT_TRUE(query.records());
    ASSERT_EQ(query.records()->size(), 2u);
    const auto& first = *query.records()->at(0);
    // Traditional Chinese with an empty traditional name takes the plain one, not the simplified one.
    EXPECT_EQ(first.stock_name(), "Alpha");
    EXPECT_EQ(query.records()->at(1)->stock_name(), "貝塔");
    // Several getters are named differently from the attributes they read: ccy_code comes from
    // "ccy", loaninterest from "ipo_intrate" and order_status from "status". The row's three
    // status attributes hold different values (P, P0 and 1), so mixing them up would show.
    EXPECT_EQ(first.ccy_code(), "HKD");
    EXPECT_EQ(first.loanamount(), "0");
    EXPECT_EQ(first.loaninterest(), "3.5");
    EXPECT_EQ(first.loandays(), "7");
    EXPECT_EQ(first.tradefee(), "100");
    EXPECT_EQ(first.applyfee(), "0");
    EXPECT_EQ(first.filled_qty(), "0");
    EXPECT_EQ(first.order_status(), "P");
    EXPECT_EQ(first.origin_status(), "P0");
    EXPECT_EQ(first.status_hs(), "1");
    EXPECT_EQ(first.total_payment(), "6160.51");
    EXPECT_EQ(first.refund_amt(), "");
    EXPECT_EQ(first.stock_code(), "09988");
    setLanguage(AppSetting::kLangSimplifiedChinese);
    query.parseXmlData(rootOf(kApplications));
    // The same document under the other language gives the simplified name. The row is fetched
    // again through records() because the parse has replaced the rows, and the earlier reference
    // is not used after it.
    EXPECT_EQ(query.records()->at(0)->stock_name(), "阿尔法");
    // An empty list replaces the rows of the last reply.
    query.parseXmlData(rootOf(R"(<ipo_query_response msgnum="155"><result>1</result><records/>
        </ipo_query_response>)"));
    ASSERT_TRUE(query.records());
    EXPECT_TRUE(query.records()->empty());
}

// The list's readings by the broker of the current trade login.
TEST_F(TradeMoneyReplyTest, IpoListReadsByBroker) {
    // The first row gives its times in different shapes: full times, a bare date and a time
    // without seconds. It also gives three different prices (12.00, 12.50 and 13.00), so each
    // expectation shows which attribute was read. The second row is nearly empty, to test missing
    // and blank values.
    constexpr std::string_view kOffers = R"(<ipolist_response msgnum="156"><result>1</result><records>
        <row market_code="HKG" stock_code="09988" stock_name="Alpha" ccy="HKD"
        start_time="2026-12-15 09:00:00" stop_time="2026-12-21" trade_date="2026-12-28 00:00:00"
        refund_date="2026-12-24 09:00" trading_date="2026-12-29 09:30" offer_price="12.00"
        higest_price="12.50" highest_price="13.00" lot_size="500" eiponum="26001" eipo="Y"
        internet_cutofftime="2026-12-21 12:00:00" loan_interest="3.5" financing_type="1"/>
        <row stock_code="02026" start_time="" offer_price="8.00"/></records></ipolist_response>)";
    // Holds only the values that vary with the organisation; those that are equal for all brokers
    // are checked as literals in the loop.
    struct ByBroker {
        Text org;
        Text start;
        Text tradeDate;
        Text refund;
        Text offer;
    };
    // Shortening keeps the date before the space. KQLM and an unset organisation shorten only the
    // start time, "2026-12-15 09:00:00" to "2026-12-15". ZQK shortens the trade and refund dates
    // as well, so "2026-12-24 09:00" becomes "2026-12-24".
    const std::vector<ByBroker> brokers = {
        {"KQLM", "2026-12-15", "2026-12-28 00:00:00", "2026-12-24 09:00", "12.00"},
        {std::nullopt, "2026-12-15", "2026-12-28 00:00:00", "2026-12-24 09:00", "12.00"},
        {"ZQK", "2026-12-15", "2026-12-28", "2026-12-24", "12.00"},
        // WUE is of the ZuvaRozar family: whole times, and its offer price is "higest_price".
        {"WUE", "2026-12-15 09:00:00", "2026-12-28 00:00:00", "2026-12-24 09:00", "12.50"},
    };
    for (const auto& broker : brokers) {
        SCOPED_TRACE(broker.org.value_or("(none)"));
        // The organisation must be in place before the parse. Each round also uses a new list, so
        // no value read for one broker can be left over for the next.
        AppUser::defaultUser().setCurrTradeOrg(broker.org);
        ResEIPOQueryList list;
        list.parseXmlData(rootOf(kOffers));
        ASSERT_TRUE(list.records());
        ASSERT_EQ(list.records()->size(), 2u);
        const auto& offer = *list.records()->at(0);
        EXPECT_EQ(offer.starttime(), broker.start);
        // Sent as a bare date, so it reads the same whether or not a broker shortens times.
        EXPECT_EQ(offer.stoptime(), "2026-12-21");
        EXPECT_EQ(offer.tradedate(), broker.tradeDate);
        // Both getters give the value of "trade_date". The row also has a "trading_date" of
        // 2026-12-29 09:30, which must not turn up in either.
        EXPECT_EQ(offer.trade_date(), broker.tradeDate);
        EXPECT_EQ(offer.refund_date(), broker.refund);
        EXPECT_EQ(offer.offerprice(), broker.offer);
        // Comes from "highest_price" for every broker listed, including WUE, whose offer price is
        // taken from the differently spelt "higest_price".
        EXPECT_EQ(offer.highestprice(), "13.00");
        // Keeps its time of day even for ZQK, which shortens the other dates.
        EXPECT_EQ(offer.internet_cutofftime(), "2026-12-21 12:00:00");
        EXPECT_EQ(offer.lot_size(), "500");
        EXPECT_EQ(offer.eiponum(), "26001");
        EXPECT_EQ(offer.ccy_code(), "HKD");
        EXPECT_EQ(offer.financing_type(), "1");
        const auto& second = *list.records()->at(1);
        // Shortening has to cope with text that has no date in it: a blank start time stays "",
        // while the missing stop time and refund date stay unset.
        EXPECT_EQ(second.starttime(), "");
        EXPECT_EQ(second.stoptime(), std::nullopt);
        EXPECT_EQ(second.refund_date(), std::nullopt);
        // WUE without "higest_price" has no offer price.
        EXPECT_EQ(second.offerprice(), broker.org == Text("WUE") ? Text() : Text("8.00"));
        // Clearing this reply leaves an empty list, not an unset one. The cash movements reply
        // does the opposite, so code that clears lists cannot assume one behaviour for both.
        list.clearLists();
        ASSERT_TRUE(list.records());
        EXPECT_TRUE(list.records()->empty());
    }
}

// The detail's edge cases as one table: each step is a reply given to one object after the first, with the
// stock the session wrote into it before the request.
TEST_F(TradeMoneyReplyTest, IpoDetailEdgeCases) {
    constexpr std::string_view kFirst = R"(<ipolist_detail_response msgnum="160"><result>1</result><records>
        <row market_code="HKG" stock_code="09988" share="1000000" max_share="500000" share_there_after="2">
        <apply_init_info><row apply_qty="500" apply_amount="6060.51"/><row apply_qty="1000"
        apply_amount="12121.02"/></apply_init_info>
        <loan_info_by_amount><row loan_amount="100000" loan_amount_ex="" loan_interest="Rate 3.5%"/>
        <row loan_amount="200000" loan_amount_ex="20万" loan_interest="rate 3.5%"/>
        <row loan_amount="300000" loan_interest="FLAT AMOUNT 100"/></loan_info_by_amount>
        <loan_info_by_percentage><row loan_interest="Rate 4%" deposit_rate_begin="10" deposit_rate_end="50"/>
        </loan_info_by_percentage></row></records></ipolist_detail_response>)";
    ResEIpoDetailList detail;
    // The detail reply takes only rows whose stock_code equals the one set here, so this has to
    // come before the parse. Without it the reply's envelope would be read but no tiers would
    // arrive.
    detail.setStock_code("09988");
    detail.parseXmlData(rootOf(kFirst));
    ASSERT_TRUE(detail.recordsqty() && detail.recordsrate() && detail.recordspercentage());
    ASSERT_EQ(detail.recordsqty()->size(), 2u);
    EXPECT_EQ(detail.recordsqty()->at(1)->apply_qty(), "1000");
    EXPECT_EQ(detail.recordsqty()->at(1)->apply_amount(), "12121.02");
    // Each tier list fills only its own fields: a quantity tier has no loan amount, and the loan
    // tiers checked below have no apply quantity.
    EXPECT_EQ(detail.recordsqty()->at(1)->loan_amount(), std::nullopt);
    EXPECT_EQ(detail.share(), "1000000");
    EXPECT_EQ(detail.market_code(), "HKG");

    struct Rate {
        Text amount;
        Text interest;
    };
    // For amount tiers a known English prefix is replaced by its localized text and the rest is
    // kept: "Rate 3.5%" loses "Rate " and "FLAT AMOUNT 100" keeps only "100". The match is
    // case-sensitive. The expected texts are built with LocalizedString, so they follow whatever
    // translation is in use.
    const std::vector<Rate> rates = {
        {"100000", LocalizedString("利率") + "3.5%"},  // empty "loan_amount_ex": "loan_amount"
        {"20万", "rate 3.5%"},                         // "loan_amount_ex" first; lower case stays
        {"300000", LocalizedString("一口价 (港币)") + "100"},
    };
    ASSERT_EQ(detail.recordsrate()->size(), rates.size());
    for (size_t i = 0; i < rates.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(detail.recordsrate()->at(i)->loan_amount(), rates[i].amount);
        EXPECT_EQ(detail.recordsrate()->at(i)->loan_interest(), rates[i].interest);
        EXPECT_EQ(detail.recordsrate()->at(i)->apply_qty(), std::nullopt);
    }
    const auto& percentage = *detail.recordspercentage()->at(0);
    EXPECT_EQ(percentage.loan_interest(), "Rate 4%");  // not rewritten: amount tiers only
    EXPECT_EQ(percentage.deposit_rate_begin(), "10");
    EXPECT_EQ(percentage.deposit_rate_end(), "50");
    EXPECT_EQ(percentage.apply_qty(), std::nullopt);
    EXPECT_EQ(percentage.loan_amount(), std::nullopt);

    // Describes the state after a reply, not only what that reply contains. The steps share one
    // object, so their order is part of the test and a new step has to allow for what the earlier
    // ones left behind.
    struct Step {
        const char* name;
        Text asked;  // the stock the session wrote before the request
        const char* document;
        size_t quantities;  // tiers after the reply
        Text share;
        const char* msgnum;
    };
    // In the first two steps no row matches, so the two quantity tiers and the share of 1000000
    // survive although msgnum moves on to 161 and 162. An unset stock matches neither a row
    // without stock_code nor one with an empty code. In the last step both rows match: the count
    // is 3, the second row's tiers alone, where adding to the first row's would give 4 and adding
    // to the old ones more still.
    const std::vector<Step> steps = {
        {"a reply for another stock keeps the tiers", "09988",
         R"(<ipolist_detail_response msgnum="161"><result>0</result><err_msg>x</err_msg><records>
         <row stock_code="02026" share="1"><apply_init_info><row apply_qty="1"/></apply_init_info></row>
         </records></ipolist_detail_response>)",
         2, "1000000", "161"},
        {"an unset stock matches no row", std::nullopt,
         R"(<ipolist_detail_response msgnum="162"><result>1</result><records><row share="9"/>
         <row stock_code="" share="8"/></records></ipolist_detail_response>)",
         2, "1000000", "162"},
        {"the last matching row wins; a missing tier list is empty", "02026",
         R"(<ipolist_detail_response msgnum="163"><result>1</result><records>
         <row stock_code="02026" share="5"><apply_init_info><row apply_qty="1"/></apply_init_info></row>
         <row stock_code="02026" share="6"><apply_init_info><row apply_qty="2"/><row apply_qty="3"/>
         <row apply_qty="4"/></apply_init_info></row></records></ipolist_detail_response>)",
         3, "6", "163"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Changes only the stock asked for. The tiers held from the previous step stay until a
        // matching row replaces them, which the first two steps rely on.
        detail.setStock_code(step.asked);
        detail.parseXmlData(rootOf(step.document));
        EXPECT_EQ(detail.msgnum(), step.msgnum);
        ASSERT_TRUE(detail.recordsqty());
        EXPECT_EQ(detail.recordsqty()->size(), step.quantities);
        EXPECT_EQ(detail.share(), step.share);
    }
    // The state after the last step. Its winning row has no loan tiers and no max_share, so the
    // three rate tiers and the 500000 of the first reply are gone: a matching row replaces the
    // whole detail and is not merged into it.
    EXPECT_EQ(detail.result(), 1);
    ASSERT_TRUE(detail.recordsrate());
    EXPECT_TRUE(detail.recordsrate()->empty());
    EXPECT_EQ(detail.max_share(), std::nullopt);
}

TEST_F(TradeMoneyReplyTest, StockAndCashMovements) {
    // The row carries serial_no and status on purpose. They belong to cash movements, so the
    // checks for unset values below show that they are ignored and not merely absent.
    constexpr std::string_view kStock = R"(<stockio_response msgnum="170"><result>1</result><records>
        <row business_date="20261218" market_code="HKG" stock_code="00700" stock_io_type="1" qty="500"
        remark="买入" trade_date="20261220" stock_name="Tencent" stock_namegb="腾讯控股" stock_namebig5="騰訊控股"
        serial_no="S" status="Y"/></records></stockio_response>)";
    KQStockIORes stock;
    // Reuses one reply for all three languages. The size staying at 1 shows that each parse
    // replaces the rows instead of adding to them.
    for (const auto& [lang, name] :
         std::vector<std::pair<uint64_t, std::string>>{{AppSetting::kLangSimplifiedChinese, "腾讯控股"},
                                                       {AppSetting::kLangTraditionalChinese, "騰訊控股"},
                                                       {AppSetting::kLangEnglish, "Tencent"}}) {
        setLanguage(lang);
        stock.parseXmlData(rootOf(kStock));
        ASSERT_TRUE(stock.list());
        ASSERT_EQ(stock.list()->size(), 1u);
        EXPECT_EQ(stock.list()->at(0)->stock_name(), name);
    }
    // Refers to the row of the loop's last parse, the English one. It is taken after the loop
    // because every parse replaces the rows.
    const auto& moved = *stock.list()->at(0);
    EXPECT_EQ(moved.stock_code(), "00700");
    EXPECT_EQ(moved.qty(), "500");
    EXPECT_EQ(moved.trade_date(), "20261220");
    EXPECT_EQ(moved.stock_io_type(), "1");
    // A stock row never fills the cash fields.
    EXPECT_EQ(moved.serial_no(), std::nullopt);
    EXPECT_EQ(moved.status(), std::nullopt);

    KQCashIORes cash;
    // The mirror image of the stock document: the first row has a qty that a cash row must ignore.
    // The third has both a status attribute and a status child element, which shows that only the
    // attribute counts.
    cash.parseXmlData(rootOf(R"(<cashio_response msgnum="171"><result>1</result><records>
        <row business_date="20261218" serial_no="1" cash_io_type="1" occur_balance="1000.00" ccy_code="HKD"
        trade_date="20261218" cash_io_name="存入" remark="" position_str="p1" status="N" qty="9"/>
        <row serial_no="2" status="Y"/><row serial_no="3" status="REJ"><status>Y</status></row></records>
        </cashio_response>)"));
    ASSERT_TRUE(cash.list());
    ASSERT_EQ(cash.list()->size(), 3u);
    const auto& deposit = *cash.list()->at(0);
    EXPECT_EQ(deposit.cash_io_type(), "1");
    EXPECT_EQ(deposit.occur_balance(), "1000.00");
    EXPECT_EQ(deposit.cash_io_name(), "存入");
    EXPECT_EQ(deposit.position_str(), "p1");
    EXPECT_EQ(deposit.status(), "N");
    EXPECT_EQ(deposit.remark(), "");
    EXPECT_EQ(deposit.qty(), std::nullopt);  // a cash row never fills the stock fields
    EXPECT_EQ(deposit.stock_name(), std::nullopt);
    EXPECT_EQ(cash.list()->at(2)->status(), "REJ");  // attributes only, never child elements

    cash.parseXmlData(
        rootOf(R"(<cashio_response msgnum="172"><result>1</result><records/></cashio_response>)"));
    ASSERT_TRUE(cash.list());
    EXPECT_TRUE(cash.list()->empty());
    // Here clearing makes the list unset, unlike the IPO list, where it leaves an empty one.
    cash.clearLists();
    EXPECT_EQ(cash.list(), std::nullopt);
    // The stock reply's root leaves the cash reply alone.
    cash.parseXmlData(rootOf(kStock));
    // Still the number of the last cash reply, not the 170 of the stock document.
    EXPECT_EQ(cash.msgnum(), "172");
}

TEST_F(TradeMoneyReplyTest, TransferHistoryKeepsItsResultText) {
    KQQueryHisTransferRes history;
    history.parseXmlData(rootOf(R"(<query_his_transfer_response msgnum="173"><result>1</result><records>
        <row transfer_date="20261218" transfer_time="101500" transfer_type="1" bank_name="港岛银行" bank_id="901"
        bank_user_id="012-345678-001" ccy="HKD" amount="1000.00" remark="r" trade_method="2" client_id="C1"
        fund_account="80000001" init_date="20261218" initialize_date="19990101" curr_time="101501"
        business_type="B" occur_balance="1000.00" fee_money_type="HKD" fee_amount="0" proc_inst_id="P1"/>
        </records></query_his_transfer_response>)"));
    // This reply keeps the result as sent, beside the number, for codes that are not numeric.
    EXPECT_EQ(history.strresult(), "1");
    ASSERT_TRUE(history.list());
    ASSERT_EQ(history.list()->size(), 1u);
    const auto& row = *history.list()->at(0);
    EXPECT_EQ(row.initialize_date(), "20261218");  // from "init_date", never "initialize_date"
    EXPECT_EQ(row.transfer_time(), "101500");
    EXPECT_EQ(row.bank_name(), "港岛银行");
    EXPECT_EQ(row.trade_method(), "2");
    EXPECT_EQ(row.fund_account(), "80000001");
    EXPECT_EQ(row.curr_time(), "101501");
    EXPECT_EQ(row.fee_amount(), "0");
    EXPECT_EQ(row.proc_inst_id(), "P1");

    // A failed query without a records element still gives a list, an empty one, and drops the row
    // of the previous reply. A caller must therefore look at the result to tell a failure from an
    // empty history.
    history.parseXmlData(rootOf(R"(<query_his_transfer_response msgnum="174"><result>-1</result>
        <err_msg>查询失败</err_msg></query_his_transfer_response>)"));
    EXPECT_EQ(history.result(), -1);
    EXPECT_EQ(history.strresult(), "-1");
    EXPECT_EQ(history.err_msg(), "查询失败");
    ASSERT_TRUE(history.list());
    EXPECT_TRUE(history.list()->empty());

    history.parseXmlData(rootOf(R"(<query_his_transfer_response msgnum="175"><result>VARO_010_00001</result>
        <records/></query_his_transfer_response>)"));
    // A result that is not a number reads as 0, the same as a plain "0" would, and the code itself
    // survives only in strresult.
    EXPECT_EQ(history.result(), 0);
    EXPECT_EQ(history.strresult(), "VARO_010_00001");
    // Unset again: the failure text of the previous reply does not outlive the next accepted one.
    EXPECT_EQ(history.err_msg(), std::nullopt);
}

TEST_F(TradeMoneyReplyTest, BankAccountsByLanguage) {
    // The two rows complement each other: the first has a traditional name and an empty simplified
    // one, the second a simplified name and no traditional one. Every language thus meets one name
    // it can use and one case where it must fall back to the plain bank_name.
    constexpr std::string_view kAccounts = R"(<query_bank_account_response msgnum="176"><result>1</result>
        <records><row bank_user_id="U1" bank_id="901" bank_name="Island Bank" bank_namegb="" bank_namebig5="港島銀行"
        bank_type="2" ccy="HKD" trade_type="1" bank_account="012-345678-001" company_code="KQLM"
        default_flag="1" cust_shortname="Demo" cashwithdraw_way="1,2" cash_limit="500000"/>
        <row bank_id="902" bank_name="Kowloon Bank" bank_namegb="九龙银行" ccy="USD"/></records>
        </query_bank_account_response>)";
    struct ByLanguage {
        uint64_t lang;
        std::string first;
        std::string second;
    };
    // English and traditional Chinese both look for "bank_namebig5" first, so English shows 港島銀行
    // and not "Island Bank"; the stock movements above give English the plain name instead.
    // Simplified Chinese and the follow-system setting look for "bank_namegb". An empty name and a
    // missing one both fall back to the plain name.
    for (const auto& item :
         std::vector<ByLanguage>{{AppSetting::kLangEnglish, "港島銀行", "Kowloon Bank"},
                                 {AppSetting::kLangTraditionalChinese, "港島銀行", "Kowloon Bank"},
                                 {AppSetting::kLangSimplifiedChinese, "Island Bank", "九龙银行"},
                                 {AppSetting::kLangFollowSystem, "Island Bank", "九龙银行"}}) {
        SCOPED_TRACE(item.lang);
        setLanguage(item.lang);
        KQQueryBankAccountRes accounts;
        accounts.parseXmlData(rootOf(kAccounts));
        ASSERT_TRUE(accounts.list());
        ASSERT_EQ(accounts.list()->size(), 2u);
        EXPECT_EQ(accounts.list()->at(0)->bank_name(), item.first);
        EXPECT_EQ(accounts.list()->at(1)->bank_name(), item.second);
    }
    // Parsed with the follow-system language that the loop leaves set. None of the checks below
    // reads a bank name, so that does not matter to them.
    KQQueryBankAccountRes accounts;
    accounts.parseXmlData(rootOf(kAccounts));
    const auto& first = *accounts.list()->at(0);
    EXPECT_EQ(first.company_code(), "KQLM");
    EXPECT_EQ(first.bank_account(), "012-345678-001");
    EXPECT_EQ(first.cashwithdraw_way(), "1,2");
    EXPECT_EQ(first.cash_limit(), "500000");
    EXPECT_EQ(accounts.list()->at(1)->cash_limit(), std::nullopt);
    // No records element at all, yet the list is present and empty and the two accounts are gone.
    // It is treated like an empty element, not like a reply that was never read.
    accounts.parseXmlData(rootOf(R"(<query_bank_account_response msgnum="177"><result>1</result>
        </query_bank_account_response>)"));
    ASSERT_TRUE(accounts.list());
    EXPECT_TRUE(accounts.list()->empty());
}

}  // namespace
}  // namespace kq::test::moneyreplies
