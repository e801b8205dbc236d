#include "foundation/PriceNoticSeting.h"

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <gtest/gtest.h>

#include <string>

namespace kq {
namespace {

// Encodes a record and decodes the bytes as the same type. The result is a pointer that callers
// test for null before they read any field.
template <typename T>
std::shared_ptr<T> roundTrip(const T& record) {
    const Bytes data = KeyedArchiver::archivedDataWithRootObject(record);
    return KeyedUnarchiver::unarchiveObjectWithData<T>(data);
}

TEST(PriceNoticSetingTest, AnAlertKeepsAllElevenFields) {
    PriceNoticSeting alert;
    alert.stockCode = "E00700";
    alert.upTOfloat = 412.5f;
    alert.downTOfloat = 380.25f;
    alert.dayED_TOfloat = -3.5f;
    alert.isupTOfloat = true;
    // The flag is off although a fall-to price is set, so the test shows that price and flag are
    // stored independently. The other two flags are on, which would reveal a mix-up between the
    // keys.
    alert.isdownTOfloat = false;
    alert.isdayED_TOfloat = true;
    alert.isOfferAction = PriceNoticSeting::kOnlyOnce;
    alert.lastOfDayNotice_upTO = 20261216;
    alert.lastOfDayNotice_downTO = 0;
    alert.lastOfDayNotice_dayED = 20261217;

    const auto read = roundTrip(alert);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->stockCode, "E00700");
    EXPECT_EQ(read->upTOfloat, 412.5f);
    EXPECT_EQ(read->downTOfloat, 380.25f);
    EXPECT_EQ(read->dayED_TOfloat, -3.5f);
    EXPECT_TRUE(read->isupTOfloat);
    EXPECT_FALSE(read->isdownTOfloat);
    EXPECT_TRUE(read->isdayED_TOfloat);
    EXPECT_EQ(read->isOfferAction, PriceNoticSeting::kOnlyOnce);
    EXPECT_EQ(read->lastOfDayNotice_upTO, 20261216);
    EXPECT_EQ(read->lastOfDayNotice_downTO, 0);
    EXPECT_EQ(read->lastOfDayNotice_dayED, 20261217);
}

// An alert as an older archive wrote it: no day-change day, a mode other than 0 and 1.
class OlderAlert : public KeyedCoding {
public:
    // The archive carries this name instead of OlderAlert, so the data can be read back as a
    // PriceNoticSeting.
    std::string classNameForCoder() const override { return "PriceNoticSeting"; }
    void encodeWithCoder(KeyedArchiver& coder) const override {
        // The key names must match those PriceNoticSeting reads; a misspelt one would look like a
        // missing key and leave the field at its default.
        coder.encodeString("E00005", "stockCode");
        coder.encodeFloat(60, "upTOfloat");
        coder.encodeBool(true, "isupTOfloat");
        coder.encodeInt32(2, "isOfferAction");
    }
    // Completes the interface. The test archives this type but decodes the data as
    // PriceNoticSeting, so nothing needs to be read here.
    bool initWithCoder(const KeyedUnarchiver& /*coder*/) override { return true; }
};

TEST(PriceNoticSetingTest, AMissingKeyReadsAsZeroOrOffAndTheRestStays) {
    const auto read =
        KeyedUnarchiver::unarchiveObjectWithData<PriceNoticSeting>(KeyedArchiver::archivedDataWithRootObject(OlderAlert()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->stockCode, "E00005");
    EXPECT_EQ(read->upTOfloat, 60.0f);
    EXPECT_TRUE(read->isupTOfloat);
    // No key was written for this flag or for the day below, so they read as off and 0 while the
    // fields that were written keep their values.
    EXPECT_FALSE(read->isdayED_TOfloat);
    EXPECT_EQ(read->lastOfDayNotice_dayED, 0);
    // Every mode other than 0 fires only once.
    EXPECT_TRUE(read->isOnlyOnce());
}

TEST(PriceNoticSetingTest, AHistoryEntryKeepsItsTextsExactly) {
    HistoryPriceNotic entry;
    entry.stockCode = "E00700";
    // The name is in traditional characters and the status text in simplified ones, so a
    // conversion of either on the way would show.
    entry.stockName = "騰訊控股";
    entry.historyTime = "12-17 10:31";
    entry.nominalPrice = 401.2f;
    entry.m_prevclose = 399.9f;
    entry.chgPer = 2.5f;
    entry.statusNotice = "上涨到设置的400.000";

    const auto read = roundTrip(entry);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->stockName, "騰訊控股");
    EXPECT_EQ(read->historyTime, "12-17 10:31");
    EXPECT_EQ(read->statusNotice, "上涨到设置的400.000");
    // 401.2 has no exact binary form, so equality with the same float literal shows that the value
    // comes back without any further rounding.
    EXPECT_EQ(read->nominalPrice, 401.2f);
    EXPECT_EQ(read->m_prevclose, 399.9f);
    EXPECT_EQ(read->chgPer, 2.5f);
}

}  // namespace
}  // namespace kq
