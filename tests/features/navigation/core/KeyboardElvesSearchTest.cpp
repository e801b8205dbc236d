/*
 * Drives a KeyboardElvesSearch over a small in-memory master and a history store kept in a
 * temporary database file. A test types a key with searchStockByKey, narrows the answer with
 * buttonAction, steps through the rows, and compares the codes of the rows built so far with an
 * expected list. The same list shows two things: the answer to a key, or the history of taken rows
 * when the key is empty. The order of calls matters, because a market button sets a filter that
 * outlasts the next keystroke and drops the selection, while typing selects the first row.
 */
#include "features/navigation/core/KeyboardElvesSearch.h"

#include "NavigationMaster.h"
#include "ReferenceTestEnvironment.h"
#include "features/navigation/core/KQHistorySearchedManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

using Codes = std::vector<std::string>;

class KeyboardElvesSearchTest : public ::testing::Test {
protected:
    void SetUp() override { test::fillNavigationMaster(m_master); }

    // Reads the rows that are built at the moment, which for a long answer are fewer than count()
    // reports.
    Codes shown() const {
        Codes codes;
        for (const auto& row : m_search.arry()) {
            codes.push_back(row->stockCode);
        }
        return codes;
    }

    // Members are built in this order and destroyed in reverse. The history's path comes from the
    // environment, and the search is constructed from the master and the history, so m_search has
    // to stay last.
    test::ReferenceTestEnvironment m_environment;
    StockBaseInfroManager m_master;
    KQHistorySearchedManager m_history{(m_environment.folder("cache") / "AppCache.db").string()};
    KeyboardElvesSearch m_search{m_master, m_history};
};

TEST_F(KeyboardElvesSearchTest, FiltersMatchesOfLettersDigitsChineseAndInitials) {
    struct Case {
        const char* key;
        int button;
        Codes codes;
    };
    // "700" is matched anywhere in a code, so N7000 answers as well as E00700. "TX" is found at
    // the start of the initials TXKG and TXRG. The E rows come first although the master was
    // filled with A000700 first, so the expected order is not the order of insertion.
    const std::vector<Case> cases = {
        {"700", 1, {"E00700", "E12700", "A000700", "C430700", "N7000", "W00700"}},
        {"700", 2, {"E00700", "E12700"}},
        {"700", 3, {"N7000"}},
        // The third board is not a market of the mainland button.
        {"700", 4, {"A000700"}},
        {"700", 5, {"W00700"}},
        {"腾讯", 1, {"E00700", "E12700"}},
        {"TX", 1, {"E00700", "E12700"}},
        {"TX", 4, {}},
        {"AAPL", 1, {"NAAPL"}},
        {"PFYH", 4, {"B600000"}},
        {"ZZZZ", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " button " + std::to_string(c.button));
        m_search.searchStockByKey(c.key);
        // The button comes after the key, since it narrows an answer that is already there. The
        // same key is then typed again to show that the filter applies to a new search too.
        m_search.buttonAction(c.button);
        EXPECT_EQ(shown(), c.codes);
        EXPECT_EQ(m_search.numberOfButton(), c.button);
        // A filter button leaves no row selected; the next keystroke selects the first.
        EXPECT_EQ(m_search.selectedRow(), -1);
        m_search.searchStockByKey(c.key);
        EXPECT_EQ(shown(), c.codes) << "the filter stays in force while typing";
        EXPECT_EQ(m_search.selectedRow(), c.codes.empty() ? -1 : 0);
        EXPECT_EQ(m_search.layout(), KeyboardElvesSearch::Layout::Results);
        // One search object serves all the cases, so the filter is dropped here rather than
        // carried into the next case's first search.
        m_search.resetFilter();
    }
}

TEST_F(KeyboardElvesSearchTest, TheAllButtonRestoresEveryResult) {
    m_search.searchStockByKey("700");
    m_search.buttonAction(2);
    m_search.buttonAction(1);
    EXPECT_EQ(shown(), (Codes{"E00700", "E12700", "A000700", "C430700", "N7000", "W00700"}));
    // A button outside the five leaves the filter and shows nothing.
    m_search.buttonAction(9);
    // Still 1 from the last valid press: button 9 empties the list without becoming the current
    // button.
    EXPECT_EQ(m_search.numberOfButton(), 1);
    EXPECT_EQ(shown(), Codes{});
}

TEST_F(KeyboardElvesSearchTest, UpAndDownStopAtTheEnds) {
    struct Case {
        const char* name;
        std::vector<char> moves;
        int64_t selected;
    };
    // "TX" finds two rows, the first selected.
    const std::vector<Case> cases = {
        {"up on the first row", {'u'}, 0},
        {"down once", {'d'}, 1},
        {"down on the last row", {'d', 'd', 'd'}, 1},
        {"down and back up", {'d', 'u'}, 0},
        {"up past the top", {'d', 'u', 'u'}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Typing the key again puts the selection back on row 0, so a case does not start where
        // the previous one stopped.
        m_search.searchStockByKey("TX");
        for (char move : c.moves) {
            move == 'u' ? m_search.keyboardElvesTableViewUpRow() : m_search.keyboardElvesTableViewDownRow();
        }
        EXPECT_EQ(m_search.selectedRow(), c.selected);
    }
    // With no rows there is nothing to step to: both moves report false and the selected security
    // is null, not a stale row of the "TX" answer.
    m_search.searchStockByKey("ZZZZ");
    EXPECT_FALSE(m_search.keyboardElvesTableViewDownRow());
    EXPECT_FALSE(m_search.keyboardElvesTableViewUpRow());
    EXPECT_EQ(m_search.getCurrentSelectedStockBaseInfor(), nullptr);
}

TEST_F(KeyboardElvesSearchTest, ALongAnswerIsBuiltAPageAtATimeAndCountedWhole) {
    // 60 Hong Kong and 60 US rows answer "ZQ"; the master lists Hong Kong first.
    Codes hongKong;
    Codes us;
    for (int i = 0; i < 60; ++i) {
        // Numbers run from 100 to 159. Three digits throughout make text order and numeric order
        // agree, so the expected lists can be compared in the order they are pushed.
        const std::string number = std::to_string(100 + i);
        hongKong.push_back("E50" + number);
        us.push_back("NZQ" + number);
        // The US row is inserted before its Hong Kong partner, so the expected Hong Kong rows at
        // the front cannot come from insertion order. This row answers "ZQ" through its code, the
        // Hong Kong one through its initials ZQGG.
        test::addSecurity(m_master, us.back(), "美股", "MG");
        test::addSecurity(m_master, hongKong.back(), "港股", "ZQGG");
    }
    const auto firstOf = [](const Codes& codes, size_t n) { return Codes(codes.begin(), codes.begin() + n); };
    constexpr size_t kPage = KeyboardElvesSearch::kBuiltRows;
    // A page must be shorter than one market's 60 rows. Otherwise firstOf would run past the end
    // of its list, and the first page would not consist of Hong Kong rows alone.
    static_assert(kPage < 60);

    m_search.searchStockByKey("ZQ");
    // count() covers the whole answer, 60 + 60, while shown() holds one page of it.
    EXPECT_EQ(m_search.count(), 120u);
    EXPECT_EQ(shown(), firstOf(hongKong, kPage));
    // A market button counts and builds its own rows, not a filtered page of every market's.
    m_search.buttonAction(3);
    EXPECT_EQ(m_search.count(), 60u);
    EXPECT_EQ(shown(), firstOf(us, kPage));
    m_search.buttonAction(4);
    EXPECT_EQ(m_search.count(), 0u);
    EXPECT_EQ(shown(), Codes{});

    // Stepping past the last built row builds the next page; the end of the answer stops the selection.
    m_search.buttonAction(3);
    // The button left no row selected. Typing the key again keeps the US filter and selects row 0,
    // which is why the loop starts by expecting row 1.
    m_search.searchStockByKey("ZQ");
    for (size_t row = 1; row < 60; ++row) {
        ASSERT_TRUE(m_search.keyboardElvesTableViewDownRow()) << row;
        ASSERT_EQ(m_search.selectedRow(), static_cast<int64_t>(row));
    }
    // After 59 steps the selection is on row 59 and the pages built on the way add up to the full
    // US list.
    EXPECT_EQ(shown(), us);
    EXPECT_FALSE(m_search.keyboardElvesTableViewDownRow());
    EXPECT_FALSE(m_search.buildMoreRows());
    EXPECT_EQ(m_search.getCurrentSelectedStockBaseInfor()->stockCode, us.back());
}

TEST_F(KeyboardElvesSearchTest, TakingARowSavesItHistoryComesBackNewestFirst) {
    m_search.searchStockByKey("700");
    m_search.keyboardElvesTableViewDownRow();
    ASSERT_EQ(m_search.getCurrentSelectedStockBaseInfor()->stockCode, "E12700");
    m_search.searchStockByKey("AAPL");
    ASSERT_EQ(m_search.p_getCurrentSelectedStockBaseInfor(0)->stockCode, "NAAPL");
    m_search.searchStockByKey("700");
    // Row 1 of "700" is fetched by index after NAAPL, which makes E12700 the newest entry. It is
    // listed once below although it was also read at the start of the test.
    ASSERT_EQ(m_search.p_getCurrentSelectedStockBaseInfor(1)->stockCode, "E12700");
    // An index outside the rows, on either side, gives null and adds nothing to the history
    // checked below.
    EXPECT_EQ(m_search.p_getCurrentSelectedStockBaseInfor(99), nullptr);
    EXPECT_EQ(m_search.p_getCurrentSelectedStockBaseInfor(-1), nullptr);
    // Deleting the text back to empty shows the history, unfiltered, first row selected.
    m_search.buttonAction(2);
    m_search.searchStockByKey("");
    EXPECT_EQ(m_search.layout(), KeyboardElvesSearch::Layout::History);
    EXPECT_EQ(shown(), (Codes{"E12700", "NAAPL"}));
    // allArry() belongs to the search answer, so it is empty while the history is on show.
    EXPECT_EQ(m_search.allArry().size(), 0u);
    EXPECT_EQ(m_search.selectedRow(), 0);
}

TEST_F(KeyboardElvesSearchTest, TheHistoryLeavesOutCodesTheMasterDoesNotKnow) {
    // Saved oldest first. Of the four codes the master knows E00700 and B600000, so the list shows
    // those two in reverse order of saving.
    m_history.saveStockCode("E00700");
    m_history.saveStockCode("E99999");
    m_history.saveStockCode("mktAU_BHP");
    m_history.saveStockCode("B600000");
    m_search.loadCacheData();
    EXPECT_EQ(shown(), (Codes{"B600000", "E00700"}));
    // The store keeps them: a master that learns the code lists it again.
    test::addSecurity(m_master, "E99999", "新股", "XG");
    m_search.loadCacheData();
    // E99999 appears between the other two, at the place its time of saving gives it, not at the
    // top. mktAU_BHP is still unknown and stays out.
    EXPECT_EQ(shown(), (Codes{"B600000", "E99999", "E00700"}));
}

TEST_F(KeyboardElvesSearchTest, ClearingTheHistoryEmptiesTheListAtOnce) {
    m_history.saveStockCode("E00700");
    m_search.loadCacheData();
    m_search.deleteButtonAction();
    EXPECT_EQ(shown(), Codes{});
    EXPECT_EQ(m_search.selectedRow(), -1);
    EXPECT_EQ(m_search.layout(), KeyboardElvesSearch::Layout::History);
    // Loading again reads the store, which shows that the button emptied the store and not just
    // the visible rows.
    m_search.loadCacheData();
    EXPECT_EQ(shown(), Codes{});
}

}  // namespace
}  // namespace kq
