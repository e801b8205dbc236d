/*
 * A settings record is created, stored to the user's preferences and read back, to pin down its
 * defaults, its round trip and its archive keys. The record holds eight flags, seven optional card
 * orders and two optional sub-records. Two ways of building it matter here: create() fills in the
 * defaults, while make_shared leaves the flags false and the orders and sub-records absent. The
 * tests use the second way to tell a stored value from a default.
 */
#include "foundation/RightSeting.h"

#include "StockDetailTestSupport.h"
#include "foundation/Rightdangwei.h"
#include "foundation/noticRemid.h"
#include "platform/KeyedArchiver.h"

namespace kq::test {
namespace {

using RightSetingTest = StockDetailFixture;

TEST_F(RightSetingTest, CreatedRecordShowsEveryCardWithSevenSeparateEmptyOrders) {
    const auto record = RightSeting::create();
    EXPECT_TRUE(record->min() && record->dang() && record->detail() && record->liuxiang() && record->fenbu() &&
                record->contribution() && record->relatedShares() && record->relevantAuthorityCard());
    // Each order is an optional list, so an order that is present but empty differs from one that
    // is absent. The presence check has to come first, because the next line reads through the
    // optional.
    for (const auto* order : {&record->sort(), &record->sort_BMP(), &record->sort_index(),
                              &record->sort_indexHSI(), &record->sort_indexGF(), &record->sort_niuXiong(),
                              &record->sort_woLun()}) {
        ASSERT_TRUE(order->has_value());
        EXPECT_TRUE((*order)->empty());
    }
    ASSERT_TRUE(record->noticremid());
    ASSERT_TRUE(record->rightdangwei());
    EXPECT_EQ(record->rightdangwei()->nowDangwei(), 0);
}

TEST_F(RightSetingTest, EveryFieldRoundTripsThroughTheUsersPreferenceFile) {
    // The record starts bare, so a value that is found after reading back was set here and did not
    // come from the defaults of create().
    auto record = std::make_shared<RightSeting>();
    record->setNoticremid(std::make_shared<noticRemid>());
    // The three figures differ from each other, so swapped keys would show, and they are exact in
    // binary, so storing them as floats loses nothing.
    record->noticremid()->setNumberUPTO(12.5f);
    record->noticremid()->setNumberDownTO(8.25f);
    record->noticremid()->setNumberDayZF(3.5f);
    record->noticremid()->setNotice(true);
    record->setRightdangwei(std::make_shared<Rightdangwei>());
    record->rightdangwei()->setNowDangwei(10);
    record->rightdangwei()->setNewDangwei(3);
    // The flags alternate between true and false, so a flag read from its neighbour's key comes
    // back wrong.
    record->setMin(true);
    record->setDang(false);
    record->setDetail(true);
    record->setLiuxiang(false);
    record->setFenbu(true);
    record->setContribution(false);
    record->setRelatedShares(true);
    record->setRelevantAuthorityCard(false);
    record->setSort(Strings{"TickDataView", "KLineView"});
    record->setSort_BMP(Strings{"x"});
    record->setSort_index(Strings{"FoundFlow"});
    record->setSort_indexHSI(Strings{"ContributionOfStock"});
    record->setSort_indexGF(Strings{"BuySellView", "RelatedShares"});
    record->setSort_niuXiong(Strings{"RelevantAuthorityCard"});
    // An empty order is set on purpose: it must come back as present and empty, not as absent.
    record->setSort_woLun(Strings{});
    storeSettings(record);

    const auto back = storedSettings();
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->noticremid()->numberUPTO(), 12.5f);
    EXPECT_FLOAT_EQ(back->noticremid()->numberDownTO(), 8.25f);
    EXPECT_FLOAT_EQ(back->noticremid()->numberDayZF(), 3.5f);
    EXPECT_TRUE(back->noticremid()->notice());
    EXPECT_EQ(back->rightdangwei()->nowDangwei(), 10);
    EXPECT_EQ(back->rightdangwei()->newDangwei(), 3);
    // The eight flags are compared as one list, in the order in which they were set above.
    EXPECT_EQ((std::vector<bool>{back->min(), back->dang(), back->detail(), back->liuxiang(), back->fenbu(),
                                 back->contribution(), back->relatedShares(), back->relevantAuthorityCard()}),
              (std::vector<bool>{true, false, true, false, true, false, true, false}));
    EXPECT_EQ(back->sort(), (Strings{"TickDataView", "KLineView"}));
    EXPECT_EQ(back->sort_BMP(), (Strings{"x"}));
    EXPECT_EQ(back->sort_index(), (Strings{"FoundFlow"}));
    EXPECT_EQ(back->sort_indexHSI(), (Strings{"ContributionOfStock"}));
    EXPECT_EQ(back->sort_indexGF(), (Strings{"BuySellView", "RelatedShares"}));
    EXPECT_EQ(back->sort_niuXiong(), (Strings{"RelevantAuthorityCard"}));
    ASSERT_TRUE(back->sort_woLun());
    EXPECT_TRUE(back->sort_woLun()->empty());
}

TEST_F(RightSetingTest, MissingKeysDecodeFalseAbsentOrZero) {
    // A record archived before any of its keys existed: an empty keyed object of its class.
    storeSettings(std::make_shared<RightSeting>());
    const auto back = storedSettings();
    ASSERT_TRUE(back);
    // The flags are joined with "or", so a single one that decodes as true fails the check.
    EXPECT_FALSE(back->min() || back->dang() || back->detail() || back->liuxiang() || back->fenbu() ||
                 back->contribution() || back->relatedShares() || back->relevantAuthorityCard());
    // Presence is tested here, not content: an order that came back as an empty list would fail.
    EXPECT_FALSE(back->sort() || back->sort_BMP() || back->sort_index() || back->sort_indexHSI() ||
                 back->sort_indexGF() || back->sort_niuXiong() || back->sort_woLun());
    EXPECT_FALSE(back->noticremid());
    EXPECT_FALSE(back->rightdangwei());

    // The sub-records alone: their missing keys read 0 and false.
    auto record = std::make_shared<RightSeting>();
    // With both sub-records present but never filled, the checks below reach the defaults of their
    // own fields.
    record->setNoticremid(std::make_shared<noticRemid>());
    record->setRightdangwei(std::make_shared<Rightdangwei>());
    storeSettings(record);
    const auto subs = storedSettings();
    EXPECT_EQ(subs->noticremid()->numberUPTO(), 0);
    EXPECT_FALSE(subs->noticremid()->notice());
    EXPECT_EQ(subs->rightdangwei()->nowDangwei(), 0);
}

TEST_F(RightSetingTest, ArchiveKeysAreTheStoredNames) {
    // The record comes from create(), so its orders and sub-records exist when it is encoded.
    const auto record = RightSeting::create();
    const auto node = KeyedArchiver::encodedObject(*record);
    const PlistValue* value = node.find("$values");
    ASSERT_TRUE(value);
    for (const char* key : {"noticRemid", "rightdangwei", "min", "dang", "detail", "liuxiang", "fenbu",
                            "contribution", "relatedShares", "relevantAuthorityCard", "sort", "sort_BMP",
                            "sort_index", "sort_indexHSI", "sort_indexGF", "sort_niuXiong", "sort_woLun"}) {
        // Only the presence of the key is checked, not its value. A renamed key would make records
        // that are already stored read as false or absent, as the missing-key test shows.
        EXPECT_TRUE(value->find(key)) << key;
    }
}

}  // namespace
}  // namespace kq::test
