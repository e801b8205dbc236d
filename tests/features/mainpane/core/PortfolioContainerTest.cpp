/*
 * Checks how PortfolioContainer tells its right, middle and left panes about a security, how it
 * pages through a list of rows by a current index, and which panes it refreshes. PaneLog stands in
 * for the panes and appends one string per call to a single log, so comparing that vector checks
 * the calls and their order across panes together. The fixture resolves codes through a map of
 * five securities, and a code outside the map resolves to null. Setting up a list also tells the
 * panes, so tests clear the log before the step they measure.
 */
#include "features/mainpane/core/PortfolioContainer.h"

#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kq {
namespace {

// The panes as a log of what they were told, in order.
class PaneLog : public PortfolioLeftPane {
public:
    void onItemChangeWithStockCode(const std::string& code) override { log.push_back("left " + code); }
    // Echoing the direction gives different answers for forward and backward, so a test can see
    // that the container passed the question on with its argument intact. It is not logged.
    bool canScrollWheelNext(bool forward) override { return forward; }
    void onScrollWheelNext(bool forward) override { log.push_back(forward ? "left next" : "left previous"); }

    // The callbacks and the left pointer all refer to this object, so it must outlive the
    // container that receives them.
    PortfolioContainer::Panes panes() {
        PortfolioContainer::Panes panes;
        panes.rightChangeStockItem = [this](const PortfolioContainer::Security& security) {
            log.push_back("right " + (security ? security->stockCode : std::string("none")));
        };
        panes.middleChangeStockItem = [this](const PortfolioContainer::Security& security,
                                             const PortfolioContainer::Row& row) {
            // The row suffix appears when a row came along with the security, which separates
            // showing by row from showing by code.
            log.push_back("middle " + (security ? security->stockCode : std::string("none")) +
                          (row ? " row " + row->itemCode() : std::string()));
        };
        panes.left = this;
        panes.leftRefresh = [this] { log.push_back("refresh left"); };
        panes.middleRefresh = [this] { log.push_back("refresh middle"); };
        panes.rightRefresh = [this] { log.push_back("refresh right"); };
        return panes;
    }

    std::vector<std::string> log;
};

class PortfolioContainerTest : public ::testing::Test {
protected:
    PortfolioContainerTest()
        : container([this](std::string_view code) -> PortfolioContainer::Security {
              // The map's default comparator has no string_view lookup, so the code is turned into
              // a string first. A miss returns null instead of inserting an entry.
              const auto found = master.find(std::string(code));
              return found == master.end() ? nullptr : found->second;
          }) {
        // The lookup above reads master at call time, so filling the map after the container is
        // built is early enough.
        for (const char* code : {"E00700", "E00005", "A000001", "B600000", "N AAPL"}) {
            auto row = std::make_shared<StockBaseInfor>();
            row->stockCode = code;
            master[code] = row;
        }
        container.setPanes(panes.panes());
    }

    // Rows carry nothing but their item code; an empty string makes a row without a usable code,
    // which the paging cases rely on.
    static PortfolioContainer::Rows rows(const std::vector<std::string>& codes) {
        PortfolioContainer::Rows out;
        for (const auto& code : codes) {
            auto row = std::make_shared<SnapShotInternet>();
            row->setItemCode(code);
            out.push_back(row);
        }
        return out;
    }

    // The order of these members matters: they are destroyed in reverse, so master and panes
    // outlive the container whose callbacks point into them.
    std::map<std::string, std::shared_ptr<const StockBaseInfor>> master;
    PaneLog panes;
    PortfolioContainer container;
};

TEST_F(PortfolioContainerTest, ShowingByCodeTellsRightMiddleLeftClearsPaging) {
    // Starting from a list at index 1 makes the reset visible: afterwards the list must be gone
    // and the index back at 0.
    container.changeStockWithSnapShotArray(rows({"E00700", "E00005"}), 1);
    panes.log.clear();
    container.changeStockWithStockCode("E00700");
    EXPECT_EQ(panes.log, (std::vector<std::string>{"right E00700", "middle E00700", "left E00700"}));
    EXPECT_FALSE(container.snapShotArray());
    EXPECT_EQ(container.currentIndex(), 0);
    EXPECT_EQ(container.selectedCode(), "E00700");
    // The same code again runs every step again.
    panes.log.clear();
    container.changeStockWithStockCode("E00700");
    EXPECT_EQ(panes.log.size(), 3u);
}

TEST_F(PortfolioContainerTest, CodeOutsideTheMasterReachesThePanesWithNoSecurity) {
    container.changeStockWithStockCode("E99999");
    // The left pane receives an empty string, not the unknown code, and the selection ends up
    // empty too.
    EXPECT_EQ(panes.log, (std::vector<std::string>{"right none", "middle none", "left "}));
    EXPECT_FALSE(container.selectedCode());
}

TEST_F(PortfolioContainerTest, RowsChosenInTheLeftPaneAreNotToldBack) {
    auto row = rows({"E00005"}).front();
    container.selectRowForStockCode("E00005", row);
    EXPECT_EQ(panes.log, (std::vector<std::string>{"right E00005", "middle E00005 row E00005"}));
    panes.log.clear();
    container.selectRowForStockCode("E99999", row);  // not in the master: nothing
    container.selectRowForStockCode("");             // empty code: nothing
    EXPECT_TRUE(panes.log.empty());
    // Called without a row, the same method does tell the left pane, and tells it last.
    container.selectRowForStockCode("A000001");
    EXPECT_EQ(panes.log.back(), "left A000001");
}

// Every security another screen shows is viewed, before any pane hears of it: the recently viewed list takes
// it whatever road it came by. The left pane's own lists hold what they show already and are not told.
TEST_F(PortfolioContainerTest, ASecurityShownAtAnotherScreensAskingIsViewedFirst) {
    // The viewed callback writes into the panes' log, so its place in the expected vectors proves
    // that it ran before the right pane was told.
    container.setSecurityViewed([this](const std::string& code) { panes.log.push_back("viewed " + code); });
    const auto row = rows({"E00005"}).front();
    struct Road {
        const char* name;
        std::function<void()> show;
        std::vector<std::string> told;
    };
    // These entries share one container and must run in this order. The quote list leaves two rows
    // with index 1 current, so the forward step after it wraps to index 0 and shows E00700.
    const std::vector<Road> roads = {
        {"a search pick or a link, by code",
         [&] { container.changeStockWithStockCode("E00700"); },
         {"viewed E00700", "right E00700", "middle E00700", "left E00700"}},
        {"a quote list's row",
         [&] {
             container.changeStockWithSnapShotArray(rows({"E00700", "A000001"}), 1);
         },
         {"viewed A000001", "right A000001", "middle A000001 row A000001", "left A000001"}},
        {"a step through that list",
         [&] { container.onScrollWheelNext(true); },
         {"viewed E00700", "right E00700", "middle E00700 row E00700", "left E00700"}},
        {"a code outside the master",
         [&] { container.changeStockWithStockCode("E99999"); },
         {"right none", "middle none", "left "}},
        {"a left-pane row",
         [&] { container.selectRowForStockCode("E00005", row); },
         {"right E00005", "middle E00005 row E00005"}},
        {"a left-pane entry without its row",
         [&] { container.selectRowForStockCode("B600000", nullptr); },
         {"right B600000", "middle B600000", "left B600000"}},
        {"a left-pane code",
         [&] { container.selectRowForStockCode("N AAPL"); },
         {"right N AAPL", "middle N AAPL", "left N AAPL"}},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        panes.log.clear();
        road.show();
        EXPECT_EQ(panes.log, road.told);
    }
}

TEST_F(PortfolioContainerTest, EmptyCodeWithARowChangesNothing) {
    container.changeStockWithSnapShotArray(rows({"E00700", "E00005"}), 1);
    panes.log.clear();
    // An empty code is turned away before any state changes, even with a valid row: the list and
    // index 1 survive. An unknown but non-empty code given to changeStockWithStockCode() does
    // reach the panes.
    container.changeStockWithSnapShot("", rows({"E00700"}).front());
    EXPECT_TRUE(panes.log.empty());
    EXPECT_EQ(container.currentIndex(), 1);
    EXPECT_TRUE(container.snapShotArray());
}

TEST_F(PortfolioContainerTest, PagingCases) {
    struct Case {
        const char* name;
        std::vector<std::string> codes;
        int64_t start;
        bool forward;
        int64_t index;      // currentIndex afterwards
        const char* shown;  // the code shown, or "" for nothing
        // In each case below this equals index > 0, since going backward stops at the first row,
        // whereas going forward wraps and is expected to be possible every time.
        bool canBackwardAfter;
    };
    // The two empty-code cases differ by direction. Forward from 0 meets the empty row 1 and falls
    // back to row 0, which is shown; backward from 2 stops at the empty row 1, so the index moves
    // while the panes hear nothing.
    const Case cases[] = {
        {"one row forward shows it again", {"E00700"}, 0, true, 0, "E00700", false},
        {"one row backward does nothing", {"E00700"}, 0, false, 0, "", false},
        {"forward from the last wraps",
         {"E00700", "E00005", "A000001", "B600000", "N AAPL"},
         4,
         true,
         0,
         "E00700",
         false},
        {"forward steps", {"E00700", "E00005", "A000001"}, 0, true, 1, "E00005", true},
        {"backward from the first does nothing", {"E00700", "E00005"}, 0, false, 0, "", false},
        {"backward steps", {"E00700", "E00005", "A000001"}, 2, false, 1, "E00005", true},
        {"forward onto an empty code shows row 0", {"E00700", "", "A000001"}, 0, true, 0, "E00700", false},
        {"backward onto an empty code moves silently", {"E00700", "", "A000001"}, 2, false, 1, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the list and index left by the one before, so the cases do not depend
        // on each other.
        container.changeStockWithSnapShotArray(rows(c.codes), c.start);
        panes.log.clear();
        container.onScrollWheelNext(c.forward);
        EXPECT_EQ(container.currentIndex(), c.index);
        if (*c.shown) {
            // ASSERT rather than EXPECT, because the next line reads log[0] and must not run on an
            // empty log.
            ASSERT_EQ(panes.log.size(), 3u);
            EXPECT_EQ(panes.log[0], std::string("right ") + c.shown);
        } else {
            EXPECT_TRUE(panes.log.empty());
        }
        EXPECT_TRUE(container.canScrollWheelNext(true));
        EXPECT_EQ(container.canScrollWheelNext(false), c.canBackwardAfter);
        EXPECT_TRUE(container.snapShotArray());
    }
}

TEST_F(PortfolioContainerTest, IndexOutsideTheNewListShowsNothingAndPagesSafely) {
    container.changeStockWithSnapShotArray(rows({"E00700", "E00005", "A000001", "B600000"}), 3);
    panes.log.clear();
    container.changeStockWithSnapShotArray(rows({"E00700", "E00005"}), 7);
    EXPECT_TRUE(panes.log.empty());
    // The two-row list has replaced the old one, but the rejected index 7 leaves the earlier index
    // 3 in place, now beyond the end of the list.
    EXPECT_EQ(container.currentIndex(), 3);
    container.onScrollWheelNext(false);  // steps onto the last row, never outside the list
    // A plain step back from 3 would give 2, still outside two rows, so the index has to be
    // brought down to 1.
    EXPECT_EQ(container.currentIndex(), 1);
    EXPECT_EQ(panes.log.front(), "right E00005");
    container.changeStockWithSnapShotArray({}, 0);
    container.onScrollWheelNext(true);  // an empty list pages nothing
    // Neither setting the empty list nor paging it touches the index, which stays at 1 although no
    // row is there.
    EXPECT_EQ(container.currentIndex(), 1);
}

TEST_F(PortfolioContainerTest, WithoutAListPagingGoesToTheLeftPane) {
    // With no list set, both answers come from PaneLog, which returns the direction it is asked
    // about.
    EXPECT_TRUE(container.canScrollWheelNext(true));
    EXPECT_FALSE(container.canScrollWheelNext(false));
    // pageDoneAction() pages forward and pageUpAction() backward, as the two log entries show.
    container.pageDoneAction();
    container.pageUpAction();
    EXPECT_EQ(panes.log, (std::vector<std::string>{"left next", "left previous"}));
}

TEST_F(PortfolioContainerTest, RefreshLeavesOutTheAskingPane) {
    container.refreshChildViewControllersExcept(PortfolioContainer::Pane::Right);
    // A refresh runs left, middle, right, the reverse of the order in which a shown security is
    // announced.
    EXPECT_EQ(panes.log, (std::vector<std::string>{"refresh left", "refresh middle"}));
    panes.log.clear();
    // None excludes no pane, so all three refresh.
    container.refreshChildViewControllersExcept(PortfolioContainer::Pane::None);
    EXPECT_EQ(panes.log.size(), 3u);
}

TEST_F(PortfolioContainerTest, ASearchPickAsksForTheStockMode) {
    auto center = NotificationCenter::create();
    std::vector<std::pair<std::string, int32_t>> heard;
    auto token = center->addObserver(std::string(kNotificationCurrentSelectedMainMenu),
                                     [&heard](const Notification& note) {
                                         // The object travels as an untyped pointer, so this cast
                                         // relies on the container posting a StockBaseInfor under
                                         // this name.
                                         const auto* security =
                                             static_cast<const StockBaseInfor*>(note.object);
                                         // A failed ASSERT here returns from the lambda, not from
                                         // the test; the size check on heard below then stops the
                                         // test.
                                         ASSERT_NE(security, nullptr);
                                         heard.emplace_back(security->stockCode, security->WindowIndex);
                                         EXPECT_EQ(note.userInfo.at("stockCode"), security->stockCode);
                                     });
    StockBaseInfor picked;
    picked.stockCode = "E00700";
    // The index starts at 1 so that the 0 expected in the posted record shows it was changed on
    // the way, not merely left at a default.
    picked.WindowIndex = 1;
    // The notification holds the address of picked, which must stay alive until the handler has
    // returned.
    Notification pick{std::string(kNotificationCurrentSelectedStock), &picked, {}};
    container.currentSelectedStockBaseInforHandle(pick, *center);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_pair(std::string("E00700"), 0));
    // No record, no request.
    container.currentSelectedStockBaseInforHandle(Notification{}, *center);
    // heard is not cleared in between, so a size still at 1 means the empty notification posted
    // nothing.
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace kq
