// What the quote lists and boards make of the market-data replies they hear: the input's frames are parsed by
// the protocol parser and handed, through the port the lists hold (FuzzPort.h: a real quote cache first, then
// the subscriptions of each reply's kind and security), to the market lists (Hong Kong and US), the
// watchlist's market list, the recently viewed list, the warrant and bull/bear lists and the warrant page's
// header, the price-alert form and engine and the radar; the index-futures board and a ranking query read
// each page or ranking reply as they take one they asked for.
//
// The first byte chooses the lists' rights and, for the ranking query, the ranking it asked for; the codes
// the lists hold are those the replies echo and the pages carry.

#include "FuzzMarkets.h"
#include "FuzzPort.h"
#include "FuzzReplies.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/boards/core/FuturesBoard.h"
#include "features/mainpane/core/GroupedWatchlist.h"
#include "features/mainpane/core/RecentlyViewedList.h"
#include "features/mainpane/core/RecentlyViewedStore.h"
#include "features/marketlists/core/PagedQuoteList.h"
#include "features/marketoverview/core/RankingQuery.h"
#include "features/pricealert/core/AddOfferToPriceQuote.h"
#include "features/pricealert/core/Portfolio_offerToPrice.h"
#include "features/radar/core/KQRadarManager.h"
#include "features/trade/core/TradeOrderTicket.h"
#include "features/warrant/core/VQWarrantColumns.h"
#include "features/warrant/core/WarrantCorrStockFeed.h"
#include "features/warrant/core/WarrantRelatedFeed.h"
#include "features/watchlist/core/PortfolioMarketList.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/ReferenceTables.h"
#include "platform/ManualClock.h"
#include "trade/link/TradeInstancetype.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace kq;

namespace {

std::filesystem::path g_listsSandbox;  // the market folders of the codes the replies name

// The codes the replies name: each echoed security, then each page's codes, each once, at most 40.
std::vector<std::string> codesOf(const std::vector<std::shared_ptr<VEZBaseResponse>>& replies) {
    std::vector<std::string> codes;
    const auto add = [&](const std::string& code) {
        if (code.size() > 1 && codes.size() < 40 &&
            std::find(codes.begin(), codes.end(), code) == codes.end()) {
            codes.push_back(code);
        }
    };
    for (const auto& reply : replies) {
        add(echoedCodeOf(*reply));
        if (const auto* page = dynamic_cast<const VEZQueryPageSnapShotResponse*>(reply.get())) {
            for (const auto& code : page->itemCodes())
                add(code);
        }
    }
    if (codes.empty()) codes.push_back("E00700");
    return codes;
}

// The grouped watchlist's store: the codes the replies name, nothing synchronised, every change taken.
class HeldWatchlist : public GroupedWatchlistFacade {
public:
    explicit HeldWatchlist(std::vector<std::string> codes) : m_codes(std::move(codes)) {}
    bool hasPassportID() const override { return false; }
    std::vector<std::string> portfolioCodes() const override { return m_codes; }
    bool needupdatePortfolio() const override { return false; }
    bool removeStocksFromPortfolioWithStockCodes(const std::vector<std::string>&) override { return true; }
    bool removeStockFromPortfolioWithStockCode(const std::string&) override { return true; }
    bool exchangeObjectAtIndexWithCode(const std::string&, const std::string&) override { return true; }
    void updatePortfolioFromLocalWithCompletion(std::function<void(bool, int16_t)> done) override {
        if (done) done(false, -1);
    }
    void updatePortfolioWithCompletion(std::function<void(bool)> done) override {
        if (done) done(false);
    }

private:
    std::vector<std::string> m_codes;
};

// The grouped watchlist's table: its first twenty rows in view, nothing selected, every question answered no.
class WatchlistTable : public GroupedWatchlistView {
public:
    RowRange visibleRowRange() const override {
        const int64_t count = rows ? rows() : 0;
        return count ? RowRange{0, std::min<int64_t>(20, count)} : RowRange{};
    }
    bool isDisplayInScreen() const override { return true; }
    int64_t selectedRow() const override { return kNoRow; }
    int64_t numberOfSelectedRows() const override { return 0; }
    std::vector<int64_t> selectedRows() const override { return {}; }
    void selectRow(int64_t) override {}
    void reloadRow(int64_t) override {}
    void scrollRowToVisible(int64_t) override {}
    void showPromptLabel(std::optional<std::string>) override {}
    void setLoading(bool) override {}
    void showRecommendButton(bool) override {}
    void showError(const std::string&, const std::optional<std::string>&) override {}
    bool confirm(const std::string&, const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    std::function<int64_t()> rows;
};

// The watchlist market tab's table: a window of 1,000 points, its first twenty rows in view, none selected.
class MarketTabTable : public PortfolioMarketListView {
public:
    RowRange visibleRows() const override { return {0, 20}; }
    void reloadData() override {}
    void reloadRows(int64_t, int64_t) override {}
    void scrollRowToVisible(int64_t) override {}
    int64_t selectedRow() const override { return -1; }
    void selectRow(int64_t) override {}
    void delaySelectedWithRow(int64_t) override {}
    double mainWindowHeight() const override { return 1000; }
};

}  // namespace

KQ_FUZZ_INITIALIZE(ListFeeds) {
    g_listsSandbox = fuzz::scratchCacheFolder("kq-fuzz-list-feeds");
    registerQuoteMessages();
    registerHistoryMessages();
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(ListFeeds) {
    if (size == 0) {
        return 0;
    }
    const uint8_t choice = data[0];
    const auto replies = fuzz::parsedReplies(ByteView(data + 1, size - 1));
    const std::vector<std::string> codes = codesOf(replies);
    std::vector<std::pair<char, const char*>> held;
    for (const auto& code : codes)
        held.emplace_back(code[0], code.c_str());
    auto cache = std::make_shared<KQCacheManager>(ReferenceTables::make());
    cache->setMarketGroup(fuzz::marketsHolding(g_listsSandbox, held));
    const auto port = std::make_shared<fuzz::FuzzPort>(cache);
    // Timers on a clock that never moves: an input is heard at one moment.
    const auto clock = std::make_shared<ManualClock>();
    const bool rights = (choice & 1) != 0;

    AppUser user;
    user.setUSBMP(rights);
    user.setUSCompliance(rights);
    BlockManager blocks;
    PagedQuoteList::Environment listEnvironment;
    listEnvironment.user = &user;
    listEnvironment.blocks = &blocks;
    listEnvironment.securityMasterName = [](const std::string& code) {
        return std::optional<std::string>(code);
    };
    listEnvironment.taiwanName = [](const std::string&) { return std::optional<std::string>(); };
    listEnvironment.localized = [](std::string_view key) { return std::string(key); };
    std::vector<std::shared_ptr<PagedQuoteList>> lists;
    for (const auto kind : {MarketListKind::HongKong, MarketListKind::US}) {
        auto list = PagedQuoteList::create(kind, port, listEnvironment);
        list->viewDidLoad();
        list->viewWillAppear();
        list->AfterDelayRequest();
        lists.push_back(std::move(list));
    }

    PortfolioMarketList::Environment portfolioEnvironment;
    portfolioEnvironment.port = port;
    portfolioEnvironment.contractsCode = [&codes] { return codes; };
    portfolioEnvironment.downloadPortfolio = [](std::function<void(bool)> done) {
        if (done) done(false);
    };
    portfolioEnvironment.localized = [](std::string_view key) { return std::string(key); };
    portfolioEnvironment.isOpenMarket = [choice](const std::string&) { return (choice & 2) != 0; };
    portfolioEnvironment.hasUSRealTime = [rights] { return rights; };
    portfolioEnvironment.removeStocksFromPortfolio = [](const PortfolioMarketList::Codes&) { return false; };
    const auto portfolio = PortfolioMarketList::create(portfolioEnvironment);
    MarketTabTable marketTab;
    portfolio->setView(&marketTab);
    portfolio->viewWillAppear();
    // Every market of the watchlist, as the tab opens on it: its page request is the one replies answer.
    portfolio->GetMarkSockInfor("全部");

    HeldWatchlist watchlist(codes);
    WatchlistTable table;
    GroupedWatchlist::Environment groupedEnvironment;
    groupedEnvironment.stockType = [](const std::string&) { return std::optional<std::string>("1"); };
    groupedEnvironment.isKnownSecurity = [](const std::string&) { return true; };
    groupedEnvironment.localized = [](std::string_view key) { return std::string(key); };
    groupedEnvironment.isLedrinox = [] { return false; };
    groupedEnvironment.addRecentlyBean = [](const std::shared_ptr<PortfolioEntry>&) {};
    groupedEnvironment.addRecentlyCode = [](const std::string&) {};
    groupedEnvironment.source.hkAuthority = [choice] { return static_cast<int64_t>((choice >> 2) & 3); };
    groupedEnvironment.source.localized = groupedEnvironment.localized;
    const auto grouped = std::make_shared<GroupedWatchlist>(
        &table, &watchlist, port, static_cast<int16_t>(choice & 3), groupedEnvironment);
    table.rows = [&grouped] { return static_cast<int64_t>(grouped->source().showPortfolioArry().size()); };
    grouped->viewWillAppear();

    const auto store = std::make_shared<RecentlyViewedStore>(std::nullopt);
    for (const auto& code : codes) {
        store->addPortpolioToRecentlyWithStockCode(
            port->securities(), code, [](const std::string&) { return std::optional<std::string>("1"); });
    }
    const auto recent = std::make_shared<RecentlyViewedList>(
        store, port, [](const std::string&) { return std::optional<std::string>("1"); });
    recent->viewWillAppear();

    std::vector<std::shared_ptr<WarrantRelatedFeed>> related;
    for (const int type : {VQWarrantColumns::kWarrantPage, VQWarrantColumns::kBullBearPage}) {
        auto feed = WarrantRelatedFeed::create(type, port, clock);
        feed->setAuthority([choice] { return static_cast<int64_t>(choice >> 6); });
        feed->onItemChangeWithStockCode(codes.front());
        feed->onSearchResults(codes);
        feed->play();
        related.push_back(std::move(feed));
    }
    const auto header = WarrantCorrStockFeed::create(VQWarrantColumns::kWarrantPage, port, clock);
    header->setOnScreen([] { return true; });
    header->onItemChangeWithStockCode(codes.front());
    header->play();

    const auto form = AddOfferToPriceQuote::create(port);
    form->subscribe();
    form->onItemChangeWithStockCode(codes.front());
    const auto alerts = std::make_shared<Portfolio_offerToPrice>(port, [] { return nullptr; });
    alerts->starOfferPrice();

    const auto radar = KQRadarManager::create(port);
    radar->setTermsPath(g_listsSandbox / "no-terms.ini");
    radar->start();

    // The ticket loads the first mainland security the replies name, else the first of any.
    TradeInstancetype sessions;
    const auto ticket = TradeOrderTicket::create(nullptr, port, sessions, AppUser::defaultUser());
    const auto mainland = std::find_if(codes.begin(), codes.end(), ReportBase::isChinaMarket);
    (void)ticket->loadStock(mainland != codes.end() ? *mainland : codes.front());

    RankingQuery ranking;
    const auto asker = std::make_shared<int>(0);
    size_t rankingRows = 0;
    ranking.send(*port, static_cast<uint8_t>(choice >> 4), 1, choice & 15, asker,
                 [&](const RankingQuery::Rows& rows) { rankingRows += rows.size(); });

    FuturesBoard board;
    for (const auto& reply : replies) {
        if (const auto* page = dynamic_cast<const VEZQueryPageSnapShotResponse*>(reply.get())) {
            board.applyPageSnapshot(*page);
            for (const auto& list : lists) {
                (void)list->acceptsReply(*page);
            }
            (void)portfolio->acceptsReply(*page);
        }
        (void)ranking.take(*reply, [&](const RankingQuery::Rows& rows) { rankingRows += rows.size(); });
        port->deliver(reply);
    }
    board.makeDataSource(0);
    for (size_t row = 0; row < board.dataSource().size(); ++row) {
        for (const auto column : FuturesBoard::kColumns) {
            (void)board.cell(row, column, (choice & 4) != 0, choice & 8 ? 1 : 0);
        }
    }
    for (const auto& feed : related) {
        feed->stop();
    }
    header->stop();
    radar->stop();
    grouped->viewWillDisappear();
    portfolio->viewWillDisappear();
    portfolio->setView(nullptr);
    return 0;
}
