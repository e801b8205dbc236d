#include "features/ipo/core/IpoPanelFrames.h"
#include "features/ipo/ui/IpoPanelWindows.h"
#include "features/ipo/ui/KQIPOViewController.h"
#include "features/ipo/ui/KQIPO_A_Market_ContentViewController.h"
#include "features/ipo/ui/KQIPO_HK_MarketMoreAlrealyShowViewController.h"
#include "features/ipo/ui/KQIPO_HK_newRequestViewController.h"
#include "features/ipo/ui/NewestIpoStatementModelCell.h"
#include "features/ipo/ui/VQIPOViewController.h"

#include "EnglishScreens.h"
#include "MainApiPeer.h"
#include "ScreenTest.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/IpoDesk.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "peers/HttpApiPeer.h"
#include "platform/HttpClient.h"
#include "support/PanelContent.h"
#include "support/QuietPort.h"
#include "ui/LocalizedText.h"
#include "ui/OwnerTimers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using localmarket::IpoDesk;
using localmarket::IpoListsDesk;
using nlohmann::json;
using peers::HttpApiPeer;

struct ListsPaneRecord {
    std::vector<std::string> codes;
};

class IpoListsScreenTest : public test::ScreenTest {
protected:
    // The reference tables the screens read: the port's own, as the tests fill them.
    std::shared_ptr<test::QuietPort> m_port = std::make_shared<test::QuietPort>();
    // Bound to *m_port, so it must be declared after it. Rows a test inserts through m_port are
    // therefore seen by the screens built from m_reference too.
    const test::QuietPort& m_reference = *m_port;

    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        std::string error;
        // The desk's routes are added through the callback of start(); a test that needs other
        // answers later sets its own route for the same path.
        ASSERT_TRUE(m_peer.start([this](peers::HttpTestServer& server) { m_desk.addRoutes(server); }, &error))
            << error;
    }
    void TearDown() override {
        // These are QPointers: a panel Qt has already destroyed, such as one a test closed, reads
        // as null here, and deleting null does nothing. The rest are deleted before the centre and
        // the peer go.
        for (auto& panel : m_panels)
            delete panel.data();
        m_centre.reset();
        m_peer.stop();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // `hasChannelPermission` unset: the lists show every code's figures.
    KQIPOViewController& makeCentre(std::function<bool(const std::string&)> hasChannelPermission = nullptr) {
        IpoCentreHooks hooks;
        hooks.reference = m_port;
        hooks.user = &m_user;
        hooks.setting = &AppSetting::defaultSetting();
        hooks.hasChannelPermission = std::move(hasChannelPermission);
        // The pane is a plain ViewController, so no real stock page is needed to see which codes
        // it is given. The lambda captures a copy of the shared pointer rather than `this`.
        hooks.makeStockPane = [record = m_pane] {
            IpoCentreHooks::StockPane pane;
            pane.controller = std::make_unique<ViewController>();
            pane.changeStockCode = [record](const std::string& code) { record->codes.push_back(code); };
            return pane;
        };
        // Kept apart from the pane's codes, so that a double click, which opens a stock, can be
        // told from a selection, which only changes the pane.
        hooks.showStock = [this](const std::string& code) { m_shownStocks.push_back(code); };
        m_centre = std::make_unique<KQIPOViewController>(std::move(hooks));
        m_centre->view()->resize(1280, 700);
        m_centre->view()->show();
        return *m_centre;
    }
    size_t asked(std::string_view path) const { return m_peer->requests(path).size(); }
    std::vector<std::string> pagesAsked() const {
        std::vector<std::string> pages;
        // The page index is expected as text, such as "1". A request without one gives "?", which
        // makes the comparison fail visibly; a number would make value() throw.
        for (const auto& request : m_peer->requests(IpoListsDesk::kListedPath))
            pages.push_back(json::parse(request.body).value("pageindex", "?"));
        return pages;
    }
    // The A-share detail shows the brief of `code`: its first issue row names the code.
    bool aShareBriefShownFor(KQIPO_A_Market_ContentViewController& detail, const std::string& code) {
        const auto& rows = detail.contentView().dataSource();
        // Row 0 is the heading, so the first issue row is rows[1], and it shows the code without
        // its first character. Testing the row as well as stockCode() rejects a detail that has
        // taken the new code but still shows nothing or the old brief. `code` must not be empty,
        // or substr(1) can throw.
        return detail.stockCode() == code && rows.size() > 1 && rows[1].value == code.substr(1);
    }
    // Registers the panel for deletion in TearDown(). Call it as soon as the list is open, so that
    // a later ASSERT that ends the test doesn't leave the panel behind.
    void keep(const IpoPanelWindows::FullList& list) { m_panels.emplace_back(list.panel.data()); }

    // Declared before m_peer and so destroyed after it, because the peer's routes call into the
    // desk.
    IpoDesk m_desk;
    test::MainApiPeer m_peer;
    std::shared_ptr<ListsPaneRecord> m_pane = std::make_shared<ListsPaneRecord>();
    std::vector<std::string> m_shownStocks;
    std::vector<QPointer<QWidget>> m_panels;
    AppUser m_user;  // the screens' signed-in user, outliving them
    std::unique_ptr<KQIPOViewController> m_centre;
};

TEST_F(IpoListsScreenTest, TheAShareTabFillsFiveTablesAndFollowsPicks) {
    auto& centre = makeCentre();
    // The Hong Kong page's first stock reaches the pane first.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !m_pane->codes.empty(); }));
    // The tab changes only after the Hong Kong page's first pick has arrived; if that came later,
    // it could be the last code in the record in place of the A-share one.
    centre.tabView()->selectItemAtIndex(1);
    auto& page = centre.aSharePage();
    const auto& shares = m_desk.lists().aShares();
    // The listed shares are the last block of the desk's list, so the first of them stands at the
    // size less the block's count. With 12 shares of which 5 are listed, that would be index 7.
    const std::string firstListed = shares[shares.size() - IpoListsDesk::kAShareCounts[4]].code;
    ASSERT_TRUE(test::pumpEventsUntil([&] { return aShareBriefShownFor(page.detail(), firstListed); }));
    EXPECT_EQ(asked(IpoDesk::kHomePath), 2u);  // the Hong Kong page's, then this one's
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(page.panels().table(i).numberOfRows(),
                  static_cast<int64_t>(IpoListsDesk::kAShareCounts[i]));
    EXPECT_EQ(page.panels().alreadyListedView().tableView()->selectedRow(), 0);
    EXPECT_EQ(m_pane->codes.back(), firstListed);
    // Both headings, five issue rows and three profile rows.
    const auto& rows = page.detail().contentView().dataSource();
    // Row 0 is the first heading, rows 1 to 5 the issue, row 6 the second heading and rows 7 to 9
    // the profile, which makes 10.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_TRUE(rows[0].isHeading());
    EXPECT_TRUE(rows[6].isHeading());
    EXPECT_EQ(page.panels().table(2).tableView()->columns().size(), 6u);

    // A pick in another table clears the other four; the pane follows.
    page.panels().table(0).tableView()->selectRow(1);
    ASSERT_TRUE(test::pumpEventsUntil([&] { return aShareBriefShownFor(page.detail(), shares[1].code); }));
    EXPECT_EQ(page.panels().alreadyListedView().tableView()->selectedRow(), -1);
    EXPECT_EQ(m_pane->codes.back(), shares[1].code);
    EXPECT_FALSE(page.hiddenRight());
    // The second listing has its own profile too.
    EXPECT_EQ(page.detail().contentView().dataSource().size(), 10u);
    // A double click opens a listed stock only.
    page.panels().table(0).tableViewDoubleActionAtRow(0);
    EXPECT_TRUE(m_shownStocks.empty());
    page.panels().alreadyListedView().tableViewDoubleActionAtRow(0);
    EXPECT_EQ(m_shownStocks, std::vector<std::string>{firstListed});
    test::saveShot(*centre.view(), "ipo-ashare-page");
}

// Holds back the brief of the first code until the second one is on screen, then lets it through
// and checks that it changes nothing.
TEST_F(IpoListsScreenTest, TheAShareDetailDropsTheBriefOfACodeItLeft) {
    const auto& shares = m_desk.lists().aShares();
    const std::string a = shares[0].code;
    const std::string b = shares[2].code;
    // Atomic because the route waits on it while the test pumps events, which takes two threads.
    std::atomic<bool> released = false;
    m_peer->server().route("POST", std::string(IpoDesk::kBriefPath), [&](const HttpApiPeer::Request& r) {
        // Parsing without exceptions turns a malformed body into a discarded value, for which
        // is_object() is false, so such a request goes straight on to the desk.
        const auto body = json::parse(r.body, nullptr, false);
        // The brief of `a` answers only after the detail has moved on to `b`.
        if (body.is_object() && body.value("code", "") == a) {
            while (!released)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The delayed answer is the desk's ordinary brief of `a`. It is well formed, so only its
        // belonging to a code no longer chosen can keep it off the screen.
        return m_desk.brief(r);
    });
    KQIPO_A_Market_ContentViewController detail(m_reference);
    detail.view()->resize(320, 600);
    detail.onItemChangeWithStockCode(a);
    detail.removeDataSource();
    detail.onItemChangeWithStockCode(b);
    ASSERT_TRUE(test::pumpEventsUntil([&] { return aShareBriefShownFor(detail, b); }));
    released = true;
    // Both answers must be in before the checks below mean anything; without this wait they would
    // pass simply because the late brief had not arrived.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return detail.answers() == 2; }));
    EXPECT_TRUE(aShareBriefShownFor(detail, b));
    EXPECT_FALSE(detail.contentView().isLoading());
    detail.onItemChangeWithStockCode("");
    // Still the two requests from before: an empty code asks for nothing.
    EXPECT_EQ(asked(IpoDesk::kBriefPath), 2u);
}

// The US sample has 75 rows in pages of 30, so the table grows from 30 to 60 to 75, and a fourth
// page without rows ends the paging.
TEST_F(IpoListsScreenTest, TheUSTabPagesOnAndStartsAgainAtPageOne) {
    auto& centre = makeCentre();
    centre.tabView()->selectItemAtIndex(KQIPOViewController::kUSTab);
    auto& us = centre.usPage();
    const auto& listed = m_desk.lists().listed("mkt_us");
    // The first listing must be the last code told, not just one of them, since the Hong Kong page
    // may have told its own pick before.
    ASSERT_TRUE(test::pumpEventsUntil(
        [&] { return !m_pane->codes.empty() && m_pane->codes.back() == listed[0].code; }));
    EXPECT_EQ(us.numberOfRows(), 30);
    EXPECT_EQ(us.tableView()->selectedRow(), 0);
    EXPECT_EQ(pagesAsked(), std::vector<std::string>{"1"});
    test::saveShot(*centre.view(), "ipo-us-list");

    // The end of the table appends page 2, numbered on from 31; the selection stays.
    us.tableView()->scrollToBottom();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return us.numberOfRows() == 60; }));
    EXPECT_EQ(us.cellAt("column1", 30).text, "31");
    EXPECT_EQ(us.rowAt(30)->code, listed[30].code);
    EXPECT_EQ(us.tableView()->selectedRow(), 0);
    // One next page at a time, each asked once.
    us.requestMoreData();
    us.requestMoreData();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return us.numberOfRows() == 75 && !us.pager().isLoading(); }));
    // Page 3 brought only 15 rows, yet the pager isn't exhausted by that: page 4 is asked for as
    // well, and its lack of rows marks the end. The further call after that sends no request,
    // which the list of pages checks.
    us.requestMoreData();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return us.pager().isExhausted(); }));
    us.requestMoreData();
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(us.numberOfRows(), 75);

    // The US page tells its picks a moment after each selection change: all of them are told before it is
    // left, or one could follow the Hong Kong page's.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return OwnerTimers::pendingCount(&us) == 0; }));

    // Leaving and choosing the tab again starts at page 1, and the pane comes back to its first stock.
    const size_t hongKongAnswers = centre.hongKongPage().homeAnswers();
    centre.tabView()->selectItemAtIndex(0);
    ASSERT_TRUE(test::pumpEventsUntil([&] {
        return centre.hongKongPage().homeAnswers() > hongKongAnswers &&
               m_pane->codes.back() != listed[0].code;
    }));
    centre.tabView()->selectItemAtIndex(KQIPOViewController::kUSTab);
    // Going from 75 rows down to 30 shows that the new first page replaced the old rows and wasn't
    // appended to them.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return us.numberOfRows() == 30; }));
    EXPECT_EQ(pagesAsked().back(), "1");
    EXPECT_EQ(us.rowAt(0)->code, listed[0].code);
    EXPECT_FALSE(us.pager().isExhausted());
    ASSERT_TRUE(test::pumpEventsUntil([&] { return m_pane->codes.back() == listed[0].code; }));
}

// The US list shows the reply's texts as they come: its rows are newest first, a change since listing carries
// its per-cent sign, and a row without an issue price has no change to tell.
TEST_F(IpoListsScreenTest, TheUSListIsNewestFirstWithChangesWherePriced) {
    auto& centre = makeCentre();
    centre.tabView()->selectItemAtIndex(KQIPOViewController::kUSTab);
    auto& us = centre.usPage();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return us.numberOfRows() == 30; }));
    // A second page is loaded so that the order is also checked where page 1 meets page 2, between
    // rows 29 and 30.
    us.requestMoreData();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return us.numberOfRows() == 60 && !us.pager().isLoading(); }));
    size_t unpriced = 0;
    std::string previousDay;
    for (int row = 0; row < us.numberOfRows(); ++row) {
        SCOPED_TRACE(row);
        const std::string issue = us.cellAt("column4", row).text;
        const std::string change = us.cellAt("column7", row).text;
        if (issue == "--") {
            ++unpriced;
            EXPECT_EQ(change, "--");
        } else {
            ASSERT_FALSE(change.empty());
            EXPECT_EQ(change.back(), '%');
        }
        // The first ten characters hold the day. Days are compared as text, which agrees with
        // their order in time when they have equal length and start with the year; the ASSERT on
        // the size guards the first half of that. Equal days may follow each other.
        const std::string day = us.cellAt("column5", row).text.substr(0, 10);
        ASSERT_EQ(day.size(), 10u);
        if (!previousDay.empty()) {
            EXPECT_LE(day, previousDay);
        }
        previousDay = day;
    }
    // Makes sure the sample had at least one row without an issue price; otherwise the "--" branch
    // above would pass without having been tried.
    EXPECT_GT(unpriced, 0u);
}

// Without the US terms or package the US list withholds the latest price and the change since listing as the
// stock page withholds its price, and keeps the listing's own facts; with them it shows the reply's texts.
TEST_F(IpoListsScreenTest, RefusedUSTermsWithholdTheUSListsPricesAndChanges) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const test::ScreensInLanguage language(english, m_dir / "resources");
        // The permission callback asks this shared user and not m_user, which the centre is given.
        // The flags must therefore be set here to have an effect on the lists.
        auto& user = AppUser::defaultUser();
        user.setUSBMP(false);
        user.setUSCompliance(false);
        auto& centre = makeCentre([&user](const std::string& code) {
            // Codes of other markets pass. For a US code both flags count: with isUSBMP() false,
            // as set above, the answer follows isUSCompliance(), so one call further down turns it
            // from no to yes.
            return !ReportBase::isUS(code) || (!user.isUSBMP() && user.isUSCompliance());
        });
        centre.tabView()->selectItemAtIndex(KQIPOViewController::kUSTab);
        auto& us = centre.usPage();
        ASSERT_TRUE(test::pumpEventsUntil([&] { return us.numberOfRows() == 30; }));
        size_t priced = 0;
        for (int row = 0; row < us.numberOfRows(); ++row) {
            SCOPED_TRACE(row);
            const auto* model = us.rowAt(row);
            ASSERT_TRUE(model && model->code && ReportBase::isUS(*model->code));
            for (const char* column : {"column6", "column7"}) {
                const auto cell = us.cellAt(column, row);
                EXPECT_EQ(cell.text, "--") << column;
                EXPECT_TRUE(cell.withheld) << column;
            }
            EXPECT_NE(us.cellAt("column5", row).text, "--");
            // Counts the rows whose model does hold a price. The ASSERT after the loop needs at
            // least one, since "--" in a row without a price would prove nothing about
            // withholding.
            if (model->lastprice && !model->lastprice->empty()) ++priced;
        }
        ASSERT_GT(priced, 0u);
        QApplication::processEvents();
        test::saveShot(*centre.view(), english ? "ipo-us-refused-en" : "ipo-us-refused-zh");
        // The rows aren't loaded again after this. The same cells must now give the reply's
        // prices, which they wouldn't if the permission had been stored with the rows when they
        // came.
        user.setUSCompliance(true);
        for (int row = 0; row < us.numberOfRows(); ++row) {
            SCOPED_TRACE(row);
            const auto* model = us.rowAt(row);
            if (!model->lastprice || model->lastprice->empty()) continue;
            EXPECT_EQ(us.cellAt("column6", row).text, *model->lastprice);
            EXPECT_FALSE(us.cellAt("column7", row).withheld);
        }
        m_centre.reset();
    }
}

TEST_F(IpoListsScreenTest, APickReachesThePaneFromEveryPageWhicheverTabShows) {
    auto& centre = makeCentre();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !m_pane->codes.empty(); }));
    using Report = void (KQIPOViewController::*)(const std::string&, bool);
    // The index is the page number used in `cases`: 0 for the Hong Kong page, 1 for A-shares, 2
    // for US.
    const Report reports[] = {&KQIPOViewController::returnSelectStock_K,
                              &KQIPOViewController::returnSelectStock_A,
                              &KQIPOViewController::returnSelectStock_U};
    // Only the A-share page's flag counts: it collapses the pane and keeps the pane's security.
    const struct {
        int page;
        bool hidden;
        bool switches;
        int width;
    } cases[] = {
        {0, false, true, KQIPOViewController::kPaneWidth}, {0, true, true, KQIPOViewController::kPaneWidth},
        {1, false, true, KQIPOViewController::kPaneWidth}, {1, true, false, 0},
        {2, false, true, KQIPOViewController::kPaneWidth}, {2, true, true, KQIPOViewController::kPaneWidth},
    };
    for (int tab = 0; tab < 4; ++tab) {
        for (const auto& c : cases) {
            SCOPED_TRACE("tab " + std::to_string(tab) + ", page " + std::to_string(c.page) + ", hidden " +
                         std::to_string(c.hidden));
            centre.tabView()->selectItemAtIndex(tab);
            const std::string before = m_pane->codes.back();
            // The code differs for each round, for example "T21h" for tab 2, page 1, hidden. With
            // a repeated code, a pick that didn't reach the pane could still look right because of
            // an earlier one.
            const std::string code =
                "T" + std::to_string(tab) + std::to_string(c.page) + (c.hidden ? "h" : "");
            (centre.*reports[c.page])(code, c.hidden);
            EXPECT_EQ(m_pane->codes.back(), c.switches ? code : before);
            // On the web tab the pane stays closed for picks of pages 0 and 2, so 0 is expected
            // there, while an A-share pick sets the width on any tab: kPaneWidth when not hidden
            // and 0 when hidden.
            const int expected = c.page == 1 || tab != KQIPOViewController::kWebTab ? c.width : 0;
            EXPECT_EQ(centre.paneWidth(), expected);
            // An empty code changes nothing.
            const size_t picks = m_pane->codes.size();
            (centre.*reports[c.page])("", !c.hidden);
            EXPECT_EQ(m_pane->codes.size(), picks);
            EXPECT_EQ(centre.paneWidth(), expected);
        }
    }
}

// An A-share pick shows the pane the toggle collapsed; the toggle keeps its state, so the next click leaves
// the pane shown.
TEST_F(IpoListsScreenTest, AnASharePickShowsACollapsedPaneAgain) {
    auto& centre = makeCentre();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !m_pane->codes.empty(); }));
    centre.tabView()->selectItemAtIndex(KQIPOViewController::kAShareTab);
    centre.buttonActionr();
    // An ASSERT, because showing the pane again can only be tested once it is really collapsed.
    ASSERT_EQ(centre.paneWidth(), 0);
    centre.returnSelectStock_A("SH600001", false);
    EXPECT_EQ(m_pane->codes.back(), "SH600001");
    EXPECT_EQ(centre.paneWidth(), KQIPOViewController::kPaneWidth);
    EXPECT_TRUE(centre.hiddenRightButton()->isVisible());
    EXPECT_TRUE(centre.hiddenRightButton()->isSelected());
    centre.buttonActionr();
    EXPECT_EQ(centre.paneWidth(), KQIPOViewController::kPaneWidth);
}

TEST_F(IpoListsScreenTest, MoreButtonsOpenIndependentFullLists) {
    auto& centre = makeCentre();
    centre.tabView()->selectItemAtIndex(1);
    auto& panels = centre.aSharePage().panels();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return panels.alreadyListedView().numberOfRows() > 0; }));
    panels.moreButton()->click();
    panels.moreButton()->click();
    auto lists = panels.openLists();
    ASSERT_EQ(lists.size(), 2u);
    // Both panels are registered before the next checks, so that they are deleted even if one of
    // those ends the test.
    for (const auto& list : lists)
        keep(list);
    auto* first = lists[0].list;
    EXPECT_NE(first, lists[1].list);
    // No events have been pumped since the clicks, so the list is still waiting for its first page
    // and must show the loading text.
    EXPECT_EQ(first->tipText(), localizedText("Network_jiazaizhong"));
    ASSERT_TRUE(
        test::pumpEventsUntil([&] { return first->numberOfRows() == 30 && first->tipText().isEmpty(); }));
    EXPECT_FALSE(lists[0].panel->isModal());
    EXPECT_LE(lists[0].panel->width(), IpoPanelFrames::kFullListWidth);
    EXPECT_LE(test::panelContentSize(*lists[0].panel).height(), IpoPanelFrames::kHeight);
    EXPECT_EQ(first->windowFrameView()->title(), localizedText("已上市"));
    EXPECT_EQ(first->market(), "mkt_hs");
    EXPECT_EQ(first->tableView()->columns().size(), 10u);
    EXPECT_EQ(first->cellAt("column6", 0).text, "12.50%");
    test::saveShot(*lists[0].panel, "ipo-full-list-ashare");
    // A pick comes back to its page and clears its tables.
    first->tableView()->selectRow(3);
    // Dereferences the row and its optional code, so the desk's fourth listing has to have one.
    const std::string picked = *first->rowAt(3)->code;
    ASSERT_TRUE(
        test::pumpEventsUntil([&] { return !m_pane->codes.empty() && m_pane->codes.back() == picked; }));
    EXPECT_EQ(panels.alreadyListedView().tableView()->selectedRow(), -1);

    // The Hong Kong panels open the Hong Kong columns.
    centre.tabView()->selectItemAtIndex(0);
    auto& hk = centre.hongKongPage().panels();
    hk.moreButton()->click();
    ASSERT_EQ(hk.openLists().size(), 1u);
    keep(hk.openLists()[0]);
    auto* hkList = hk.openLists()[0].list;
    ASSERT_TRUE(test::pumpEventsUntil([&] { return hkList->numberOfRows() == 30; }));
    EXPECT_EQ(hkList->market(), "mkt_hk");
    EXPECT_EQ(hkList->tableView()->columns().at(4).identifier, "column9");
    test::saveShot(*hk.openLists()[0].panel, "ipo-full-list-hk");
    // A pick in the Hong Kong list clears the three Hong Kong tables and shows that stock.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !centre.hongKongPage().stockCode().empty(); }));
    // The wait just before lets the page settle on its own first stock; a home answer that came
    // after this pick could replace it. The checks below pump no events, so the list has to hand
    // its pick to the page within the selection call itself.
    hkList->tableView()->selectRow(5);
    const std::string hkPicked = *hkList->rowAt(5)->code;
    EXPECT_EQ(centre.hongKongPage().stockCode(), hkPicked);
    EXPECT_EQ(hk.alreadyListedView().tableView()->selectedRow(), -1);
    EXPECT_FALSE(centre.hongKongPage().hiddenRight());
    lists[1].panel->close();
    ASSERT_TRUE(test::pumpEventsUntil([&] {
        // Qt doesn't hand out deferred deletions in plain event processing at this level, so they
        // are sent explicitly. Without this the closed panel could live on and the count stay at
        // 2.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return panels.openLists().size() == 1;
    }));
}

// The language is set before each view is built, so it is the width of a new view that is checked:
// 40 in English and 30 in Chinese.
TEST_F(IpoListsScreenTest, TheMoreButtonIsWiderInEnglish) {
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangEnglish}) {
        settings().setLang(lang);
        KQIPO_A_MarketShowView panels(m_reference, nullptr);
        EXPECT_EQ(panels.moreButton()->width(), lang == AppSetting::kLangEnglish ? 40 : 30);
    }
}

TEST_F(IpoListsScreenTest, EnglishNamesComeFromTheSecurityMasterWhenItKnowsThem) {
    auto known = std::make_shared<StockBaseInfor>();
    known->stockCode = "NSTQC";
    known->stockName = "Shengtong Auto";
    // Only NSTQC is put into the security master. NXXXX is left out, to show that an unknown code
    // keeps the name from the reply, even in English.
    m_port->ownTables()->securities->insertStockBaseInfo(known);
    settings().setLang(AppSetting::kLangEnglish);
    ListedStocksDataModel first;
    first.code = "NSTQC";
    first.name = "盛通汽车";
    ListedStocksDataModel second;
    second.code = "NXXXX";
    second.name = "未知";
    KQIPO_US_MarketShowViewController us(m_reference.securities());
    us.view();
    // Rows are handed over as a first page would be, without a request to the peer.
    us.applyRows(ListedPager::Outcome::Replace, {first, second});
    EXPECT_EQ(us.cellAt("column3", 0).text, "Shengtong Auto");
    EXPECT_EQ(us.cellAt("column3", 1).text, "未知");
    ListedstocksModel row;
    row.code = "NSTQC";
    row.name = "盛通汽车";
    KQIPO_A_MarketShowView_basetableView table(m_reference.securities());
    table.modelType = AShareIpoColumns::kKindListed;
    table.view();
    table.showData({row});
    EXPECT_EQ(table.cellAt("column3", 0).text, "Shengtong Auto");
    settings().setLang(AppSetting::kLangSimplifiedChinese);
    // The same table and rows, without another showData(): the name is chosen when the cell is
    // asked for, so a change of language shows at once.
    EXPECT_EQ(table.cellAt("column3", 0).text, "盛通汽车");
}

TEST_F(IpoListsScreenTest, TheCompactListAndItsHints) {
    KQIPO_HK_MarketMoreAlrealyShowViewController compact(m_reference.securities(), true, false, true);
    std::vector<std::pair<std::string, bool>> codes;
    // The second argument tells the two gestures apart: false for a selection, true for a double
    // click. Both report the code, so the selection and the double click below give two entries.
    compact.selectStockCode = [&](const std::string& code, bool twice) { codes.emplace_back(code, twice); };
    compact.view()->resize(700, 400);
    compact.view()->show();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return compact.numberOfRows() == 30; }));
    EXPECT_EQ(compact.tableView()->column("column3")->width, 90);
    compact.tableView()->selectRow(0);
    compact.tableViewDoubleActionAtRow(0);
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_FALSE(codes[0].second);
    EXPECT_TRUE(codes[1].second);
    test::saveShot(*compact.view(), "ipo-full-list-compact");

    // An empty first page and a failed one leave their hints.
    m_peer->server().route("POST", std::string(IpoListsDesk::kListedPath), [](const HttpApiPeer::Request&) {
        return HttpApiPeer::json(R"({"result":1,"msg":"","data":[]})");
    });
    KQIPO_HK_MarketMoreAlrealyShowViewController empty(m_reference.securities(), false, true);
    empty.view()->show();
    // The row count stays 0 here, so it can't tell that the reply has come; the answer counter
    // can.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return empty.pageAnswers() == 1; }));
    EXPECT_EQ(empty.tipText(), localizedText("暂无数据"));
    m_peer->server().route("POST", std::string(IpoListsDesk::kListedPath), [](const HttpApiPeer::Request&) {
        return HttpApiPeer::json(R"({"result":0,"msg":"服务繁忙","data":null})");
    });
    KQIPO_HK_MarketMoreAlrealyShowViewController failed(m_reference.securities(), true, true);
    failed.view()->show();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return failed.pageAnswers() == 1; }));
    // With result 0 the list shows the reply's own message, whereas the empty page above gets the
    // screen's own hint.
    EXPECT_EQ(failed.tipText(), QStringLiteral("服务繁忙"));
}

TEST_F(IpoListsScreenTest, FilingsLoadByBoardAndUnfoldUnderThemselves) {
    auto filings = IpoPanelWindows::makeFilings(m_reference);
    auto& window = *filings.controller;
    filings.panel->show();
    EXPECT_LE(filings.panel->width(), IpoPanelFrames::kFilingsWidth);
    auto& main = window.newRequest1();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return main.numberOfRows() > 0; }));
    EXPECT_EQ(main.numberOfRows(), static_cast<int64_t>(IpoListsDesk::kMainBoardFilings));
    ASSERT_EQ(asked(IpoListsDesk::kFilingsPath), 1u);
    test::saveShot(*filings.panel, "ipo-filings-folded");
    // 创业板 loads on its first click.
    window.tabView()->selectItemAtIndex(1);
    ASSERT_TRUE(test::pumpEventsUntil([&] { return window.newRequest2().numberOfRows() > 0; }));
    const auto bodies = m_peer->requests(IpoListsDesk::kFilingsPath);
    ASSERT_EQ(bodies.size(), 2u);
    // The second body shows what a board asks for: one page of 99 with all values as text, and the
    // board's name as the type.
    EXPECT_EQ(json::parse(bodies[1].body),
              (json{{"pageindex", "1"}, {"pagesize", "99"}, {"type", "创业板"}, {"status", ""}}));
    window.tabView()->selectItemAtIndex(0);
    // Going back to the first tab asks for its board again, which makes the third answer. Waiting
    // for it keeps the reload from undoing the unfolding below.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return window.answers() == 3; }));

    // The first filing names three sponsors, the second one.
    main.tableViewSelectionDidChangeAtRow(0);
    // Unfolding three sponsors adds two rows. The second filing thereby moves from row 1 to row 3,
    // which is why the next pick is on row 3.
    EXPECT_EQ(main.numberOfRows(), static_cast<int64_t>(IpoListsDesk::kMainBoardFilings) + 2);
    EXPECT_EQ(main.heightOfRow(1), 68);
    main.tableViewSelectionDidChangeAtRow(3);
    // The value is the index of the filing, not of the table row: a pick on row 3 gives filing 1.
    EXPECT_EQ(main.rows().selectOfCell(), 1);
    EXPECT_EQ(main.heightOfRow(2), 25);
    QApplication::processEvents();
    test::saveShot(*filings.panel, "ipo-filings-unfolded");
    auto* cell = dynamic_cast<NewestIpoStatementModelCell*>(main.cellAt(5));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->volueLabel()->text(), "--");  // a filing without a date
    // A click on a filing row unfolds it once the click is over.
    auto* row0 = main.cellAt(0);
    QTest::mouseClick(row0, Qt::LeftButton);
    ASSERT_TRUE(test::pumpEventsUntil([&] { return main.rows().selectOfCell() == 0; }));
}

// A page that records what the tab asks of it, in place of the web engine.
class RecordingWebPage : public WebPage {
public:
    explicit RecordingWebPage(std::vector<std::string>* loads, WebNavigationPolicy* policy)
        : m_loads(loads), m_policy(policy), m_view(std::make_unique<QWidget>()) {}
    // The client isn't kept, so the page reports no progress by itself; the test calls
    // estimatedProgressChanged() on the controller instead.
    void setClient(WebPageClient*) override {}
    QWidget* view() override { return m_view.get(); }
    void addScriptMessageHandler(const std::string&) override {}
    bool loadUrl(const std::string& url) override {
        // Nothing is fetched. The address is noted and true returned, as for a load that has
        // started.
        m_loads->push_back(url);
        return true;
    }
    void setNavigationPolicy(WebNavigationPolicy policy) override { *m_policy = std::move(policy); }

private:
    std::vector<std::string>* m_loads;
    WebNavigationPolicy* m_policy;
    std::unique_ptr<QWidget> m_view;
};

TEST_F(IpoListsScreenTest, TheWebTabAddressFollowsSkinAndLanguage) {
    struct Case {
        int64_t skin;
        uint64_t lang;
        std::string address;
    };
    // Skin 0 gives style=w, while 1 and 2 both give style=b. Languages 1, 2 and 3 give CN, Big and
    // EN.
    const Case cases[] = {
        {0, 1, "https://h/ipo.html?style=w&Lan=CN"},
        {1, 2, "https://h/ipo.html?style=b&Lan=Big"},
        {2, 3, "https://h/ipo.html?style=b&Lan=EN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(VQIPOViewController::makeupUrl("https://h/ipo.html", c.skin, c.lang), c.address);
    }
    // An address that already has a query is continued with "&", where the plain ones above get a
    // "?".
    EXPECT_EQ(VQIPOViewController::makeupUrl("https://h/ipo.html?a=1", 0, 1),
              "https://h/ipo.html?a=1&style=w&Lan=CN");
}

TEST_F(IpoListsScreenTest, TheWebTabLoadsInPlaceOrOffersTheAddress) {
    const std::string address = m_peer->baseUrl() + std::string(IpoListsDesk::kIpoPagePath);
    bool passport = false;
    VQIPOViewController::Hooks hooks;
    hooks.requestURL = [&] { return std::optional<std::string>(address); };
    // The hooks refer to the local variable, so setting it later changes the answer for a
    // controller that already exists.
    hooks.hasPassport = [&] { return passport; };
    {
        // Without the engine: the address and the open button, and no browser.
        VQIPOViewController web(m_user, AppSetting::defaultSetting(), hooks);
        web.view()->resize(600, 400);
        web.view()->show();
        EXPECT_EQ(web.loads(), 0u);
        EXPECT_FALSE(web.openButton()->isEnabled());
        passport = true;
        // The passport is looked at when the view is shown, so the view is hidden and shown again
        // for the change to count.
        web.view()->hide();
        web.view()->show();
        ASSERT_EQ(web.loads(), 1u);
        EXPECT_EQ(web.addressLabel()->text().toStdString(), web.makeupUrl(address));
        EXPECT_TRUE(web.openButton()->isEnabled());
        test::saveShot(*web.view(), "ipo-web-tab-address");
    }
    std::vector<std::string> loads;
    WebNavigationPolicy policy;
    int pagesMade = 0;
    // The factory is set for the whole class, not for one controller, and refers to locals of this
    // test. It is therefore set back to null after the last block that uses it.
    WebPage::setFactory([&] {
        ++pagesMade;
        return std::make_unique<RecordingWebPage>(&loads, &policy);
    });
    {
        // The page, and with it the web engine, waits for the tab's first showing.
        VQIPOViewController web(m_user, AppSetting::defaultSetting(), hooks);
        web.view()->resize(600, 400);
        EXPECT_EQ(pagesMade, 0);
        web.view()->show();
        EXPECT_EQ(pagesMade, 1);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0], web.makeupUrl(address));
        EXPECT_TRUE(policy.pdfToDesktopBrowser);
        EXPECT_EQ(policy.operatorQuery, "style=w&Lan=CN");
        web.estimatedProgressChanged(0.5);
        EXPECT_TRUE(web.progressView()->isVisible());
        web.estimatedProgressChanged(1);
        EXPECT_FALSE(web.progressView()->isVisible());
        test::saveShot(*web.view(), "ipo-web-tab-engine");
    }
    {
        // A reset reads the address again; the page reloads at once only while it is on screen.
        const auto center = NotificationCenter::create();
        std::string configured = address;
        hooks.requestURL = [&] { return std::optional<std::string>(configured); };
        VQIPOViewController web(m_user, AppSetting::defaultSetting(), hooks, center.get());
        web.view()->resize(600, 400);
        web.view()->show();
        // `loads` still holds the address from the block before, so the checks compare with the
        // count at this point and not with a set number.
        const size_t shown = loads.size();
        configured = address + "?again=1";
        center->post(std::string(kNotificationDidResetSystem));
        ASSERT_EQ(loads.size(), shown + 1);
        EXPECT_EQ(loads.back(), web.makeupUrl(configured));
        web.view()->hide();
        center->post(std::string(kNotificationDidResetSystem));
        EXPECT_EQ(loads.size(), shown + 1);
    }
    WebPage::setFactory(nullptr);
    // An address of another scheme loads nothing.
    hooks.requestURL = [] { return std::optional<std::string>("javascript:alert(1)"); };
    // `passport` is still true, so it is the scheme of the address that keeps the count at 0.
    VQIPOViewController hostile(m_user, AppSetting::defaultSetting(), hooks);
    hostile.view()->show();
    EXPECT_EQ(hostile.loads(), 0u);
}

TEST_F(IpoListsScreenTest, HostileListedPagesCrashNothingAndAppendOnce) {
    // Every page, however far, answers the same 10,000 rows with nulls and mistyped members.
    m_peer->server().route("POST", std::string(IpoListsDesk::kListedPath), [](const HttpApiPeer::Request&) {
        json rows = json::array();
        for (int i = 0; i < 10000; ++i) {
            // The rows repeat in threes: an object with a null code and a number as its name, a
            // bare text, and an object with a code but a date that is no date. Row 2 is the first
            // of the third kind, which the check of column5 below relies on.
            rows.push_back(i % 3 == 0 ? json{{"code", nullptr}, {"name", 5}, {"cumulativechg", json::array()}}
                           : i % 3 == 1 ? json("row")
                                        : json{{"code", "N" + std::to_string(i)}, {"listeddate", "垃圾"}});
        }
        return HttpApiPeer::json(json{{"result", 1}, {"msg", ""}, {"data", rows}}.dump());
    });
    KQIPO_US_MarketShowViewController us(m_reference.securities());
    us.view()->resize(800, 500);
    us.view()->show();
    us.loadData();
    // Mistyped rows still count as rows, so the table must reach the full 10000.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return us.numberOfRows() == 10000; }));
    // Two calls in a row must lead to one request. Since each page answers the same 10000 rows, a
    // second request would show as 30000 rows and a page "3".
    us.requestMoreData();
    us.requestMoreData();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return us.numberOfRows() == 20000 && !us.pager().isLoading(); }));
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"}));
    for (const auto* id : {"column1", "column2", "column3", "column5", "column7"})
        us.cellAt(id, 0);
    EXPECT_EQ(us.cellAt("column5", 2).text, "垃圾");
    QApplication::processEvents();

    // Filings with nulls, mistyped members and a script link open nothing.
    m_peer->server().route("POST", std::string(IpoListsDesk::kFilingsPath), [](const HttpApiPeer::Request&) {
        // The raw strings carry the delimiter json because the text contains a closing bracket
        // followed by a quote, which would end a plain raw string early. The three pieces join
        // into one body with four list entries.
        return HttpApiPeer::json(
            R"json({"result":1,"msg":"","data":{"list":[{"InstitutionName":5,"Sponsors":null,)json"
            R"json("ApplicationDate":[1],"ApplicationLink":"javascript:alert(1)"},"x",null,)json"
            R"json({"Sponsors":"a，b\nc","MajorBusiness":{}}]}})json");
    });
    KQIPO_HK_newRequestViewController filings(m_reference);
    filings.view()->show();
    auto& main = filings.newRequest1();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return main.numberOfRows() == 4; }));
    // The four filings take rows 0 to 3 while folded, so row 4 may lie past the end, depending on
    // what the earlier picks unfolded. That is also why the check below gives a lower bound only.
    for (int64_t row : {0, 3, 1, 4})
        main.tableViewSelectionDidChangeAtRow(row);
    EXPECT_GE(main.numberOfRows(), 4);

    // A board of more filings than the one page shows the first 99.
    m_peer->server().route("POST", std::string(IpoListsDesk::kFilingsPath), [](const HttpApiPeer::Request&) {
        json list = json::array();
        for (size_t i = 0; i < 150; ++i)
            list.push_back(IpoListsDesk::filingRow(IpoListsDesk::kMainBoard, i));
        return HttpApiPeer::json(json{{"result", 1}, {"msg", ""}, {"data", {{"list", list}}}}.dump());
    });
    KQIPO_HK_newRequestViewController many(m_reference);
    many.view()->show();
    // Waits for the answer and not for a row count, so that a wrong number of rows fails in the
    // check below and not as a timeout.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return many.answers() == 1; }));
    EXPECT_EQ(many.newRequest1().numberOfRows(),
              static_cast<int64_t>(KQIPO_HK_newRequestViewController::kMaxFilings));
}

}  // namespace
}  // namespace kq
