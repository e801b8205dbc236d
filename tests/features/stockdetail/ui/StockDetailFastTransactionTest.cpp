/*
 * Tests the button bar for quick trading, related warrants and contracts, and price alerts. The
 * bar gets its counts and alert state from hooks that read the fixture's maps, and each button
 * calls a hook that appends a line to one list, so a test sets the data, gives the bar a code and
 * reads back buttons or calls. The bell also follows changes of the shared preferences without a
 * new code.
 */
#include "features/stockdetail/ui/StockDetailOfFastTransactionViewController.h"

#include "ScreenTest.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"

#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kq::test {
namespace {

using Strings = std::vector<std::string>;

class FastTransactionTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        AppUser::defaultUser().setUAPID("7");
        m_bar = std::make_unique<StockDetailOfFastTransactionViewController>();
        // The hooks are given by position: count, has alert, trade, related list, alert. They
        // capture the fixture, so the bar must not outlive it.
        m_bar->setHooks({
            [this](const std::string& code, bool bull) {
                // A code not in the map counts as 0 for both kinds. The flag picks the contracts
                // when true and the warrants when false.
                const auto found = m_counts.find(code);
                return found == m_counts.end() ? 0 : (bull ? found->second.second : found->second.first);
            },
            [this](const std::string& code) { return m_alerts.count(code) > 0; },
            [this](const std::string& code) { m_handed.push_back("trade " + code); },
            [this](const std::string& code, int32_t index) {
                m_handed.push_back("related " + code + " " + std::to_string(index));
            },
            [this](const std::string& code) { m_handed.push_back("alert " + code); },
        });
        m_bar->view()->resize(360, 25);
        m_bar->view()->show();
    }
    void TearDown() override {
        // The bar is destroyed before the preferences it follows are reset.
        m_bar.reset();
        AppUserPreference::resetForTesting();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    StockDetailOfFastTransactionView* bar() { return m_bar->barView(); }

    std::map<std::string, std::pair<int32_t, int32_t>> m_counts;  // warrants, contracts
    std::set<std::string> m_alerts;
    Strings m_handed;
    std::unique_ptr<StockDetailOfFastTransactionViewController> m_bar;
};

TEST_F(FastTransactionTest, TheRelatedButtonsByTheirCounts) {
    m_counts = {{"E00700", {5, 0}}, {"E00005", {0, 3}}, {"E00001", {2, 4}}};
    struct Case {
        const char* code;
        bool shown;
        const char* woLun;
        bool woLunEnabled;
        const char* niuXiong;
        bool niuXiongEnabled;
    };
    // One count above 0 shows both buttons, and the one with 0 is disabled. E00002 is not in the
    // map, so both its counts are 0 and both buttons are hidden.
    for (const Case& c : {Case{"E00700", true, "窝轮(5)", true, "牛熊(0)", false},
                          Case{"E00005", true, "窝轮(0)", false, "牛熊(3)", true},
                          Case{"E00001", true, "窝轮(2)", true, "牛熊(4)", true}, Case{"E00002", false, "", false, "", false}}) {
        m_bar->onItemChangeWithStockCode(c.code);
        EXPECT_EQ(!bar()->woLunButton()->isHidden(), c.shown) << c.code;
        EXPECT_EQ(!bar()->niuXiongButton()->isHidden(), c.shown) << c.code;
        if (c.shown) {
            EXPECT_EQ(bar()->woLunButton()->text().toStdString(), c.woLun) << c.code;
            EXPECT_EQ(bar()->woLunButton()->isEnabled(), c.woLunEnabled) << c.code;
            EXPECT_EQ(bar()->niuXiongButton()->text().toStdString(), c.niuXiong) << c.code;
            EXPECT_EQ(bar()->niuXiongButton()->isEnabled(), c.niuXiongEnabled) << c.code;
        }
    }
}

TEST_F(FastTransactionTest, TheButtonsHandTheCodeOnAndAnEmptyCodeChangesNothing) {
    m_counts = {{"E00700", {5, 2}}};
    m_bar->onItemChangeWithStockCode("E00700");
    // An empty code must leave the stock in place; the clicks below still hand on E00700.
    m_bar->onItemChangeWithStockCode("");
    EXPECT_EQ(bar()->stockCode(), "E00700");
    QTest::mouseClick(bar()->fastTransactionButton(), Qt::LeftButton);
    QTest::mouseClick(bar()->woLunButton(), Qt::LeftButton);
    QTest::mouseClick(bar()->niuXiongButton(), Qt::LeftButton);
    QTest::mouseClick(bar()->buttonViewNotice(), Qt::LeftButton);
    // The related hook gets index 0 for warrants and 1 for contracts.
    EXPECT_EQ(m_handed, (Strings{"trade E00700", "related E00700 0", "related E00700 1", "alert E00700"}));

    m_bar->onItemChangeWithStockCode("W2330");
    EXPECT_TRUE(bar()->fastTransactionButton()->isHidden());  // no quick trade of a Taiwan security
    // Going back to a Hong Kong code must show the button again, so hiding it is not permanent.
    m_bar->onItemChangeWithStockCode("E00700");
    EXPECT_FALSE(bar()->fastTransactionButton()->isHidden());
}

TEST_F(FastTransactionTest, TheBellFollowsTheAlertListWithoutAChangeOfStock) {
    // Alerts on other stocks must not light the bell of E00700.
    m_alerts = {"E00005", "E00001"};
    m_bar->onItemChangeWithStockCode("E00700");
    EXPECT_FALSE(bar()->buttonViewNotice()->isSelected());
    // The hook would now answer true, but the bar has no reason to ask until the preference is
    // set. That list is passed empty, so the lit bell shows that the bar asks the hook and does
    // not read the list itself.
    m_alerts.insert("E00700");
    // The alert engine replaces the list after each change.
    AppUserPreference::defaultPreference()->setIndividualPriceNoticSetingS({});
    EXPECT_TRUE(bar()->buttonViewNotice()->isSelected());
    // The same path in reverse: setting the preference again makes the bar ask once more and
    // switch the bell off.
    m_alerts.erase("E00700");
    AppUserPreference::defaultPreference()->setIndividualPriceNoticSetingS({});
    EXPECT_FALSE(bar()->buttonViewNotice()->isSelected());
}

}  // namespace
}  // namespace kq::test
