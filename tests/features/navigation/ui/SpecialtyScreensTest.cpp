/*
 * Checks how codes and commands travel through the specialty tabs and the launcher that opens
 * them. The tabs take a stock code or a broker's details with an optional tab number, switch tab
 * and hand the values to callbacks. The launcher turns a feature button into a mode to select, a
 * tab, a market or a web page. The screens get their surroundings as Environment structs, so the
 * tests replace the callbacks with lambdas that record what was asked.
 */
#include "features/navigation/ui/KQNavgatorViewController.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/navigation/ui/VQSepcialtyTabViewController.h"

#include "ScreenTest.h"
#include "foundation/KQUndoManager.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

class SpecialtyScreensTest : public ScreenTest {
protected:
    // Builds the tabs with callbacks that write one line per call into m_calls, so one vector
    // shows both the values and their order. The lambdas hold the fixture's this, so the tabs must
    // not outlive the test.
    std::unique_ptr<VQSepcialtyTabViewController> makeTabs(bool publicEdition) {
        VQSepcialtyTabViewController::Environment environment;
        environment.publicEdition = publicEdition;
        environment.warrantStockCode = [this](const std::string& code) {
            m_calls.push_back("warrant " + code);
        };
        environment.bullbearStockCode = [this](const std::string& code) {
            m_calls.push_back("bullbear " + code);
        };
        environment.brokerSeatNo = [this](const std::string& seat) {
            m_calls.push_back("seat " + seat);
        };
        environment.brokerSearch = [this](const std::string& broker, const std::string& seat,
                                          const std::optional<std::string>& code) {
            // A dash stands for a search without a stock code, which keeps it apart from one with
            // an empty code.
            m_calls.push_back("broker " + broker + " " + seat + " " + code.value_or("-"));
        };
        auto tabs = std::make_unique<VQSepcialtyTabViewController>(std::move(environment));
        tabs->view()->resize(800, 500);
        return tabs;
    }

    std::vector<std::string> m_calls;
};

TEST_F(SpecialtyScreensTest, TabsSwitchAndPassCodesOn) {
    auto tabs = makeTabs(false);
    EXPECT_TRUE(tabs->allowSearch());
    tabs->selectTabWithIdentifier("kSpeciatyRanking");
    EXPECT_EQ(tabs->selectedIndex(), 5);
    EXPECT_FALSE(tabs->allowSearch());
    EXPECT_TRUE(tabs->tabButton(5)->isChecked());
    // This identifier leaves the selection at 5 in an edition that is not public; an identifier
    // that cannot be selected does not reset the tabs.
    tabs->selectTabWithIdentifier("kSpeciatyRecommends");
    EXPECT_EQ(tabs->selectedIndex(), 5);
    tabs->onItemChangeWithStockCode("E00700", 1);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_TRUE(tabs->allowSearch());
    // Without a tab number the code goes to the current tab, here 1, and is recorded as a second
    // bullbear call.
    tabs->onItemChangeWithStockCode("E00005");
    tabs->onItemChangeWithStockCode("E00700", 2);
    tabs->onItemChangeWithStockCode("1234", 4);
    EXPECT_EQ(tabs->selectedIndex(), 4);
    // Tab 4 is current and takes seats, so a stock code without a tab number adds nothing to
    // m_calls.
    tabs->onItemChangeWithStockCode("E00005");
    // A broker without a seat is ignored: the tab stays at 4 and no search is recorded.
    tabs->onItemChangeWithUserInfo({{"broker", "B1"}}, 3);
    EXPECT_EQ(tabs->selectedIndex(), 4);
    tabs->onItemChangeWithUserInfo({{"broker", "B1"}, {"seat", "S1"}}, 2);
    EXPECT_EQ(tabs->selectedIndex(), 2);
    tabs->onItemChangeWithUserInfo({{"broker", "B1"}, {"seat", "S1"}, {"stockCode", "E00700"}}, 3);
    EXPECT_EQ(tabs->selectedIndex(), 3);
    // Eight changes were sent and four are recorded. Tab 1 gave the two bullbear lines, tab 4 the
    // seat and tab 3 the full broker search; the two changes aimed at tab 2 switched the tab
    // without a call.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"bullbear E00700", "bullbear E00005", "seat 1234",
                                                 "broker B1 S1 E00700"}));
}

TEST_F(SpecialtyScreensTest, TheLauncherJumpsAndClosesFirst) {
    // Declared before modes and launcher, which keep pointers to these objects and are destroyed
    // first, in reverse order.
    QWidget content;
    QLineEdit title;
    KQUndoManager undo;
    ModeNavigationViewController::Environment modesEnvironment;
    modesEnvironment.contentContainer = &content;
    modesEnvironment.windowTitleLabel = &title;
    modesEnvironment.undoManager = &undo;
    // The tabs become the mode at index 2 and are owned by the environment from here on; the raw
    // pointer is fetched back from modes further down.
    modesEnvironment.screens[2] = makeTabs(true);
    ModeNavigationViewController modes(std::move(modesEnvironment));
    modes.view()->resize(64, 600);
    auto* tabs = dynamic_cast<VQSepcialtyTabViewController*>(modes.viewControllerAtIndex(2));
    ASSERT_NE(tabs, nullptr);
    tabs->view();

    int closed = 0;
    std::vector<int> markets;
    std::vector<std::string> pages;
    KQNavgatorViewController::Environment environment;
    environment.modes = &modes;
    environment.closeLauncher = [&] {
        ++closed;
    };
    environment.selectMarket = [&](int market) {
        markets.push_back(market);
    };
    environment.openWebPage = [&](const std::string& address, const std::string&) {
        pages.push_back(address);
    };
    environment.analysisHost = "analysis.example";
    environment.publicEdition = true;
    KQNavgatorViewController launcher(std::move(environment));
    // isVisible is true only for a widget whose parents are shown too, so the launcher's view must
    // be shown before its button is checked.
    launcher.view()->show();
    using Feature = KQNavgatorViewController::Feature;
    EXPECT_TRUE(launcher.button(Feature::Tuijianxuangu)->isVisible());

    // A real click proves the button is wired up; the other features go straight to buttonAction.
    QTest::mouseClick(launcher.button(Feature::Paihangbang), Qt::LeftButton);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(modes.selecteIndex(), 2);
    // Two levels move at once: the mode changes to 2 and the tabs inside it to 6.
    EXPECT_EQ(tabs->selectedIndex(), 6);
    launcher.buttonAction(Feature::Xingutong);
    EXPECT_EQ(modes.selecteIndex(), 3);
    launcher.buttonAction(Feature::AH);
    EXPECT_EQ(modes.selecteIndex(), 1);
    // AH selects mode 1 and also asks for market 6; the features before it asked for no market.
    EXPECT_EQ(markets, std::vector<int>{6});
    launcher.buttonAction(Feature::VaroView);
    // Four features have run by now but the launcher closed three times, so a feature does not
    // have to close it.
    EXPECT_EQ(closed, 3);
    ASSERT_EQ(pages.size(), 1u);
    // rfind from position 0 can match only at the start, so this is a prefix check. The language
    // after Lan= is left open because it depends on the session.
    EXPECT_EQ(pages[0].rfind("https://analysis.example/VAROView.aspx?style=w&Lan=", 0), 0u);
}

}  // namespace
}  // namespace kq::test
