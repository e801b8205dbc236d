/*
 * Feeds reply documents, written as string literals, through TradeXml::parse and the reply
 * classes' parseXmlData, then checks what the getters return. A large part of the checks is about
 * absence: whether a missing element reads as std::nullopt or as an empty string differs from
 * field to field, and callers can see the difference. The static helpers of BaseRes that prepare
 * text for the log work on raw text instead, so they also cope with documents the parser refuses.
 * The remaining tests cover the parser's limits, the removal of characters XML does not allow, and
 * the plain records. They share no state apart from the rootOf helper.
 */
#include <gtest/gtest.h>

#include "foundation/UserTradeAccountInfor.h"
#include "platform/Bundle.h"
#include "trade/messages/ResChangePassword.h"
#include "trade/messages/ResLogin.h"
#include "trade/messages/ResLogout.h"
#include "trade/messages/ResVerifycode.h"
#include "trade/messages/TradeEIPOData.h"
#include "trade/messages/TradeStuctData.h"
#include "trade/messages/TradeXml.h"
#include "trade/messages/Tradedevice.h"

#include <limits>
#include <string>
#include <vector>

namespace {

using kq::BaseRes;
using kq::TradeXml;
using kq::TradeXmlElement;

// A document that does not parse is recorded as a failure with its text, and the test goes on with
// an empty element, so no caller reads an empty optional.
TradeXmlElement rootOf(const std::string& text) {
    auto root = TradeXml::parse(text);
    EXPECT_TRUE(root) << text;
    return root.value_or(TradeXmlElement{});
}

TEST(TradeReply, ResultValueAsServersWriteIt) {
    // Leading blanks and a sign are accepted, and reading stops at the first character that is not
    // a digit, so "12abc" gives 12. Text with no leading number gives 0, the same value as a real
    // "0". Numbers out of range stop at the int32_t limits instead of wrapping: 99999999999
    // becomes 2147483647.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"1", 1},           {" 1", 1},          {"\t-3", -3},      {"+7", 7},
        {"12abc", 12},      {"abc", 0},         {"", 0},           {"VARO_110_00004", 0},
        {"99999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999", std::numeric_limits<int32_t>::min()},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(BaseRes::resultValue(text), value) << text;
    }
}

TEST(TradeReply, EnvelopeOfEveryLoginFamilyReply) {
    kq::ResLogout logout;
    logout.parseXmlData(rootOf("<logout_response msgnum=\"125\"><result> 1</result></logout_response>"));
    EXPECT_EQ(logout.msgnum(), "125");
    EXPECT_EQ(logout.result(), 1);
    // The reply has no err_msg element, so the getter is std::nullopt. The password reply below
    // has an empty one and gives "", which keeps "not sent" apart from "sent empty".
    EXPECT_EQ(logout.err_msg(), std::nullopt);
    EXPECT_EQ(logout.strresult(), std::nullopt);

    kq::ResChangePassword change;
    change.parseXmlData(rootOf("<change_password_response><result>0</result><err_msg/></change_password_response>"));
    EXPECT_EQ(change.msgnum(), std::nullopt);
    EXPECT_EQ(change.result(), 0);
    EXPECT_EQ(change.err_msg(), "");

    // Another kind's root changes nothing.
    change.parseXmlData(rootOf("<logout_response msgnum=\"9\"><result>1</result></logout_response>"));
    EXPECT_EQ(change.result(), 0);
    EXPECT_EQ(change.msgnum(), std::nullopt);
}

TEST(TradeReply, LoginReplyValues) {
    // One object parses three replies in a row, so the later checks also prove that nothing is
    // carried over from an earlier reply.
    kq::ResLogin login;
    login.parseXmlData(rootOf(
        "<login_response msgnum=\"120\"><result>1</result><err_msg>ok</err_msg><user_name>陈大文</user_name>"
        "<session>S-9</session><token>T-1</token><verifycode_timeout>60</verifycode_timeout>"
        "<interval_time>120</interval_time><device_2fa><row send_way=\"S\" verifycode_adderss=\"138****\"/>"
        "<row verifycode_adderss=\"a***@b.c\"/></device_2fa><default_account>D001</default_account>"
        "<Market_AccountType>M</Market_AccountType><ssm_session>X</ssm_session></login_response>"));
    EXPECT_EQ(login.result(), 1);
    // Login keeps the result's text beside its number. The logout reply above leaves strresult
    // unset although it has a result too.
    EXPECT_EQ(login.strresult(), "1");
    EXPECT_EQ(login.client_name(), "陈大文");
    EXPECT_EQ(login.session(), "S-9");
    EXPECT_EQ(login.token(), "T-1");
    // Both verifycode_timeout (60) and interval_time (120) are present, and verifycode_timeout
    // wins. The next reply has just interval_time and gives "120"; the third has neither and gives
    // std::nullopt.
    EXPECT_EQ(login.valid_timeout(), "60");
    ASSERT_EQ(login.devices().size(), 2u);
    EXPECT_EQ(login.devices()[0]->send_way(), "S");
    EXPECT_EQ(login.devices()[0]->verifycode_adderss(), "138****");
    // A row without send_way still makes a device. Rows keep document order, so index 1 is the
    // second row.
    EXPECT_EQ(login.devices()[1]->send_way(), std::nullopt);
    EXPECT_EQ(login.default_accountValue(), "D001");
    EXPECT_EQ(login.market_AccountType(), "M");
    // Absent elements are not treated alike: this one, account_type and pwd_expiry_date read as
    // "", while last_ip is std::nullopt. Changing either default would change what callers see.
    EXPECT_EQ(login.market_AccountValue(), "");
    EXPECT_EQ(login.account_type(), "");
    EXPECT_EQ(login.pwd_expiry_date(), "");
    EXPECT_EQ(login.last_ip(), std::nullopt);
    EXPECT_EQ(login.ssm_session(), "X");

    // Every value is overwritten by the next parse.
    login.parseXmlData(rootOf("<login_response msgnum=\"121\"><result>VARO_110_00009</result>"
                              "<interval_time>120</interval_time></login_response>"));
    // The code starts with a letter, so its number is 0. The text in strresult is what still tells
    // this failure from a plain "0".
    EXPECT_EQ(login.result(), 0);
    EXPECT_EQ(login.strresult(), "VARO_110_00009");
    EXPECT_EQ(login.valid_timeout(), "120");
    EXPECT_TRUE(login.devices().empty());
    EXPECT_EQ(login.token(), std::nullopt);
    // The session falls back to "" where the token falls back to std::nullopt, though both are
    // missing from the same reply.
    EXPECT_EQ(login.session(), "");
    EXPECT_EQ(login.err_msg(), std::nullopt);

    login.parseXmlData(rootOf("<login_response><result>2</result></login_response>"));
    EXPECT_EQ(login.valid_timeout(), std::nullopt);
}

TEST(TradeReply, VerificationCodeReply) {
    kq::ResVerifycode code;
    code.parseXmlData(rootOf("<verifycode_response msgnum=\"3\"><result>1</result><verify_adderss>138</verify_adderss>"
                             "<interval_time>90</interval_time></verifycode_response>"));
    EXPECT_EQ(code.result(), 1);
    // The address comes from the verify_adderss element. The similarly named verifycode_adderss is
    // a separate value and stays empty here.
    EXPECT_EQ(code.address(), "138");
    EXPECT_EQ(code.interval_time(), "90");
    EXPECT_EQ(code.sms_serialno(), "");
    EXPECT_EQ(code.verifycode_adderss(), "");
}

TEST(TradeReply, CopiesKeepTheirValues) {
    kq::ResLogin login;
    login.parseXmlData(rootOf("<login_response msgnum=\"1\"><result>1</result><token>A</token></login_response>"));
    // clone() must be taken before the second parse: the original then changes to "B" while the
    // copy has to go on holding "A". The cast is valid because the cloned object is a ResLogin.
    const auto copy = std::static_pointer_cast<kq::ResLogin>(login.clone());
    login.parseXmlData(rootOf("<login_response msgnum=\"2\"><result>0</result><token>B</token></login_response>"));
    EXPECT_EQ(copy->token(), "A");
    EXPECT_EQ(copy->msgnum(), "1");
    EXPECT_EQ(login.token(), "B");
}

TEST(TradeReply, LoggedReplyMasksSessionAndTokens) {
    // The sample mixes a plain element, one with an attribute, an empty one, and session_id, whose
    // name merely begins with a masked name.
    const std::string text =
        "<login_response msgnum=\"1\"><session>S-secret</session><session_id>keep</session_id>"
        "<token a=\"1\">T-secret</token><ssm_session>M-secret</ssm_session><session/></login_response>";
    const std::string logged = BaseRes::maskedForLog(text);
    for (const char* secret : {"S-secret", "T-secret", "M-secret"}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << logged;
    }
    // Names have to match in full. A prefix match on "session" would blank this value too.
    EXPECT_NE(logged.find("<session_id>keep</session_id>"), std::string::npos);
    EXPECT_NE(logged.find("<session>******</session>"), std::string::npos);
}

TEST(TradeReply, LoggedExcerptIsBoundedMaskedAndOneLine) {
    // The filler alone is as long as the bound, so putting even "<r>" before it forces a cut.
    const std::string filler(BaseRes::kLogExcerpt, 'x');
    const auto repeated = [](std::string_view piece, size_t times) {
        std::string text;
        for (size_t i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // The expected lengths show the order of the steps: the text is cut first and masked
    // afterwards. "<r><token>T</token>" takes 19 bytes, so kLogExcerpt - 19 filler bytes survive,
    // and the mask, five bytes longer than "T", takes the result past the bound. A newline becomes
    // a space, which keeps the entry on one line.
    const std::vector<Case> cases = {
        {"short, whole", "<r>\n<a>1</a></r>", "<r> <a>1</a></r>"},
        {"long, cut at the bound", "<r>" + filler, "<r>" + filler.substr(0, BaseRes::kLogExcerpt - 3)},
        // The cut leaves the session's text unclosed: what is left of it is still masked.
        {"secret cut short", "<r><session>" + filler, "<r><session>******"},
        {"secret before the cut", "<r><token>T</token>" + filler,
         "<r><token>******</token>" + filler.substr(0, BaseRes::kLogExcerpt - 19)},
        // Three-byte characters: the cut backs off to the start of the one that would be halved.
        {"no half character", "<r>" + repeated("\xE6\x95\xB0", BaseRes::kLogExcerpt),
         "<r>" + repeated("\xE6\x95\xB0", (BaseRes::kLogExcerpt - 3) / 3)},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(BaseRes::excerptForLog(item.text), item.expected);
    }
}

TEST(TradeReply, RootNameForLogReadsEvenBrokenDocuments) {
    // The name is found by skipping the declaration, comments and a doctype with its bracketed
    // part, without needing well-formed text after it. "-" means that no name was found. A root
    // behind 4096 blanks also gives "-", so the search does not run through the whole of a long
    // text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<?xml version=\"1.0\"?>\n<!-- c --><today_order_response msgnum=\"3\"><result>",
         "today_order_response"},
        {"<!DOCTYPE r [<!ENTITY s SYSTEM \"file:///etc/passwd\">]><login_response>&s;", "login_response"},
        {"<cash_response/>", "cash_response"},
        {"this is not a trade document", "-"},
        {"<", "-"},
        {"", "-"},
        {std::string(4096, ' ') + "<late_root>", "-"},
    };
    for (const auto& [text, root] : cases) {
        EXPECT_EQ(BaseRes::rootNameForLog(text), root) << text.substr(0, 80);
    }
}

TEST(TradeXmlReading, RefusesWhatNoTradeDocumentHolds) {
    // Both doctypes are refused whether the entity is external or internal, so no entity defined
    // by a document gets expanded.
    const std::vector<std::pair<const char*, std::string>> refused = {
        {"doctype with external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY s SYSTEM \"file:///etc/passwd\">]><r>&s;</r>"},
        {"internal doctype", "<!DOCTYPE r [<!ENTITY a \"aaaa\">]><r>&a;</r>"},
        {"not xml", "this is not a trade document"},
        {"unclosed", "<r><a></r>"},
        {"empty", ""},
        {"too deep", [] {
             // These 100 levels are properly closed, which leaves the depth as the sole reason for
             // refusal.
             std::string deep;
             for (int i = 0; i < 100; ++i) deep += "<a>";
             for (int i = 0; i < 100; ++i) deep += "</a>";
             return deep;
         }()},
    };
    for (const auto& [name, text] : refused) {
        EXPECT_FALSE(TradeXml::parse(text)) << name;
    }
    // The declared encoding is not UTF-8, yet the document is still read. Its content is plain
    // ASCII.
    const auto root = TradeXml::parse("<?xml version=\"1.0\" encoding=\"GB18030\"?><r a=\"&amp;&lt;\">x&gt;<b>y</b></r>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->attribute("a"), "&<");
    // text() includes the text of descendants: "x>" from the root itself and "y" from inside b.
    // childText reads the one child.
    EXPECT_EQ(root->text(), "x>y");
    EXPECT_EQ(root->childText("b"), "y");
}

TEST(TradeXmlReading, NestingIsReadToItsBoundAndRefusedPastIt) {
    const auto nested = [](size_t depth) {
        std::string text;
        for (size_t i = 0; i < depth; ++i)
            text += "<a>";
        text += "deepest";
        for (size_t i = 0; i < depth; ++i)
            text += "</a>";
        return text;
    };
    // The bound itself is accepted and one level more is refused. The depth of 100000 checks that
    // a huge nesting ends in an ordinary refusal and not in an exhausted stack.
    for (const size_t depth : {TradeXml::kMaxDepth, TradeXml::kMaxDepth + 1, size_t{100000}}) {
        SCOPED_TRACE(depth);
        const auto root = TradeXml::parse(nested(depth));
        ASSERT_EQ(root.has_value(), depth <= TradeXml::kMaxDepth);
        if (root) {
            EXPECT_EQ(root->text(), "deepest");
        }
    }
    // Closed siblings do not add up: a wide document of shallow elements is read.
    std::string wide = "<r>";
    // Depth never passes two here, but there are more elements than kMaxDepth. A counter that was
    // not lowered on a closing tag, or after the self-closing b, would refuse this document.
    for (size_t i = 0; i < 2 * TradeXml::kMaxDepth; ++i)
        wide += "<a>x</a><b/>";
    EXPECT_TRUE(TradeXml::parse(wide + "</r>"));
}

TEST(TradeXmlWriting, IllegalCharactersAreLeftOut) {
    // The explicit length of 7 keeps the embedded NUL from ending the string. The literal is split
    // because "b" is a hex digit and would otherwise join the \x00 escape. Tab, line feed and
    // carriage return are the control characters XML 1.0 permits, so they stay.
    EXPECT_EQ(TradeXml::removeIllegalCharacters(std::string("a\x00" "b\x07\t\n\r", 7)), "ab\t\n\r");
    EXPECT_EQ(TradeXml::removeIllegalCharacters("\xef\xbf\xbe" "ok\xef\xbf\xbf"), "ok");  // U+FFFE, U+FFFF
    EXPECT_EQ(TradeXml::removeIllegalCharacters("\xc0\xaf" "x\xed\xa0\x80"), "x");  // overlong, surrogate
    // A valid four-byte character must pass untouched, although the pieces above are removed for
    // their byte patterns.
    EXPECT_EQ(TradeXml::removeIllegalCharacters("港股\xf0\x9f\x93\x88"), "港股\xf0\x9f\x93\x88");
}

TEST(TradeRecords, OrderEquality) {
    kq::TradeStuctData a, b, unset;
    a.setOrder_id("100");
    b.setOrder_id("100");
    b.setStock_code("700");
    // The order id alone decides: the differing stock code does not matter.
    EXPECT_TRUE(a.isEqual(b));
    b.setOrder_id("101");
    EXPECT_FALSE(a.isEqual(b));
    // An order without an id equals nothing, not even itself, so two unset rows are never merged
    // as one order. An id set to "" counts as set, and two of those are equal.
    EXPECT_FALSE(unset.isEqual(unset));
    EXPECT_FALSE(a.isEqual(unset));
    kq::TradeStuctData emptyA, emptyB;
    emptyA.setOrder_id("");
    emptyB.setOrder_id("");
    EXPECT_TRUE(emptyA.isEqual(emptyB));
}

TEST(TradeRecords, StockCodeIsTheQuoteSidesFullCode) {
    struct Case {
        std::optional<std::string> market, code;
        std::string full;
    };
    // The market picks the prefix and the padding: HKG "700" becomes E plus five digits, SZA "1"
    // becomes A plus six. For CN the code decides between B (600519) and A (000001). Without a
    // market the prefix is N, while an unlisted one, including lower-case "hkg", leaves the code
    // bare. A missing code gives "" with or without a market.
    const std::vector<Case> cases = {
        {"HKG", "700", "E00700"},  {"USA", "AAPL", "NAAPL"},         {"SHA", "600000", "B600000"},
        {"SZA", "1", "A000001"},   {"CN", "600519", "B600519"},      {"CN", "000001", "A000001"},
        {"XASX", "BHP", "BHP"},    {std::nullopt, "abc", "Nabc"},    {"hkg", "700", "700"},
        {"HKG", std::nullopt, ""}, {std::nullopt, std::nullopt, ""},
    };
    for (const auto& [market, code, full] : cases) {
        kq::TradeStuctData row;
        row.setMarket_code(market);
        row.setStock_code(code);
        EXPECT_EQ(row.stockCode(), full) << market.value_or("-") << " " << code.value_or("-");
    }
}

// A record goes to the order-state rules as it is.
TEST(TradeRecords, OrderStateRulesTakeARecord) {
    // The same row is reused on purpose. With "KQLM" the result follows order_status; with "WUE"
    // it follows origin_status, as order_status is still "4" when "F" yields true.
    kq::TradeStuctData row;
    row.setOrder_status("2");
    EXPECT_TRUE(kq::TraderTools::OrderisfinshStatus(row, "KQLM"));
    row.setOrder_status("4");
    EXPECT_FALSE(kq::TraderTools::OrderisfinshStatus(row, "KQLM"));
    row.setOrigin_status("F");
    EXPECT_TRUE(kq::TraderTools::OrderisfinshStatus(row, "WUE"));
    row.setOrigin_status("6");
    EXPECT_FALSE(kq::TraderTools::OrderisfinshStatus(row, "WUE"));
    row.setStatus_hs("4");
    row.setFilled_qty("1000");
    EXPECT_EQ(kq::TraderTools::originStatusForIpo(row, "KQLM"), kq::LocalizedString("已中签"));
}

TEST(TradeRecords, FreshRecordsHoldNothing) {
    // The records are const, so the getters must be callable without changing them. Optional texts
    // start as std::nullopt and not as "", which matters to code that tells unset from empty.
    const kq::TradeStuctData row;
    EXPECT_FALSE(row.isEIPO());
    EXPECT_FALSE(row.ishow());
    EXPECT_EQ(row.rise(), 0);
    EXPECT_EQ(row.zdf(), 0.0f);
    EXPECT_EQ(row.ccy_code(), std::nullopt);
    EXPECT_EQ(row.eiponum(), std::nullopt);

    const kq::UserTradeAccountInfor account;
    EXPECT_FALSE(account.isTradeLogin());
    EXPECT_FALSE(account.isTradeLock());
    EXPECT_FALSE(account.isRemindPassword());
    EXPECT_EQ(account.loginReq(), nullptr);
    EXPECT_EQ(account.Tradepassword(), std::nullopt);

    const kq::TradeEIPOData tier;
    EXPECT_EQ(tier.apply_qty(), std::nullopt);
    EXPECT_EQ(tier.deposit_rate_end(), std::nullopt);
    const kq::Tradedevice way;
    EXPECT_EQ(way.send_way(), std::nullopt);
}

}  // namespace
