/*
 * Decodes a hand-written 139-byte quote row, alone or with its extra fields, through the four
 * static factories and compares the result with the values spelled out beside the bytes. The
 * helpers join, cut or patch copies of those byte vectors, so the shared constants stay the same
 * from test to test. Decoded rows go through one common check, which also covers the change and
 * imbalance figures derived from the row. Other tests set fields on an object and call the
 * calculations themselves; prices, item code and ladder must be in place before such a call. The
 * rest cover archiving, the text description and short input, which the factories answer with a
 * null pointer.
 */
#include <gtest/gtest.h>

#include "marketdata/model/records/SnapShotInternet.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "QuoteTextEnvironment.h"
#include "support/TestSupport.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::fromHex;

// REPORT_SNAPSHOT_INTERNET of "E00700".
const std::vector<uint8_t> kRow = fromHex(
    "e9 d6 34 01"                                                  // date 20240105
    "48 6b 01 00"                                                  // time 93000
    "45 30 30 37 30 30 00 00 00 00 00"                             // code "E00700"
    // previous close 10, open 10.25, high 11.5, low 9.5, last 11
    "00 00 20 41 00 00 24 41 00 00 38 41 00 00 18 41 00 00 30 41"
    "00 20 f1 47 00 1b b7 49"                                      // volume 123456, turnover 1500000
    "00 00 2c 41 00 00 28 41 00 00 24 41 00 00 20 41 00 00 1c 41"  // bid 10.75 10.5 10.25 10 9.75
    "00 00 80 3f 00 00 00 40 00 00 40 40 00 00 80 40 00 00 a0 40"  // bid quantities 1 2 3 4 5
    "00 00 30 41 00 00 34 41 00 00 38 41 00 00 3c 41 00 00 40 41"  // ask 11 11.25 11.5 11.75 12
    "00 00 c0 40 00 00 e0 40 00 00 00 41 00 00 10 41 00 00 20 41"  // ask quantities 6 7 8 9 10
    "58 1b 00 00 40 1f 00 00"                                      // inner 7000, outer 8000
    "00 00 c6 42");                                                // not read (99)
// The outstanding percentage of the extended row: 12.5.
const std::vector<uint8_t> kExtension = fromHex("00 00 48 41");
// Volume ratio 1.5, speed 2.5, market value 3e6, net assets 4.25, P/E 15.5, turnover rate 0.75,
// dividend 0.5, yield 3.25.
const std::vector<uint8_t> kExt2 = fromHex(
    "00 00 c0 3f 00 00 20 40 00 1b 37 4a 00 00 88 40 00 00 78 41 00 00 40 3f 00 00 00 3f 00 00 50 40");
// The same with the number of trades (4321) after the speed.
const std::vector<uint8_t> kExt3 = fromHex(
    "00 00 c0 3f 00 00 20 40 e1 10 00 00"
    "00 1b 37 4a 00 00 88 40 00 00 78 41 00 00 40 3f 00 00 00 3f 00 00 50 40");

// Takes the first vector by value and appends to that copy, so kRow itself is not changed. Joining
// kRow with kExtension gives 139 + 4 = 143 bytes, with the percentage at offset 139.
std::vector<uint8_t> joined(std::vector<uint8_t> first, const std::vector<uint8_t>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Overwrites the code field, which starts at byte 8, after the 4-byte date and the 4-byte time.
// The hex text must give 11 bytes: a twelfth would spill into the previous close at byte 19, and a
// shorter one would leave the tail of the old code in place.
std::vector<uint8_t> withCode(std::vector<uint8_t> row, const std::string& hexCode) {
    const std::vector<uint8_t> code = fromHex(hexCode);
    std::copy(code.begin(), code.end(), row.begin() + 8);
    return row;
}

// The size must not exceed data.size(), as the end iterator is not checked. The result is a
// separate vector of just that length, so a factory reading further would leave its buffer instead
// of quietly finding the rest of the record.
std::vector<uint8_t> prefix(const std::vector<uint8_t>& data, size_t size) {
    return {data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size)};
}

// The fields every factory reads from the 139-byte row, with the derived ones of a Hong Kong code.
void expectRow(SnapShotInternet& row) {
    // EXPECT_EQ compares floats exactly. No tolerance is needed for the values read from the row,
    // because numbers such as 10.25 or 1500000 are exact in binary.
    EXPECT_EQ(row.date(), 20240105);
    EXPECT_EQ(row.time(), 93000);
    EXPECT_EQ(row.itemCode(), "E00700");
    EXPECT_EQ(row.prvClose(), 10.0f);
    EXPECT_EQ(row.open(), 10.25f);
    EXPECT_EQ(row.high(), 11.5f);
    EXPECT_EQ(row.low(), 9.5f);
    EXPECT_EQ(row.nominal(), 11.0f);
    EXPECT_EQ(row.share(), 123456.0f);
    EXPECT_EQ(row.turnover(), 1500000.0f);
    EXPECT_EQ(row.neiPan(), 7000);
    EXPECT_EQ(row.waiPan(), 8000);
    const BidAskLadder& ladder = *row.getItem();
    const float bids[] = {10.75f, 10.5f, 10.25f, 10.0f, 9.75f};
    const float asks[] = {11.0f, 11.25f, 11.5f, 11.75f, 12.0f};
    for (size_t level = 0; level < BidAskLadder::kLevels; ++level) {
        SCOPED_TRACE(level);
        // The row carries five levels a side, fewer than the ladder holds. The condition also
        // keeps bids and asks, which have five entries, from being indexed beyond their end; the
        // deeper levels must read 0.
        const bool carried = level < SnapShotInternet::kRowLevels;
        EXPECT_EQ(ladder.bid[level], carried ? bids[level] : 0.0f);
        // Quantities run on from the bid side to the ask side: level 0 holds 1 and 6, level 4
        // holds 5 and 10.
        EXPECT_EQ(ladder.BidQunlity[level], carried ? static_cast<float>(level + 1) : 0.0f);
        EXPECT_EQ(ladder.ask[level], carried ? asks[level] : 0.0f);
        EXPECT_EQ(ladder.AskQunlity[level], carried ? static_cast<float>(level + 6) : 0.0f);
        EXPECT_EQ(ladder.BidBrokerSize[level], 0);
        EXPECT_EQ(ladder.AskBrokerSize[level], 0);
    }
    // The ladder has a date, time and code of its own, which stay unset even though the row
    // carries the same three fields.
    EXPECT_EQ(ladder.date, 0);
    EXPECT_EQ(ladder.time, 0);
    EXPECT_EQ(ladder.itemCode(), "");
    // Change from the previous close, and the imbalance over ten levels for a Hong Kong code.
    EXPECT_EQ(row.zde(), 1.0f);
    EXPECT_EQ(row.zdf(), 10.0f);
    // Bid quantities sum to 1+2+3+4+5 = 15 and ask quantities to 6+7+8+9+10 = 40, so the ratio is
    // -25 * 100 / 55, about -45.45. The empty deeper levels add nothing. The expected value is
    // computed in float, since an exact comparison needs the same rounding.
    EXPECT_EQ(row.weibi(), (15.0f - 40.0f) * 100 / 55.0f);
    EXPECT_EQ(row.weicha(), -2500.0f);
    EXPECT_EQ(row.buyPrice1(), 10.75f);
    EXPECT_EQ(row.sellPrice1(), 11.0f);
    // The level-1 quantities are multiplied by 100 for this code: 1 becomes 100 and 6 becomes 600.
    EXPECT_EQ(row.buyVolume1(), 100.0f);
    EXPECT_EQ(row.sellVolume1(), 600.0f);
}

TEST(SnapShotInternetTest, PlainRow) {
    const auto row = SnapShotInternet::objectWithSnapShotInternet(kRow);
    ASSERT_TRUE(row);
    expectRow(*row);
    // The last four bytes of the row hold 99, and that number must not turn up as the percentage,
    // which needs the extension.
    EXPECT_EQ(row->shrInMarkPerc(), 0.0f);
    EXPECT_EQ(row->liangBi(), 0.0f);
    EXPECT_EQ(row->tickCount(), 0);
}

// The extension is part of the same buffer here, while the Ext2 and Ext3 factories take their
// trailer as a second argument. Getting 12.5 also shows that the percentage is read after the
// row's last four bytes and not from them.
TEST(SnapShotInternetTest, ExtendedRow) {
    const auto row = SnapShotInternet::objectWithSnapShotInternetEXT(joined(kRow, kExtension));
    ASSERT_TRUE(row);
    expectRow(*row);
    EXPECT_EQ(row->shrInMarkPerc(), 12.5f);
}

// Both trailers hold the same figures, but the longer one has a four-byte trade count after the
// speed. The market value therefore sits at offset 8 in kExt2 and at offset 12 in kExt3; taking
// one layout for the other would misread it and the five figures behind it.
TEST(SnapShotInternetTest, RowsWithTrailers) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<SnapShotInternet>()> make;
        // Stays 0 for the 32-byte trailer, which carries no trade count.
        int32_t tickCount;
    };
    const std::vector<Case> cases = {
        {"32-byte trailer", [] { return SnapShotInternet::objectWithSnapShotInternetExt2(kRow, kExt2); }, 0},
        {"36-byte trailer", [] { return SnapShotInternet::objectWithSnapShotInternetExt3(kRow, kExt3); },
         4321},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto row = c.make();
        ASSERT_TRUE(row);
        expectRow(*row);
        EXPECT_EQ(row->liangBi(), 1.5f);
        EXPECT_EQ(row->zhangSu(), 2.5f);
        EXPECT_EQ(row->tickCount(), c.tickCount);
        EXPECT_EQ(row->fin_capital(), 3000000.0f);
        EXPECT_EQ(row->fin_NTA(), 4.25f);
        EXPECT_EQ(row->fin_PE(), 15.5f);
        EXPECT_EQ(row->fin_HSL(), 0.75f);
        EXPECT_EQ(row->fin_CashPS(), 0.5f);
        EXPECT_EQ(row->fin_CashPSPer(), 3.25f);
        EXPECT_EQ(row->shrInMarkPerc(), 0.0f);
    }
}

TEST(SnapShotInternetTest, CodeFieldIsReadWithinItsElevenBytes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"45 30 30 37 30 30 00 41 41 41 41", "E00700"},       // bytes after the terminator are not read
        {"4e 41 42 43 44 45 46 47 48 49 4a", "NABCDEFGHIJ"},  // fills the field: taken whole
        {"00 30 30 37 30 30 00 00 00 00 00", ""},
        {"45 ff 30 37 30 30 00 00 00 00 00", ""},             // not UTF-8
    };
    for (const auto& [hexCode, code] : cases) {
        // A code that is empty or does not decode is no reason to refuse the row: the object is
        // still returned, with an empty code.
        const auto row = SnapShotInternet::objectWithSnapShotInternet(withCode(kRow, hexCode));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->itemCode(), code) << hexCode;
    }
}

TEST(SnapShotInternetTest, ChangeNeedsPreviousCloseAndLast) {
    struct Case {
        float prvClose, nominal, zde, zdf;
    };
    // A zero last price means no change, not a fall of 100 %. The 3 and 4 case depends on
    // rounding: 1.0f / 3.0f is 0.33333334, which times 100 ends as 33.333336, whereas a quotient
    // taken in double would end as 33.333332 and fail the exact comparison.
    const std::vector<Case> cases = {
        {10.0f, 11.0f, 1.0f, 10.0f},
        {0.0f, 12.3f, 0.0f, 0.0f},
        {10.0f, 0.0f, 0.0f, 0.0f},
        // The quotient in single precision, then the product in double.
        {3.0f, 4.0f, 1.0f, static_cast<float>((1.0f / 3.0f) * 100.0)},
        {7.77f, 6.66f, 6.66f - 7.77f, static_cast<float>(((6.66f - 7.77f) / 7.77f) * 100.0)},
    };
    for (const Case& c : cases) {
        SnapShotInternet row;
        // 99 stands in for an earlier result. Without it, the cases that expect 0 would also pass
        // if caculateZdf() returned early and left the old values alone.
        row.setZde(99);
        row.setZdf(99);
        row.setPrvClose(c.prvClose);
        row.setNominal(c.nominal);
        row.caculateZdf();
        EXPECT_EQ(row.zde(), c.zde) << c.prvClose << " " << c.nominal;
        EXPECT_EQ(row.zdf(), c.zdf) << c.prvClose << " " << c.nominal;
    }
}

// A ladder of ten filled levels, bid quantities 30 a level and ask quantities 10: over any depth the
// bid side is three times the ask side.
SnapShotInternet rowWithFullLadder(const std::string& code) {
    SnapShotInternet row;
    // caculateWeiBi() picks depth and unit by the code, so the code has to be set before a test
    // calls it.
    row.setItemCode(code);
    BidAskLadder& ladder = *row.getItem();
    for (size_t level = 0; level < BidAskLadder::kLevels; ++level) {
        ladder.bid[level] = 10.0f - 0.01f * static_cast<float>(level);
        ladder.ask[level] = 10.01f + 0.01f * static_cast<float>(level);
        ladder.BidQunlity[level] = 30;
        ladder.AskQunlity[level] = 10;
    }
    return row;
}

// The market shows in the start of the code. The E and W codes and the empty code sum ten levels
// with a factor of 100, the B, A and C codes five levels with a factor of 1, the N code one level
// with 100, and the F code ten levels with 1.
TEST(SnapShotInternetTest, ImbalanceDepthAndUnitByMarket) {
    struct Case {
        std::string code;
        float levels;  // levels summed
        float unit;    // level-1 quantity factor
    };
    const std::vector<Case> cases = {
        {"E00700", 10, 100},  {"EQ12345", 10, 100}, {"B600000", 5, 1}, {"A000001", 5, 1},
        {"C430001", 5, 1},    {"NAAPL", 1, 100},    {"FHSI", 10, 1},   {"W2330", 10, 100},
        {"", 10, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SnapShotInternet row = rowWithFullLadder(c.code);
        row.caculateWeiBi();
        const float bids = 30 * c.levels;
        const float asks = 10 * c.levels;
        // The ratio cannot tell the depths apart, as (30n - 10n) * 100 / 40n is 50 for any n. The
        // difference below can: it is 20000 over ten levels, 10000 over five and 2000 over one.
        EXPECT_EQ(row.weibi(), 50.0f);
        EXPECT_EQ(row.weicha(), (bids - asks) * 100);
        EXPECT_EQ(row.buyPrice1(), 10.0f);
        EXPECT_EQ(row.sellPrice1(), 10.01f);
        EXPECT_EQ(row.buyVolume1(), 30 * c.unit);
        EXPECT_EQ(row.sellVolume1(), 10 * c.unit);

        // The screens' own recomputation after a ten-level copy shows the quantities as they are.
        row.recaculateBidAsk();
        // For "E00700" the level-1 bid quantity drops from 3000 to 30 here, because
        // recaculateBidAsk() applies no unit factor.
        EXPECT_EQ(row.buyVolume1(), 30.0f);
        EXPECT_EQ(row.sellVolume1(), 10.0f);
        EXPECT_EQ(row.weibi(), 50.0f);
    }
}

// Uneven sides of three and two filled levels: (300 - 100) * 100 / 400 = 50 for the ratio and (300
// - 100) * 100 = 20000 for the difference.
TEST(SnapShotInternetTest, ImbalanceOfThreeHundredAgainstOneHundred) {
    SnapShotInternet row;
    row.setItemCode("B600000");
    row.getItem()->BidQunlity = {100, 100, 100};
    row.getItem()->AskQunlity = {50, 50};
    row.caculateWeiBi();
    EXPECT_EQ(row.weibi(), 50.0f);
    EXPECT_EQ(row.weicha(), 20000.0f);

    // With nothing on either side the ratio would divide by 0. Both figures must become 0,
    // replacing the 50 and 20000 left by the call above.
    row.getItem()->BidQunlity = {};
    row.getItem()->AskQunlity = {};
    row.caculateWeiBi();
    EXPECT_EQ(row.weibi(), 0.0f);
    EXPECT_EQ(row.weicha(), 0.0f);
}

TEST(SnapShotInternetTest, ArchiveKeepsTheQuoteButNotTheLadder) {
    const auto row = SnapShotInternet::objectWithSnapShotInternetExt3(kRow, kExt3);
    ASSERT_TRUE(row);
    // These fields are not filled by the factory. They get non-zero values so that a 0 in the copy
    // proves a field was left out of the archive, while the name proves that a field set by hand
    // can be kept.
    row->setStockName("騰訊控股");
    row->setRise(1);
    row->setId(42);
    row->setLot(100);
    row->setShrInMarkPerc(3.5f);

    const Bytes archive = KeyedArchiver::archivedDataWithRootObject(*row);
    const auto copy = KeyedUnarchiver::unarchiveObjectWithData<SnapShotInternet>(archive);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->date(), 20240105);
    EXPECT_EQ(copy->time(), 93000);
    EXPECT_EQ(copy->itemCode(), "E00700");
    // The change figures are archived themselves, unlike the imbalance figures derived from the
    // ladder.
    EXPECT_EQ(copy->zde(), 1.0f);
    EXPECT_EQ(copy->zdf(), 10.0f);
    EXPECT_EQ(copy->prvClose(), 10.0f);
    EXPECT_EQ(copy->open(), 10.25f);
    EXPECT_EQ(copy->high(), 11.5f);
    EXPECT_EQ(copy->low(), 9.5f);
    EXPECT_EQ(copy->nominal(), 11.0f);
    EXPECT_EQ(copy->share(), 123456.0f);
    EXPECT_EQ(copy->turnover(), 1500000.0f);
    EXPECT_EQ(copy->neiPan(), 7000);
    EXPECT_EQ(copy->waiPan(), 8000);
    EXPECT_EQ(copy->liangBi(), 1.5f);
    EXPECT_EQ(copy->zhangSu(), 2.5f);
    EXPECT_EQ(copy->tickCount(), 4321);
    EXPECT_EQ(copy->fin_capital(), 3000000.0f);
    EXPECT_EQ(copy->fin_NTA(), 4.25f);
    EXPECT_EQ(copy->fin_PE(), 15.5f);
    EXPECT_EQ(copy->fin_HSL(), 0.75f);
    EXPECT_EQ(copy->fin_CashPS(), 0.5f);
    EXPECT_EQ(copy->fin_CashPSPer(), 3.25f);
    EXPECT_EQ(copy->stockName(), "騰訊控股");
    // Not archived: they stay 0 until the screens recompute them.
    EXPECT_EQ(*copy->getItem(), BidAskLadder());
    EXPECT_EQ(copy->buyPrice1(), 0.0f);
    EXPECT_EQ(copy->buyVolume1(), 0.0f);
    EXPECT_EQ(copy->weibi(), 0.0f);
    EXPECT_EQ(copy->weicha(), 0.0f);
    EXPECT_EQ(copy->rise(), 0);
    EXPECT_EQ(copy->id(), 0);
    EXPECT_EQ(copy->lot(), 0);
    EXPECT_EQ(copy->shrInMarkPerc(), 0.0f);
}

// An object on which nothing was set still makes an archive that can be read back, giving an
// object and not a null pointer.
TEST(SnapShotInternetTest, ArchiveWithoutKeysGivesZeros) {
    SnapShotInternet empty;
    const auto copy = KeyedUnarchiver::unarchiveObjectWithData<SnapShotInternet>(
        KeyedArchiver::archivedDataWithRootObject(empty));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->itemCode(), "");
    EXPECT_EQ(copy->turnover(), 0.0f);
}

TEST(SnapShotInternetTest, DescriptionIgnoresTheLocale) {
    // Declared first so that it is in force while the row is decoded and described; it lasts until
    // the end of the test.
    test::ScopedCommaLocale comma;
    const auto row = SnapShotInternet::objectWithSnapShotInternetExt3(kRow, kExt3);
    ASSERT_TRUE(row);
    // The text is compared character for character, so the label spelling, the single space before
    // "neipan" and the space at the end all count. Prices and ratios have two decimals with a
    // point, while date, time, inner and outer volume and trade count are plain integers.
    EXPECT_EQ(
        row->description(),
        "date:20240105  time:93000  itemCode:E00700  prvClose:10.00  open:10.25  high:11.50  low:9.50  "
        "nomianl:11.00  share:123456.00  turnover:1500000.00 neipan:7000  waipan:8000  liangbi:1.50  "
        "zhangSu:2.50  tickCount:4321  fin_capital:3000000.00  fin_NTA:4.25  fin_PE:15.50  fin_HSL:0.75  "
        "fin_CashPS:0.50  fin_CashPSPer:3.25 ");
}

// Every prefix of every record: refused whole, with no read past what was given.
TEST(SnapShotInternetTest, EveryTruncatedRecordIsRefused) {
    // Sizes run from 0 to 142. At 139 the buffer is a complete plain row, yet the EXT factory must
    // refuse it because the four bytes of the percentage are missing.
    const std::vector<uint8_t> extended = joined(kRow, kExtension);
    for (size_t size = 0; size < extended.size(); ++size) {
        EXPECT_FALSE(SnapShotInternet::objectWithSnapShotInternetEXT(prefix(extended, size))) << size;
    }
    for (size_t size = 0; size < kRow.size(); ++size) {
        // The trailers passed with this cut row are complete, so a refusal can come from the row
        // alone. The loops below turn this round, with a whole row and a cut trailer.
        const auto row = prefix(kRow, size);
        EXPECT_FALSE(SnapShotInternet::objectWithSnapShotInternet(row)) << size;
        EXPECT_FALSE(SnapShotInternet::objectWithSnapShotInternetExt2(row, kExt2)) << size;
        EXPECT_FALSE(SnapShotInternet::objectWithSnapShotInternetExt3(row, kExt3)) << size;
    }
    for (size_t size = 0; size < kExt2.size(); ++size) {
        EXPECT_FALSE(SnapShotInternet::objectWithSnapShotInternetExt2(kRow, prefix(kExt2, size))) << size;
    }
    // At size 32 the cut trailer is as long as a complete kExt2. The Ext3 factory must still
    // refuse it, and not fall back to the shorter layout.
    for (size_t size = 0; size < kExt3.size(); ++size) {
        EXPECT_FALSE(SnapShotInternet::objectWithSnapShotInternetExt3(kRow, prefix(kExt3, size))) << size;
    }
}

}  // namespace
}  // namespace kq
