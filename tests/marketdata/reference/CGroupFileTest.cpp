/*
 * Feeds group file images built in memory to CGroupFile and checks the result through snapshot()
 * and the lookup methods. A reading yields parallel lists of items and fundamentals, plus a
 * shorter list of links that the fundamentals point into by position. Lookups by code go through
 * "E"-prefixed codes, so "E12345" is found and "12345" is not. Several cases alter the shared
 * three-item image by one field or byte before loading it, so that the change in the outcome has
 * one cause. The last two cases exercise CWarrantLink alone.
 */
#include "marketdata/reference/CGroupFile.h"

#include "GroupFileFixtures.h"
#include "fixturewriters/FixtureBytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace kq {
namespace {

using Codes = std::vector<std::string>;

class CGroupFileTest : public ::testing::Test {
protected:
    // Passes an in-memory image straight to readData, so these cases need no file on disk. Calling
    // it twice in a test reads the second image into the same object.
    void load(const fixtures::GroupFileWriter& writer) { m_file.readData(writer.bytes()); }

    CGroupFile m_file;
};

TEST_F(CGroupFileTest, ReadsItemsFundamentalsAndLinksOfThreeItems) {
    load(test::threeItemGroupFile());
    const auto data = m_file.snapshot();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->m_pItemBuf->size(), 3u);
    ASSERT_EQ(data->m_pFunBuf->size(), 3u);
    ASSERT_EQ(data->m_pWarrantLink->size(), 2u);
    EXPECT_EQ(data->itemCodes, (Codes{"E00700", "E12345", "E28888"}));

    const auto& tencent = *(*data->m_pItemBuf)[0];
    EXPECT_EQ(tencent.getDataBufSize(), 256);
    EXPECT_EQ(tencent.englishName(), "TENCENT");
    EXPECT_EQ(tencent.chineseName(), "騰訊控股");
    EXPECT_EQ(tencent.sessions(), (std::vector<CItem::Session>{{17100, 21600}, {23400, 28800}}));
    EXPECT_EQ(tencent.spreadTableCode(), "01");
    EXPECT_EQ(tencent.pinYinSZM(), "TXKG");
    EXPECT_EQ(tencent.listingDate(), 20040616);
    // GetStyle takes a bit position, not a mask: this item is written with style 1, which is bit
    // 0.
    EXPECT_TRUE((*data->m_pItemBuf)[1]->GetStyle(0));
    EXPECT_EQ((*data->m_pFunBuf)[1]->lotSize(), 1000);
    EXPECT_EQ((*data->m_pFunBuf)[1]->getCorrStockCode(), "E00700");
    EXPECT_FLOAT_EQ((*data->m_pFunBuf)[1]->subscripPrice(), 0.0f);
    EXPECT_FLOAT_EQ((*data->m_pFunBuf)[0]->earnPerShare(), 1.5f);
}

TEST_F(CGroupFileTest, BindsLinksToTheFundamentalsWithStyleFour) {
    load(test::threeItemGroupFile());
    const auto data = m_file.snapshot();
    // Links carry no position of their own in the fixture; they are handed out in order to the
    // fundamentals whose style has bit 4 set. Records 0 and 2 have it, so they get links 0 and 1,
    // and record 1 keeps -1. The link holds the reverse position, and both directions must agree.
    EXPECT_EQ((*data->m_pFunBuf)[0]->m_nBindWarLinkAddr(), 0);
    EXPECT_EQ((*data->m_pFunBuf)[1]->m_nBindWarLinkAddr(), -1);
    EXPECT_EQ((*data->m_pFunBuf)[2]->m_nBindWarLinkAddr(), 1);
    const auto& underlying = *(*data->m_pWarrantLink)[0];
    const auto& basket = *(*data->m_pWarrantLink)[1];
    EXPECT_EQ(underlying.m_nBindFundAddr(), 0);
    EXPECT_FALSE(underlying.m_bBasketWarrant());
    EXPECT_EQ(basket.m_nBindFundAddr(), 2);
    EXPECT_TRUE(basket.m_bBasketWarrant());
    // The argument is the position of the item or fundamental, not of the link: the basket is link
    // 1 but answers at 2. A position past the end, such as 7, gives false.
    EXPECT_TRUE(m_file.IsBasketWarrant(2));
    EXPECT_FALSE(m_file.IsBasketWarrant(0));
    EXPECT_FALSE(m_file.IsBasketWarrant(7));
    // The result is a position in m_pWarrantLink. Both a fundamental without a link and a null
    // pointer give -1, so callers must test for it before indexing.
    EXPECT_EQ(m_file.GetWarrant((*data->m_pFunBuf)[2].get()), 1);
    EXPECT_EQ(m_file.GetWarrant((*data->m_pFunBuf)[1].get()), -1);
    EXPECT_EQ(m_file.GetWarrant(nullptr), -1);
}

TEST_F(CGroupFileTest, SplitsAnUnderlyingsLinkIntoWarrantsAndCBBCs) {
    load(test::threeItemGroupFile());
    const auto data = m_file.snapshot();
    // The head's code is replaced by the code of the item the link belongs to.
    EXPECT_EQ(CGroupFile::stockCodeOfWarrant(*(*data->m_pWarrantLink)[0]), "00700  ");
    EXPECT_EQ((*data->m_pWarrantLink)[0]->CorrStockCode(), "E00700");
    // The link lists 12345, 67890, 23456. The flag picks the CBBCs, so 67890 is taken out from
    // between the other two, which keep their file order.
    EXPECT_EQ(m_file.corrStockOfCode("E00700", false), (Codes{"E12345", "E23456"}));
    EXPECT_EQ(m_file.corrStockOfCode("E00700", true), (Codes{"E67890"}));
    EXPECT_FALSE(m_file.corrStockOfCode("00700", false));
    EXPECT_FALSE(m_file.corrStockOfCode("", false));
    // The basket's list is filed among the warrants too, under E28888, which makes two entries
    // there. Only E00700 has a CBBC list.
    ASSERT_EQ(data->warrantCorrStock.size(), 2u);
    EXPECT_EQ(data->bullBealCorrStock.size(), 1u);
}

TEST_F(CGroupFileTest, ReadsABasketWarrantsEntriesWithTheirSubUnits) {
    load(test::threeItemGroupFile());
    const auto& basket = *(*m_file.snapshot()->m_pWarrantLink)[1];
    ASSERT_EQ(basket.GetStockCode(1).size(), 8u);
    // Codes in a link are eight bytes padded with spaces and have no terminator, hence the text is
    // built from the iterators.
    EXPECT_EQ(std::string(basket.GetStockCode(1).begin(), basket.GetStockCode(1).end()), "00005   ");
    EXPECT_FLOAT_EQ(basket.GetSubUnit(0), 0.5f);
    EXPECT_FLOAT_EQ(basket.GetSubUnit(1), 1.0f);
    // Position 2 is past the two entries and gives 0 instead of reading beyond the buffer.
    EXPECT_FLOAT_EQ(basket.GetSubUnit(2), 0.0f);
    EXPECT_TRUE(basket.GetWarrantCode(0).empty());
    EXPECT_EQ(basket.getDataSize(), 18 + 32);
    // The list text ends at the first zero byte of the binary entries: only the first code is seen.
    EXPECT_EQ(m_file.corrStockOfCode("E28888", false), (Codes{"E00700"}));
}

TEST_F(CGroupFileTest, LooksItemsUpByCodeNumberAndNearestMatch) {
    load(test::threeItemGroupFile());
    EXPECT_EQ(m_file.FindItem("E12345"), 1);
    EXPECT_EQ(m_file.FindItem("12345"), -1);
    EXPECT_EQ(m_file.FindItem(""), -1);
    ASSERT_TRUE(m_file.FindItem2("E28888"));
    EXPECT_EQ(m_file.FindItem2("E28888")->englishName(), "BASKET");
    // The number matches the digits of the code without its leading zeros: 700 finds E00700.
    // Negative, huge and six-digit numbers must give -1.
    EXPECT_EQ(m_file.FindItemWithNid(700), 0);
    EXPECT_EQ(m_file.FindItemWithNid(-5), -1);
    EXPECT_EQ(m_file.FindItemWithNid(INT64_MAX), -1);
    EXPECT_EQ(m_file.FindItemWithNid(234567), -1);
    EXPECT_EQ(m_file.FindMatchItem("E00700"), 0);
    // Without an exact match the first code not below the one asked for is taken, so E10000 gives
    // E12345 at 1. Beyond the last code, as with E99999, the last item is the answer.
    EXPECT_EQ(m_file.FindMatchItem("E10000"), 1);
    EXPECT_EQ(m_file.FindMatchItem("E99999"), 2);
    EXPECT_EQ(m_file.FindMatchItem(""), -1);
    EXPECT_EQ(m_file.FindMatchItem2("E20000")->stockCode(), "E28888");
    EXPECT_FALSE(m_file.GetFund(-1));
    EXPECT_FALSE(m_file.GetFund(3));
    EXPECT_TRUE(m_file.GetFund(2));
}

// itemCodes keeps one entry per record, duplicates included, so its positions stay in step with
// the items. The code lookup holds one position per code, and the later record, 2, wins over 0.
TEST_F(CGroupFileTest, TwoItemsWithOneCodeListBothAndFindTheLater) {
    auto writer = test::threeItemGroupFile();
    writer.items[2].code = "00700";
    load(writer);
    EXPECT_EQ(m_file.snapshot()->itemCodes, (Codes{"E00700", "E12345", "E00700"}));
    EXPECT_EQ(m_file.FindItem("E00700"), 2);
}

TEST_F(CGroupFileTest, ALastLinkEndingAtTheEndOfTheFileIsNotRead) {
    auto writer = test::threeItemGroupFile();
    // Without the trailer the last link's final byte is the file's final byte. A record is read
    // only if at least one byte follows it, so this link stays in the list as an empty record and
    // fundamental position -1, while the earlier link is unaffected.
    writer.trailer = 0;
    load(writer);
    const auto data = m_file.snapshot();
    ASSERT_EQ(data->m_pWarrantLink->size(), 2u);
    const auto& last = *(*data->m_pWarrantLink)[1];
    EXPECT_EQ(last.getBufSize(), 0);
    EXPECT_EQ(last.m_nBindFundAddr(), -1);
    EXPECT_FALSE(last.m_bBasketWarrant());
    EXPECT_FALSE(m_file.corrStockOfCode("E28888", false));
    EXPECT_TRUE(m_file.corrStockOfCode("E00700", false));
}

TEST_F(CGroupFileTest, ASecondSmallerFileReplacesEveryListAndCode) {
    load(test::threeItemGroupFile());
    // One item, one fundamental and no links: anything left over from the first image would show
    // up in the lists or lookups below.
    fixtures::GroupFileWriter second;
    second.items.push_back({"00005", {}, {}, 1, {}, "", "", 0, 0});
    second.funds.push_back({});
    load(second);
    const auto data = m_file.snapshot();
    EXPECT_EQ(data->itemCodes, (Codes{"E00005"}));
    EXPECT_EQ(m_file.FindItem("E00700"), -1);
    EXPECT_EQ(m_file.FindItem("E00005"), 0);
    EXPECT_TRUE(data->m_pWarrantLink->empty());
    EXPECT_FALSE(m_file.corrStockOfCode("E00700", false));
}

TEST_F(CGroupFileTest, CleanDropsTheListsAndKeepsTheCodes) {
    load(test::threeItemGroupFile());
    // The snapshot must be held across clean() to show that clean() gives the file new state and
    // does not alter what readers already have.
    const auto before = m_file.snapshot();
    m_file.clean();
    const auto data = m_file.snapshot();
    EXPECT_FALSE(data->m_pItemBuf);
    EXPECT_TRUE(data->itemMap.empty());
    // After clean() a code may still be listed here although FindItem no longer finds it, so
    // itemCodes must not be used to index m_pItemBuf without checking the pointer first.
    EXPECT_EQ(data->itemCodes.size(), 3u);
    EXPECT_EQ(m_file.FindItem("E00700"), -1);
    // A snapshot taken before stays whole.
    EXPECT_EQ(before->m_pItemBuf->size(), 3u);
}

TEST_F(CGroupFileTest, RefusesImagesTooShortOrAnnouncingMoreRecordsThanTheyHold) {
    m_file.readData(fixtures::FixtureData(575, 0));
    EXPECT_FALSE(m_file.snapshot());
    auto bytes = test::threeItemGroupFile().bytes();
    // Section 0 length 0x7FFFFF00: thirty-odd million items in a file of a few kilobytes.
    fixtures::FixtureData corrupt = bytes;
    // The length is little-endian, lowest byte at 136 and highest at 139. Changing only byte 139
    // to 0xFF later turns it into 0xFFFFFF00, which is -256 as a signed number.
    corrupt[136] = 0x00, corrupt[137] = 0xFF, corrupt[138] = 0xFF, corrupt[139] = 0x7F;
    m_file.readData(corrupt);
    EXPECT_FALSE(m_file.snapshot());
    // A negative length counts no items.
    corrupt[139] = 0xFF;
    m_file.readData(corrupt);
    // A negative length is accepted as an empty section, unlike the oversized one, which leaves no
    // snapshot at all.
    ASSERT_TRUE(m_file.snapshot());
    EXPECT_TRUE(m_file.snapshot()->m_pItemBuf->empty());
}

TEST_F(CGroupFileTest, NamesFillingTheFieldKeepTheirWholeCharacters) {
    auto writer = test::threeItemGroupFile();
    // 29 ASCII bytes then the first byte of a two-byte Big5 character: the cut half is left out.
    auto name = fixtures::FixtureData(29, 'A');
    // The 30th byte fills the field, so nothing after it can complete the character. The English
    // name gets 0xE4 instead, which opens a three-byte UTF-8 sequence, because the two names are
    // stored in different encodings.
    name.push_back(0xC3);
    writer.items[0].chineseName = name;
    auto english = fixtures::FixtureData(29, 'B');
    english.push_back(0xE4);
    writer.items[0].englishName = english;
    load(writer);
    const auto& item = *(*m_file.snapshot()->m_pItemBuf)[0];
    EXPECT_EQ(item.chineseName(), std::string(29, 'A'));
    EXPECT_EQ(item.englishName(), std::string(29, 'B'));
}

TEST(CWarrantLinkTest, RepairsNumericCodesAndLeavesOthers) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Leading digits are padded with zeros to five and the rest of the field is filled with
    // spaces, so "700 ABC" loses its letters. Eight digits already fill the field, and text that
    // starts with a letter is left as it is.
    for (const auto& [in, out] : std::vector<Case>{
             {"7", "00007   "}, {"12345678", "12345678"}, {"700 ABC", "00700   "}, {"ABC", "ABC"}}) {
        std::array<uint8_t, 8> field{};
        std::copy(in.begin(), in.end(), field.begin());
        CWarrantLink::RepaireItemCode(field);
        std::string text(field.begin(), field.end());
        // Only the expected length is compared, because an untouched short code such as "ABC" is
        // still followed by the zero bytes of the field.
        EXPECT_EQ(text.substr(0, out.size()), out) << in;
    }
}

TEST(CWarrantLinkTest, CreatesNoBufferForANonPositiveCount) {
    CWarrantLink link;
    EXPECT_FALSE(link.createBuf(0));
    EXPECT_FALSE(link.createBuf(-3));
    EXPECT_TRUE(link.createBuf(2));
    EXPECT_EQ(link.getBufSize(), 0);  // m_iNumber is still 0
}

}  // namespace
}  // namespace kq
