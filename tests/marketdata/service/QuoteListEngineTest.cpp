/*
 * Checks how a quote list settles its sort column and direction, how a page of records is copied
 * into the rows, and which codes a range of rows yields. The sort state lives in the engine from
 * click to click, while fillPage and codesInRange are static and work on the rows passed to them.
 */
#include "marketdata/quotes/QuoteListEngine.h"

#include "marketdata/model/records/SnapShotInternet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kq {
namespace {

TEST(QuoteListEngineTest, AColumnResumesTheDirectionItWasLastSortedIn) {
    QuoteListEngine engine;
    engine.resetSort(false);
    // A refused column leaves the sort column as it was, here still empty.
    EXPECT_FALSE(engine.clickColumn("id"));
    EXPECT_TRUE(engine.sortColumn().empty());
    struct Step {
        const char* column;
        bool ascending;
    };
    // A column never sorted starts descending; a second click turns it; coming back resumes its direction.
    const Step steps[] = {
        {"nowprice", false}, {"nowprice", true}, {"zl", false}, {"nowprice", true}, {"nowprice", false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.column);
        EXPECT_TRUE(engine.clickColumn(step.column));
        EXPECT_EQ(engine.sortColumn(), step.column);
        EXPECT_EQ(engine.isASC(), step.ascending);
    }
}

TEST(QuoteListEngineTest, APageFillsItsRowsAndFlashesOnlyRowsThatHadAPrice) {
    const auto row = [](float price) {
        auto record = std::make_shared<SnapShotInternet>();
        record->setNominal(price);
        return record;
    };
    QuoteListEngine::Rows rows = {row(0), row(10), row(10), row(10)};
    rows[0]->setItemCode("E00001");
    QuoteListEngine::Rows page = {row(5), row(11), row(9)};
    page[0]->setItemCode("E00002");
    page[1]->setItemCode("E00003");
    EXPECT_TRUE(QuoteListEngine::fillPage(rows, page, 0));
    EXPECT_EQ(rows[0]->itemCode(), "E00002");
    // Row 0 had a price of 0, so its step to 5 does not count as a rise; 10 to 11 gives 1 and 10
    // to 9 gives -1.
    EXPECT_EQ(rows[0]->rise(), 0);
    EXPECT_EQ(rows[1]->rise(), 1);
    EXPECT_EQ(rows[2]->rise(), -1);
    EXPECT_FLOAT_EQ(rows[2]->nominal(), 9);
    // A page past the rows fills those it reaches and says so.
    EXPECT_FALSE(QuoteListEngine::fillPage(rows, page, 2));
    // From row 2 on, the page's first two records land in rows 2 and 3; the third has no row.
    EXPECT_EQ(rows[3]->itemCode(), "E00003");
    EXPECT_FALSE(QuoteListEngine::fillPage(rows, page, -1));
    EXPECT_EQ(QuoteListEngine::codesInRange(rows, 0, 2), (QuoteListEngine::Codes{"E00002", "E00003"}));
    // With four rows, 3+2 runs past the end and yields nothing, not the one row left. Adding the
    // length to the largest location would overflow.
    for (const auto& [location, length] : std::vector<std::pair<int64_t, int64_t>>{
             {0, 0}, {-1, 2}, {3, 2}, {4, 1}, {std::numeric_limits<int64_t>::max(), 1}}) {
        EXPECT_TRUE(QuoteListEngine::codesInRange(rows, location, length).empty())
            << location << "+" << length;
    }
}

}  // namespace
}  // namespace kq
