/*
 * Types into a stock search field in a real window and checks the codes it lists, the row it
 * selects, what its delegate receives and what its history file keeps. A search reads two sources,
 * the navigation master and a broker CSV, and fills a popover list that the arrow, Tab and Return
 * keys then work on. A pick goes to the delegate and into the history, which is listed again when
 * the field gains focus. The popover and the history file both come into being on first use, so
 * the tests of that build a fresh field instead of using the fixture's.
 */
#include "features/navigation/ui/NSSearchStockCodeField.h"

#include "NavigationMaster.h"
#include "ScreenTest.h"
#include "features/navigation/core/KQHistorySearchedManager.h"
#include "marketdata/reference/StockMasterFile.h"
#include "platform/StringsTable.h"
#include "ui/Popover.h"
#include "ui/TableHelpers.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Codes = std::vector<std::string>;

// Records what the field reports, in order of arrival. picked and sources grow together, so the
// same index in both describes one pick.
class Picks : public NSSearchStockCodeFieldDelegate {
public:
    void getChooseStockBaseInfor(const StockBaseInfor& security) override {
        picked.push_back(security.stockCode);
        sources.push_back(security.source);
    }
    bool doCommandBySelector(Command command) override {
        commands.push_back(command);
        // Tells the field that the command was handled.
        return true;
    }

    Codes picked;
    std::vector<uint64_t> sources;
    std::vector<Command> commands;
};

class NSSearchStockCodeFieldTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        fillNavigationMaster(m_master);
        // The broker file has to be written and read before the field is built on it. It holds two
        // Australian codes that share the prefix BH and one from Singapore, so a search can tell
        // near matches and markets apart.
        const auto csv = m_dir / "stock_master.csv";
        std::ofstream(csv) << "product_code,exchange_code,name,eng_name,big5_name,"
                              "ccy,nominal,status,lot_size,"
                              "market_code,instrument_type,isin,stamp,ccass,"
                              "listing_date,warrant_expiry_date\n"
                              "BHP,AU,BHP Group,,,AUD,,,1,,,,,,,\n"
                              "BHX,AU,BHX Mining,,,AUD,,,1,,,,,,,\n"
                              "D05,SG,DBS,,,SGD,,,100,,,,,,,\n";
        m_brokers.readCSVWithPath(csv);
        auto* layout = new QVBoxLayout(&m_window);
        // The window is the Qt parent and deletes the field and the button, which is why the
        // members are plain pointers. The window is declared after the master and the broker file,
        // so the field goes before the two sources it was given.
        m_field =
            new NSSearchStockCodeField(m_master, m_brokers, (m_dir / "AppCache.db").string(), &m_window);
        m_other = new QPushButton("other", &m_window);
        layout->addWidget(m_field);
        layout->addWidget(m_other);
        m_field->setDelegate(&m_picks);
        m_window.resize(400, 300);
        m_window.show();
        m_window.activateWindow();
        // Focus changes reach widgets of an active window, so the focus checks would be unreliable
        // before this wait ends.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        // Focus starts on the other button so that a later setFocus on the field is a real change,
        // which opens the history. The popover is then hidden so that shown() begins false. Asking
        // for the popover here also makes it, so every test on m_field starts with the list made.
        m_other->setFocus();
        m_field->stockSearchPopover()->hide();
    }

    Codes listed() {
        Codes codes;
        for (const auto& row : m_field->mSearchPopoverShowViewController().arry().rows()) {
            codes.push_back(row->stockCode);
        }
        return codes;
    }
    // Gives -1 when no row is selected, as after a search without a match.
    int64_t selected() { return m_field->mSearchPopoverShowViewController().selectedRow(); }
    bool shown() const { return m_field->stockSearchPopover()->isShown(); }
    void type(const char* text) {
        // Gaining focus opens the history list first; the keys then replace it with search
        // results, one search text per character.
        m_field->textField()->setFocus();
        QTest::keyClicks(m_field->textField(), text);
    }

    StockBaseInfroManager m_master;
    StockMasterFile m_brokers;
    QWidget m_window;
    NSSearchStockCodeField* m_field = nullptr;
    QPushButton* m_other = nullptr;
    Picks m_picks;
};

TEST_F(NSSearchStockCodeFieldTest, SearchesTheFieldsMarket) {
    struct Case {
        uint64_t market;
        const char* text;
        Codes codes;
    };
    // The market narrows the match: 700 gives six codes over all markets but A000700 alone for the
    // mainland, where C430700 is left out. The lower-case bhx finds BHX and not its neighbour BHP,
    // so case is ignored and the last letter counts.
    const std::vector<Case> cases = {
        {SearchMarketFilter::kMarketHongKong, "7", {"E00700", "E12700"}},
        {SearchMarketFilter::kMarketAll,
         "700",
         {"E00700", "E12700", "A000700", "C430700", "N7000", "W00700"}},
        {SearchMarketFilter::kMarketMainland, "700", {"A000700"}},
        {SearchMarketFilter::kMarketUS, "7", {"N7000"}},
        {SearchMarketFilter::kMarketAustralia, "bhx", {"BHX"}},
        {SearchMarketFilter::kMarketSingapore, "D0", {"D05"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in market " + std::to_string(c.market));
        m_field->setMarketType(c.market);
        // Without this the new text would be added to the last case's: 700 typed after 7 would
        // search for 7700.
        m_field->setStringValue("");
        type(c.text);
        EXPECT_EQ(listed(), c.codes);
        EXPECT_EQ(selected(), 0);
        EXPECT_TRUE(shown());
        EXPECT_EQ(QApplication::focusWidget(), m_field->textField());
        // Closed again so that the next round's shown() check can pass only if that round's search
        // opened the list.
        m_field->stockSearchPopover()->hide();
    }
}

TEST_F(NSSearchStockCodeFieldTest, NoMatchShowsTheTip) {
    type("ZZZ");
    EXPECT_EQ(listed(), Codes{});
    EXPECT_NE(TableHelpers::tipView(m_field->mSearchPopoverShowViewController().tableView()), nullptr);
    EXPECT_EQ(selected(), -1);
}

TEST_F(NSSearchStockCodeFieldTest, KeysMoveTheSelectionAndReturnPicks) {
    // In the fixture's default market this lists E00700 and E12700, so the valid rows are 0 and 1.
    // Up stays at 0, Tab moves to 1 and Down stays at 1: the selection stops at both ends and does
    // not wrap round.
    type("7");
    QTest::keyClick(m_field->textField(), Qt::Key_Up);
    EXPECT_EQ(selected(), 0);
    QTest::keyClick(m_field->textField(), Qt::Key_Tab);
    EXPECT_EQ(selected(), 1);
    QTest::keyClick(m_field->textField(), Qt::Key_Down);
    EXPECT_EQ(selected(), 1);
    QTest::keyClick(m_field->textField(), Qt::Key_Return);
    EXPECT_EQ(m_picks.picked, Codes{"E12700"});
    // Source 0 marks a security from the navigation master; a pick from the broker file carries 1,
    // as the next test shows.
    EXPECT_EQ(m_picks.sources, std::vector<uint64_t>{0});
    // While the list is open the keys are used up by it and none reaches the delegate as a
    // command.
    EXPECT_TRUE(m_picks.commands.empty());
    EXPECT_FALSE(shown());
    // Not global: the text stays.
    EXPECT_EQ(m_field->stringValue(), "7");
    EXPECT_EQ(m_field->historyCache().queryAllStockCode(), Codes{"E12700"});
    // With the list closed the commands go to the screen.
    m_field->stockSearchPopover()->hide();
    QTest::keyClick(m_field->textField(), Qt::Key_Return);
    EXPECT_EQ(m_picks.commands.size(), 1u);
}

TEST_F(NSSearchStockCodeFieldTest, BrokerPicksKeepPrefixAndListOnlyInTheirMarket) {
    // A global field empties its text after a pick, unlike the one above, which keeps it.
    m_field->setGlobal(true);
    m_field->setMarketType(SearchMarketFilter::kMarketAustralia);
    type("BHP");
    QTest::keyClick(m_field->textField(), Qt::Key_Return);
    EXPECT_EQ(m_picks.picked, Codes{"BHP"});
    EXPECT_EQ(m_picks.sources, std::vector<uint64_t>{1});
    EXPECT_EQ(m_field->stringValue(), "");
    // The history stores a broker code with its market in front, mktAU_BHP, while the list and the
    // delegate get the bare BHP. The prefix is what ties the entry to Australia when the history
    // is loaded.
    EXPECT_EQ(m_field->historyCache().queryAllStockCode(), Codes{"mktAU_BHP"});
    m_field->historyCache().saveStockCode("E00700");
    m_field->historyCache().saveStockCode("C430700");
    // The history now holds three codes, and each market's load shows just its own one: BHP, then
    // E00700, then C430700. Changing the market is followed by a load each time, because the list
    // checked is the one loadCacheData fills.
    m_field->loadCacheData();
    EXPECT_EQ(listed(), Codes{"BHP"});
    m_field->setMarketType(SearchMarketFilter::kMarketHongKong);
    m_field->loadCacheData();
    EXPECT_EQ(listed(), Codes{"E00700"});
    // The mainland lists the third board from the history.
    m_field->setMarketType(SearchMarketFilter::kMarketMainland);
    m_field->loadCacheData();
    EXPECT_EQ(listed(), Codes{"C430700"});
}

TEST_F(NSSearchStockCodeFieldTest, FocusOpensTheHistoryAndWritingSearchesNothing) {
    m_field->historyCache().saveStockCode("E00005");
    m_field->historyCache().saveStockCode("E00700");
    m_field->textField()->setFocus();
    EXPECT_TRUE(shown());
    // Newest first: E00700 was saved last and stands on top.
    EXPECT_EQ(listed(), (Codes{"E00700", "E00005"}));
    // Text set by the program leaves the history list in place, where typing the same letters
    // would have searched.
    m_field->setStringValue("TX");
    EXPECT_EQ(listed(), (Codes{"E00700", "E00005"}));
}

TEST_F(NSSearchStockCodeFieldTest, TheHistoryFileOpensOnFirstUseNotWhenMade) {
    const auto path = m_dir / "Later.db";
    NSSearchStockCodeField field(m_master, m_brokers, path.string());
    // The constructor stores the path without touching the disk; the first save creates the file.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(field.historyCache().saveStockCode("E00700"));
    EXPECT_TRUE(std::filesystem::exists(path));
    // A second manager on the same path reads the code back, which shows it reached the file and
    // not just the field's memory.
    EXPECT_EQ(KQHistorySearchedManager(path.string()).queryAllStockCode(), Codes{"E00700"});
}

TEST_F(NSSearchStockCodeFieldTest, TheListIsMadeWhenFirstNeededNotWhenMade) {
    NSSearchStockCodeField field(m_master, m_brokers, (m_dir / "List.db").string());
    field.show();
    // hasMadeStockSearchPopover has to be the question here, since stockSearchPopover() would make
    // the popover just by being called.
    EXPECT_FALSE(field.hasMadeStockSearchPopover());
    // Keys with the list closed go to the delegate and make nothing.
    QTest::keyClick(field.textField(), Qt::Key_Down);
    EXPECT_FALSE(field.hasMadeStockSearchPopover());
    field.searchActionWithText(QStringLiteral("7"));
    ASSERT_TRUE(field.hasMadeStockSearchPopover());
    EXPECT_TRUE(field.stockSearchPopover()->isShown());
    EXPECT_GT(field.mSearchPopoverShowViewController().arry().rowCount(), 0);
}

TEST_F(NSSearchStockCodeFieldTest, PickWithoutDelegateKeepsPopoverStoresNothing) {
    // With nobody to take the pick, Return neither closes the list nor writes to the history, so
    // the user's choice is not recorded as made.
    m_field->setDelegate(nullptr);
    type("7");
    QTest::keyClick(m_field->textField(), Qt::Key_Return);
    EXPECT_TRUE(shown());
    EXPECT_EQ(m_field->historyCache().queryAllStockCode(), Codes{});
}

// The tip over an empty result is a key of no text of its own: the shipped tables give it one in every
// language, or the search shows the key.
TEST(NSSearchStockCodeFieldTextsTest, TheNoMatchTipIsTranslatedInEveryLanguage) {
    for (const char* language : {"zh-Hans", "zh-Hant", "en"}) {
        const auto table =
            StringsTable::load(sourceRoot() / "resources" / "strings" / language / "Localizable.strings");
        // Fatal for both checks, as the next lines read through the optional and then through the
        // pointer, which is null when the key is missing.
        ASSERT_TRUE(table.has_value()) << language;
        const std::string* tip = table->find("Trade_wppgp");
        ASSERT_TRUE(tip) << language;
        EXPECT_FALSE(tip->empty()) << language;
    }
}

}  // namespace
}  // namespace kq::test
