/*
 * Drives the analysis tab of the new-share pane through its widgets, from single controls up to
 * the whole pane and the projects window. Requests go to a local server whose desk also supplies
 * the expected figures, so most counts are compared with that data and not with literals. A test
 * builds the tab, pumps events until the answers are in, clicks, and then reads labels, geometry
 * or pixels. The past-year panel loads one record by itself, while the sponsor and bookrunner
 * panels load one per company name and keep it. The tab, the server and the user state are taken
 * down in that order.
 */
#include "features/ipo/core/DishRoadTexts.h"
#include "features/ipo/core/HKNSDishRoadModel.h"
#include "features/ipo/core/HKNSDishRoadRequest.h"
#include "features/ipo/ui/HKNSDishBoardView.h"
#include "features/ipo/ui/HKNSDishRoadDateControl.h"
#include "features/ipo/ui/HKNSDishRoadDetailView.h"
#include "features/ipo/ui/HKNSDishRoadFoldControl.h"
#include "features/ipo/ui/HKNSDishRoadForm.h"
#include "features/ipo/ui/HKNSSegmentControl.h"
#include "features/ipo/ui/KQHKDishRoadCompanyVC.h"
#include "features/ipo/ui/KQHKDishRoadOneYearVC.h"
#include "features/ipo/ui/KQHKIPODishRoadVC.h"
#include "features/ipo/ui/KQIPOAnalysisVC.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewCell.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewController.h"
#include "features/ipo/ui/KQIPO_BaoBitchDetailViewController.h"
#include "features/ipo/ui/KQIPO_HK_MarketContentViewController.h"
#include "features/ipo/ui/KQIPO_HK_MarketViewController.h"

#include "EnglishScreens.h"
#include "MainApiPeer.h"
#include "ScreenTest.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/IpoAnalysisDesk.h"
#include "localmarket/IpoDesk.h"
#include "peers/HttpApiPeer.h"
#include "platform/HttpClient.h"
#include "support/PanelContent.h"
#include "support/QuietPort.h"
#include "ui/Fonts.h"
#include "ui/KQMyScroller.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/KQWindowFrameView.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace analysistab {

using localmarket::IpoAnalysisDesk;
using localmarket::IpoDesk;
using nlohmann::json;
using peers::HttpApiPeer;

// Each image is one flat colour, so a single pixel tells which of the three a cell shows.
const QColor kUpImage{0xD0, 0x10, 0x10};
const QColor kDownImage{0x10, 0xB0, 0x10};
const QColor kFlatImage{0x80, 0x80, 0x80};

class IpoAnalysisTabTest : public test::ScreenTest {
protected:
    // The reference tables the screens read: the port's own, as the tests fill them.
    test::QuietPort m_reference;

    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        // The images are in place before a view is built that draws them.
        writeImage("ns.analysis.up", QSize(26, 26), kUpImage);
        writeImage("ns.analysis.down", QSize(26, 26), kDownImage);
        writeImage("ns.analysis.flat", QSize(26, 26), kFlatImage);
        std::string error;
        ASSERT_TRUE(m_peer.start([this](peers::HttpTestServer& server) { m_desk.addRoutes(server); }, &error))
            << error;
    }
    void TearDown() override {
        // Views go first, while the server and the user state they work with still exist.
        m_tab.reset();
        m_peer.stop();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // Gives the bodies in the order in which the server logged them. Parsing does not throw here,
    // so a broken body becomes a discarded value and fails the comparison that follows.
    std::vector<json> dishRoadBodies() const {
        std::vector<json> bodies;
        for (const auto& request : m_peer->requests(IpoAnalysisDesk::kDishRoadPath))
            bodies.push_back(json::parse(request.body, nullptr, false));
        return bodies;
    }
    // The returned reference is good until the tab is replaced or reset. A new tab is built before
    // the old one is destroyed, so a test that needs them strictly apart resets the old one first.
    KQIPOAnalysisVC& makeTab(int height = 700) {
        m_tab = std::make_unique<KQIPOAnalysisVC>(m_reference, AppSetting::defaultSetting());
        m_tab->view()->resize(321, height);
        m_tab->view()->show();
        return *m_tab;
    }
    KQHKDishRoadOneYearVC& oneYear() { return m_tab->dishRoadVC().oneYearVC(); }
    // Counts answers and not successes, so the wait also ends on a failed reply. A timeout leaves
    // this helper only; the calling test carries on.
    void waitForPastYear() {
        ASSERT_TRUE(test::pumpEventsUntil([this] { return oneYear().answers() > 0; }));
    }
    // Returns at once when nothing was asked, so the request has to be started before this call.
    static void waitForCompany(KQHKDishRoadCompanyVC& panel) {
        ASSERT_TRUE(test::pumpEventsUntil([&] { return panel.requestsInFlight() == 0; }));
    }
    // The page's layout has come to rest: the disclaimer ends the document.
    static bool pageLaidOut(KQIPOAnalysisVC& tab) {
        // QRect::bottom() is one less than top plus height, hence the added one.
        return tab.disclaimerView()->geometry().bottom() + 1 == tab.documentView()->height();
    }
    static QString text(QLabel* label) { return label ? label->text() : QString(); }
    // The names are passed as raw text, separators included, so the splitting is left to the code
    // under test.
    static std::shared_ptr<ResponseNewStockBrief> briefNaming(const std::string& sponsors,
                                                              const std::string& bookrunners) {
        return Response::objectWithDic<ResponseNewStockBrief>(
            {{"result", 1},
             {"data", {{"issuanceinfo", {{"sponsors", sponsors}, {"bookrunners", bookrunners}}}}}});
    }
    // The cell's centre pixel on the board's grid, clear of its text's middle row.
    QColor cellColour(HKNSDishBoardView& board, int64_t item) {
        // The grid is painted into an image for each call, so the colour is that of the board's
        // present state. Four points in from the corner is inside the image and away from the
        // text.
        const QImage shot = board.collectionView()->grab().toImage();
        const QRect cell = HKNSDishBoardView::cellFrame(item);
        return pixel(shot, cell.left() + 4, cell.top() + 4);
    }

    // The order of the members matters: the tab is destroyed first, then the server, then the desk
    // that its routes use.
    IpoDesk m_desk;
    test::MainApiPeer m_peer;
    std::unique_ptr<KQIPOAnalysisVC> m_tab;
};

TEST_F(IpoAnalysisTabTest, TheSegmentSwitchReportsEveryClickAlsoOnTheChosenOne) {
    HKNSSegmentControl control;
    EXPECT_EQ(control.selectedIndex(), 0);
    control.button(1)->click();  // without a handler the segments still switch
    EXPECT_EQ(control.selectedIndex(), 1);
    std::vector<int64_t> reported;
    // The handler comes after the first click, so that click is missing from the list. The next
    // one hits the segment already chosen and must be reported all the same, which gives 1 and
    // then 0.
    control.setValueChanged([&](int64_t index) { reported.push_back(index); });
    control.button(1)->click();
    EXPECT_EQ(control.selectedIndex(), 1);
    EXPECT_TRUE(control.button(1)->isSelected());
    EXPECT_FALSE(control.button(0)->isSelected());
    control.button(0)->click();
    EXPECT_TRUE(control.button(0)->isSelected());
    EXPECT_FALSE(control.button(1)->isSelected());
    EXPECT_EQ(reported, (std::vector<int64_t>{1, 0}));
}

// The past-year panel of the IPO pane is 279 points across at 1280 × 800: in English the switch's titles,
// the captions and the as-of date with its count show whole, as the Chinese ones do.
TEST_F(IpoAnalysisTabTest, TheSwitchAndTheFormShowTheirTextsWholeInBothLanguages) {
    for (const bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "en" : "zh");
        // The English setting belongs to one pass of the loop: the object is made before the
        // controls and destroyed at the end of the pass.
        std::optional<test::EnglishScreens> english;
        if (inEnglish) english.emplace(m_dir / "resources");
        HKNSSegmentControl control;
        control.setFixedSize(control.preferredSize());
        control.show();
        QApplication::processEvents();
        // The size is fixed for Chinese alone, as the English titles may need a wider switch.
        if (!inEnglish) {
            EXPECT_EQ(control.preferredSize(), QSize(74, 26));
        }
        for (int64_t index : {0, 1}) {
            const XQButton* segment = control.button(index);
            const QString title = index == 0 ? localizedText("暗盘") : localizedText("首日");
            EXPECT_LE(QFontMetrics(Fonts::labelFontOfSize(12)).horizontalAdvance(title), segment->width())
                << title.toStdString();
            EXPECT_LE(segment->geometry().right(), control.width());
        }

        HKNSDishRoadForm form;
        form.resize(279, 40);
        form.show();
        HKNSDishRoadModel tally;
        const auto texts =
            DishRoadTexts::formTexts(&tally, std::string("2026/12/31"), 60, AppSetting::defaultSetting());
        form.deadlineLabel()->setText(QString::fromStdString(texts.deadline));
        QApplication::processEvents();
        for (const auto& caption : form.captions()) {
            EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width())
                << caption->text().toStdString();
            EXPECT_GE(caption->x(), 0);
        }
        // The last column ends exactly at the panel's right edge of 279.
        EXPECT_EQ(form.captions()[3]->geometry().right() + 1, 279);
        const QLabel* deadline = form.deadlineLabel();
        // The text is measured with word wrap inside the label's own area. A result higher or
        // wider than that area would mean that a line is cut off.
        const QRect needed = deadline->fontMetrics().boundingRect(
            deadline->contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, deadline->text());
        EXPECT_LE(needed.height(), deadline->contentsRect().height()) << deadline->text().toStdString();
        EXPECT_LE(needed.width(), deadline->contentsRect().width()) << deadline->text().toStdString();
        // The date has to end before the first column begins, or the two would overlap.
        EXPECT_LE(deadline->geometry().right() + 1, form.captions()[0]->x());
    }
}

TEST_F(IpoAnalysisTabTest, AFoldHeaderTogglesOnceWhereverItIsClicked) {
    HKNSDishRoadFoldControl fold;
    fold.resize(300, HKNSDishRoadFoldControl::kHeight);
    fold.label()->setText("title");
    fold.show();
    int actions = 0;
    fold.foldBtn()->addTarget([&] { ++actions; });
    // The header passes a click on to its button. Two clicks must give two actions; more would
    // mean that a click was handled twice on its way.
    QTest::mouseClick(&fold, Qt::LeftButton, {}, QPoint(20, 18));   // the title
    QTest::mouseClick(&fold, Qt::LeftButton, {}, QPoint(150, 18));  // the empty middle
    EXPECT_EQ(actions, 2);
    QTest::mouseClick(fold.foldBtn(), Qt::LeftButton);
    EXPECT_EQ(actions, 3);
    fold.topLine()->hide();
    // The button keeps 13 points from the right edge and is 12 wide: 300 - 13 - 12 = 275. Hiding
    // the line above does not move it.
    EXPECT_EQ(fold.foldBtn()->geometry(), QRect(300 - 13 - 12, 12, 12, 12));
    EXPECT_TRUE(fold.rightLabel()->text().isEmpty());
}

TEST_F(IpoAnalysisTabTest, TheFormAndTheBoxShowWhatTheirOwnerWrites) {
    HKNSDishRoadForm form;
    form.resize(316, 40);
    form.show();
    ASSERT_EQ(form.keys().size(), 4u);
    EXPECT_EQ(form.keys()[3], "破发率");
    for (const auto& label : form.labels())
        EXPECT_TRUE(label->text().isEmpty());
    form.deadlineLabel()->setText("a");
    form.labels()[0]->setText("1");
    // Clearing empties the values and the date but leaves the captions in place.
    form.clean();
    EXPECT_TRUE(form.deadlineLabel()->text().isEmpty());
    EXPECT_TRUE(form.labels()[0]->text().isEmpty());
    EXPECT_EQ(form.captions()[0]->text(), "上涨");
    // Four columns of 48 points are flush right: 316 - 4 × 48 = 124. At a width of 295 they begin
    // at 103, which is also where the date ends.
    EXPECT_EQ(form.captions()[0]->x(), 124);
    // In a panel narrower than its natural width the columns stay flush with the grid at the right edge.
    form.resize(295, 40);
    EXPECT_EQ(form.captions()[3]->geometry().right() + 1, 295);
    EXPECT_EQ(form.deadlineLabel()->geometry().right() + 1, 295 - 4 * 48);

    HKNSDishRoadDetailView box;
    box.resize(92, 98);
    auto listing = HKNSDishRoadCellModel::initWithDict({{"code", "E08001"},
                                                        {"name", "一个名字很长很长的新股公司"},
                                                        {"graypricechg", "-3.456"},
                                                        {"fistdaychg", "--"},
                                                        {"ResultDate", "2020-06-29 00:00:00"},
                                                        {"listeddate", "2020-06-30"},
                                                        {"industry", ""}});
    // The flag chooses the grey-market view of the listing, and passing false below chooses the
    // first-day view of the same one. The caption, the change and the date all switch with it.
    box.showListing(listing, true);
    EXPECT_EQ(box.valueLabel(1)->text(), "-3.46%");
    // The colour follows the sign of the change. A change without a number falls back to the
    // ordinary text colour, as the first-day view shows below.
    EXPECT_EQ(box.valueLabel(1)->palette().color(QPalette::WindowText), ThemeColors::colorWithValue(-1));
    EXPECT_EQ(box.valueLabel(2)->text(), "--");
    EXPECT_EQ(box.valueLabel(3)->text(), "");
    // The result date is rewritten with slashes, while the listing date further down appears as it
    // was supplied.
    EXPECT_EQ(box.valueLabel(4)->text(), "2020/06/29");
    EXPECT_EQ(box.codeLabel()->text(), "08001.HK");
    // A long name must stay on one line and not push the rows below it down.
    EXPECT_FALSE(box.nameLabel()->wordWrap());
    box.showListing(listing, false);
    EXPECT_EQ(box.label(1)->text(), "首日涨跌幅");
    EXPECT_EQ(box.valueLabel(1)->text(), "--");
    EXPECT_EQ(box.valueLabel(1)->palette().color(QPalette::WindowText),
              ThemeColors::colorWithName("g-appColor"));
    EXPECT_EQ(box.valueLabel(4)->text(), "2020-06-30");
    EXPECT_EQ(box.valueLabel(4)->geometry().right(), box.valueLabel(1)->geometry().right());
}

TEST_F(IpoAnalysisTabTest, TheBoardKeepsAGridAndSelectsListingCellsOnly) {
    // Notes both callbacks in one list, so that their order can be checked as well as their
    // content.
    struct Recorder : HKNSDishBoardDelegate {
        std::vector<std::string> events;
        void collectionViewDidSelectItemsAtIndexPaths(HKNSDishBoardView&,
                                                      const std::vector<int64_t>& i) override {
            events.push_back("select " + std::to_string(i.front()));
        }
        void collectionViewDidDeselectItemsAtIndexPaths(HKNSDishBoardView&,
                                                        const std::vector<int64_t>& i) override {
            events.push_back("deselect " + std::to_string(i.front()));
        }
    } recorder;
    HKNSDishBoardView board;
    board.resize(295, 150);
    board.setDelegate(&recorder);
    board.show();
    // An empty board still draws its full grid of 50 filler cells, and a click on one of those
    // reports nothing.
    EXPECT_EQ(board.numberOfItems(), 50);
    board.clickItem(0);
    EXPECT_TRUE(recorder.events.empty());
    auto rows = std::make_shared<std::vector<HKNSDishRoadCellModel>>();
    // The changes come as text and as numbers. The sign alone picks the image, and "--", an empty
    // text and zero all count as flat. Each row has a first-day change of 5, so switching the view
    // must turn the falling cell 1 into a rising one.
    for (const json& change : {json("0.01"), json(-0.01), json("--"), json(""), json(0)})
        rows->push_back(HKNSDishRoadCellModel::initWithDict({{"graypricechg", change}, {"fistdaychg", "5"}}));
    board.setItems(rows);
    board.setAnpan(true);
    // The number of cells includes the fillers, so five listings still make 50. The number of
    // items, checked after the clearing below, counts the listings alone.
    EXPECT_EQ(board.numberOfItems(), 50);  // nothing redrawn before the reload
    board.reloadData();
    EXPECT_EQ(board.numberOfItems(), 50);
    EXPECT_TRUE(sameRgb(cellColour(board, 0), kUpImage));
    EXPECT_TRUE(sameRgb(cellColour(board, 1), kDownImage));
    for (int64_t flat : {2, 3, 4})
        EXPECT_TRUE(sameRgb(cellColour(board, flat), kFlatImage)) << flat;
    // Cell 7 lies beyond the five listings and shows plain background.
    EXPECT_TRUE(sameRgb(cellColour(board, 7), skinColor("g-background1", 0)));
    board.setAnpan(false);
    board.reloadData();
    EXPECT_TRUE(sameRgb(cellColour(board, 1), kUpImage));
    board.clickItem(1);
    board.clickItem(3);
    board.clickItem(40);  // a filler cell
    // The old cell is given up before the new one is reported. The click on the filler cell leaves
    // no trace and keeps cell 3 selected.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"select 1", "deselect 1", "select 3"}));
    EXPECT_EQ(board.selectedItem(), 3);
    board.clean();
    EXPECT_EQ(board.itemCount(), 0);
    EXPECT_TRUE(sameRgb(cellColour(board, 1), kUpImage));  // clean alone changes nothing shown
}

TEST_F(IpoAnalysisTabTest, ThePastYearOpensOnItsNewestTwoMonthsAndSteps) {
    makeTab();
    waitForPastYear();
    auto& panel = oneYear();
    ASSERT_TRUE(panel.anpanModel());
    EXPECT_EQ(panel.view()->height(), KQHKDishRoadOneYearVC::kHeight);
    // The panel opens at the end of the record, so there is no later pair to step to and the right
    // button is off.
    EXPECT_EQ(text(panel.dateControl()->label()), "2026年11月、12月");
    EXPECT_FALSE(panel.dateControl()->rightBtn()->isEnabled());
    EXPECT_TRUE(panel.dateControl()->leftBtn()->isEnabled());
    const auto& model = *panel.anpanModel();
    EXPECT_EQ(text(panel.form()->deadlineLabel()),
              QString::fromStdString("截止2026/12/31\n(共" + std::to_string(model.total) + "只)"));
    EXPECT_EQ(text(panel.form()->labels()[0]), QString::number(model.up));
    EXPECT_EQ(text(panel.form()->labels()[3]), QString::fromStdString(model.pofa));
    // The board shows the listings of both months together.
    EXPECT_EQ(panel.boardView()->itemCount(), static_cast<int64_t>(model.listingsOfMonth("2026-11")->size() +
                                                                   model.listingsOfMonth("2026-12")->size()));

    // A step moves two months, so five steps lead from November and December back to January and
    // February, where the left button is switched off.
    for (int step = 0; step < 5; ++step)
        panel.dateControl()->leftBtn()->click();
    EXPECT_EQ(panel.currentIndex(), 1);
    EXPECT_EQ(text(panel.dateControl()->label()), "2026年01月、02月");
    EXPECT_FALSE(panel.dateControl()->leftBtn()->isEnabled());
    EXPECT_TRUE(panel.dateControl()->rightBtn()->isEnabled());
    panel.dateControl()->rightBtn()->click();  // March has no listings: the title still names it
    EXPECT_EQ(text(panel.dateControl()->label()), "2026年03月、04月");
    // With nothing in March, the board's count comes from April alone.
    EXPECT_EQ(panel.boardView()->itemCount(), static_cast<int64_t>(model.listingsOfMonth("2026-04")->size()));

    // The first day regroups the same months by listing date and counts the other change.
    const QString grayUp = text(panel.form()->labels()[0]);
    const int64_t grayItems = panel.boardView()->itemCount();
    panel.segmentControl()->button(1)->click();
    // Switching the view keeps the chosen months. Only the grouping and the figures change.
    EXPECT_EQ(text(panel.dateControl()->label()), "2026年03月、04月");
    EXPECT_NE(panel.boardView()->itemCount(), grayItems);
    EXPECT_NE(text(panel.form()->labels()[0]), grayUp);
    // Stepping and switching work on the record already loaded, so the server has been asked once.
    EXPECT_EQ(m_peer->requests(IpoAnalysisDesk::kDishRoadPath).size(), 1u);
}

TEST_F(IpoAnalysisTabTest, ACellClickOpensTheCardOnTheFarSide) {
    makeTab();
    waitForPastYear();
    auto& panel = oneYear();
    auto* board = panel.boardView();
    // Cells 0 and 5 must be listings, because a click on a filler would not open the card.
    ASSERT_GT(board->itemCount(), 5);
    board->clickItem(0);
    ASSERT_TRUE(panel.detailView()->isVisible());
    const QRect boardFrame = board->geometry();
    // The card is 92 wide and ends at the board's right edge, on the far side of the clicked cell
    // so that it does not cover it.
    EXPECT_EQ(panel.detailView()->geometry(), QRect(boardFrame.right() + 1 - 92, boardFrame.top(), 92, 98));
    const auto& listing = (*board->items())[0];
    EXPECT_EQ(text(panel.detailView()->nameLabel()), QString::fromStdString(listing.name.value_or("")));
    EXPECT_EQ(text(panel.detailView()->label(1)), "暗盘涨跌幅");
    // Items run down columns of five that are 30 points apart: item 5 starts the second column and
    // item 25 the sixth.
    board->clickItem(5);  // x 13 + 30 = 43: still the right end
    EXPECT_EQ(panel.detailView()->x(), boardFrame.right() + 1 - 92);
    // Clicking the chosen segment again refreshes and closes the card.
    panel.segmentControl()->button(0)->click();
    EXPECT_FALSE(panel.detailView()->isVisible());
    // The left-hand case needs a listing at index 25, and the server's data decides whether there
    // is one.
    if (board->itemCount() > 25) {
        board->clickItem(25);  // x 13 + 150 = 163 > 140: the left end
        EXPECT_EQ(panel.detailView()->x(), boardFrame.left());
    }
}

TEST_F(IpoAnalysisTabTest, TheSectionsOpenBelowTheirHeadersAndKeepTheirStates) {
    auto& tab = makeTab();
    auto& section = tab.dishRoadVC();
    auto* stack = section.stackView();
    EXPECT_TRUE(section.oneYearFoldControl()->foldBtn()->isSelected());
    // An open section's panel stands in the stack directly after its header.
    EXPECT_EQ(stack->indexOf(oneYear().view()), stack->indexOf(section.oneYearFoldControl()) + 1);
    EXPECT_FALSE(section.sponserFoldControl()->foldBtn()->isSelected());
    // A closed section is taken out of the stack altogether and not just hidden, hence the index
    // of -1.
    EXPECT_EQ(stack->indexOf(section.sponserVC().view()), -1);
    EXPECT_FALSE(section.oneYearFoldControl()->topLine()->isVisible());
    EXPECT_TRUE(section.sponserFoldControl()->topLine()->isVisible());
    EXPECT_EQ(section.helpButton()->toolTip(), "ipo_dishroad_tooltips");

    QTest::mouseClick(section.sponserFoldControl(), Qt::LeftButton, {}, QPoint(40, 18));
    EXPECT_EQ(stack->indexOf(section.sponserVC().view()), stack->indexOf(section.sponserFoldControl()) + 1);
    // The result of the wait is not checked here; the comparison after it reports a height that
    // was not reached.
    test::pumpEventsUntil(
        [&] { return section.sponserVC().view()->height() == KQHKDishRoadCompanyVC::kHeight; });
    EXPECT_EQ(section.sponserVC().view()->height(), KQHKDishRoadCompanyVC::kHeight);
    // This section is opened through its button and the other through its title, so both ways are
    // covered.
    QTest::mouseClick(section.bookrunerFoldControl()->foldBtn(), Qt::LeftButton);
    EXPECT_EQ(stack->indexOf(section.bookrunerVC().view()),
              stack->indexOf(section.bookrunerFoldControl()) + 1);
    // Closing one section must leave the others as they were.
    QTest::mouseClick(section.sponserFoldControl(), Qt::LeftButton, {}, QPoint(40, 18));
    EXPECT_EQ(stack->indexOf(section.sponserVC().view()), -1);
    EXPECT_TRUE(section.oneYearFoldControl()->foldBtn()->isSelected());

    // However many sections are open, the disclaimer ends the page with 26 points below its text.
    test::pumpEventsUntil([&] { return pageLaidOut(tab); });
    const QWidget* disclaimer = tab.disclaimerView();
    EXPECT_EQ(disclaimer->geometry().bottom() + 1, tab.documentView()->height());
    EXPECT_EQ(tab.disclaimerLabel()->geometry().bottom() + 1 + KQIPOAnalysisVC::kDisclaimerBottom,
              disclaimer->height());
}

TEST_F(IpoAnalysisTabTest, TheDarkSkinsScrollWithTheLightKnob) {
    auto& light = makeTab();
    // A failed cast means that the light skin uses the ordinary scroll bar.
    EXPECT_EQ(dynamic_cast<KQMyScroller*>(light.scrollView()->verticalScrollBar()), nullptr);
    // The first tab is gone before the skin changes, so the second is built entirely under the
    // dark one.
    m_tab.reset();
    settings().setSkinType(AppSetting::kSkinBlack);
    auto& dark = makeTab();
    const auto* scroller = dynamic_cast<KQMyScroller*>(dark.scrollView()->verticalScrollBar());
    ASSERT_NE(scroller, nullptr);
    EXPECT_TRUE(scroller->isLightKnob());
}

TEST_F(IpoAnalysisTabTest, ThePanelsAskForTheFirstNameAndKeepRecordsByName) {
    auto& tab = makeTab();
    waitForPastYear();
    const auto& names = IpoAnalysisDesk::institutions();
    // The sponsors are separated by a wide and a plain comma, and the first name is repeated. The
    // list must come out with two names, in their original order.
    tab.onBrifeResponseHandle(briefNaming(names[0] + "，" + names[1] + "," + names[0], names[2]));
    auto& sponsors = tab.dishRoadVC().sponserVC();
    auto& bookrunners = tab.dishRoadVC().bookrunerVC();
    waitForCompany(sponsors);
    waitForCompany(bookrunners);
    ASSERT_EQ(sponsors.popUpButton()->count(), 2);
    EXPECT_EQ(sponsors.selectedCompany(), names[0]);
    auto bodies = dishRoadBodies();
    // One request comes from the past-year panel and one from each company panel: the second
    // sponsor is not asked for until it is chosen.
    ASSERT_EQ(bodies.size(), 3u);
    // The two panels ask side by side: their requests reach the server in either order.
    EXPECT_THAT((std::vector<json>{bodies[1], bodies[2]}),
                testing::UnorderedElementsAre(json{{"Type", 0}, {"Name", names[0]}},
                                              json{{"Type", 2}, {"Name", names[2]}}));
    ASSERT_TRUE(sponsors.model());
    EXPECT_EQ(sponsors.boardView()->itemCount(), sponsors.model()->total);

    // Setting the index and calling the action together make up a user's choice in the menu.
    sponsors.popUpButton()->setCurrentIndex(1);
    sponsors.popUpButtonAction();
    waitForCompany(sponsors);
    ASSERT_EQ(dishRoadBodies().size(), 4u);
    sponsors.popUpButton()->setCurrentIndex(0);
    sponsors.popUpButtonAction();
    EXPECT_EQ(dishRoadBodies().size(), 4u);  // fetched before: shown at once
    // The record shown again is the one filed under the first name.
    EXPECT_EQ(sponsors.model()->total, sponsors.companyModelDict().at(names[0])->total);

    // The switch changes the counts; the box of a bar opens on the far side.
    const QString gray = text(sponsors.form()->labels()[0]);
    // One record carries the grey-market and the first-day figures, so the switch needs no
    // request.
    sponsors.segmentControl()->button(1)->click();
    EXPECT_EQ(text(sponsors.form()->labels()[0]), QString::number(sponsors.model()->shouriModel.up));
    EXPECT_EQ(gray, QString::number(sponsors.model()->anpanModel.up));
    sponsors.boardView()->clickItem(0);
    EXPECT_FALSE(sponsors.detailView()->isHidden());
    EXPECT_FALSE(sponsors.detailOnLeft());

    // A change of stock empties both panels at once; the fold states stay.
    tab.clean();
    EXPECT_EQ(sponsors.popUpButton()->count(), 0);
    EXPECT_FALSE(sponsors.model());
    EXPECT_TRUE(sponsors.companyModelDict().empty());
    EXPECT_TRUE(text(sponsors.form()->deadlineLabel()).isEmpty());
    EXPECT_EQ(sponsors.boardView()->numberOfItems(), 50);
    EXPECT_TRUE(sponsors.detailView()->isHidden());
    // With empty name lists there is no first name to ask for, and the count of requests stays at
    // four.
    tab.onBrifeResponseHandle(briefNaming("", ""));
    EXPECT_EQ(dishRoadBodies().size(), 4u);  // an empty list asks nothing
}

TEST_F(IpoAnalysisTabTest, ACompanyWithoutListingsAndNoRecordShowTheirForms) {
    makeTab();
    auto& sponsors = m_tab->dishRoadVC().sponserVC();
    // The server knows this company but has no listings for it. The record that arrives still
    // brings its end date, so the form shows a date, a count of 0 and a rate of "0.00%".
    sponsors.setCompanies({std::string(IpoAnalysisDesk::kInstitutionWithoutProjects)});
    waitForCompany(sponsors);
    EXPECT_EQ(text(sponsors.form()->deadlineLabel()), "截止2026/12/31\n(共0只)");
    EXPECT_EQ(text(sponsors.form()->labels()[3]), "0.00%");
    EXPECT_EQ(sponsors.boardView()->numberOfItems(), 50);
    sponsors.clean();
    // With no record at all, the form has no date, and the rate reads "0.0%". That tells this
    // state from a record that is merely empty.
    sponsors.refresh();
    EXPECT_EQ(text(sponsors.form()->deadlineLabel()), "截止\n(共0只)");
    EXPECT_EQ(text(sponsors.form()->labels()[0]), "0");
    EXPECT_EQ(text(sponsors.form()->labels()[3]), "0.0%");
}

TEST_F(IpoAnalysisTabTest, ALateRecordIsKeptButShownOnlyUnderItsName) {
    makeTab();
    auto& sponsors = m_tab->dishRoadVC().sponserVC();
    sponsors.setCompanies({"A", "B"});
    // The first request must still be out at this point, or the choice below would not overtake
    // it.
    ASSERT_EQ(sponsors.requestsInFlight(), 1);
    // B is chosen before A's record arrives.
    sponsors.popUpButton()->setCurrentIndex(1);
    sponsors.popUpButtonAction();
    waitForCompany(sponsors);
    // A's answer is filed although B is on show, so that choosing A later costs no new request.
    ASSERT_EQ(sponsors.companyModelDict().size(), 2u);
    EXPECT_EQ(sponsors.selectedCompany(), "B");
    // This compares the shared pointers: the panel shows the very record that is filed under B.
    EXPECT_EQ(sponsors.model(), sponsors.companyModelDict().at("B"));
    // A record asked before clean() is dropped.
    sponsors.popUpButton()->setCurrentIndex(0);
    sponsors.popUpButtonAction();
    sponsors.setCompanies({"C"});
    // The request for C has not been answered when the panel is cleared. Its answer must not fill
    // the emptied dictionary again.
    sponsors.clean();
    waitForCompany(sponsors);
    EXPECT_TRUE(sponsors.companyModelDict().empty());
    EXPECT_FALSE(sponsors.model());
}

TEST_F(IpoAnalysisTabTest, HostileRepliesLeaveThePanelsOrShowTheCountedFigures) {
    json rows = json::array();
    // The large reply has wrong types in nearly every field. No date yields a month: one half is
    // too short and the other is a number. Every third change is "1e400", which is beyond the
    // range of a double.
    for (int i = 0; i < 20000; ++i) {
        rows.push_back({{"ResultDate", i % 2 ? json("202") : json(20200601)},
                        {"listeddate", nullptr},
                        {"graypricechg", i % 3 == 0 ? json("1e400") : json(nullptr)},
                        {"fistdaychg", {1, 2}},
                        {"name", 7},
                        {"code", nullptr},
                        {"subscribed", json::object()}});
    }
    // The four bodies are no JSON, a result that reports failure, a success whose data is no list,
    // and the large one.
    for (const std::string& body :
         {std::string("not json"), std::string(R"({"result":2,"data":[]})"),
          std::string(R"({"result":1,"data":"x"})"),
          json{{"result", 1}, {"StartDate", "201"}, {"EndDate", nullptr}, {"data", rows}}.dump()}) {
        SCOPED_TRACE(body.substr(0, 40));
        // This answer takes the place of the desk's own for the path, so the past-year panel and
        // the company panel both receive it.
        m_peer->reply("POST", std::string(IpoAnalysisDesk::kDishRoadPath), HttpApiPeer::json(body));
        m_peer->clearLog();
        makeTab();
        waitForPastYear();
        auto& panel = oneYear();
        auto& sponsors = m_tab->dishRoadVC().sponserVC();
        sponsors.setCompanies({"A"});
        waitForCompany(sponsors);
        // These clicks come after every reply. On a board without listings they must simply do
        // nothing.
        panel.segmentControl()->button(0)->click();
        panel.boardView()->clickItem(0);
        sponsors.boardView()->clickItem(0);
        if (body.size() > 1000) {
            ASSERT_TRUE(panel.anpanModel());
            // Of the indexes 0 to 19999, every third one makes 6667 rows. Their oversized change
            // counts as a rise, and the other 13333 rows without a change count as flat.
            EXPECT_EQ(text(panel.form()->labels()[0]), "6667");
            EXPECT_EQ(text(panel.form()->labels()[2]), "13333");
            // Without a readable month the title stays empty, though the totals above still count
            // all rows.
            EXPECT_EQ(text(panel.dateControl()->label()), "");
            EXPECT_EQ(sponsors.model()->total, 20000);
            EXPECT_FALSE(sponsors.detailView()->isHidden());
            // The oversized change has become infinity, and the box shows it as it is formatted.
            EXPECT_EQ(text(sponsors.detailView()->valueLabel(1)), "inf%");
        } else if (body.find("\"x\"") != std::string::npos) {
            // A good result without rows: the figures of nothing.
            ASSERT_TRUE(panel.anpanModel());
            EXPECT_EQ(panel.anpanModel()->total, 0);
            // A success without rows gives a record of zeros, with a rate of "0.00%" but no end
            // date.
            EXPECT_EQ(text(panel.form()->deadlineLabel()), "截止\n(共0只)");
            EXPECT_EQ(text(panel.form()->labels()[3]), "0.00%");
            EXPECT_EQ(sponsors.model()->total, 0);
        } else {
            // A reply that cannot be read or that reports failure leaves no record. The form still
            // shows its text for nothing.
            EXPECT_FALSE(panel.anpanModel());
            EXPECT_FALSE(sponsors.model());
            EXPECT_EQ(text(panel.form()->deadlineLabel()), "截止\n(共0只)");
        }
        // The tab goes before the next answer is set, so a late request of this round cannot pick
        // it up.
        m_tab.reset();
    }
}

TEST_F(IpoAnalysisTabTest, TheProjectsWindowListsTheServersRowsWithTheirColours) {
    KQIPO_BaoBitchDetailViewController window(m_reference.securities());
    window.setIsWindow(true);
    window.windowFrameView()->setTitle("Eastbridge Securities");
    window.view()->resize(735, 400);
    window.view()->show();
    const std::string name = IpoAnalysisDesk::institutions()[1];
    // The type is passed as text. "0" asks for the projects as sponsor, which are the rows taken
    // from the desk below.
    window.onItemChangeWithBaoJianRen(name, "0");
    ASSERT_TRUE(test::pumpEventsUntil([&] { return window.answers() > 0; }));
    const auto expected = m_desk.analysisDesk().rowsOf(name, IpoAnalysisDesk::kTypeSponsor);
    ASSERT_EQ(window.numberOfRows(), static_cast<int64_t>(expected.size()));
    // The window lists the rows in the reverse of the desk's order, so its first row is the desk's
    // last.
    EXPECT_EQ(window.rowAt(0)->code, expected.back()["code"].get<std::string>());
    EXPECT_EQ(window.windowFrameView()->geometry(), QRect(0, 0, 735, 22));
    // The title strip is 22 high and the table begins at 21, so they share one line of points.
    EXPECT_EQ(window.tableView()->geometry().top(), 21);
    KQTableCellViewLayer cell;
    window.updateQuartzCellView(cell, "column1", 0);
    EXPECT_EQ(cell.string(), "1");
    window.updateQuartzCellView(cell, "column6", 0);
    // Ten characters with a slash after the year are the date form 2026/12/31, checked without
    // fixing the date itself.
    EXPECT_EQ(cell.string().size(), 10);
    EXPECT_EQ(cell.string()[4], '/');
    const QString body =
        QString::fromStdString(m_peer->requests(IpoAnalysisDesk::kProjectsPath).front().body);
    // Here the type is sent as a string, unlike the number in the requests of the company panels.
    EXPECT_EQ(json::parse(body.toStdString()),
              (json{{"market", "mkt_hk"}, {"sponsor", name}, {"type", "0"}}));
    test::saveShot(*window.view(), "ipo_sponsor_projects_window");

    KQIPO_BaoBitchDetailViewController empty(m_reference.securities());
    empty.view()->resize(735, 300);
    empty.onItemChangeWithBaoJianRen(std::string(IpoAnalysisDesk::kInstitutionWithoutProjects), "2");
    ASSERT_TRUE(test::pumpEventsUntil([&] { return empty.answers() > 0; }));
    EXPECT_EQ(empty.numberOfRows(), 0);
    // The columns do not depend on the rows, so an empty result still shows a full header.
    EXPECT_EQ(empty.columnIdentifyArray.size(), 8u);
}

TEST_F(IpoAnalysisTabTest, ScreenshotsOfThePastYearThePanelsAndTheBox) {
    for (const int64_t skin : {AppSetting::kSkinWhite, AppSetting::kSkinBlack}) {
        // The skin is set before the tab is built, and each round ends by destroying the tab.
        settings().setSkinType(skin);
        const std::string suffix = skin == AppSetting::kSkinWhite ? "white" : "black";
        auto& tab = makeTab(1000);
        waitForPastYear();
        test::saveShot(*oneYear().view(), "ipo_past_year_grey_" + suffix);
        oneYear().segmentControl()->button(1)->click();
        test::saveShot(*oneYear().view(), "ipo_past_year_first_day_" + suffix);
        oneYear().boardView()->clickItem(2);
        test::saveShot(*oneYear().view(), "ipo_past_year_card_" + suffix);
        const auto& names = IpoAnalysisDesk::institutions();
        tab.onBrifeResponseHandle(briefNaming(names[0] + "," + names[1], names[2]));
        auto& section = tab.dishRoadVC();
        section.sponserFoldControl()->foldBtn()->click();
        section.bookrunerFoldControl()->foldBtn()->click();
        waitForCompany(section.sponserVC());
        waitForCompany(section.bookrunerVC());
        // The opened sections still change the page's height. A shot taken before the layout rests
        // would show a half-arranged page.
        ASSERT_TRUE(test::pumpEventsUntil([&] { return pageLaidOut(tab); }));
        test::saveShot(*tab.view(), "ipo_analysis_panels_grey_" + suffix);
        section.sponserVC().segmentControl()->button(1)->click();
        section.bookrunerVC().segmentControl()->button(1)->click();
        section.sponserVC().boardView()->clickItem(1);
        test::saveShot(*tab.view(), "ipo_analysis_panels_first_day_" + suffix);
        test::saveShot(*section.sponserVC().view(), "ipo_analysis_detail_box_" + suffix);
        m_tab.reset();
    }
}

TEST_F(IpoAnalysisTabTest, ThePanesBriefNamesThePanelsAndItsLinksOpenTheProjects) {
    AppUser user;
    KQIPO_HK_MarketViewController pane(m_reference, user, AppSetting::defaultSetting());
    pane.view()->resize(321, 700);
    pane.view()->show();
    auto& sponsors = pane.analysisTab().dishRoadVC().sponserVC();
    pane.onItemChangeWithStockCode(m_desk.hongKong()[0].code);
    // The names arrive with the brief, and the record is asked for after that, so two waits are
    // needed.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !sponsors.companies().empty(); }));
    waitForCompany(sponsors);
    EXPECT_EQ(sponsors.companies(),
              (std::vector<std::string>{"Harbour Capital Limited", "Eastbridge Securities"}));
    ASSERT_TRUE(sponsors.model());
    // The next stock empties the panels at once, before its brief has come.
    pane.onItemChangeWithStockCode(m_desk.hongKong()[1].code);
    // Checked without pumping events in between, so the old names must already be gone when the
    // call returns.
    EXPECT_EQ(sponsors.popUpButton()->count(), 0);
    EXPECT_FALSE(sponsors.model());
    ASSERT_TRUE(test::pumpEventsUntil([&] { return sponsors.popUpButton()->count() > 0; }));
    waitForCompany(sponsors);

    auto& table = pane.briefTab().AllView();
    // Looks for the first brief row of type "0" that carries names, as its buttons lead to the
    // sponsor projects.
    KQIPO_A_MarketContentViewCell* links = nullptr;
    for (size_t row = 0; row < table.dataSource().size() && !links; ++row) {
        auto* cell = table.cellAt(row);
        if (cell && cell->type() == "0" && !cell->baojianrenArray().empty()) links = cell;
    }
    ASSERT_NE(links, nullptr);
    const std::string name = links->baojianrenArray().front();
    const auto expected = m_desk.analysisDesk().rowsOf(name, IpoAnalysisDesk::kTypeSponsor);
    ASSERT_FALSE(expected.empty());
    Panel* panel = nullptr;
    QTableView* rows = nullptr;
    // The click further down does not return while the panel is open, so these steps run inside
    // its modal loop. A step that returns false is not done yet, and the next one waits for it:
    // find the panel, wait for its rows, measure and close.
    test::StepDriver driver({
        [&] {
            // Other windows may be open as well, so the panel is told by the name in its title
            // strip.
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* found = dynamic_cast<Panel*>(top);
                if (!found || !found->isVisible()) continue;
                // The panel hides its own title: the strip of its content shows it.
                const auto* strip = test::findChildOfType<KQWindowFrameView>(found);
                if (strip && strip->title() == QString::fromStdString(name)) panel = found;
            }
            if (panel) rows = test::findChildOfType<QTableView>(panel);
            return rows != nullptr;
        },
        [&] { return rows->model() && rows->model()->rowCount() == static_cast<int>(expected.size()); },
        [&] {
            // The limits are upper bounds, since the panel may come out smaller than its planned
            // size.
            EXPECT_LE(panel->width(), KQIPO_BaoBitchDetailViewController::kPanelWidth);
            EXPECT_LE(test::panelContentSize(*panel).height(),
                      KQIPO_BaoBitchDetailViewController::kPanelHeight);
            // Closing the panel ends the modal loop and lets the blocked call return.
            panel->close();
            return true;
        },
    });
    // A guard only: the steps close the panel long before.
    QTimer guard;
    guard.setSingleShot(true);
    // If a step cannot finish, the loop is stopped after 20 seconds, so the test fails on its
    // count of steps left instead of hanging.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (panel) panel->close();
        ModalLoop::stopModal();
    });
    guard.start(20000);
    links->verticalButtonAction(0);
    EXPECT_TRUE(driver.finished()) << driver.left() << " steps left";
    links->verticalButtonAction(99);  // past the names: nothing opens
}

}  // namespace analysistab
}  // namespace kq
