// A money-flow ranking reply body: parsed as the request manager parses it, read as a page of stocks and as a
// page of industries, each page taken by a ranking's paging as the tables take it, and every cell of every
// row made as the tables draw it.

#include "FuzzJson.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/moneyflow/core/IndustryMFRanking.h"
#include "features/moneyflow/core/RankingPages.h"
#include "features/moneyflow/core/ResponseIndustryMF.h"
#include "features/moneyflow/core/ResponseStockMF.h"
#include "features/moneyflow/core/StockMFRanking.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

using namespace kq;

namespace {

template <class Row, class Cell>
void takePage(const std::vector<Row>& list, int pageSize, const std::vector<MoneyFlowColumn>& columns,
              Cell cell) {
    RankingPages<Row> pages(30, pageSize);
    const auto start = pages.nextStart();
    KQ_FUZZ_CHECK(start && *start == 0);
    pages.accept(pages.generation(), 0, list);
    KQ_FUZZ_CHECK(pages.rows().size() <= static_cast<size_t>(pageSize));
    for (size_t row = 0; row < pages.rows().size(); ++row) {
        for (const auto& column : columns) {
            const MoneyFlowCell made = cell(pages.rows()[row], row, column.identifier);
            KQ_FUZZ_CHECK(!made.text.empty());
        }
    }
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(MoneyFlowReplies) {
    const auto parsed = fuzz::jsonOf(data, size);
    if (!parsed) {
        return 0;
    }
    const auto stocks = Response::objectWithDic<ResponseStockMF>(*parsed);
    if (stocks->data()) {
        takePage(stocks->data()->list, StockMFRanking::kDefaultPageNmuber, StockMFRanking::columns(),
                 [](const StockMFList& row, size_t index, std::string_view identifier) {
                     return StockMFRanking::cellOf(row, index, identifier, nullptr);
                 });
    }
    const auto industries = Response::objectWithDic<ResponseIndustryMF>(*parsed);
    if (industries->data()) {
        takePage(industries->data()->list, IndustryMFRanking::kDefaultPageNmuber,
                 IndustryMFRanking::columns(),
                 [](const IndustryMFListModel& row, size_t index, std::string_view identifier) {
                     return IndustryMFRanking::cellOf(row, index, identifier);
                 });
    }
    return 0;
}
