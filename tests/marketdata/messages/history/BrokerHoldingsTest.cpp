/*
 * Packs broker holdings and turnover ranking requests and compares their bytes with fixture
 * frames, then parses fixture replies and checks the rows, names and figures read from them.
 * Requests go from setters through toData to little-endian frames; replies go from objectWithData
 * to row or item objects, which look up their display name when it is asked for. A name once found
 * stays with its object, so a check in another language needs a new one. The fixed session id and
 * AppSetting are shared by the whole process, so tests that change them put them back afterwards.
 */
#include <gtest/gtest.h>

#include "fixtures/BrokerFixtures.h"
#include "foundation/AppSetting.h"
#include "foundation/OBCConvertor.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsRequest.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerItemRequest.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerItemResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerRequest.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/RDSSD_QueryItemRequest.h"
#include "marketdata/messages/history/RDSSD_QueryItemResponse.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

namespace kq {
namespace {

using test::fromHex;
using test::toHex;
namespace broker = test::broker;

constexpr uint64_t kSimplified = AppSetting::kLangSimplifiedChinese;
constexpr uint64_t kTraditional = AppSetting::kLangTraditionalChinese;
constexpr uint64_t kEnglish = AppSetting::kLangEnglish;

// Hex of size bytes of the frame from offset. Nothing checks the range, so offset + size must not
// pass the end of the frame; a test that could meet a short frame asserts its size first.
std::string fieldHex(const Bytes& frame, size_t offset, size_t size) {
    return toHex(
        Bytes(frame.begin() + static_cast<long>(offset), frame.begin() + static_cast<long>(offset + size)));
}

// Hex of a whole fixed-size record field, zero padding included, so a comparison also shows that
// nothing is left behind the text.
template <size_t N>
std::string fieldHex(const std::array<uint8_t, N>& field) {
    return toHex(Bytes(field.begin(), field.end()));
}

// --- Holdings request ---------------------------------------------------------------------------------

TEST(BrokerHoldingsRequest, FormTwoPacksBothCodesAndTheFixedSession) {
    const auto request = RDSSD_QueryBrokerRequest::requestWithType(2);
    request->setItemCode("E00700");
    request->setBrokerCode("ABC");
    EXPECT_EQ(request->type(), 12106);
    EXPECT_EQ(request->responseType(), 12107);
    EXPECT_EQ(toHex(request->toData()), toHex(broker::queryBrokerRequestForm2()));
}

// A request made without a form has form 0 and the types 12102 and 12103; in each pair the reply
// type is the request type plus one.
TEST(BrokerHoldingsRequest, FormSetsTypesAndUnknownFormLeavesThem) {
    RDSSD_QueryBrokerRequest request;
    EXPECT_EQ(request.reqType(), 0);
    EXPECT_EQ(request.type(), 12102);
    EXPECT_EQ(request.responseType(), 12103);
    EXPECT_EQ(request.sessionID(), std::string(RDSSD_QueryBrokerRequest::kDefaultFixedSessionID));

    struct Case {
        int64_t reqType;
        int16_t type;
        int16_t responseType;
    };
    // The order matters, because one request goes through all the cases. Forms 7 and -1 come
    // straight after form 3 and must still show its 12118 and 12119, while form 2 at the end shows
    // that a known form takes effect again.
    const Case cases[] = {
        {1, 12104, 12105}, {3, 12118, 12119}, {7, 12118, 12119}, {-1, 12118, 12119}, {2, 12106, 12107}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reqType);
        request.setReqType(c.reqType);
        EXPECT_EQ(request.reqType(), c.reqType);
        EXPECT_EQ(request.type(), c.type);
        EXPECT_EQ(request.responseType(), c.responseType);
    }
}

// The 33-byte frame holds a 4-byte length, the type at 4, the session at 6, the item code in 11
// bytes at 10 and the broker code in 12 bytes at 21. The bytes 48 2f are 0x2f48, which is 12104.
TEST(BrokerHoldingsRequest, CodeFieldsAreCutAndUnsetFieldsZero) {
    RDSSD_QueryBrokerRequest request(1);
    request.setItemCode("E007001234");
    Bytes frame = request.toData();
    ASSERT_EQ(frame.size(), 33u);
    EXPECT_EQ(fieldHex(frame, 4, 2), "482f");
    // Only eight characters of the item code are sent although the field has eleven bytes:
    // E007001234 becomes E0070012 and three zero bytes.
    EXPECT_EQ(fieldHex(frame, 10, 11), toHex(fromHex("45 30 30 37 30 30 31 32 00 00 00")));
    EXPECT_EQ(fieldHex(frame, 21, 12), toHex(Bytes(12, 0)));

    // A Chinese name goes out in GB 18030; one that does not fit loses whole characters only.
    struct Case {
        const char* broker;
        const char* field;
    };
    // An ASCII character takes one byte here and a Chinese one two. Eleven letters and a Chinese
    // character would need 13 bytes, so the character goes and the last byte is zero. A name of
    // exactly 12 bytes fills the field with no terminating zero.
    const Case cases[] = {
        {"中银国际", "d6 d0 d2 f8 b9 fa bc ca 00 00 00 00"},
        {"ABCDEFGHIJKL", "41 42 43 44 45 46 47 48 49 4a 4b 4c"},
        {"ABCDEFGHIJKLM", "41 42 43 44 45 46 47 48 49 4a 4b 4c"},
        {"ABCDEFGHIJK中", "41 42 43 44 45 46 47 48 49 4a 4b 00"},
        {"中银国际证券", "d6 d0 d2 f8 b9 fa bc ca d6 a4 c8 af"},
        {"中银国际证券A", "d6 d0 d2 f8 b9 fa bc ca d6 a4 c8 af"},
        {"A中银国际证券", "41 d6 d0 d2 f8 b9 fa bc ca d6 a4 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broker);
        request.setBrokerCode(c.broker);
        frame = request.toData();
        ASSERT_EQ(frame.size(), 33u);
        EXPECT_EQ(fieldHex(frame, 21, 12), toHex(fromHex(c.field)));
    }
}

// Each request takes the fixed session when it is constructed: the first one still reports 4321
// after the setting has changed twice. Making all three requests before checking any lets the
// default be restored first.
TEST(BrokerHoldingsRequest, FixedSessionIsASetting) {
    RDSSD_QueryBrokerRequest::setFixedSessionID("4321");
    RDSSD_QueryBrokerRequest configured(3);
    RDSSD_QueryBrokerRequest::setFixedSessionID("none");
    RDSSD_QueryBrokerRequest unreadable(3);
    // Read as every session id is: leading blanks and a sign are part of the number.
    RDSSD_QueryBrokerRequest::setFixedSessionID(" +4321");
    RDSSD_QueryBrokerRequest padded(3);
    // The setting is static, so without this every later holdings request in the process would
    // carry the padded id.
    RDSSD_QueryBrokerRequest::setFixedSessionID(
        std::string(RDSSD_QueryBrokerRequest::kDefaultFixedSessionID));

    EXPECT_EQ(configured.sessionID(), "4321");
    // The length is 0x21, or 33, the type 0x2f56 is 12118 and the session 0x10e1 is 4321. The 23
    // zero bytes are the two unset code fields, 11 and 12 bytes long.
    EXPECT_EQ(toHex(configured.toData()),
              toHex(fromHex("21 00 00 00  56 2f  e1 10 00 00" + broker::repeatHex("00", 23))));
    // A session text that does not start with a number is packed as 0; the request is still built.
    EXPECT_EQ(fieldHex(unreadable.toData(), 6, 4), "00000000");
    EXPECT_EQ(fieldHex(padded.toData(), 6, 4), "e1100000");
    // The pre-log-in session of other requests is not touched.
    EXPECT_EQ(VEZBaseRequest().sessionID(), VEZBaseRequest::defaultSessionID());
}

// --- Holdings reply -----------------------------------------------------------------------------------

TEST(BrokerHoldingsReply, ParsesHeadAndRows) {
    const auto reply = RDSSD_QueryBrokerResponse::objectWithData(broker::queryBrokerReply12105());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 12105);
    EXPECT_EQ(reply->stockCode(), "E00700");
    EXPECT_EQ(reply->brokerCode(), "中银国际");
    ASSERT_TRUE(reply->holderArray());
    const auto& rows = *reply->holderArray();
    ASSERT_EQ(rows.size(), 3u);

    const auto& first = *rows[0];
    EXPECT_EQ(first.type(), 12105);
    EXPECT_EQ(first.dwPublishDate(), 20240315);
    EXPECT_EQ(first.ItemCode(), "E00700");
    // The name is kept in the record as UTF-8. Four characters of three bytes fill all 12 bytes,
    // so there is no terminating zero, and a reader must stop at the field's size.
    EXPECT_EQ(fieldHex(first.getHolder().BrokerCode), toHex(fromHex("e4 b8 ad e9 93 b6 e5 9b bd e9 99 85")));
    EXPECT_EQ(first.fHoldShare(), 1200.5f);
    EXPECT_EQ(first.fHoldPer(), 3.25f);
    EXPECT_EQ(first.dayQty(), -100.0f);
    // The comparison is exact, so the number read must round to the same float as the literal; a
    // value that is merely close fails.
    EXPECT_EQ(first.dayPer(), -0.01f);
    EXPECT_EQ(first.weekQty(), 200.0f);
    EXPECT_EQ(first.weekPer(), 0.02f);
    EXPECT_EQ(first.monthQty(), 300.0f);
    EXPECT_EQ(first.monthPer(), 0.03f);
    EXPECT_EQ(first.fCost(), 0.0f);
    EXPECT_EQ(first.fTodayHoldShare(), 0.0f);

    // A bare ampersand is a literal one; a "pd" without digits is 0; missing elements leave 0.
    const auto& second = *rows[1];
    EXPECT_EQ(second.dwPublishDate(), 0);
    EXPECT_EQ(second.ItemCode(), "E00005");
    EXPECT_EQ(fieldHex(second.getHolder().BrokerCode), toHex(fromHex("41 26 42 00 00 00 00 00 00 00 00 00")));
    EXPECT_EQ(second.fHoldShare(), 7.0f);
    EXPECT_EQ(second.fHoldPer(), 0.0f);

    // An escaped ampersand arrives escaped.
    const auto& third = *rows[2];
    // A name in simplified Chinese needs neither a conversion table nor reference names, hence the
    // empty convertor and the null pointer.
    EXPECT_EQ(third.nameOF(kSimplified, OBCConvertor(), nullptr), "X&amp;Y");
    EXPECT_EQ(third.ItemCode(), "");
}

TEST(BrokerHoldingsReply, ChangeListNamesBrokersInSt) {
    const auto reply = RDSSD_QueryBrokerResponse::objectWithData(broker::queryBrokerReply12119());
    ASSERT_TRUE(reply && reply->holderArray());
    const auto& rows = *reply->holderArray();
    ASSERT_EQ(rows.size(), 2u);
    // Every row carries the type of the reply it came in, and nameOF chooses by it: rows of 12103
    // are named after the security, rows of this type after the broker.
    EXPECT_EQ(rows[0]->type(), 12119);
    EXPECT_EQ(rows[0]->nameOF(kSimplified, OBCConvertor(), nullptr), "汇丰");
    EXPECT_EQ(rows[0]->dwPublishDate(), 20240314);
    EXPECT_EQ(rows[0]->fHoldShare(), 5.0f);
    // "sn" is not the name element of this list.
    EXPECT_EQ(fieldHex(rows[1]->getHolder().BrokerCode), toHex(Bytes(12, 0)));
    EXPECT_EQ(rows[1]->ItemCode(), "E00700");
}

TEST(BrokerHoldingsReply, NumbersAreTheLeadingNumberOfTheText) {
    struct Case {
        const char* text;
        float value;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Reading stops at the first character that cannot continue a number, so "1e" gives 1, its
    // exponent having no digits. The words inf and nan are not numbers and give 0. A value too
    // large for a float, such as 1e39, becomes infinity with its sign, and one too small, such as
    // 1e-50, becomes 0.
    const Case cases[] = {
        {"12abc", 12.0f}, {"-.5", -0.5f},  {"+2.5e3", 2500.0f}, {"1e", 1.0f},
        {"abc", 0.0f},    {"inf", 0.0f},   {"nan", 0.0f},       {"--1", 0.0f},
        {"1e39", inf},    {"-1e39", -inf}, {"1e-50", 0.0f},     {"", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto reply = RDSSD_QueryBrokerResponse::objectWithData(
            broker::queryBrokerReply12103("<body><row><hs>" + std::string(c.text) + "</hs></row></body>"));
        ASSERT_TRUE(reply && reply->holderArray());
        ASSERT_EQ(reply->holderArray()->size(), 1u);
        EXPECT_EQ(reply->holderArray()->front()->fHoldShare(), c.value);
    }
}

// A reply with an unusable body is still a reply, and its row array is present but empty. A null
// array means something else: that no body was read, as for a frame that is only a head.
TEST(BrokerHoldingsReply, BodiesThatGiveNoRows) {
    struct Case {
        const char* name;
        std::string_view body;
    };
    // The last body needs its length of 20 spelled out, because it starts with a zero byte and a
    // plain literal would end there. The row after that byte must not be found.
    const Case cases[] = {
        {"not XML", "holdings unavailable"},
        {"another root", "<root><row><sn>A</sn></row></root>"},
        {"unclosed", "<body><row><sn>A</sn></row>"},
        {"no rows", "<body><line><sn>A</sn></line></body>"},
        {"empty text", std::string_view("\0<body><row/></body>", 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = RDSSD_QueryBrokerResponse::objectWithData(broker::queryBrokerReply12103(c.body));
        ASSERT_TRUE(reply);
        ASSERT_TRUE(reply->holderArray());
        EXPECT_TRUE(reply->holderArray()->empty());
    }
    // A body that is not GB 18030 gives no rows either.
    Bytes invalid = broker::queryBrokerReply12103("<body><row><sn>A</sn></row></body>");
    // The body starts after the 33-byte head, and its byte 15 is the letter A, behind the 6, 5 and
    // 4 characters of the three opening tags. The byte 0xff cannot occur in GB 18030, so this
    // single byte costs the reply all its rows.
    invalid[33 + 15] = 0xff;
    const auto reply = RDSSD_QueryBrokerResponse::objectWithData(invalid);
    ASSERT_TRUE(reply && reply->holderArray());
    EXPECT_TRUE(reply->holderArray()->empty());
}

// Entity references must reach the record as they were written, whether they name a file, a
// declared text or a character code. The file holds a known word, so loading it would show in the
// field.
TEST(BrokerHoldingsReply, NothingIsLoadedOrExpanded) {
    test::TempDir dir;
    {
        FILE* secret = std::fopen((dir / "secret.txt").c_str(), "w");
        ASSERT_TRUE(secret);
        std::fputs("SECRET", secret);
        std::fclose(secret);
    }
    const std::string url = "file://" + (dir / "secret.txt").string();
    const std::string body = "<!DOCTYPE body [<!ENTITY x SYSTEM \"" + url + "\"><!ENTITY y \"YYY\">]>" +
                             "<body><row><sn>&x;&y;&#65;</sn></row></body>";
    const auto reply = RDSSD_QueryBrokerResponse::objectWithData(broker::queryBrokerReply12103(body));
    ASSERT_TRUE(reply && reply->holderArray());
    ASSERT_EQ(reply->holderArray()->size(), 1u);
    // The three references take 3 + 3 + 5 = 11 characters, so they fit the field uncut with one
    // zero byte behind them. The explicit length of 12 brings that zero into the expected text.
    EXPECT_EQ(fieldHex((*reply->holderArray())[0]->getHolder().BrokerCode),
              toHex(broker::text(std::string_view("&x;&y;&#65;\0", 12))));

    // An external parameter entity is neither fetched nor able to declare anything.
    const std::string parameter =
        "<!DOCTYPE body [<!ENTITY % p SYSTEM \"" + url + "\"> %p;]>" + "<body><row><sn>B</sn></row></body>";
    // The declaration is skipped without spoiling the document: the row after it is still read,
    // with B and eleven zero bytes as its name.
    const auto withParameter =
        RDSSD_QueryBrokerResponse::objectWithData(broker::queryBrokerReply12103(parameter));
    ASSERT_TRUE(withParameter && withParameter->holderArray());
    ASSERT_EQ(withParameter->holderArray()->size(), 1u);
    EXPECT_EQ(fieldHex((*withParameter->holderArray())[0]->getHolder().BrokerCode),
              toHex(fromHex("42" + broker::repeatHex("00", 11))));

    const std::string external =
        "<!DOCTYPE body SYSTEM \"" + (dir / "missing.dtd").string() + "\"><body><row><sn>A</sn></row></body>";
    // The DTD named here does not exist in the directory, so a parser that insisted on loading it
    // would fail; the row must be read all the same.
    const auto withDtd = RDSSD_QueryBrokerResponse::objectWithData(broker::queryBrokerReply12103(external));
    ASSERT_TRUE(withDtd && withDtd->holderArray());
    EXPECT_EQ(withDtd->holderArray()->size(), 1u);
}

TEST(BrokerHoldingsReply, HeadOnlyShortAndForeignFrames) {
    Bytes head = broker::queryBrokerHead("49 2f");
    // Sets the low byte of the length to 33, the size of the head alone, so that the frame agrees
    // with its length and has no body.
    head[0] = 33;
    const auto headOnly = RDSSD_QueryBrokerResponse::objectWithData(head);
    ASSERT_TRUE(headOnly);
    EXPECT_FALSE(headOnly->holderArray());
    EXPECT_EQ(headOnly->stockCode(), "E00700");

    // One byte less than a head gives no reply at all, not one with some fields empty.
    head.pop_back();
    EXPECT_FALSE(RDSSD_QueryBrokerResponse::objectWithData(head));

    // Another type keeps its body unread.
    Bytes foreign = broker::queryBrokerReply12105();
    foreign[4] = 0x4f;  // 12111
    // The frame is accepted and only its body is passed over, so callers must test holderArray for
    // null as well as the reply itself.
    const auto unread = RDSSD_QueryBrokerResponse::objectWithData(foreign);
    ASSERT_TRUE(unread);
    EXPECT_FALSE(unread->holderArray());
}

TEST(BrokerHoldingsReply, NamesAreKeptToWholeCharacters) {
    const Bytes name = fromHex(broker::kZhongYinGuoJiGB);
    const std::string body =
        "<body><row><sc>E0070012345</sc><sn>A" + std::string(name.begin(), name.end()) + "</sn></row></body>";
    const auto reply = RDSSD_QueryBrokerResponse::objectWithData(broker::queryBrokerReply12103(body));
    ASSERT_TRUE(reply && reply->holderArray());
    ASSERT_EQ(reply->holderArray()->size(), 1u);
    const auto& holder = *(*reply->holderArray())[0];
    // All eleven characters of the code come back, while the same code in a request would be cut
    // to eight.
    EXPECT_EQ(holder.ItemCode(), "E0070012345");
    // GB 18030 in the frame, UTF-8 in the record: 1 + 3 × 3 bytes, the fourth character left out whole.
    EXPECT_EQ(fieldHex(holder.getHolder().BrokerCode), toHex(fromHex("41 e4 b8 ad e9 93 b6 e5 9b bd 00 00")));
}

// --- Holder names -------------------------------------------------------------------------------------

BrokerHolderRecord recordNamed(std::string_view itemCode, std::string_view brokerUtf8) {
    BrokerHolderRecord record;
    // The copies do not check lengths, so the texts must fit their fields. The four-character name
    // used by the tests below is 12 bytes in UTF-8 and fills BrokerCode exactly.
    std::copy(itemCode.begin(), itemCode.end(), record.ItemCode.begin());
    std::copy(brokerUtf8.begin(), brokerUtf8.end(), record.BrokerCode.begin());
    return record;
}

// With type 12103 the name is looked up by the item code; the broker code is set as well, to show
// that it is not used. A failed lookup gives an empty text, not the code.
TEST(BrokerHolderName, SecuritiesOfABrokerAreNamedAfterTheSecurity) {
    broker::FakeReferenceNames names;
    VEZ_QueryBroker_BrokerHolder holder;
    holder.setType(12103);
    holder.setHolder(recordNamed("E00700", "中银国际"));

    EXPECT_EQ(holder.nameOF(kSimplified, OBCConvertor(), &names), "");
    names.stocks["E00700"] = "腾讯控股";
    // Nothing was kept, so the next read looks again; what it finds is kept.
    EXPECT_EQ(holder.nameOF(kSimplified, OBCConvertor(), &names), "腾讯控股");
    // Both the table and the language change before the next read, so the old name can only come
    // from the holder itself.
    names.stocks["E00700"] = "TENCENT";
    EXPECT_EQ(holder.nameOF(kEnglish, OBCConvertor(), &names), "腾讯控股");
}

TEST(BrokerHolderName, BrokersAreNamedInTheInterfaceLanguage) {
    broker::FakeReferenceNames names;
    names.english["中银国际"] = "BOCI Securities";
    // The table text is read in pairs, the traditional character before its simplified one. The
    // first character of the name is in no pair and stays as it is.
    const OBCConvertor convertor = OBCConvertor::fromTableText("銀银國国際际");

    struct Case {
        uint64_t lang;
        const char* broker;
        const char* name;
    };
    const Case cases[] = {
        {kSimplified, "中银国际", "中银国际"},
        {kTraditional, "中银国际", "中銀國際"},
        {kEnglish, "中银国际", "BOCI Securities"},
        {kEnglish, "汇丰", "汇丰"},  // no English name: the Chinese one stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new holder for each case, since one that had already found its name would answer with
        // it in every language.
        VEZ_QueryBroker_BrokerHolder holder;
        holder.setType(12105);
        holder.setHolder(recordNamed("E00700", c.broker));
        EXPECT_EQ(holder.nameOF(c.lang, convertor, &names), c.name);
    }
}

TEST(BrokerHolderName, CallerNamesAndTypeFive) {
    VEZ_QueryBroker_BrokerHolder holder;
    holder.setHolder(recordNamed("E00700", "中银国际"));
    // A name set by the caller comes before any lookup: no type is set and no reference names are
    // given, yet it is returned even for English.
    holder.setNameOF("前20名合计");
    EXPECT_EQ(holder.nameOF(kEnglish, OBCConvertor(), nullptr), "前20名合计");
    EXPECT_EQ(holder.name(), "前20名合计");
    // Type 5 makes name() give the item code, even over the name the caller has set.
    holder.setType(5);
    EXPECT_EQ(holder.name(), "E00700");
    holder.setFTodayHoldShare(-300);
    EXPECT_EQ(holder.fTodayHoldShare(), -300.0f);
    // The share set by the caller is held apart from the record, which keeps its 0.
    EXPECT_EQ(holder.getHolder().fTodayHoldShare, 0.0f);
}

// Gives each test its own settings file and XDG directories under a temporary directory, and a set
// of fake names for reads without arguments.
class BrokerNamesSharedSettingsTest : public ::testing::Test {
protected:
    BrokerNamesSharedSettingsTest()
        : m_config("XDG_CONFIG_HOME", (m_dir / "config").c_str()),
          m_data("XDG_DATA_HOME", (m_dir / "data").c_str()),
          m_defaults(std::make_unique<UserDefaults>(m_dir / "defaults.plist")),
          m_names(std::make_shared<broker::FakeReferenceNames>()) {
        AppSetting::resetForTesting(m_defaults.get());
    }
    // AppSetting was given a plain pointer to m_defaults. This body runs before the members are
    // destroyed, so the pointer is dropped while its target still exists.
    ~BrokerNamesSharedSettingsTest() override { AppSetting::resetForTesting(nullptr); }

    // Must stay the first member: the variables and the defaults file below are built from its
    // path, and it is destroyed after them.
    test::TempDir m_dir;
    test::ScopedVariable m_config;
    test::ScopedVariable m_data;
    std::unique_ptr<UserDefaults> m_defaults;
    broker::InstalledNames m_names;
};

TEST_F(BrokerNamesSharedSettingsTest, PlainReadsUseTheInstalledNamesAndLanguage) {
    m_names.names().english["中银国际"] = "BOCI Securities";
    m_names.names().stocks["E00700"] = "TENCENT";
    AppSetting::defaultSetting().setLang(AppSetting::kLangEnglish);

    VEZ_QueryBroker_BrokerHolder broker;
    broker.setType(12107);
    broker.setHolder(recordNamed("E00700", "中银国际"));
    EXPECT_EQ(broker.nameOF(), "BOCI Securities");

    VEZ_QueryBroker_BrokerHolder security;
    security.setType(12103);
    security.setHolder(recordNamed("E00700", "中银国际"));
    EXPECT_EQ(security.nameOF(), "TENCENT");

    const auto reply = RDSSD_QueryBrokerAllItemsResponse::objectWithData(broker::allItemsReply());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->items()[0]->fNmabeOF(), "BOCI Securities");
    // Kept: a later change of language does not rename it.
    AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
    EXPECT_EQ(reply->items()[0]->fNmabeOF(), "BOCI Securities");
    // This item is first asked for its name after the language changed; having no name, it shows
    // the two dashes.
    EXPECT_EQ(reply->items()[1]->fNmabeOF(), "--");
}

// --- Turnover ranking ---------------------------------------------------------------------------------

TEST(BrokerRanking, RequestIsTheHeadAlone) {
    RDSSD_QueryBrokerAllItemsRequest request;
    EXPECT_EQ(request.type(), 12110);
    EXPECT_EQ(request.responseType(), 12111);
    EXPECT_EQ(toHex(request.toData()), toHex(broker::allItemsRequest()));
}

TEST(BrokerRanking, ReadsItemsAndDerivesFigures) {
    const auto reply = RDSSD_QueryBrokerAllItemsResponse::objectWithData(broker::allItemsReply());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 12111);
    ASSERT_EQ(reply->items().size(), 2u);

    const auto& first = *reply->items()[0];
    // Unlike a holdings row, a ranking item keeps the name in its record in GB 18030 and converts
    // it only when the name is read.
    EXPECT_EQ(fieldHex(first.getItem().BrokerCode), toHex(fromHex("d6 d0 d2 f8 b9 fa bc ca 00 00 00 00")));
    EXPECT_EQ(first.fAllBuy(), 30.0f);
    EXPECT_EQ(first.fAllSell(), 10.0f);
    // From a buy of 30 and a sell of 10 come a net buy of 20, a total of 40 and a share of 20 / 40
    // = 0.5. The net figure of the other side is 0, not -20.
    EXPECT_EQ(first.fNetBuy(), 20.0f);
    EXPECT_EQ(first.fNetSell(), 0.0f);
    EXPECT_EQ(first.fTotal(), 40.0f);
    EXPECT_EQ(first.fNetBuyPer(), 0.5f);
    EXPECT_EQ(first.fNetSellPer(), 0.0f);
    EXPECT_EQ(first.fNmabeOF(kSimplified, OBCConvertor(), nullptr), "中银国际");

    const auto& second = *reply->items()[1];
    EXPECT_EQ(second.fTotal(), 0.0f);
    // With a total of 0 the shares are given as 0, so no division by zero shows up as NaN.
    EXPECT_EQ(second.fNetBuyPer(), 0.0f);
    EXPECT_EQ(second.fNetSellPer(), 0.0f);
    EXPECT_EQ(second.fNmabeOF(kSimplified, OBCConvertor(), nullptr), "--");
}

TEST(BrokerRanking, SellerFigures) {
    tagBROKERSTRADESTATITEM record;
    record.fBuy = 10;
    record.fSell = 30;
    const auto item = RDSSD_QueryBrokerAllItems_Item::objectWithItem(record);
    EXPECT_EQ(item->fNetBuy(), 0.0f);
    EXPECT_EQ(item->fNetSell(), 20.0f);
    EXPECT_EQ(item->fNetSellPer(), 0.5f);
    // Here the sum is -50 + 30 = -20. The figures belong to an item, so a changed record needs a
    // new item.
    record.fBuy = -50;  // a total below zero shows as 0
    EXPECT_EQ(RDSSD_QueryBrokerAllItems_Item::objectWithItem(record)->fTotal(), 0.0f);
}

TEST(BrokerRanking, NamesInTheInterfaceLanguage) {
    broker::FakeReferenceNames names;
    names.english["中银国际"] = "BOCI Securities";
    const OBCConvertor convertor = OBCConvertor::fromTableText("銀银國国際际");
    const auto reply = RDSSD_QueryBrokerAllItemsResponse::objectWithData(broker::allItemsReply());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->items()[0]->fNmabeOF(kTraditional, convertor, &names), "中銀國際");
    // Parsed again because the first item of the earlier reply already holds its traditional name.
    const auto english = RDSSD_QueryBrokerAllItemsResponse::objectWithData(broker::allItemsReply());
    EXPECT_EQ(english->items()[0]->fNmabeOF(kEnglish, convertor, &names), "BOCI Securities");
    EXPECT_EQ(english->items()[1]->fNmabeOF(kEnglish, convertor, &names), "--");
}

// The head takes 8 bytes and an item 20, so two items make 8 + 2 × 20 = 48. Up to 19 more bytes
// are less than an item and are tolerated; 20 more would make a third item, which contradicts the
// count, and one byte fewer leaves the second incomplete.
TEST(BrokerRanking, LengthMustMatchTheCount) {
    // Two items: 48 bytes and up to 19 spare bytes.
    for (int spare = 0; spare <= 19; ++spare) {
        SCOPED_TRACE(spare);
        EXPECT_TRUE(RDSSD_QueryBrokerAllItemsResponse::objectWithData(broker::allItemsReply(spare)));
    }
    EXPECT_FALSE(RDSSD_QueryBrokerAllItemsResponse::objectWithData(broker::allItemsReply(20)));
    Bytes shortFrame = broker::allItemsReply();
    shortFrame.pop_back();
    EXPECT_FALSE(RDSSD_QueryBrokerAllItemsResponse::objectWithData(shortFrame));

    // The count is the two bytes at offset 6, after the length and the type. These are 0, 0xffff
    // and 0x8000, the last two negative if taken as signed; none agrees with the two items in the
    // frame.
    for (const char* count : {"00 00", "ff ff", "00 80"}) {
        SCOPED_TRACE(count);
        Bytes frame = broker::allItemsReply();
        const Bytes countBytes = fromHex(count);
        std::copy(countBytes.begin(), countBytes.end(), frame.begin() + 6);
        EXPECT_FALSE(RDSSD_QueryBrokerAllItemsResponse::objectWithData(frame));
    }
    // Seven bytes are one short of the head, so the count itself is incomplete.
    EXPECT_FALSE(RDSSD_QueryBrokerAllItemsResponse::objectWithData(fromHex("08 00 00 00 4f 2f 00")));
}

// --- Placeholders -------------------------------------------------------------------------------------

TEST(BrokerHoldingsPlaceholders, PackNothingAndParseNothing) {
    RDSSD_QueryBrokerItemRequest brokerItem;
    RDSSD_QueryItemRequest item;
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (const VEZBaseRequest* request :
         {static_cast<const VEZBaseRequest*>(&brokerItem), static_cast<const VEZBaseRequest*>(&item)}) {
        EXPECT_EQ(request->type(), 1);
        EXPECT_EQ(request->responseType(), -1);
        EXPECT_TRUE(request->toData().empty());
    }
    // This frame is a valid holdings reply, so the null results come from the placeholder classes
    // and not from damaged input.
    const Bytes frame = broker::queryBrokerReply12105();
    EXPECT_FALSE(RDSSD_QueryBrokerItemResponse::objectWithData(frame));
    EXPECT_FALSE(RDSSD_QueryItemResponse::objectWithData(frame));
    EXPECT_EQ(RDSSD_QueryBrokerItemResponse().description(), "");
    EXPECT_EQ(RDSSD_QueryItemResponse().description(), "");
}

}  // namespace
}  // namespace kq
