#include <gtest/gtest.h>

#include "foundation/AppSetting.h"
#include "foundation/OBCConvertor.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/MarketStateInfo.h"
#include "marketdata/model/records/ReportSnapShot.h"
#include "marketdata/model/records/tagQSO_BaseInfo_STRUCT.h"
#include "marketdata/model/records/tagREC_TurnoverInfo.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::fromHex;

// `hex` followed by zeros up to `width` bytes: how the records pad their fixed fields.
Bytes field(const std::string& hex, size_t width) {
    Bytes bytes = fromHex(hex);
    bytes.resize(width, 0);
    return bytes;
}

// A 53-byte base-information record: code (10 bytes), name (31), alias (8), type (2), market type (uint16).
Bytes baseInfoRecord(const std::string& code, const std::string& name, const std::string& alias = "",
                     const std::string& type = "41", const std::string& marketType = "00 00") {
    Bytes record;
    for (const Bytes& part :
         {field(code, 10), field(name, 31), field(alias, 8), field(type, 2), fromHex(marketType)}) {
        record.insert(record.end(), part.begin(), part.end());
    }
    return record;
}

tagQSO_BaseInfo_STRUCT baseInfo(const Bytes& record) {
    auto parsed = tagQSO_BaseInfo_STRUCT::fromBytes(record);
    EXPECT_TRUE(parsed);
    return parsed.value_or(tagQSO_BaseInfo_STRUCT{});
}

const std::string kCodeHK = "45 30 33 39 38 38";                            // "E03988"
const std::string kCodeSH = "42 36 30 31 39 38 38";                         // "B601988"
const std::string kNameBig5 = "a4 a4 b0 ea bb c8 a6 e6";                    // 中國銀行 in Big5-HKSCS
const std::string kNameGB = "d6 d0 b9 fa d2 f8 d0 d0";                      // 中国银行 in GB18030
const std::string kNameEnglish = "42 41 4e 4b 20 4f 46 20 43 48 49 4e 41";  // "BANK OF CHINA"

// Just the two characters the cases need, so the cases do not depend on the bundle's table.
const OBCConvertor kConvertor = OBCConvertor::fromTableText("國国銀银");

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

TEST(BaseInfoRecordsTest, NameByMarketAndLanguage) {
    struct Case {
        const char* name;
        std::string code;
        std::string nameField;
        uint64_t lang;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"HK Big5, simplified", kCodeHK, kNameBig5, 1, "中国银行"},
        {"HK Big5, traditional", kCodeHK, kNameBig5, 2, "中國銀行"},
        // Under English the Hong Kong field holds the UTF-8 English name; Big5 bytes are not UTF-8.
        {"HK Big5, English", kCodeHK, kNameBig5, 3, std::nullopt},
        {"HK English name, English", kCodeHK, kNameEnglish, 3, "BANK OF CHINA"},
        {"EQ code is Hong Kong", "45 51 31 32 33", kNameBig5, 2, "中國銀行"},
        {"SH GB18030, simplified", kCodeSH, kNameGB, 1, "中国银行"},
        {"SH GB18030, traditional", kCodeSH, kNameGB, 2, "中國銀行"},
        {"SH GB18030, English", kCodeSH, kNameGB, 3, "中国银行"},
        // A Big5 name that fills its field: 15 characters and the lead byte of a 16th.
        {"HK name cut to its field", kCodeHK, repeated("a4 a4 ", 15) + "a4", 2, repeated("中", 15)},
        {"GB name cut to its field", kCodeSH, repeated("d6 d0 ", 15) + "d6", 1, repeated("中", 15)},
        {"GB name cut in a four-byte character", kCodeSH, repeated("d6 d0 ", 14) + "81 30 81", 1,
         repeated("中", 14)},
        {"UTF-8 name cut to its field", kCodeHK, repeated("e4 b8 ad ", 10) + "e4", 3, repeated("中", 10)},
        // Undecodable: nothing, but the converters make nothing into the empty text.
        {"HK invalid, traditional", kCodeHK, "ff ff", 2, std::nullopt},
        {"HK invalid, simplified", kCodeHK, "ff ff", 1, ""},
        {"SH invalid, simplified", kCodeSH, "ff ff", 1, std::nullopt},
        {"SH invalid, traditional", kCodeSH, "ff ff", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemBaseInfo info;
        info.setValueWithTBaseInfo(baseInfo(baseInfoRecord(c.code, c.nameField)), c.lang, kConvertor);
        EXPECT_EQ(info.name(), c.expected);
    }
}

TEST(BaseInfoRecordsTest, FillsFieldsAndKeepsTheRecord) {
    const Bytes bytes = baseInfoRecord("4e 31 32 33 34 35 36 37 38 39",  // "N123456789", no terminator
                                       kNameEnglish, "5a 47 59 48", "57 03", "02 00");
    const tagQSO_BaseInfo_STRUCT record = baseInfo(bytes);
    EXPECT_EQ(record.cMarket(), 'N');
    EXPECT_EQ(record.iCode(), 0x373635343332314ELL);  // "N1234567" little-endian
    EXPECT_EQ(record.sMarketType, 2);

    ItemBaseInfo info;
    info.setMsgs(500);
    info.setMinuteTime({VQMinutesTime(93000, 160000)});
    info.setValueWithTBaseInfo(record, 1, kConvertor);
    EXPECT_EQ(info.itemcode(), "N123456789");
    EXPECT_EQ(info.name(), "BANK OF CHINA");
    EXPECT_EQ(info.alis(), "ZGYH");
    // Only the first type byte: the second is a Hong Kong sub-type.
    EXPECT_EQ(info.szSecurityType(), "W");
    EXPECT_EQ(info.getSecurityType(), 'W');
    EXPECT_EQ(info.marketType(), 2);
    EXPECT_EQ(info.baseInfo(), record);
    // Lot size and sessions come from elsewhere and stay.
    EXPECT_EQ(info.msgs(), 500);
    EXPECT_EQ(info.minuteTime().size(), 1u);
}

TEST(BaseInfoRecordsTest, SecurityTypeCharacter) {
    EXPECT_EQ(ItemBaseInfo().getSecurityType(), 0);

    struct Case {
        const char* type;
        std::string text;
        char letter;
    };
    const std::vector<Case> cases = {{"41 00", "A", 'A'}, {"00 00", "", 0}, {"e9 00", "\u00e9", '\xe9'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ItemBaseInfo info;
        info.setValueWithTBaseInfo(baseInfo(baseInfoRecord(kCodeSH, kNameGB, "", c.type)), 1, kConvertor);
        EXPECT_EQ(info.szSecurityType(), c.text);
        EXPECT_EQ(info.getSecurityType(), c.letter);
    }
}

TEST(BaseInfoRecordsTest, ShortRecordIsRefusedAndCopiedRecordIsOwn) {
    const Bytes bytes = baseInfoRecord(kCodeHK, kNameBig5);
    for (size_t length = 0; length < bytes.size(); ++length) {
        const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(tagQSO_BaseInfo_STRUCT::fromBytes(prefix)) << length;
    }
    const tagQSO_BaseInfo_STRUCT record = baseInfo(bytes);
    ItemBaseInfo info;
    info.setBaseInfo(record);
    EXPECT_EQ(info.baseInfo(), record);
    info.baseInfo().sMarketType = 9;
    EXPECT_EQ(info.baseInfo().sMarketType, 9);
    EXPECT_EQ(record.sMarketType, 0);
}

TEST(BaseInfoRecordsTest, SessionTables) {
    // Entries of two uint16 frame times: 17100 = 09:30, 21600 = 12:00, 23400 = 13:00, 28800 = 16:00.
    const std::string morning = "cc 42 60 54 ";
    const std::string afternoon = "68 5b 80 70 ";
    struct Case {
        const char* name;
        std::string table;
        std::vector<VQMinutesTime> sessions;
    };
    const std::vector<Case> cases = {
        {"two sessions, third closes at 0",
         morning + afternoon + "cc 42 00 00 " + morning,
         {{93000, 120000}, {130000, 160000}}},
        {"first entry opens at 0", "00 00 60 54 " + afternoon, {}},
        {"empty table", "", {}},
        {"ten entries at most", repeated(morning, 11), std::vector<VQMinutesTime>(10, {93000, 120000})},
        {"table ends inside an entry", morning + "68 5b 80", {{93000, 120000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemBaseInfo info;
        info.setMinuteTime({VQMinutesTime(1, 2)});
        const Bytes table = fromHex(c.table);
        info.setMinuteTimeWithSession(table);
        EXPECT_EQ(info.minuteTime(), c.sessions);
    }
}

// The plain form reads the interface language at every call.
class BaseInfoLanguageTest : public ::testing::Test {
protected:
    BaseInfoLanguageTest()
        : m_config("XDG_CONFIG_HOME", (m_dir / "config").c_str()),
          m_data("XDG_DATA_HOME", (m_dir / "data").c_str()),
          m_defaults(std::make_unique<UserDefaults>(m_dir / "defaults.plist")) {
        AppSetting::resetForTesting(m_defaults.get());
    }
    ~BaseInfoLanguageTest() override { AppSetting::resetForTesting(nullptr); }

    test::TempDir m_dir;
    test::ScopedVariable m_config;
    test::ScopedVariable m_data;
    std::unique_ptr<UserDefaults> m_defaults;
};

TEST_F(BaseInfoLanguageTest, SharedSettingsChooseTheName) {
    const tagQSO_BaseInfo_STRUCT big5 = baseInfo(baseInfoRecord(kCodeHK, kNameBig5));
    const tagQSO_BaseInfo_STRUCT english = baseInfo(baseInfoRecord(kCodeHK, kNameEnglish));
    ItemBaseInfo info;

    AppSetting::defaultSetting().setLang(AppSetting::kLangTraditionalChinese);
    info.setValueWithTBaseInfo(big5);
    EXPECT_EQ(info.name(), "中國銀行");

    AppSetting::defaultSetting().setLang(AppSetting::kLangEnglish);
    info.setValueWithTBaseInfo(english);
    EXPECT_EQ(info.name(), "BANK OF CHINA");

    AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
    info.setValueWithTBaseInfo(big5);
    EXPECT_EQ(info.name(), OBCConvertor::getInstance().t2s("中國銀行"));
}

// REC_MarketStateInfo, 48 bytes.
const Bytes kMarketState = fromHex(
    "bb d7 34 01"              // date 20240315
    "00 00 00 20 5f a0 f2 41"  // total 5e9
    "00 00 00 c0 0b 5a e6 41"  // stocks 3e9
    "00 00 00 c0 0b 5a d6 41"  // warrants 1.5e9
    "00 00 00 00 65 cd bd 41"  // callable bull/bear contracts 5e8
    "05 00 00 00"              // rising 5
    "07 00 00 00"              // unchanged 7
    "09 00 00 00");            // falling 9

// tagREC_TurnoverInfo, 20 bytes.
const Bytes kTurnover = fromHex(
    "bb d7 34 01"    // date 20240315
    "00 50 43 46"    // market 12500
    "00 00 7a 44"    // stocks 1000
    "00 00 c8 42"    // warrants 100
    "00 00 20 40");  // callable bull/bear contracts 2.5

TEST(BaseInfoRecordsTest, MarketStateCounts) {
    const auto info = MarketStateInfo::objectWithData(kMarketState);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->date(), 20240315);
    EXPECT_EQ(info->total(), 5e9);
    EXPECT_EQ(info->totalStock(), 3e9);
    EXPECT_EQ(info->totalWarrant(), 1.5e9);
    EXPECT_EQ(info->totalCBBC(), 5e8);
    EXPECT_EQ(info->riseCount(), 5);
    EXPECT_EQ(info->unchgCount(), 7);
    EXPECT_EQ(info->downCount(), 9);
    EXPECT_EQ(info->turnoverInfo(), tagREC_TurnoverInfo{});

    // Short data: the counts were not there.
    const auto shortInfo = MarketStateInfo::objectWithData(ByteView(kMarketState).first(36));
    EXPECT_EQ(shortInfo->totalCBBC(), 5e8);
    EXPECT_EQ(shortInfo->riseCount(), 0);
    EXPECT_EQ(shortInfo->downCount(), 0);
}

TEST(BaseInfoRecordsTest, MarketStateTurnover) {
    const auto info = MarketStateInfo::objectWithREC_TurnoverInfo(kTurnover);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->turnoverInfo().date, 20240315);
    EXPECT_EQ(info->turnoverInfo().MarketTurnover, 12500.0f);
    EXPECT_EQ(info->turnoverInfo().StockTurnover, 1000.0f);
    EXPECT_EQ(info->turnoverInfo().WarrantTurnover, 100.0f);
    EXPECT_EQ(info->turnoverInfo().CBBC_Turnover, 2.5f);
    EXPECT_EQ(info->date(), 0);
    EXPECT_EQ(info->total(), 0.0);
    EXPECT_EQ(info->riseCount(), 0);

    EXPECT_FALSE(MarketStateInfo::objectWithREC_TurnoverInfo({}));
}

// REPORT_SNAPSHOT, 159 bytes.
const Bytes kSnapshot = fromHex(
    "bb d7 34 01"                                      // date 20240315
    "48 6b 01 00"                                      // time 93000
    "45 30 30 37 30 30 31 32 33 34 35"                 // code "E0070012345", no terminator
    "41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50"  // name "ABCDEFGHIJKLMNOP
    "51 52 53 54 55 56 57 58 59 5a 30 31 32 33 34 35"  //       QRSTUVWXYZ012345", all 32 bytes
    "9a 99 41 41"  // previous close 12.1: its first byte would spoil the name if read as part of it
    "00 00 44 41"  // open 12.25
    "00 00 50 41"  // high 13
    "00 00 18 41"  // low 9.5
    "00 00 48 41"  // last 12.5
    "00 00 7a 44"  // volume 1000
    "00 50 43 46"  // turnover 12500
    "00 00 48 41 00 00 40 41 00 00 30 41 00 00 20 41 00 00 10 41"    // bid 12.5, 12, 11, 10, 9
    "00 00 80 3f 00 00 00 40 00 00 40 40 00 00 80 40 00 00 a0 40"    // bid volume 1 … 5
    "00 00 50 41 00 00 60 41 00 00 70 41 00 00 80 41 00 00 88 41"    // ask 13, 14, 15, 16, 17
    "00 00 c0 40 00 00 e0 40 00 00 00 41 00 00 10 41 00 00 20 41");  // ask volume 6 … 10

TEST(BaseInfoRecordsTest, SnapshotReadsEveryField) {
    ASSERT_EQ(kSnapshot.size(), ReportSnapShot::kRecordSize);
    const auto snapshot = ReportSnapShot::objectWithData(kSnapshot);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->date(), 20240315);
    EXPECT_EQ(snapshot->time(), 93000);
    EXPECT_EQ(snapshot->itemCode(), "E0070012345");
    EXPECT_EQ(snapshot->itemName(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    EXPECT_EQ(snapshot->prvClose(), 12.1f);
    EXPECT_EQ(snapshot->open(), 12.25f);
    EXPECT_EQ(snapshot->high(), 13.0f);
    EXPECT_EQ(snapshot->low(), 9.5f);
    EXPECT_EQ(snapshot->nominal(), 12.5f);
    EXPECT_EQ(snapshot->share(), 1000.0f);
    EXPECT_EQ(snapshot->turnover(), 12500.0f);
    EXPECT_EQ(snapshot->buyPrice(), (std::vector<float>{12.5f, 12, 11, 10, 9}));
    EXPECT_EQ(snapshot->buyVolume(), (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(snapshot->sellPrice(), (std::vector<float>{13, 14, 15, 16, 17}));
    EXPECT_EQ(snapshot->sellVolume(), (std::vector<float>{6, 7, 8, 9, 10}));

    const ReportSnapShot empty;
    EXPECT_FALSE(empty.itemCode());
    EXPECT_TRUE(empty.buyPrice().empty());
}

TEST(BaseInfoRecordsTest, SnapshotFromShortData) {
    // Up to the middle of the name: the name keeps what came, everything after it is zero.
    const auto snapshot = ReportSnapShot::objectWithData(ByteView(kSnapshot).first(23));
    EXPECT_EQ(snapshot->itemCode(), "E0070012345");
    EXPECT_EQ(snapshot->itemName(), "ABCD");
    EXPECT_EQ(snapshot->prvClose(), 0.0f);
    EXPECT_EQ(snapshot->sellVolume(), std::vector<float>(5, 0.0f));
}

// Every prefix of every fixture, and each with bytes after it; under the sanitizers this proves that nothing
// reads past the data.
TEST(BaseInfoRecordsTest, TruncationSweep) {
    const Bytes record = baseInfoRecord(kCodeHK, repeated("a4 a4 ", 15) + "a4", "5a 47 59 48");
    const std::vector<const Bytes*> fixtures = {&kMarketState, &kTurnover, &kSnapshot, &record};
    for (const Bytes* fixture : fixtures) {
        SCOPED_TRACE(fixture->size());
        for (size_t length = 0; length <= fixture->size() + 3; ++length) {
            Bytes data(fixture->begin(),
                       fixture->begin() + static_cast<std::ptrdiff_t>(std::min(length, fixture->size())));
            data.resize(length, 0x7f);
            EXPECT_TRUE(MarketStateInfo::objectWithData(data));
            EXPECT_EQ(!!MarketStateInfo::objectWithREC_TurnoverInfo(data),
                      length >= tagREC_TurnoverInfo::kSize);
            EXPECT_TRUE(ReportSnapShot::objectWithData(data));
            const auto parsed = tagQSO_BaseInfo_STRUCT::fromBytes(data);
            EXPECT_EQ(!!parsed, length >= tagQSO_BaseInfo_STRUCT::kSize);
            if (parsed) {
                ItemBaseInfo info;
                for (uint64_t lang : {1, 2, 3}) {
                    info.setValueWithTBaseInfo(*parsed, lang, kConvertor);
                }
            }
            ItemBaseInfo sessions;
            sessions.setMinuteTimeWithSession(data);
            EXPECT_LE(sessions.minuteTime().size(), ItemBaseInfo::kMaxSessions);
        }
    }
}

}  // namespace
}  // namespace kq
