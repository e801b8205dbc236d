#include "features/ipo/core/KQShareVariable.h"
#include "features/ipo/ui/KQIPOViewController.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewController.h"
#include "features/ipo/ui/KQIPO_A_Market_ContentViewController.h"
#include "features/ipo/ui/KQIPO_HK_MarketContentViewController.h"
#include "features/ipo/ui/KQIPO_HK_MarketViewController.h"

#include "EnglishScreens.h"
#include "MainApiPeer.h"
#include "ScreenTest.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "http/RequestManager.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/ActivityDesk.h"
#include "localmarket/IpoDesk.h"
#include "peers/HttpApiPeer.h"
#include "platform/HttpClient.h"
#include "support/QuietPort.h"
#include "ui/KQShareButton.h"
#include "ui/KQTableHeaderView.h"
#include "ui/LocalizedText.h"
#include "ui/SharePicture.h"
#include "ui/ThemeColors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using localmarket::IpoDesk;
using nlohmann::json;
using peers::HttpApiPeer;

// A stock pane that writes down the codes it is switched to.
struct PaneRecord {
    std::vector<std::string> codes;
};

class IpoCentreScreenTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        std::string error;
        ASSERT_TRUE(m_peer.start(
            [this](peers::HttpTestServer& server) {
                m_desk.addRoutes(server);
                m_activities.addRoutes(server);
            },
            &error))
            << error;
    }
    void TearDown() override {
        m_centre.reset();
        m_peer.stop();
        RequestManager::setMaxReplyBytes(RequestManager::kDefaultMaxReplyBytes);
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    KQIPOViewController& makeCentre() {
        IpoCentreHooks hooks;
        hooks.reference = test::quietPort();
        hooks.user = &m_user;
        hooks.setting = &AppSetting::defaultSetting();
        hooks.makeStockPane = [record = m_pane] {
            IpoCentreHooks::StockPane pane;
            pane.controller = std::make_unique<ViewController>();
            pane.changeStockCode = [record](const std::string& code) { record->codes.push_back(code); };
            return pane;
        };
        hooks.showStock = [this](const std::string& code) { m_shownStocks.push_back(code); };
        hooks.hasChannelPermission = [this](const std::string& code) { return code != m_withheldCode; };
        hooks.openDocument = [this](const std::string& address) { m_opened.push_back(address); };
        hooks.placingResultBase = [this] { return m_peer->baseUrl(); };
        hooks.refreshAdvertisements = [this] { m_shared.refreshNewStockAdsSuccess(nullptr); };
        m_centre = std::make_unique<KQIPOViewController>(std::move(hooks));
        m_centre->view()->resize(1280, 700);
        m_centre->view()->show();
        return *m_centre;
    }
    KQIPO_HK_MarketViewController& pane() { return m_centre->hongKongPage().detailPane(); }
    KQIPO_A_MarketContentViewController& briefTable() { return pane().briefTab().AllView(); }
    size_t asked(std::string_view path) const { return m_peer->requests(path).size(); }
    bool briefShownFor(const std::string& code) {
        return pane().stockCode() == code && !pane().briefTab().loader().isLoading() &&
               !briefTable().dataSource().empty();
    }

    IpoDesk m_desk;
    localmarket::ActivityDesk m_activities;
    test::MainApiPeer m_peer;
    KQShareVariable m_shared;
    std::shared_ptr<PaneRecord> m_pane = std::make_shared<PaneRecord>();
    std::vector<std::string> m_shownStocks;
    std::vector<std::string> m_opened;
    std::string m_withheldCode;
    AppUser m_user;  // the screens' signed-in user, outliving them
    std::unique_ptr<KQIPOViewController> m_centre;
};

// The centre's screens follow the user and the settings they are handed from the start: a centre without
// either is refused as it is made.
TEST_F(IpoCentreScreenTest, TheCentreIsRefusedWithoutTheUserOrTheSettings) {
    for (const bool withUser : {false, true}) {
        IpoCentreHooks hooks;
        hooks.reference = test::quietPort();
        hooks.user = withUser ? &m_user : nullptr;
        hooks.setting = withUser ? nullptr : &AppSetting::defaultSetting();
        EXPECT_THROW(KQIPOViewController{std::move(hooks)}, std::invalid_argument) << withUser;
    }
}

TEST_F(IpoCentreScreenTest, OpensOnTheFirstListedStockAndFollowsTheTables) {
    auto& centre = makeCentre();
    const std::string firstListed = m_desk.hongKong()[IpoDesk::kApplyCount + IpoDesk::kListingCount].code;
    ASSERT_TRUE(test::pumpEventsUntil([&] { return briefShownFor(firstListed); }));
    EXPECT_EQ(asked(IpoDesk::kHomePath), 1u);
    EXPECT_EQ(asked(IpoDesk::kBriefPath), 1u);
    EXPECT_EQ(centre.currentPage(), 0);
    EXPECT_EQ(centre.paneWidth(), KQIPOViewController::kPaneWidth);
    EXPECT_EQ(pane().title(), QString::fromStdString("--(" + firstListed.substr(1) + ".HK)"));
    EXPECT_EQ(m_pane->codes, std::vector<std::string>{firstListed});
    EXPECT_TRUE(pane().placingResultButton()->isVisible());
    auto& panels = centre.hongKongPage().panels();
    EXPECT_EQ(panels.applyView().numberOfRows(), static_cast<int64_t>(IpoDesk::kApplyCount));
    EXPECT_EQ(panels.toBeListedView().numberOfRows(), static_cast<int64_t>(IpoDesk::kListingCount));
    EXPECT_EQ(panels.alreadyListedView().tableView()->selectedRow(), 0);
    // The brief's four sections, each under its heading.
    int headings = 0;
    for (const auto& row : briefTable().dataSource())
        headings += row.isHeading() ? 1 : 0;
    EXPECT_EQ(headings, 4);

    // A subscribing row: the other tables lose their selection, the placing result hides, hidden is passed.
    panels.applyView().tableView()->selectRow(1);
    const std::string applying = m_desk.hongKong()[1].code;
    ASSERT_TRUE(test::pumpEventsUntil([&] { return briefShownFor(applying); }));
    EXPECT_EQ(panels.alreadyListedView().tableView()->selectedRow(), -1);
    EXPECT_FALSE(pane().placingResultButton()->isVisible());
    EXPECT_TRUE(centre.hongKongPage().hiddenRight());
    EXPECT_EQ(m_pane->codes.back(), applying);

    // A double click opens a listed stock only.
    panels.applyView().tableViewDoubleAction(0);
    EXPECT_TRUE(m_shownStocks.empty());
    panels.alreadyListedView().tableViewDoubleAction(1);
    EXPECT_EQ(m_shownStocks, std::vector<std::string>{
                                 m_desk.hongKong()[IpoDesk::kApplyCount + IpoDesk::kListingCount + 1].code});

    // Each appearance asks for the lists once and shows the last code again without asking its brief anew.
    centre.view()->hide();
    centre.view()->show();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return asked(IpoDesk::kHomePath) == 2; }));
    ASSERT_TRUE(test::pumpEventsUntil([&] { return m_pane->codes.size() == 3; }));
    EXPECT_EQ(m_pane->codes.back(), applying);
    EXPECT_EQ(asked(IpoDesk::kBriefPath), 2u);
    EXPECT_TRUE(pane().placingResultButton()->isVisible());
}

TEST_F(IpoCentreScreenTest, EachOpeningRefreshesTheNewStockAdvertisements) {
    auto& centre = makeCentre();
    const auto adsAsked = [this] { return asked(localmarket::ActivityDesk::kAdvertisementPath); };
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !m_shared.adsModelsOfNewStock().empty(); }));
    EXPECT_EQ(adsAsked(), 1u);
    // The subscription message's advertisement is left out.
    for (const auto& ad : m_shared.adsModelsOfNewStock())
        EXPECT_EQ(ad->m_url().find("MsgSubscribe"), std::string::npos);
    const size_t kept = m_shared.adsModelsOfNewStock().size();
    // A tab change is no new opening; showing the centre again is.
    centre.tabView()->selectItemAtIndex(1);
    centre.tabView()->selectItemAtIndex(0);
    EXPECT_EQ(adsAsked(), 1u);
    centre.view()->hide();
    centre.view()->show();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return adsAsked() == 2; }));
    EXPECT_EQ(m_shared.adsModelsOfNewStock().size(), kept);
}

// In the public edition the pane's share button stands at the tab bar's right end, the placing-result button
// beside it, and shares the selected tab under a title band; a broker's own edition has no share button and
// the placing-result button keeps its place.
TEST_F(IpoCentreScreenTest, ThePaneSharesTheSelectedTabInThePublicEditionOnly) {
    m_user.setLedrinox(true);
    makeCentre();
    const std::string firstListed = m_desk.hongKong()[IpoDesk::kApplyCount + IpoDesk::kListingCount].code;
    ASSERT_TRUE(test::pumpEventsUntil([&] { return briefShownFor(firstListed); }));
    KQShareButton* share = pane().shareButton();
    ASSERT_TRUE(share);
    EXPECT_TRUE(share->isVisible());
    const int paneWidth = pane().view()->width();
    EXPECT_EQ(share->geometry(), QRect(paneWidth - 6 - 20, 33, 20, 20));
    const QRect placing = pane().placingResultButton()->geometry();
    EXPECT_EQ(placing.center().y(), share->geometry().center().y());
    EXPECT_EQ(share->x() - placing.right() - 1, 6);

    KQShareButtonDelegate* owner = share->delegate();
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->shareTypeForShareButton(share), KQShareButton::kShareTypeImage);
    EXPECT_EQ(owner->shareTitleForShareButton(share),
              pane().title().toStdString() + "-" + localizedText("新股简况").toStdString());
    // The brief's whole table under the title band, above the application band, and the table back at its
    // start.
    QScrollArea* table = briefTable().tableView();
    const auto picture = owner->imageForShareButton(share);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->deviceIndependentSize().toSize(),
              QSize(table->widget()->width(), table->widget()->height() +
                                                  KQIPO_HK_MarketViewController::kTitleBandHeight +
                                                  SharePicture::kBandHeight));
    const qreal ratio = picture->devicePixelRatio();
    EXPECT_TRUE(
        sameRgb(picture->pixelColor(QPoint(2, 2) * ratio), ThemeColors::colorWithName("g-background1")));
    EXPECT_EQ(table->verticalScrollBar()->value(), table->verticalScrollBar()->minimum());
    // The analysis tab shares under the brief's caption.
    pane().tabView()->selectItemAtIndex(3);
    EXPECT_EQ(owner->shareTitleForShareButton(share),
              pane().title().toStdString() + "-" + localizedText("新股简况").toStdString());
    pane().tabView()->selectItemAtIndex(1);
    EXPECT_EQ(owner->shareTitleForShareButton(share),
              pane().title().toStdString() + "-" + localizedText("新股孖展").toStdString());
    EXPECT_TRUE(owner->imageForShareButton(share));

    m_centre.reset();
    m_user.setLedrinox(false);
    makeCentre();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return briefShownFor(firstListed); }));
    EXPECT_EQ(pane().shareButton(), nullptr);
    EXPECT_EQ(pane().placingResultButton()->geometry(), placing);
}

TEST_F(IpoCentreScreenTest, ToBeListedRowsOfferThePlacingResultWithAGreyMarket) {
    auto& centre = makeCentre();
    auto& listing = centre.hongKongPage().panels().toBeListedView();
    ASSERT_TRUE(
        test::pumpEventsUntil([&] { return listing.numberOfRows() > 1 && !pane().stockCode().empty(); }));
    for (const int row : {0, 1}) {
        SCOPED_TRACE(row);
        listing.tableView()->selectRow(row);
        const auto& model = *listing.rowAt(row);
        ASSERT_EQ(pane().stockCode(), model.codeText());
        EXPECT_EQ(pane().placingResultButton()->isVisible(), model.hasGreyMarket());
        EXPECT_FALSE(centre.hongKongPage().hiddenRight());
        EXPECT_EQ(m_pane->codes.back(), model.codeText());
    }
    // The placing-result page of the code shown opens in the web panel.
    pane().moreButtonAction1();
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], m_peer->baseUrl() + "/IPOCalculator/PlacingResult?code=" + pane().stockCode());
}

TEST_F(IpoCentreScreenTest, TheWebTabHidesThePaneAndTheToggleCollapsesIt) {
    auto& centre = makeCentre();
    centre.tabView()->selectItemAtIndex(KQIPOViewController::kWebTab);
    EXPECT_EQ(centre.paneWidth(), 0);
    EXPECT_FALSE(centre.hiddenRightButton()->isVisible());
    centre.tabView()->selectItemAtIndex(0);
    EXPECT_TRUE(centre.hiddenRightButton()->isVisible());
    centre.buttonActionr();
    EXPECT_EQ(centre.paneWidth(), 0);
    centre.buttonActionr();
    QApplication::processEvents();
    EXPECT_EQ(centre.paneWidth(), KQIPOViewController::kPaneWidth);
}

TEST_F(IpoCentreScreenTest, WithheldCodesShowDashesAndReusedCellsLoseTheGreySign) {
    const std::string greyListing = m_desk.hongKong()[IpoDesk::kApplyCount].code;
    m_withheldCode = greyListing;
    auto& centre = makeCentre();
    auto& listing = centre.hongKongPage().panels().toBeListedView();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return listing.numberOfRows() > 1; }));
    EXPECT_EQ(listing.cellAt("column4", 0).text, "--");
    EXPECT_EQ(listing.cellAt("column2", 0).text, greyListing.substr(1) + ".HK");
    EXPECT_TRUE(listing.cellAt("column2", 0).greySign);
    EXPECT_FALSE(listing.cellAt("column2", 1).greySign);
    // The offer price's place in its range shows as the cell's tooltip; the header explains the column.
    auto* table = listing.tableView();
    const QRect second = table->visualRect(table->model()->index(1, table->columnIndex("column4")));
    EXPECT_EQ(listing.cellToolTip(second.center()), localizedText("接近下行价"));
    const QRect range = table->visualRect(table->model()->index(1, table->columnIndex("column8")));
    EXPECT_TRUE(listing.cellToolTip(range.center()).isEmpty());
    const int header = table->headerView()->sectionViewportPosition(table->columnIndex("column4"));
    EXPECT_EQ(listing.headerToolTip(QPoint(header + 5, 5)), localizedText("IPO_FXJ_headerToolTip"));
    // A header click sorts nothing: the rows keep the order the reply gave.
    const std::string first = listing.rowAt(0)->codeText();
    listing.tableViewDidClickTableColumn(table->columnIndex("column4"));
    EXPECT_EQ(listing.rowAt(0)->codeText(), first);
    KQTableCellViewLayer cell;
    listing.updateQuartzCellView(cell, "column2", 0);
    EXPECT_TRUE(cell.isDelay());
    listing.updateQuartzCellView(cell, "column2", 1);
    EXPECT_FALSE(cell.isDelay());
}

bool hasChinese(const std::string& text) {
    // Chinese characters of the basic plane start with a lead byte of 0xE4 to 0xE9 in UTF-8.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xE4 && byte <= 0xE9;
    });
}

// In English both details show every row in English: the labels the terminal writes and the ones the
// server sends, the headings and the facts.
TEST_F(IpoCentreScreenTest, InEnglishBothDetailsShowEveryRowInEnglish) {
    const test::EnglishScreens english(m_dir / "resources");
    auto& centre = makeCentre();
    const std::string firstListed = m_desk.hongKong()[IpoDesk::kApplyCount + IpoDesk::kListingCount].code;
    ASSERT_TRUE(test::pumpEventsUntil([&] { return briefShownFor(firstListed); }));
    const auto englishRows = [](const std::vector<ANewStockInstitutioninfoModel>& rows) {
        for (const auto& row : rows) {
            EXPECT_FALSE(hasChinese(row.name.value_or(""))) << *row.name;
            EXPECT_FALSE(hasChinese(row.value.value_or(""))) << row.name.value_or("") << ": " << *row.value;
        }
    };
    englishRows(briefTable().dataSource());

    centre.tabView()->selectItemAtIndex(1);
    auto& detail = centre.aSharePage().detail();
    const auto& shares = m_desk.lists().aShares();
    const std::string firstAShare = shares[shares.size() - localmarket::IpoListsDesk::kAShareCounts[4]].code;
    ASSERT_TRUE(test::pumpEventsUntil([&] {
        const auto& rows = detail.contentView().dataSource();
        return detail.stockCode() == firstAShare && rows.size() > 1 && rows[1].value == firstAShare.substr(1);
    }));
    const auto& rows = detail.contentView().dataSource();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].name, "Offer details");
    EXPECT_EQ(rows[6].name, "Company");
    englishRows(rows);
}

TEST_F(IpoCentreScreenTest, ScreenshotsInChineseAndEnglish) {
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangEnglish}) {
        settings().setLang(lang);
        m_centre.reset();
        auto& centre = makeCentre();
        const std::string firstListed = m_desk.hongKong()[IpoDesk::kApplyCount + IpoDesk::kListingCount].code;
        ASSERT_TRUE(test::pumpEventsUntil([&] { return briefShownFor(firstListed); }));
        QApplication::processEvents();
        // The brief's first heading is drawn on the heading background (probed clear of the key and the
        // scroller).
        auto* heading = briefTable().cellAt(0);
        ASSERT_NE(heading, nullptr);
        const QImage shot = centre.view()->grab().toImage();
        const QPoint probe =
            heading->mapTo(centre.view(), QPoint(heading->width() / 2 + 40, heading->height() / 2));
        EXPECT_TRUE(sameRgb(pixel(shot, probe.x(), probe.y()), skinColor("g-background3", 0)))
            << pixel(shot, probe.x(), probe.y()).name().toStdString();
        test::saveShot(*centre.view(), lang == AppSetting::kLangEnglish ? "ipo-centre-en" : "ipo-centre-zh");
    }
}

}  // namespace
}  // namespace kq
