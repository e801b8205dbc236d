/*
 * Checks the lookups from an underlying to its warrants and bull/bear contracts. A generated
 * universe is written out as a group file and read back by CGroupFile, so the links pass through
 * the file format before WarrantLinks sees them. The expected number comes from the WarrantDesk
 * that put the warrants into the universe.
 */
#include "localmarket/DataRootWriter.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/SecurityUniverse.h"
#include "localmarket/WarrantDesk.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/service/WarrantLinks.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

TEST(WarrantLinks, LinksOfTheGroupFileByUnderlying) {
    // Both additions must come before groupFile, which writes the universe as it stands at that
    // moment.
    auto universe = localmarket::SecurityUniverse::generate(7);
    localmarket::KeyFigureSecurities::addTo(universe);
    localmarket::WarrantDesk::addTo(universe);
    CGroupFile group;
    group.readData(localmarket::DataRootWriter::groupFile(universe));

    EXPECT_TRUE(WarrantLinks::hasWarrant(&group, "EHSI"));
    EXPECT_TRUE(WarrantLinks::hasBullBear(&group, "EHSI"));
    const auto warrants = WarrantLinks::itemCodesOfWarrantWithStockCode(&group, "EHSI", false);
    ASSERT_TRUE(warrants);
    EXPECT_EQ(warrants->size(), localmarket::WarrantDesk::warrantsOf("EHSI").size());
    EXPECT_EQ(WarrantLinks::numberOfWarrantWithStockCode(&group, "EHSI", false), warrants->size());
    // The last argument picks the kind: true counts bull/bear contracts, false warrants. The two
    // numbers differ here, so a lookup that ignored it would be noticed.
    const size_t bullBears = WarrantLinks::numberOfWarrantWithStockCode(&group, "EHSI", true);
    EXPECT_GT(bullBears, 0u);
    EXPECT_NE(bullBears, warrants->size());
    // Only an exact code has links; no file has none.
    for (const char* code : {"HSI", "", "E99999", "ehsi"}) {
        // "HSI" lacks the market letter and "ehsi" differs in case alone.
        EXPECT_FALSE(WarrantLinks::hasWarrant(&group, code)) << code;
        EXPECT_FALSE(WarrantLinks::hasBullBear(&group, code)) << code;
        EXPECT_FALSE(WarrantLinks::itemCodesOfWarrantWithStockCode(&group, code, false)) << code;
        EXPECT_EQ(WarrantLinks::numberOfWarrantWithStockCode(&group, code, true), 0u) << code;
    }
    EXPECT_FALSE(WarrantLinks::hasWarrant(nullptr, "EHSI"));
    EXPECT_FALSE(WarrantLinks::itemCodesOfWarrantWithStockCode(nullptr, "EHSI", true));
    const CGroupFile empty;
    EXPECT_FALSE(WarrantLinks::hasWarrant(&empty, "EHSI"));
}

}  // namespace
}  // namespace kq
