/*
 * Runs a MarketViewController against a service that records page requests and answers nothing, a
 * clock moved by hand and a private notification centre. makeHost builds and shows a host whose
 * hooks write what they are told into the fixture's events, so a test reads hook calls back as
 * strings. The tests then select tabs, post notifications or deliver replies, and compare the
 * selected position, the columns, the pane geometry and the recorded requests. Work that the host
 * queues is run by pump; the effects of a posted reset are checked without it.
 */
#include "ListScreenSupport.h"
#include "features/marketlists/ui/MarketQuoteTableView.h"
#include "features/marketlists/ui/MarketViewController.h"
#include "features/marketlists/ui/PagedQuoteListViewController.h"
#include "features/quotecolumns/MarketColumnRegistry.h"
#include "foundation/AppSetting.h"
#include "ui/KQBaseViewController.h"
#include "ui/controls/XQButton.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// Adds the host and its hook log to the list fixture. The hooks capture the fixture itself, so a
// host must not outlive the test that made it.
class MarketViewControllerTest : public ListScreenTest {
protected:
    // Null columns leave the lists with the standard set. The host comes back shown and pumped, so
    // what it queues at start is run before the test acts.
    std::unique_ptr<MarketViewController> makeHost(
        bool taiwan, std::shared_ptr<const MarketColumnRegistry> columns = nullptr) {
        MarketViewController::Hooks hooks;
        // Answers yes for the Taiwan market alone, and only with the flag set; this is what makes
        // the tab count 8 instead of 7.
        hooks.isSupportMarket = [taiwan](int32_t market, const std::optional<std::string>&) {
            return taiwan && market == MarketViewController::kTaiwanMarket;
        };
        hooks.watchlistStartRequest = [this] { events.push_back("watchlist start"); };
        hooks.currentSelectedStock = [this](const std::string& code, const std::string& name) {
            events.push_back("detail " + code + " " + name);
        };
        auto host = std::make_unique<MarketViewController>(hooks, service, user, AppSetting::defaultSetting(),
                                                           std::move(columns));
        host->setNotificationCenter(center.get());
        host->setListEnvironment(environment);
        // The pane test works out its right edges from this width of 1600.
        host->view()->resize(1600, 800);
        host->view()->show();
        pump();
        return host;
    }

    std::vector<std::string> events;
};

TEST_F(MarketViewControllerTest, TabsFollowTaiwanSupport) {
    auto without = makeHost(false);
    EXPECT_EQ(without->tabCount(), 7u);
    EXPECT_EQ(without->tabButtons().size(), 7u);
    EXPECT_EQ(without->selectedPosition(), 0u);
    // Seven tabs have positions 0 to 6, so 7 is out of range here and the selection stays at 0.
    without->selectMarket(7);
    EXPECT_EQ(without->selectedPosition(), 0u);
    EXPECT_NE(without->listAt(MarketViewController::Taiwan), nullptr);  // its page exists either way
    auto with = makeHost(true);
    EXPECT_EQ(with->tabCount(), 8u);
    with->selectMarket(7);
    EXPECT_EQ(with->selectedPosition(), 7u);
    EXPECT_EQ(with->tabButtons()[1]->text().toStdString(), "港股");
    // The first letter is the full-width Ａ, not the ASCII one, and the comparison is exact.
    EXPECT_EQ(with->tabButtons()[3]->text().toStdString(), "Ａ股");
}

// Each host hands its own columns to every list it makes; another host's lists keep theirs.
TEST_F(MarketViewControllerTest, EveryListShowsTheColumnsItsHostIsGiven) {
    auto columns = std::make_shared<MarketColumnRegistry>();
    // Stops the test if the column was not there to remove, since the comparison with the standard
    // set below would then show nothing.
    ASSERT_TRUE(columns->remove("zxl"));
    MarketColumnRegistry::Column doubled;
    doubled.identifier = "doubleprice";
    doubled.titleKey = "双倍价";
    doubled.width = 75;
    columns->add(doubled);
    auto given = makeHost(true, columns);
    auto standard = makeHost(true);
    const auto identifiers = [](MarketViewController& host, size_t position) {
        std::vector<std::string> result;
        for (const auto& column : host.listAt(position)->tableView()->columns()) {
            result.push_back(column.identifier);
        }
        return result;
    };
    for (const size_t position : {MarketViewController::HongKong, MarketViewController::US,
                                  MarketViewController::AShare, MarketViewController::ShanghaiConnect,
                                  MarketViewController::ShenzhenConnect, MarketViewController::Taiwan}) {
        SCOPED_TRACE(position);
        // Compares whole vectors, so the order of the columns counts as well as their names.
        EXPECT_EQ(identifiers(*given, position), columns->identifiers());
        const auto kept = identifiers(*standard, position);
        EXPECT_EQ(kept, MarketColumnRegistry().identifiers());
        EXPECT_EQ(std::count(kept.begin(), kept.end(), "zxl"), 1);
    }
}

TEST_F(MarketViewControllerTest, SelectMarketBlockCases) {
    auto host = makeHost(false);
    struct Case {
        std::string code;
        size_t position;
    };
    // One host runs through the cases in this order. The last row depends on it: an unknown code
    // keeps the position that B688 selected, so moved behind hgt it would have to expect
    // ShanghaiConnect.
    const Case cases[] = {
        {"hgt", MarketViewController::ShanghaiConnect}, {"hhsgt", MarketViewController::ShenzhenConnect},
        {"013002", MarketViewController::HongKong},     {"B688", MarketViewController::AShare},
        {"other", MarketViewController::AShare},  // nothing changes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        host->selectMarketBlock(c.code);
        EXPECT_EQ(host->selectedPosition(), c.position);
    }
    // The STAR-market entry of the A-share bar is pressed.
    EXPECT_TRUE(host->listAt(MarketViewController::AShare)
                    ->list()
                    ->menuView()
                    .isSelected(PagedQuoteList::kStarMarketTag));
}

TEST_F(MarketViewControllerTest, TheDetailPaneIsHiddenAndShownAgain) {
    auto host = makeHost(false);
    const std::vector<int> widths = {320, 0, 320};
    for (size_t click = 0; click < widths.size(); ++click) {
        // The first round checks the pane as it opens, without a click; the second hides it and
        // the third brings it back.
        if (click > 0) {
            host->mHideButton()->click();
            pump();
        }
        EXPECT_EQ(host->detailPane()->width(), widths[click]);
        // QRect::right() is the last column inside the rectangle, so one is added to get the edge.
        // The button ends 5 to the left of the pane: at 1600 - 320 - 5 = 1275 when it is shown and
        // at 1595 when it is hidden.
        EXPECT_EQ(host->detailPane()->geometry().right() + 1, 1600);
        EXPECT_EQ(host->mHideButton()->geometry().right() + 1, 1600 - widths[click] - 5);
    }
}

TEST_F(MarketViewControllerTest, TheSelectedStockReachesTheDetailPane) {
    auto host = makeHost(false);
    // The empty code must not reach the hook: the single event expected below comes from the
    // second post.
    center->post(std::string(kNotificationCurrentSelectedMarketStock), nullptr, {{"stockCode", ""}});
    center->post(std::string(kNotificationCurrentSelectedMarketStock), nullptr,
                 {{"stockCode", "E00700"}, {"stockName", "name"}});
    EXPECT_EQ(events, std::vector<std::string>{"detail E00700 name"});
}

TEST_F(MarketViewControllerTest, ReLoginAndResetReachThePageOnScreen) {
    auto host = makeHost(false);
    // The watchlist on screen: a re-login asks nothing; a reset starts the watchlist only afterwards.
    center->post(std::string(kNotificationDidReLogin));
    pump();
    EXPECT_TRUE(service->pages.empty());
    center->post(std::string(kNotificationWillResetSystem));
    EXPECT_TRUE(events.empty());
    center->post(std::string(kNotificationDidResetSystem));
    EXPECT_EQ(events, std::vector<std::string>{"watchlist start"});

    struct Case {
        size_t position;
        bool asksAtReLogin;
    };
    // The A-share list asks again too, as every list does.
    for (const Case& c : {Case{MarketViewController::US, true}, Case{MarketViewController::AShare, true},
                          Case{MarketViewController::HongKong, true}}) {
        SCOPED_TRACE(c.position);
        host->selectMarket(c.position);
        pump();
        // Delayed calls come due only when this clock is moved. The pump before runs what the
        // selection queued, and the one after runs what the due calls queue.
        clock->advance(400ms);
        pump();
        PagedQuoteListViewController* list = host->listAt(c.position);
        ASSERT_NE(list->list()->request(), nullptr);
        // With no codes given, replyTo fills the page with empty rows up to the count asked.
        service->deliver(replyTo(*list->list()->request(), {}));
        // Forgets the requests made by selecting the tab, so that what is found below was sent by
        // the re-login.
        service->pages.clear();
        center->post(std::string(kNotificationDidReLogin));
        pump();
        EXPECT_EQ(!service->pages.empty(), c.asksAtReLogin);
        // Only the list on screen asks.
        for (const auto& page : service->pages) {
            // Compares pointers: a request from a list off screen would be another object, even
            // with equal contents.
            EXPECT_EQ(page, list->list()->request());
        }
        center->post(std::string(kNotificationWillResetSystem));
        EXPECT_TRUE(list->list()->rows().empty());
        service->pages.clear();
        center->post(std::string(kNotificationDidResetSystem));
        // No reply was delivered after the reset began, so these rows do not wait for the service.
        EXPECT_FALSE(list->list()->rows().empty());
    }
}

}  // namespace
}  // namespace kq::test
