/*
 * Tests the specialty tab screen and the feature launcher as real widgets, with their surroundings
 * replaced by callbacks that log what they receive. Codes handed to the tab screen are passed on
 * to the page they concern, and a launcher button closes the launcher, switches mode or tab, or
 * opens a page. Other tests measure the laid-out widgets, so these are shown and given time to lay
 * out first. Objects passed to a screen by pointer are declared before it and so outlive it.
 */
#include "features/navigation/ui/KQNavgatorViewController.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/navigation/ui/VQSepcialtyTabViewController.h"

#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/KQUndoManager.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "platform/Bundle.h"
#include "platform/MarketClock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kq::test {
namespace {

class FeatureTabScreensTest : public ScreenTest {
protected:
    // Builds the tab screen with callbacks that write one line per call into m_calls. They capture
    // the fixture, so the screen must not outlive it. The fixed size gives the view a defined area
    // before a test lays it out.
    std::unique_ptr<VQSepcialtyTabViewController> makeTabs(bool publicEdition) {
        VQSepcialtyTabViewController::Environment environment;
        environment.publicEdition = publicEdition;
        environment.warrantStockCode = [this](const std::string& code) {
            m_calls.push_back("warrant " + code);
        };
        environment.bullbearStockCode = [this](const std::string& code) {
            m_calls.push_back("bullbear " + code);
        };
        environment.brokerSeatNo = [this](const std::string& seat) { m_calls.push_back("seat " + seat); };
        environment.brokerSearch = [this](const std::string& broker, const std::string& seat,
                                          const std::optional<std::string>& code) {
            // A missing stock code is logged as "-", which keeps it distinguishable from an empty
            // one.
            m_calls.push_back("broker " + broker + " " + seat + " " + code.value_or("-"));
        };
        auto tabs = std::make_unique<VQSepcialtyTabViewController>(std::move(environment));
        tabs->view()->resize(800, 500);
        return tabs;
    }

    std::vector<std::string> m_calls;
};

TEST_F(FeatureTabScreensTest, TabsSwitchAndPassCodesOn) {
    auto tabs = makeTabs(false);
    EXPECT_TRUE(tabs->allowSearch());
    tabs->selectTabWithIdentifier("kSpeciatyRanking");
    EXPECT_EQ(tabs->selectedIndex(), 5);
    EXPECT_FALSE(tabs->allowSearch());
    EXPECT_TRUE(tabs->tabButton(5)->isChecked());
    // The broker edition has no recommendations tab, so the request is ignored and ranking, at
    // index 5 here, stays selected.
    tabs->selectTabWithIdentifier("kSpeciatyRecommends");
    EXPECT_EQ(tabs->selectedIndex(), 5);
    tabs->onItemChangeWithStockCode("E00700", 1);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_TRUE(tabs->allowSearch());
    // Without an index the code goes to the tab already selected, here tab 1, which logs "bullbear
    // E00005".
    tabs->onItemChangeWithStockCode("E00005");
    // This call adds no entry to the log, unlike the calls for tabs 1 and 4 around it.
    tabs->onItemChangeWithStockCode("E00700", 2);
    tabs->onItemChangeWithStockCode("1234", 4);
    EXPECT_EQ(tabs->selectedIndex(), 4);
    tabs->onItemChangeWithStockCode("E00005");
    // A broker without a seat is not enough: the selection stays on 4 and nothing is logged.
    tabs->onItemChangeWithUserInfo({{"broker", "B1"}}, 3);
    EXPECT_EQ(tabs->selectedIndex(), 4);
    tabs->onItemChangeWithUserInfo({{"broker", "B1"}, {"seat", "S1"}}, 2);
    EXPECT_EQ(tabs->selectedIndex(), 2);
    tabs->onItemChangeWithUserInfo({{"broker", "B1"}, {"seat", "S1"}, {"stockCode", "E00700"}}, 3);
    EXPECT_EQ(tabs->selectedIndex(), 3);
    // Four entries from the calls above: the code sent while tab 4 was selected and the broker
    // sent to tab 2 leave no trace.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"bullbear E00700", "bullbear E00005", "seat 1234",
                                                 "broker B1 S1 E00700"}));
}

// Every title shows whole in its tab with a gap to the next one, and every tab is on the strip, in both
// languages and editions, on the screen of a 1024-point and of a 1280-point window. The strip is shared
// equally where the titles leave it so, as the Chinese ones do; English titles that need more take it.
TEST_F(FeatureTabScreensTest, TheTabTitlesShowWholeWithGapsInBothLanguages) {
    struct Case {
        bool english;
        bool publicEdition;
        int width;
    };
    // The Chinese cases have to come first, since English, once switched on, stays on until the
    // test ends.
    const Case cases[] = {{false, true, 960}, {false, false, 1224}, {true, true, 960},
                          {true, false, 960}, {true, true, 1224},   {true, false, 1224}};
    constexpr int kLeastGap = 12;
    std::optional<EnglishScreens> english;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.english ? "English" : "Chinese") +
                     (c.publicEdition ? ", public, " : ", ") + std::to_string(c.width));
        // Created at the first English case and kept for the later ones, before the tabs are made
        // so that their titles are already English.
        if (c.english && !english) english.emplace(m_dir / "resources");
        auto tabs = makeTabs(c.publicEdition);
        tabs->view()->resize(c.width, 500);
        tabs->view()->show();
        // Lets the pending layout run, because the widths measured below are not settled before
        // that.
        QApplication::processEvents();
        const int count = static_cast<int>(tabs->tabs().tabs().size());
        for (int index = 0; index < count; ++index) {
            const QAbstractButton& tab = *tabs->tabButton(index);
            SCOPED_TRACE(tab.text().toStdString());
            if (!c.english) {
                // The division drops the remainder, hence the tolerance of one pixel: 960 over
                // nine tabs gives 106 with 6 pixels left to spread.
                EXPECT_NEAR(tab.width(), c.width / count, 1);
            }
            // The point lies one past the tab's last pixel, so it may equal the view's width but
            // not exceed it. A tab pushed off the strip fails here.
            EXPECT_LE(tab.mapTo(tabs->view(), QPoint(tab.width(), 0)).x(), c.width);
            const int title = tab.fontMetrics().horizontalAdvance(tab.text());
            EXPECT_LE(title + kLeastGap, tab.width()) << title << " in " << tab.width();
        }
        saveShot(*tabs->view(),
                 std::string("feature-tabs-") + (c.english ? "en-" : "zh-") + std::to_string(c.width));
    }
}

TEST_F(FeatureTabScreensTest, TheLauncherJumpsAndClosesFirst) {
    // The environment below keeps raw pointers to these objects, so they are declared before the
    // modes screen and destroyed after it.
    QWidget content;
    QLineEdit title;
    KQUndoManager undo;
    ModeNavigationViewController::Environment modesEnvironment;
    modesEnvironment.contentContainer = &content;
    modesEnvironment.windowTitleLabel = &title;
    modesEnvironment.undoManager = &undo;
    modesEnvironment.user = &AppUser::defaultUser();
    modesEnvironment.setting = &AppSetting::defaultSetting();
    // The tab screen takes mode index 2. It is the public edition, which puts ranking at index 6.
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
    environment.user = &AppUser::defaultUser();
    environment.setting = &AppSetting::defaultSetting();
    environment.modes = &modes;
    environment.closeLauncher = [&] { ++closed; };
    environment.selectMarket = [&](int market) { markets.push_back(market); };
    environment.openWebPage = [&](const std::string& address, const std::string&) {
        pages.push_back(address);
    };
    environment.analysisHost = "analysis.example";
    environment.publicEdition = true;
    KQNavgatorViewController launcher(std::move(environment));
    launcher.view()->show();
    using Feature = KQNavgatorViewController::Feature;
    EXPECT_TRUE(launcher.button(Feature::Tuijianxuangu)->isVisible());

    // One click does three things: it closes the launcher, switches to mode 2 and selects ranking
    // inside that mode's tab screen.
    QTest::mouseClick(launcher.button(Feature::Paihangbang), Qt::LeftButton);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(modes.selecteIndex(), 2);
    EXPECT_EQ(tabs->selectedIndex(), 6);
    launcher.buttonAction(Feature::Xingutong);
    EXPECT_EQ(modes.selecteIndex(), 3);
    launcher.buttonAction(Feature::AH);
    EXPECT_EQ(modes.selecteIndex(), 1);
    // This feature switches to mode 1 and also asks for market 6. The two features before it asked
    // for no market.
    EXPECT_EQ(markets, std::vector<int>{6});
    launcher.buttonAction(Feature::VaroView);
    // Four features have been used and the launcher was closed three times, so closing is not part
    // of every action.
    EXPECT_EQ(closed, 3);
    ASSERT_EQ(pages.size(), 1u);
    // rfind with position 0 tests for a prefix. The rest of the query depends on the language in
    // the settings and is left open.
    EXPECT_EQ(pages[0].rfind("https://analysis.example/VAROView.aspx?style=w&Lan=", 0), 0u);
}

// Today's grey-market button opens the broker queue of each grey-market security of the Hong Kong market's
// day, in the calendar's order, and says so when the calendar is of another day.
TEST_F(FeatureTabScreensTest, GreyMarketButtonOpensEachOfTodaysBrokerQueues) {
    const int32_t today = MarketClock::today();
    // The calendar must carry the market's date, or today's date while the market date is still 0.
    // A calendar of the right day without securities opens nothing and gives no alert, whereas a
    // missing, undated or differently dated one gives the alert.
    const struct {
        const char* name;
        const char* calendar;  // null: no calendar
        int32_t marketDate;
        std::vector<std::string> opened;
        bool alert;
    } cases[] = {
        {"market's day",
         "[DARKPOOL]\r\nDATE=20240110\r\nITEM1=E02552\r\nITEM2=E09999\r\nITEM3=E00700\r\n",
         20240110,
         {"E02552", "E09999", "E00700"},
         false},
        {"market's day, no securities", "[DARKPOOL]\r\nDATE=20240110\r\n", 20240110, {}, false},
        {"another day", "[DARKPOOL]\r\nDATE=20240109\r\nITEM1=E02552\r\n", 20240110, {}, true},
        {"no market date yet, of today", nullptr, 0, {"E02552"}, false},
        {"no market date yet, of another day",
         "[DARKPOOL]\r\nDATE=20240110\r\nITEM1=E02552\r\n",
         0,
         {},
         true},
        {"undated", "[DARKPOOL]\r\nITEM1=E02552\r\n", 0, {}, true},
        {"no calendar", nullptr, 20240110, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<KQDarkPool> pool;
        const std::string todays = "[DARKPOOL]\r\nDATE=" + std::to_string(today) + "\r\nITEM1=E02552\r\n";
        // The case's name decides here: the text "of today" selects a calendar written with the
        // current date, which a constant in the table cannot hold. Renaming that case would turn
        // it into one without a calendar.
        const bool ofToday = std::string_view(c.name).find("of today") != std::string_view::npos;
        // Otherwise the pool stays null, which is how the launcher is told that there is no
        // calendar.
        if (c.calendar || ofToday) {
            pool = std::make_shared<KQDarkPool>();
            const auto path = m_dir / "Darkpool.ini";
            // The temporary stream is closed at the end of the statement, so the file is complete
            // before it is read. Binary mode keeps the \r\n line ends as written, and opening it
            // replaces the previous case's file.
            std::ofstream(path, std::ios::binary) << (ofToday ? todays : std::string(c.calendar));
            pool->readDataFromPath(path.string());
        }
        std::vector<std::string> opened;
        std::vector<std::string> alerts;
        int closed = 0;
        KQNavgatorViewController::Environment environment;
        environment.user = &AppUser::defaultUser();
        environment.setting = &AppSetting::defaultSetting();
        environment.closeLauncher = [&] { ++closed; };
        environment.darkPool = [pool] { return pool; };
        environment.marketDate = [&c] { return c.marketDate; };
        environment.openDalishiWithStockCode = [&](const std::string& code) { opened.push_back(code); };
        environment.showAlert = [&](const std::string& message) { alerts.push_back(message); };
        KQNavgatorViewController launcher(std::move(environment));
        launcher.view()->show();
        QTest::mouseClick(launcher.button(KQNavgatorViewController::Feature::TodayAnPan), Qt::LeftButton);
        // Compares order as well as content: the queues open as ITEM1, ITEM2, ITEM3 and are not
        // sorted by code.
        EXPECT_EQ(opened, c.opened);
        // The expected message goes through the same localization as the shown one, so the check
        // does not depend on the language in use.
        EXPECT_EQ(alerts, c.alert ? std::vector<std::string>{LocalizedString("今日无暗盘报价信息")}
                                  : std::vector<std::string>{});
        // The check leaves the launcher open.
        EXPECT_EQ(closed, 0);
    }
}

// Every tile of the feature launcher shows its own picture over its caption, and the caption shows whole
// within the tile in both languages (an English one on two lines).
TEST_F(FeatureTabScreensTest, TheLauncherTilesShowTheirPicturesAndWholeCaptions) {
    for (const auto& entry : std::filesystem::directory_iterator(sourceRoot() / "resources" / "images")) {
        if (entry.path().filename().string().starts_with("launcher_")) {
            // This form of copy_file throws if the target exists, so the test relies on its own
            // folder not holding these pictures yet.
            std::filesystem::copy_file(entry.path(),
                                       m_dir / "resources" / "images" / entry.path().filename());
        }
    }
    // Clears what was cached before the copy, so the launcher looks the pictures up again in the
    // test's folder.
    ImageUtils::clearImageCache();
    using Feature = KQNavgatorViewController::Feature;
    for (const bool english : {false, true}) {
        // Declared before the launcher, so English stays in force until the launcher is gone, and
        // it ends with the pass.
        std::optional<EnglishScreens> inEnglish;
        if (english) inEnglish.emplace(m_dir / "resources");
        KQNavgatorViewController::Environment environment;
        environment.user = &AppUser::defaultUser();
        environment.setting = &AppSetting::defaultSetting();
        environment.publicEdition = true;
        KQNavgatorViewController launcher(std::move(environment));
        launcher.view()->show();
        // The picture is grabbed once, so the tiles must be on screen by then. The last tile
        // stands for the others.
        ASSERT_TRUE(pumpEventsUntil([&] { return launcher.button(Feature::TodayAnPan)->isVisible(); }));
        const QImage panel = launcher.view()->grab().toImage();
        // The corner pixel serves as the panel's background colour, so no tile may reach into that
        // corner.
        const QColor background = pixel(panel, 1, 1);
        // Relies on the features being numbered from 0 without gaps and on TodayAnPan being the
        // last. A feature added after it would not be checked.
        for (int index = 0; index <= static_cast<int>(Feature::TodayAnPan); ++index) {
            const auto feature = static_cast<Feature>(index);
            QAbstractButton* tile = launcher.button(feature);
            QLabel* caption = launcher.caption(feature);
            ASSERT_NE(caption, nullptr);
            SCOPED_TRACE(caption->text().toStdString());
            // right() and bottom() give the last pixel inside the tile, so a tile that ends
            // exactly at the panel's edge still passes.
            EXPECT_TRUE(tile->geometry().right() < launcher.view()->width());
            EXPECT_TRUE(tile->geometry().bottom() < launcher.view()->height());
            // The picture's middle is drawn, not the panel's background.
            const QPoint middle =
                tile->mapTo(launcher.view(), QPoint(KQNavgatorViewController::kTileWidth / 2,
                                                    KQNavgatorViewController::kTileImageTop +
                                                        KQNavgatorViewController::kTileImageSide / 2 - 8));
            EXPECT_FALSE(sameRgb(pixel(panel, middle.x(), middle.y()), background, 8));
            // The caption, wrapped at its words, fits its room under the picture.
            const QFontMetrics metrics(caption->font());
            // The width is the caption's own and the height of 1000 is ample, so the result is the
            // height the wrapped text really needs.
            const QRect needed = metrics.boundingRect(QRect(0, 0, caption->width(), 1000),
                                                      Qt::AlignHCenter | Qt::TextWordWrap, caption->text());
            EXPECT_LE(needed.height(), caption->height());
            // Wrapping breaks between words only. A single word wider than the caption would be
            // cut at the side without adding to the height, so words are measured one by one.
            for (const QString& word : caption->text().split(QLatin1Char(' '))) {
                EXPECT_LE(metrics.horizontalAdvance(word), caption->width()) << word.toStdString();
            }
            EXPECT_EQ(tile->toolTip(), caption->text());
        }
        saveShot(*launcher.view(), english ? "feature-launcher-en" : "feature-launcher-zh");
    }
}

// The analysis page's address is made of the user and the settings the launcher is handed: one made
// without either is refused at once.
TEST_F(FeatureTabScreensTest, ALauncherWithoutTheUserOrTheSettingsIsRefused) {
    for (const bool withUser : {false, true}) {
        KQNavgatorViewController::Environment environment;
        // Exactly one of the two pointers is null in each pass, so a check of the user alone or of
        // the settings alone would fail one of them.
        environment.user = withUser ? &AppUser::defaultUser() : nullptr;
        environment.setting = withUser ? nullptr : &AppSetting::defaultSetting();
        EXPECT_THROW(KQNavgatorViewController launcher(std::move(environment)), std::invalid_argument)
            << withUser;
    }
}

}  // namespace
}  // namespace kq::test
