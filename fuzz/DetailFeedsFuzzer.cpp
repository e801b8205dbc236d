// What the stock page's cores make of the market-data replies they hear: the input's frames are parsed by the
// protocol parser and handed, through the port the page's cores hold (FuzzPort.h: a real quote cache first,
// then the subscriptions of each reply's kind and security), to the auction strip, the related-warrants,
// contribution, fund-distribution and fund-flow cards, the key-figures and indicators feeds and the tick
// list; then the page's rows are made of what they hold: the tick list's drawn rows, the price-point rows,
// the contribution table's cells and the auction panels' texts.
//
// The first byte chooses the cards' data rule, the delayed Hong Kong view and whether the related-warrants
// card asks for exactly the codes of the page snapshots it hears; the page's security is the first one a
// reply echoes.

#include "FuzzMarkets.h"
#include "FuzzPort.h"
#include "FuzzReplies.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/stockdetail/core/AuctionPanelTexts.h"
#include "features/stockdetail/core/ContributionCard.h"
#include "features/stockdetail/core/DetailCardScheduler.h"
#include "features/stockdetail/core/DetailQuoteFeed.h"
#include "features/stockdetail/core/FoudDistributionCard.h"
#include "features/stockdetail/core/FoudFlowCard.h"
#include "features/stockdetail/core/PricePointRows.h"
#include "features/stockdetail/core/RelevantAuthorityCard.h"
#include "features/stockdetail/core/StockContributionSort.h"
#include "features/stockdetail/core/StockDetailOfIndicatorsFeed.h"
#include "features/stockdetail/core/TickListFeed.h"
#include "features/stockdetail/core/TickListLayout.h"
#include "features/stockdetail/core/VCM_CASStrip.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/records/KQTickDataHash.h"
#include "marketdata/reference/ReferenceTables.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace kq;

namespace {

std::filesystem::path g_detailSandbox;  // the market folders of the page's security

// The cards' timers never come due: an input is heard at one moment.
class StillScheduler : public DetailCardScheduler {
public:
    Id after(double, std::function<void()>) override { return ++m_next; }
    Id every(double, std::function<void()>) override { return ++m_next; }
    void cancel(Id) override {}
    double now() const override { return 0; }

private:
    Id m_next = 0;
};

// The strip's panels' texts, each read whole as the screen reads it.
class StripTexts : public VCM_CASStrip::Listener {
public:
    void showCAS(const VCM_CASStrip::SessionRows& rows) override { take(rows); }
    void showPOS(const VCM_CASStrip::SessionRows& rows) override { take(rows); }
    void showVCM(const std::array<std::string, 4>& rows) override {
        for (const auto& row : rows)
            length += row.size();
    }
    void showIEP(const std::string& text, float, float) override { length += text.size(); }
    void showAfterHours(const std::array<std::string, 6>& values) override {
        for (const auto& value : values)
            length += value.size();
    }
    size_t length = 0;

private:
    void take(const VCM_CASStrip::SessionRows& rows) {
        for (const auto& row : rows)
            length += row ? row->size() : 0;
    }
};

std::string pageCodeOf(const std::vector<std::shared_ptr<VEZBaseResponse>>& replies) {
    for (const auto& reply : replies) {
        if (auto code = echoedCodeOf(*reply); code.size() > 1) {
            return code;
        }
    }
    return "E00700";
}

void readTickRows(const TickListFeed& feed, bool delayedHK) {
    const auto rows = TickListLayout::rows(feed.model(), delayedHK);
    KQ_FUZZ_CHECK(rows.size() <= static_cast<size_t>(TickListLayout::kMaxRows));
    for (const auto& row : rows) {
        KQ_FUZZ_CHECK(row.column >= 0 && row.column <= 1);
        KQ_FUZZ_CHECK(row.line >= 0 && row.line < TickListLayout::kRowsPerColumn);
    }
    (void)TickListLayout::shiftOf(rows, rows);
}

void readPricePoints(const fuzz::FuzzPort& port, const std::string& code) {
    const auto table = port.ticksByPrice(code);
    if (!table) {
        return;
    }
    const auto rows = PricePointRows::pricePointTickData_DicChangeToArray(*table);
    const double largest = PricePointRows::calculateAbsMax(rows);
    for (const auto& row : rows) {
        if (!row) continue;
        const PricePointRow shown = PricePointRows::rowOf(*row, code, largest);
        // The bar's three parts are shares of the row: 0 to 1, whatever volumes the ticks carried.
        for (const double part : {shown.outer, shown.inner, shown.length}) {
            KQ_FUZZ_CHECK(part >= 0 && part <= 1);
        }
    }
}

void readContributions(const StockContributionRows& rows) {
    StockContributionRows sorted = rows;
    StockContributionSort sort;
    sort.sort(sorted);
    for (const auto& row : sorted) {
        if (!row) continue;
        for (const auto& column : StockContributionSort::columns()) {
            (void)StockContributionSort::cellText(*row, column.identifier);
            (void)StockContributionSort::cellColorKey(*row, column.identifier);
        }
    }
}

}  // namespace

KQ_FUZZ_INITIALIZE(DetailFeeds) {
    g_detailSandbox = fuzz::scratchCacheFolder("kq-fuzz-detail-feeds");
    registerQuoteMessages();
    registerHistoryMessages();
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(DetailFeeds) {
    if (size == 0) {
        return 0;
    }
    const uint8_t choice = data[0];
    const auto replies = fuzz::parsedReplies(ByteView(data + 1, size - 1));
    const std::string code = pageCodeOf(replies);
    const std::pair<char, const char*> held[] = {{code[0], code.c_str()}};
    auto cache = std::make_shared<KQCacheManager>(ReferenceTables::make());
    cache->setMarketGroup(fuzz::marketsHolding(g_detailSandbox, held));
    const auto port = std::make_shared<fuzz::FuzzPort>(cache);

    const int64_t rule = 1 + (choice & 1);
    DetailCardFrame::Environment environment;
    environment.port = port;
    environment.user = &AppUser::defaultUser();
    environment.scheduler = std::make_shared<StillScheduler>();
    environment.dataRule = [rule](const std::string&) { return rule; };
    environment.channelPermission = [](const std::string&, const std::string&) { return true; };

    StripTexts texts;
    VCM_CASStrip::Environment stripEnvironment;
    stripEnvironment.port = port;
    stripEnvironment.user = &AppUser::defaultUser();
    stripEnvironment.isTong = [choice](const std::string&) { return (choice & 8) != 0; };
    stripEnvironment.isRemoveAService = [choice] { return (choice & 16) != 0; };
    const auto strip = VCM_CASStrip::create(stripEnvironment);
    strip->setListener(&texts);

    const auto warrants = RelevantAuthorityCard::create(environment);
    std::vector<RelevantAuthorityCardModel> warrantRows;
    warrants->setShowHandler(
        [&](const std::vector<RelevantAuthorityCardModel>& rows) { warrantRows = rows; });
    const auto contribution = ContributionCard::create(environment);
    StockContributionRows contributionRows;
    contribution->setShowHandler([&](const StockContributionRows& rows) { contributionRows = rows; });
    const auto distribution = FoudDistributionCard::create(environment);
    const auto flow = FoudFlowCard::create(environment);
    const std::vector<std::shared_ptr<DetailCardFrame>> cards{warrants, contribution, distribution, flow};

    const auto quote =
        DetailQuoteFeed::create(choice & 32 ? QuoteReportDepth::kFull : QuoteReportDepth::kIndex, port);
    quote->setChannelAllowed([](const std::string&) { return true; });
    const auto indicators = StockDetailOfIndicatorsFeed::create(port, AppUser::defaultUser());
    indicators->setMarketPermission([](const std::string&) { return true; });
    const auto ticks = TickListFeed::create(port);
    ticks->setChannelPermission([](const std::string&, const std::string&) { return true; });
    ticks->setSecurityTypeLookup([](const std::string&) { return std::string("1"); });
    ticks->setDataRule([rule](const std::string&) { return rule; });

    strip->onItemChangeWithStockCode(code);
    strip->viewWillAppear();
    for (const auto& card : cards) {
        card->onItemChangeWithStockCode(code);
        card->viewWillAppear();
        card->appear();
    }
    quote->changeStockCode(code);
    quote->appear();
    indicators->onItemChangeWithStockCode(code);
    indicators->appear();
    ticks->onItemChangeWithStockCode(code);
    ticks->appear();

    for (const auto& reply : replies) {
        // The related-warrants table's rows in view: the codes of the page it is about to hear.
        if (const auto* page = dynamic_cast<const VEZQueryPageSnapShotResponse*>(reply.get())) {
            auto codes = page->itemCodes();
            if ((choice & 4) && !codes.empty()) codes.pop_back();
            warrants->changeShowTableView_itemCodes(std::move(codes));
            (void)warrants->change_SnapShotInternet_TO_RelevantAuthorityCardModel(*page);
        }
        port->deliver(reply);
    }

    const bool delayedHK = (choice & 2) != 0;
    readTickRows(*ticks, delayedHK);
    readPricePoints(*port, code);
    readContributions(contributionRows);
    readContributions(contribution->dataSoure());
    KQ_FUZZ_CHECK(strip->high() >= 0);
    (void)distribution->chooseToDayData();
    return 0;
}
