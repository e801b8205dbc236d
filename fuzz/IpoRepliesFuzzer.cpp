// An IPO reply body: parsed as the request manager parses it, then read as every IPO reply, and its rows
// turned into what the screens show: the home lists' cells of every column, the offer-price bands, a Hong
// Kong brief's detail rows with their fixed heights and link names, an A-share brief's rows, and the margin
// tab's rows, slices, statistics and graph.

#include "FuzzJson.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/ipo/core/HkBriefRows.h"
#include "features/ipo/core/IpoDetailRowKinds.h"
#include "features/ipo/core/IpoListColumns.h"
#include "features/ipo/core/IpoNewsCells.h"
#include "features/ipo/core/KQShareVariable.h"
#include "features/ipo/core/MarginDisplayRows.h"
#include "features/ipo/core/MarginGraphModel.h"
#include "features/ipo/core/ResponseANewStockBrief.h"
#include "features/ipo/core/ResponseApplyNewStocksCount.h"
#include "features/ipo/core/ResponseIpoParticipants.h"
#include "features/ipo/core/ResponseIssuanceInfo.h"
#include "features/ipo/core/ResponseListedStocks.h"
#include "features/ipo/core/ResponseNewIpoStatementInfo.h"
#include "features/ipo/core/ResponseNewStockBrief.h"
#include "features/ipo/core/ResponseNewStocksHome.h"
#include "features/ipo/core/ResponsePlacingResult.h"
#include "features/ipo/core/ResponseSpoHisProjects.h"
#include "features/ipo/core/ResponseSponsorsList.h"
#include "foundation/AppSetting.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

using namespace kq;

namespace {

void readRows(const std::vector<ANewStockInstitutioninfoModel>& rows) {
    for (const auto& row : rows) {
        if (const auto height = IpoDetailRowKinds::fixedHeight(row)) KQ_FUZZ_CHECK(*height >= 20);
        IpoDetailRowKinds::linkNames(row.value.value_or(""));
        IpoDetailRowKinds::isOpenableAddress(row.value.value_or(""));
    }
}

void readHomeList(const std::optional<std::vector<ListedstocksModel>>& list) {
    size_t row = 0;
    for (const auto& model : ResponseNewStocksHome::rows(list)) {
        for (const auto mode :
             {IpoListColumns::Mode::Apply, IpoListColumns::Mode::Listing, IpoListColumns::Mode::Listed}) {
            for (const auto id : IpoListColumns::columnSet(mode)) {
                IpoListColumns::cell(model, id, static_cast<int>(row), row % 2 == 0);
            }
        }
        // Only the first rows: a long list adds nothing but time.
        if (++row == 64) break;
    }
}

// The margin tab's share of a reply: brokers sorted, table rows and their cells, pie slices, statistics;
// and the history on the graph with a pick at each end and its read-out.
void readMargin(const nlohmann::json& dic) {
    const auto margin = Response::objectWithDic<ResponseMaZhanInfo>(dic);
    const auto sorted = MarginDisplayRows::sortedBrokers(margin->brokerList().value_or(nlohmann::json()));
    for (const auto& row : MarginDisplayRows::getBlokerDataWithIns(sorted)) {
        KQ_FUZZ_CHECK(MarginDisplayRows::barLength(row.perFloat) >= 1);
        MarginDisplayRows::marginText(row.latedmargin);
        MarginDisplayRows::rateText(row.rate);
        MarginDisplayRows::changeOf(row.ChangeMargin);
    }
    const auto slices = MarginDisplayRows::pieSlices(sorted);
    for (const double value : slices.values)
        KQ_FUZZ_CHECK(value >= 0 && value <= 1000);
    KQ_FUZZ_CHECK(MarginDisplayRows::changeWithIns(margin.get(), AppSetting::defaultSetting()).size() == 4);
    const auto history = Response::objectWithDic<MarginDynamicModel>(dic);
    MarginGraphModel graph;
    graph.setWidth(321);
    graph.refreshWithModel(*history);
    for (const double x : {MarginGraphModel::kMarginLeft, 321.0 - MarginGraphModel::kMarginRight}) {
        if (const auto index = graph.pickIndex(x, 100)) {
            KQ_FUZZ_CHECK(*index < graph.models().size());
            graph.changeDetailWithIndex(static_cast<int64_t>(*index));
        }
    }
    graph.readoutValues(AppSetting::defaultSetting());
    graph.axisLabels();
    Response::objectWithDic<ResponseSpoHisProjects>(dic);
}

// The new stock's news tab: each row's cells, as the news and notices list brings them.
void readNewsCells(const nlohmann::json& dic) {
    const auto news = Response::objectWithDic<ResponseNewNoticeList>(dic);
    if (!news->data() || !news->data()->list) return;
    for (const NewNoticeListModel& row : *news->data()->list) {
        IpoNewsCells::titleText(row);
        IpoNewsCells::timeText(row);
        const std::string views = IpoNewsCells::viewsText(row);
        // A positive whole number or "0": never a sign, a fraction or text.
        KQ_FUZZ_CHECK(!views.empty() && views.find_first_not_of("0123456789") == std::string::npos);
        IpoNewsCells::nidText(row);
        IpoNewsCells::attachmentText(row);
    }
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(IpoReplies) {
    const auto parsed = fuzz::jsonOf(data, size);
    if (!parsed) {
        return 0;
    }
    const nlohmann::json& dic = *parsed;
    const auto home = Response::objectWithDic<ResponseNewStocksHome>(dic);
    if (const auto& lists = home->data()) {
        readHomeList(lists->applystocks);
        readHomeList(lists->listingstocks);
        readHomeList(lists->listedstocks);
        readHomeList(lists->listedtodaystocks);
    }
    const auto brief = Response::objectWithDic<ResponseNewStockBrief>(dic);
    if (brief->data()) {
        readRows(HkBriefRows::rows(*brief->data()));
        if (brief->data()->issuanceinfo) HkBriefRows::periodText(brief->data()->issuanceinfo->ipodate);
    }
    const auto ashare = Response::objectWithDic<ResponseANewStockBrief>(dic);
    if (ashare->dataModel()) {
        if (ashare->dataModel()->issuanceinfo) readRows(*ashare->dataModel()->issuanceinfo);
        if (ashare->dataModel()->institutioninfo) readRows(*ashare->dataModel()->institutioninfo);
    }
    Response::objectWithDic<ResponseListedStocks>(dic);
    Response::objectWithDic<ResponseApplyNewStocksCount>(dic);
    const auto filings = Response::objectWithDic<ResponseNewIpoStatementInfo>(dic);
    KQ_FUZZ_CHECK(filings->total() > -1000000000000000LL);
    Response::objectWithDic<ResponseSponsorsList>(dic);
    const auto placing = Response::objectWithDic<ResponsePlacingResult>(dic);
    // One lot's winning quantity, whatever the lot size and the rate say.
    (void)KQShareVariable::winningQuantity(*placing);
    Response::objectWithDic<ResponseManagerInfo>(dic);
    Response::objectWithDic<ResponseInvestorInfo>(dic);
    Response::objectWithDic<ResponseManagerResume>(dic);
    Response::objectWithDic<ResponseInvestorProfile>(dic);
    Response::objectWithDic<ResponseIssuanceInfo>(dic);
    readMargin(dic);
    readNewsCells(dic);
    return 0;
}
