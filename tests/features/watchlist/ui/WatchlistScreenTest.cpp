#include "EnglishScreens.h"
#include "ListFrames.h"
#include "ScreenTest.h"

#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/ui/FavorContractDrags.h"
#include "features/watchlist/ui/JZVFavorContractTableView.h"
#include "features/watchlist/ui/JZVFavorContractViewController.h"
#include "features/watchlist/ui/JZVTitleTabBarView.h"
#include "features/watchlist/ui/PortfolioTableCell.h"
#include "features/watchlist/ui/PortfolioTableView.h"
#include "foundation/AppUser.h"
#include "foundation/KQAppHaveRead.h"
#include "foundation/MarketLinkNotifications.h"
#include "marketdata/messages/history/VEZUploadCustomBlkRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"
#include "support/QuietPort.h"
#include "support/QuoteRoutes.h"
#include "support/TestSupport.h"
#include "ui/LocalizedText.h"
#include "ui/OwnerTimers.h"
#include "ui/TextMeasure.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMimeData>

#include <cmath>
#include <map>
#include <stdexcept>

namespace kq::test {
namespace {

using Codes = std::vector<std::string>;
using lists::floatPush;
using lists::lastSnapshotPush;
using lists::putLE;
using lists::putText;

// The screen's and the store's market-data port, recording what they send and the channels they hold;
// replies are real frames parsed by the reply classes, handed to the subscribers as the service would on the
// main queue.
class RecordingPort : public QuietPort {
public:
    KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) override {
        KQSubscription heard;
        if (!interest.kinds.empty() && handler) {
            heard = m_routes.subscribe(interest.codes, std::move(interest.kinds), std::move(handler));
        }
        if (interest.channels.empty()) return heard;
        for (const auto& code : interest.codes)
            ++(*m_open)[code];
        auto both = std::make_shared<KQSubscription>(std::move(heard));
        return KQSubscription([both, open = m_open, codes = std::move(interest.codes)] {
            both->reset();
            for (const auto& code : codes) {
                if (--(*open)[code] == 0) open->erase(code);
            }
        });
    }
    KQSubscription request(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                           std::weak_ptr<void> sender, QuoteHandler handler) override {
        auto token = m_routes.subscribe({code}, {request->responseType()}, std::move(handler));
        send(std::move(request), code, std::move(sender));
        return token;
    }
    void send(std::shared_ptr<VEZBaseRequest> request, const std::string&, std::weak_ptr<void>) override {
        m_requests.push_back(std::move(request));
    }

    void deliver(const std::shared_ptr<VEZBaseResponse>& response) { m_routes.publish(response); }
    // The watchlist uploads sent.
    size_t uploads() const {
        return static_cast<size_t>(
            std::count_if(m_requests.begin(), m_requests.end(), [](const auto& request) {
                return std::dynamic_pointer_cast<VEZUploadCustomBlkRequest>(request) != nullptr;
            }));
    }
    // The latest page request.
    std::shared_ptr<VEZQueryPageSnapShotRequest> lastPage() const {
        for (auto it = m_requests.rbegin(); it != m_requests.rend(); ++it) {
            if (auto page = std::dynamic_pointer_cast<VEZQueryPageSnapShotRequest>(*it)) return page;
        }
        return nullptr;
    }
    // Channels held now, by code: how many holders each has.
    std::map<std::string, int> channels() const { return *m_open; }

    std::vector<std::shared_ptr<VEZBaseRequest>> m_requests;

private:
    QuoteRoutes m_routes;
    std::shared_ptr<std::map<std::string, int>> m_open = std::make_shared<std::map<std::string, int>>();
};

// A page reply 18002 to a request: the 86-byte head echoed, then 139-byte rows
// (code 8, previous close 19, high 27, low 31, last 35).
std::shared_ptr<VEZQueryPageSnapShotResponse> pageReply(
    const VEZQueryPageSnapShotRequest& request, const std::vector<std::pair<std::string, float>>& rows) {
    lists::Frame frame(86, 0);
    putLE(frame, 4, int16_t{18002});
    putLE(frame, 6, request.sortID());
    putLE(frame, 10, static_cast<int8_t>(request.isASC() ? 1 : 0));
    putLE(frame, 11, request.pageFirst());
    putLE(frame, 13, request.pageCount());
    putLE(frame, 15, static_cast<uint8_t>(request.byType()));
    putText(frame, 16, request.className().value_or(""), 20);
    putText(frame, 36, request.groupName().value_or(""), 50);
    for (const auto& [code, price] : rows) {
        lists::Frame row(139, 0);
        putText(row, 8, code, 11);
        putLE(row, 19, 10.0f);
        putLE(row, 27, price);
        putLE(row, 31, price);
        putLE(row, 35, price);
        frame.insert(frame.end(), row.begin(), row.end());
    }
    putLE(frame, 0, static_cast<int32_t>(frame.size()));
    return VEZQueryPageSnapShotResponse::objectWithData(frame);
}

class WatchlistScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        MainQueue::shared().bindToCurrentThread();
        OwnerTimers::setClock(m_clock);
        m_user.setUAPID(std::string("u100"));
        JZVFavorContractService::Environment environment;
        environment.user = &m_user;
        environment.center = m_center.get();
        environment.folder = m_files.path();
        environment.port = m_manager;
        environment.clock = m_clock;
        environment.localized = [](std::string_view key) { return std::string(key); };
        m_store = JZVFavorContractService::create(environment);
    }
    void TearDown() override {
        m_screen.reset();
        m_store->waitForWrites();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    JZVFavorContractViewController::Environment screenEnvironment() {
        JZVFavorContractViewController::Environment environment;
        environment.store = m_store;
        environment.port = m_manager;
        environment.user = &m_user;
        environment.setting = &settings();
        environment.securityMaster =
            [this](const std::string& code) -> std::shared_ptr<const StockBaseInfor> {
            if (code.starts_with("W") || !m_masterLoaded)
                return nullptr;  // left the market, or not loaded yet
            auto row = std::make_shared<StockBaseInfor>();
            row->stockCode = code;
            row->stockName = "名" + code;
            return row;
        };
        environment.isTong = [](const std::string& code) { return code == "B600519"; };
        // With the rights asked, the US rule on the screen's own user; else every row shows its quotes.
        environment.quoteRights = [this](const JZVFavorContractModel& model) {
            return !m_askRights || !model.itemCode().starts_with("N") ||
                   (!m_user.isUSBMP() && m_user.isUSCompliance());
        };
        environment.isOpenMarket = [this](const std::string&) { return m_open; };
        environment.storedSortID = [this] { return m_sortID; };
        environment.saveSortID = [this](int16_t value) { m_sortID = value; };
        environment.storedTab = [] { return 0; };
        environment.saveTab = [](int) {};
        environment.confirm = [this](const std::string& message, const std::string&) {
            m_questions.push_back(message);
            return true;
        };
        return environment;
    }

    // The screen shown in a window of `height`, with the store holding `codes`
    // top first.
    JZVFavorContractViewController& show(const Codes& codes, int height = 400) {
        if (!codes.empty()) m_store->addContractArrayToFavor(Codes(codes.rbegin(), codes.rend()));
        m_user.setNeedupdatePortfolio(false);
        m_screen = std::make_unique<JZVFavorContractViewController>(screenEnvironment());
        QWidget* view = m_screen->view();
        view->resize(300, height);
        view->show();
        QApplication::processEvents();
        return *m_screen;
    }

    Codes shownCodes() const {
        Codes codes;
        for (const auto& model : m_screen->tableView()->dataSoruce())
            codes.push_back(model->itemCode());
        return codes;
    }

    void advance(double seconds) {
        m_clock->advance(OwnerTimers::durationFromSeconds(seconds));
        drainMainQueue();
        QApplication::processEvents();
    }

    TempDir m_files;
    AppUser m_user;
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<RecordingPort> m_manager = std::make_shared<RecordingPort>();
    // After the port: the clock holds pending synchronisations, whose subscriptions end at the port.
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<JZVFavorContractService> m_store;
    std::unique_ptr<JZVFavorContractViewController> m_screen;
    int16_t m_sortID = 0;
    bool m_open = true;
    bool m_askRights = false;
    bool m_masterLoaded = true;
    std::vector<std::string> m_questions;
};

// --- Tab bar

TEST_F(WatchlistScreenTest, MoreMenuShowsWhenATabIsHiddenAlsoAtTheExactWidth) {
    JZVTitleTabBarView bar;
    bar.resize(1, 26);
    bar.addItems({"全部", "港股", "沪深", "美股"});
    int actions = 0;
    bar.addTarget([&](JZVTitleTabBarView*) { ++actions; });
    bar.show();
    const int prefer = static_cast<int>(bar.preferWidth());

    bar.resize(prefer * 2, 26);
    EXPECT_EQ(bar.showCount(), 4);
    EXPECT_FALSE(bar.moreButton()->isVisible());

    bar.resize(prefer,
               26);  // the titles fill the bar exactly: the last tab does not fit
    EXPECT_EQ(bar.showCount(), 3);
    EXPECT_FALSE(bar.buttonAt(3)->isVisible());
    EXPECT_TRUE(bar.moreButton()->isVisible());
    auto menu = bar.makeMoreMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "美股");
    EXPECT_EQ(menu->actions()[0]->data().toInt(), 103);

    menu->actions()[0]->trigger();
    EXPECT_EQ(bar.selectedIndex(), 3);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(bar.makeMoreMenu()->actions()[0]->isChecked());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(bar.buttonAt(i)->isSelected());

    bar.selectItemAtIndex(1, false);
    EXPECT_EQ(bar.selectedIndex(), 1);
    EXPECT_EQ(actions, 1);
}

// The more button is made when a tab is first hidden: none while every tab fits, then the pixels, place and
// menu of a bar that had it from the start; a bar without a width shows it at once, as before.
TEST_F(WatchlistScreenTest, TheMoreButtonIsMadeWhenATabIsFirstHidden) {
    const QStringList titles{"全部", "港股", "沪深", "美股"};
    JZVTitleTabBarView late;
    late.setBackgroundColor(QColor(30, 40, 50));
    late.resize(400, 26);
    late.addItems(titles);
    late.show();
    const int prefer = static_cast<int>(late.preferWidth());
    EXPECT_EQ(late.moreButton(), nullptr);
    EXPECT_EQ(late.findChildren<QWidget*>().size(), titles.size());
    EXPECT_EQ(
        late.moreMenuPosition(),
        QPoint(400 - static_cast<int>(JZVTitleTabBarView::kMoreRightMargin + JZVTitleTabBarView::kMoreSide),
               7 + static_cast<int>(JZVTitleTabBarView::kMoreSide + JZVTitleTabBarView::kMenuDrop)));
    late.resize(prefer, 26);
    ASSERT_NE(late.moreButton(), nullptr);
    EXPECT_TRUE(late.moreButton()->isVisibleTo(&late));

    JZVTitleTabBarView early;
    early.setBackgroundColor(QColor(30, 40, 50));
    early.resize(prefer, 26);
    early.addItems(titles);
    early.show();
    ASSERT_NE(early.moreButton(), nullptr);
    EXPECT_EQ(late.moreButton()->geometry(), early.moreButton()->geometry());
    EXPECT_EQ(late.moreMenuPosition(), early.moreMenuPosition());
    EXPECT_EQ(late.grab().toImage(), early.grab().toImage());
    late.resize(400, 26);
    EXPECT_FALSE(late.moreButton()->isVisibleTo(&late));

    JZVTitleTabBarView unsized;
    unsized.resize(0, 26);
    unsized.addItems(titles);
    ASSERT_NE(unsized.moreButton(), nullptr);
    EXPECT_TRUE(unsized.moreButton()->isVisibleTo(&unsized));
}

// The titles' widths are kept for their font: the same as measured afresh, also after the application's
// font changes and again after it is back.
TEST_F(WatchlistScreenTest, TabWidthsFollowTheFontTheTitlesAreMeasuredIn) {
    const QStringList titles{"全部", "港股", "沪深", "美股", "English title"};
    const auto measured = [&] {
        double width = 0;
        for (const QString& title : titles) {
            width += std::ceil(TextMeasure::sizeOfFontSize(title, JZVTitleTabBarView::kFontSize).width()) +
                     JZVTitleTabBarView::kTitlePadding;
        }
        return width;
    };
    const QFont font = QGuiApplication::font();
    // The bar sets its own size: a wider face and spacing make the titles wider.
    QFont larger = font;
    larger.setBold(true);
    larger.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    double widths[3] = {};
    int round = 0;
    for (const QFont& used : {font, larger, font}) {
        QGuiApplication::setFont(used);
        for (int repeat = 0; repeat < 2; ++repeat) {
            JZVTitleTabBarView bar;
            bar.addItems(titles);
            EXPECT_EQ(bar.preferWidth(), measured()) << "font " << round << ", bar " << repeat;
            widths[round] = bar.preferWidth();
        }
        ++round;
    }
    QGuiApplication::setFont(font);
    EXPECT_GT(widths[1], widths[0]);
    EXPECT_EQ(widths[2], widths[0]);
}

// --- Rows, tabs and sorting

TEST_F(WatchlistScreenTest, RowsFollowTheStoreInWatchlistOrderUnderTheirTabs) {
    auto& screen = show({"E00700", "NAAPL", "B600519", "W2330", "A000001"});
    EXPECT_EQ(shownCodes(), (Codes{"E00700", "NAAPL", "B600519", "W2330", "A000001"}));
    EXPECT_EQ(screen.modelOfCode("B600519")->hgtImageName(), "tong");
    EXPECT_TRUE(screen.modelOfCode("W2330")->isDelisted());
    EXPECT_EQ(screen.tabView()->buttonAt(2)->toolTip(),
              "沪深(3)");  // the Taiwan code counts there
    screen.tabView()->selectItemAtIndex(2, true);
    EXPECT_EQ(shownCodes(), (Codes{"B600519", "A000001"}));
    EXPECT_EQ(screen.requestCodeArray(), (Codes{"B600519", "A000001"}));
    EXPECT_EQ(m_manager->lastPage()->itemCodes(), (Codes{"B600519", "A000001"}));
}

TEST_F(WatchlistScreenTest, RecommendButtonByStoreCountInThePublicEditionOnly) {
    const Codes added = {"E00700", "A000001"};
    for (size_t count = 0; count <= added.size(); ++count) {
        if (count > 0) m_store->addContractArrayToFavor({added[count - 1]});
        for (const bool publicEdition : {true, false}) {
            SCOPED_TRACE(testing::Message() << count << " codes, public " << publicEdition);
            m_user.setLedrinox(publicEdition);
            auto& screen = show({});
            EXPECT_EQ(!screen.tableView()->recommendButton()->isHidden(), publicEdition && count <= 1);
        }
    }
    // A tab showing one of the two codes still counts the whole watchlist.
    m_user.setLedrinox(true);
    auto& screen = show({});
    screen.tabView()->selectItemAtIndex(1, true);
    ASSERT_EQ(shownCodes(), (Codes{"E00700"}));
    EXPECT_TRUE(screen.tableView()->recommendButton()->isHidden());
}

// The button holds its title in the middle of the empty list; the rest of the list stays the list's.
TEST_F(WatchlistScreenTest, TheRecommendButtonHoldsItsTitleInTheMiddle) {
    m_user.setLedrinox(true);
    auto& screen = show({});
    auto* list = screen.tableView();
    NSTrackingButton* button = list->recommendButton();
    ASSERT_FALSE(button->isHidden());
    const QSize fitting = button->fittingSize();
    EXPECT_GT(fitting.width(), 0);
    EXPECT_GT(fitting.height(), 0);
    EXPECT_EQ(button->size(), fitting);
    EXPECT_LE((button->geometry().center() - list->rect().center()).manhattanLength(), 2);
    EXPECT_NE(list->childAt(5, 5), button);
    EXPECT_EQ(list->childAt(button->geometry().center()), button);
}

TEST_F(WatchlistScreenTest, SortingOrdersTheRowsAndAsksTheServerInThatOrder) {
    auto& screen = show({"E00700", "NAAPL", "A000001"});
    screen.modelOfCode("E00700")->setZdf(1);
    screen.modelOfCode("NAAPL")->setZdf(3);
    screen.modelOfCode("A000001")->setZdf(2);
    screen.sortPortfolio(4);
    EXPECT_EQ(shownCodes(), (Codes{"NAAPL", "A000001", "E00700"}));
    EXPECT_EQ(m_sortID, 3);
    EXPECT_EQ(m_manager->lastPage()->sortID(), 16);
    EXPECT_FALSE(m_manager->lastPage()->isASC());
    EXPECT_TRUE(screen.isSortTimerRunning());

    // The 15 s refresh asks again only while the market trades.
    const size_t before = m_manager->m_requests.size();
    m_open = false;
    advance(15);
    EXPECT_EQ(m_manager->m_requests.size(), before);
    m_open = true;
    advance(15);
    EXPECT_GT(m_manager->m_requests.size(), before);

    screen.sortPortfolio(2);
    EXPECT_EQ(m_manager->lastPage()->sortID(), 0);
    EXPECT_TRUE(m_manager->lastPage()->isASC());
    screen.sortPortfolio(1);
    EXPECT_EQ(shownCodes(), (Codes{"E00700", "NAAPL", "A000001"}));
    EXPECT_EQ(m_manager->lastPage()->sortID(), -1);
    EXPECT_FALSE(screen.isSortTimerRunning());
    // While sorted, dragging and moving to the top are off.
    screen.sortPortfolio(3);
    EXPECT_FALSE(screen.tableView()->canStartDrag());
    auto menu = screen.tableView()->menuForRow(0);
    const auto actions = menu->actions();
    EXPECT_FALSE(actions.back()->isEnabled());
    EXPECT_EQ(screen.tableView()->rowActions(0).size(), 1u);
}

// --- Dragging

TEST_F(WatchlistScreenTest, DragInTheTableMovesTheCodeForeignOrStaleDropsRefused) {
    auto& screen = show({"A", "B", "C", "D", "E", "F", "G"});
    FavorContractDrags& drags = screen.tableView()->drags();
    const auto drag = [&](int row) { return std::unique_ptr<QMimeData>(drags.mimeData({row})); };
    // Row 2 dropped above row 6 takes row 5's place.
    auto data = drag(2);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasFormat(JZVFavorContractTableView::kDragMimeType));
    EXPECT_FALSE(data->hasText());
    EXPECT_FALSE(drags.canDropMimeData(data.get(), -1));  // outside the rows
    EXPECT_FALSE(drags.canDropMimeData(data.get(), 8));   // past the last
    EXPECT_TRUE(drags.dropMimeData(data.get(), 6));
    EXPECT_EQ(m_store->contractsCode(), (Codes{"A", "B", "D", "E", "F", "C", "G"}));
    EXPECT_EQ(shownCodes(), m_store->contractsCode());

    // Row 6 dropped above row 2.
    data = drag(6);
    EXPECT_TRUE(drags.dropMimeData(data.get(), 2));
    EXPECT_EQ(m_store->contractsCode(), (Codes{"A", "B", "G", "D", "E", "F", "C"}));

    // Another table's drag, plain text, and a row that no longer exists are
    // refused.
    JZVFavorContractTableView other(m_user, settings());
    other.setDataSoruce(screen.tableView()->dataSoruce());
    auto foreign = std::unique_ptr<QMimeData>(other.drags().mimeData({0}));
    ASSERT_TRUE(foreign);
    EXPECT_FALSE(drags.dropMimeData(foreign.get(), 3));
    QMimeData text;
    text.setText("E00700");
    EXPECT_FALSE(drags.dropMimeData(&text, 3));
    data = drag(6);
    m_store->removeContractArrayFromFavor({"D", "E", "F", "C"});
    EXPECT_FALSE(drags.dropMimeData(data.get(), 1));
    EXPECT_EQ(m_store->contractsCode(), (Codes{"A", "B", "G"}));
}

// Dragged over the table, a row's drag lands above the row under the pointer's upper half and below its lower
// half; another table's drag, plain text and the empty place below the rows take none.
TEST_F(WatchlistScreenTest, DragsOverTheTableLandBetweenRows) {
    auto& screen = show({"A", "B", "C", "D", "E", "F", "G"}, 400);
    PortfolioTableView* table = screen.tableView()->tableView();
    QWidget* viewport = table->viewport();
    const std::unique_ptr<QMimeData> data(screen.tableView()->drags().mimeData({2}));
    JZVFavorContractTableView other(m_user, settings());
    other.setDataSoruce(screen.tableView()->dataSoruce());
    const std::unique_ptr<QMimeData> foreign(other.drags().mimeData({0}));
    QMimeData text;
    text.setText("E00700");
    const auto over = [&](const QMimeData* mime, QPoint at) {
        QDragEnterEvent enter(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        if (!enter.isAccepted()) return false;
        QDragMoveEvent move(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        return move.isAccepted();
    };
    const auto leave = [&] {
        QDragLeaveEvent left;
        QApplication::sendEvent(viewport, &left);
    };
    const QRect row6 = table->rowRect(6);
    EXPECT_FALSE(over(&text, row6.center()));
    leave();
    EXPECT_FALSE(over(foreign.get(), row6.center()));
    leave();
    EXPECT_FALSE(over(data.get(), QPoint(row6.center().x(), row6.bottom() + 20)));  // below the rows
    leave();
    // The lower half of row 5 is above row 6, as its upper half is.
    EXPECT_TRUE(over(data.get(), QPoint(row6.center().x(), row6.top() - 5)));
    ASSERT_TRUE(over(data.get(), row6.topLeft() + QPoint(10, 5)));
    QDropEvent drop(QPointF(row6.topLeft() + QPoint(10, 5)), Qt::MoveAction, data.get(), Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(m_store->contractsCode(), (Codes{"A", "B", "D", "E", "F", "C", "G"}));
    EXPECT_EQ(shownCodes(), m_store->contractsCode());
}

TEST_F(WatchlistScreenTest, ADragWhoseFirstRowIsNoIntegerIsRefused) {
    auto& screen = show({"A", "B", "C"});
    FavorContractDrags& drags = screen.tableView()->drags();
    const QString type = QString::fromLatin1(JZVFavorContractTableView::kDragMimeType);
    for (const double first : {1e300, -1e300, 9.3e18, 0.5e-300}) {
        std::unique_ptr<QMimeData> data(drags.mimeData({1}));
        ASSERT_TRUE(data);
        QJsonObject payload = QJsonDocument::fromJson(data->data(type)).object();
        payload["firstRow"] = first;
        data->setData(type, QJsonDocument(payload).toJson(QJsonDocument::Compact));
        if (first == 0.5e-300) {
            // Truncated toward zero, a tiny number is row 0: the drop goes on.
            EXPECT_TRUE(drags.dropMimeData(data.get(), 3));
            EXPECT_EQ(m_store->contractsCode(), (Codes{"B", "C", "A"}));
        } else {
            EXPECT_FALSE(drags.canDropMimeData(data.get(), 3)) << first;
            EXPECT_FALSE(drags.dropMimeData(data.get(), 3)) << first;
            EXPECT_EQ(m_store->contractsCode(), (Codes{"A", "B", "C"})) << first;
        }
    }
}

// --- Deleting

TEST_F(WatchlistScreenTest, DeletingOneRowAsksNothingAndSeveralAskWithTheirCount) {
    auto& screen = show({"E00700", "NAAPL", "A000001", "B600519"});
    screen.tableView()->tableView()->selectRow(1);
    screen.deletePortfolio(1);
    EXPECT_TRUE(m_questions.empty());
    EXPECT_EQ(shownCodes(), (Codes{"E00700", "A000001", "B600519"}));
    auto* table = screen.tableView()->tableView();
    table->selectRow(0);
    table->setRowSelected(2, true);
    screen.deletePortfolio(0);
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0], "确定删除这2项吗？");
    EXPECT_EQ(shownCodes(), Codes{"A000001"});
    EXPECT_TRUE(m_user.needupdatePortfolio());
    screen.deletePortfolio(7);  // a row gone since the menu opened
    EXPECT_EQ(shownCodes(), Codes{"A000001"});
}

// --- The timed upload

TEST_F(WatchlistScreenTest, PendingChangesAreUploadedEveryTwentySeconds) {
    show({"E00700"});
    advance(20);
    EXPECT_EQ(m_manager->uploads(), 0u);  // nothing pending
    ASSERT_TRUE(m_store->addContractToFavor("NAAPL"));
    advance(19.9);
    EXPECT_EQ(m_manager->uploads(), 0u);
    advance(0.1);
    ASSERT_EQ(m_manager->uploads(), 1u);
    const auto upload = std::dynamic_pointer_cast<VEZUploadCustomBlkRequest>(m_manager->m_requests.back());
    ASSERT_TRUE(upload);
    ASSERT_EQ(upload->zxgGroups().size(), 1u);
    EXPECT_EQ(upload->zxgGroups()[0]->zxgArray(), (Codes{"NAAPL", "E00700"}));
}

// --- Live quotes

TEST_F(WatchlistScreenTest, PushesSetRiseHighLowAndTheChange) {
    auto& screen = show({"E00700", "NAAPL"});
    const auto page = m_manager->lastPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->pageFirst(), 0);
    EXPECT_EQ(page->pageCount(), 2);
    EXPECT_TRUE(m_manager->channels().empty());  // the page reply opens the channels of the rows in view
    m_manager->deliver(pageReply(*page, {{"E00700", 10.0f}, {"NAAPL", 20.0f}}));
    EXPECT_EQ(m_manager->channels(), (std::map<std::string, int>{{"E00700", 1}, {"NAAPL", 1}}));
    auto model = screen.modelOfCode("E00700");
    EXPECT_FLOAT_EQ(model->nominal(), 10.0f);

    m_manager->deliver(lastSnapshotPush("E00700", 11.0f, 500, 5000));
    EXPECT_EQ(model->rise(), 1);
    EXPECT_FLOAT_EQ(model->high(), 11.0f);
    EXPECT_FLOAT_EQ(model->zdf(), 10.0f);
    EXPECT_FLOAT_EQ(model->zde(), 1.0f);
    EXPECT_FLOAT_EQ(model->share(), 500);
    // A second move while the flash shows keeps its direction.
    m_manager->deliver(lastSnapshotPush("E00700", 9.0f, 600, 6000));
    EXPECT_EQ(model->rise(), 1);
    EXPECT_FLOAT_EQ(model->low(), 9.0f);
    advance(0.8);
    EXPECT_EQ(model->rise(), 0);
    m_manager->deliver(lastSnapshotPush("E00700", 9.0f, 600, 6000));
    EXPECT_EQ(model->rise(), 0);  // no move, no flash
    m_manager->deliver(floatPush("E00700", 4, 8.0f));
    EXPECT_EQ(model->rise(), -1);
    // A zero previous close is none: the row's own close of 10 measures, never the price as the change.
    m_manager->deliver(floatPush("E00700", 0, 0.0f));
    EXPECT_FLOAT_EQ(model->zdf(), -20.0f);
    EXPECT_FLOAT_EQ(model->zde(), -2.0f);
    // Codes without a channel are left alone.
    m_manager->deliver(lastSnapshotPush("A000001", 5.0f, 1, 1));
}

TEST_F(WatchlistScreenTest, AcceptingTheUSTermsShowsTheUSRowsQuotesAtOnce) {
    m_askRights = true;
    m_user.setUSBMP(false);
    m_user.setUSCompliance(false);
    auto& screen = show({"E00700", "NAAPL"});
    const auto page = m_manager->lastPage();
    ASSERT_TRUE(page);
    m_manager->deliver(pageReply(*page, {{"E00700", 10.0f}, {"NAAPL", 20.0f}}));
    QApplication::processEvents();
    const auto shown = [&](const std::string& code) {
        const auto model = screen.modelOfCode(code);
        const auto texts = model ? screen.tableView()->cell()->paintedTexts(*model) : std::nullopt;
        return texts ? texts->nominal.toStdString() : std::string("(not painted)");
    };
    EXPECT_EQ(shown("NAAPL"), "--");
    EXPECT_NE(shown("E00700"), "--");
    // Accepted, and no push follows.
    m_user.setUSCompliance(true);
    advance(0);
    EXPECT_NE(shown("NAAPL"), "--");
    EXPECT_NE(shown("NAAPL"), "(not painted)");
    // Declined again: the figures go.
    m_user.setUSCompliance(false);
    advance(0);
    EXPECT_EQ(shown("NAAPL"), "--");
}

TEST_F(WatchlistScreenTest, RepliesOfAnOlderRequestOrAShorterListAreIgnored) {
    auto& screen = show({"E00700", "NAAPL", "A000001"});
    const auto first = m_manager->lastPage();
    screen.sortPortfolio(3);
    m_manager->deliver(pageReply(*first, {{"E00700", 10.0f}, {"NAAPL", 20.0f}, {"A000001", 30.0f}}));
    EXPECT_FLOAT_EQ(screen.modelOfCode("E00700")->nominal(), 0.0f);
    const auto sorted = m_manager->lastPage();
    m_manager->deliver(pageReply(*sorted, {{"A000001", 30.0f}, {"NAAPL", 20.0f}, {"E00700", 10.0f}}));
    EXPECT_EQ(shownCodes(), (Codes{"A000001", "NAAPL", "E00700"}));
    m_store->removeContractFromFavor("NAAPL");
    m_manager->deliver(pageReply(*sorted, {{"A000001", 31.0f}, {"NAAPL", 21.0f}, {"E00700", 11.0f}}));
    EXPECT_FLOAT_EQ(screen.modelOfCode("A000001")->nominal(), 30.0f);
}

// --- Cell texts

TEST_F(WatchlistScreenTest, CellTextsFollowRightsPriceAndDelisting) {
    JZVFavorContractModel model;
    model.setItemCode("E00700");
    auto base = std::make_shared<StockBaseInfor>();
    base->stockCode = "E00700";
    model.setBaseInfo(base);
    model.setStockName("腾讯");
    model.setZde(1.5f);
    model.setZdf(-0.4f);
    auto texts = PortfolioTableCell::textsOf(model, true);
    EXPECT_EQ(texts.nominal, "--");  // no last price yet
    model.setNominal(300.0f);
    texts = PortfolioTableCell::textsOf(model, true);
    EXPECT_EQ(texts.zdf, "-0.40%");
    EXPECT_EQ(texts.valueColor, ThemeColors::colorWithValue(1.5f));
    texts = PortfolioTableCell::textsOf(model, false);
    EXPECT_EQ(texts.zdf, "--");
    EXPECT_EQ(texts.valueColor, ThemeColors::colorWithValue(0));
    model.setBaseInfo(nullptr);
    texts = PortfolioTableCell::textsOf(model, true);
    EXPECT_EQ(texts.name, "未知股票");
    EXPECT_EQ(texts.nominal, "已退市");
}

// A start that went on without the security master shows its rows as unknown; once the master is there (a
// reset's files, or the link that came back), the rows take their names, in either language.
TEST_F(WatchlistScreenTest, RowsShownUnknownTakeTheirNamesOnceTheMasterIsThere) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        const ScreensInLanguage language(english, Bundle::resourcesPath());
        m_masterLoaded = false;
        JZVFavorContractViewController& screen = show(english ? Codes{} : Codes{"E00700", "A600519"});
        const auto rowTexts = [&] {
            std::vector<QString> names;
            for (const auto& model : screen.tableView()->dataSoruce())
                names.push_back(PortfolioTableCell::textsOf(*model, true).name);
            return names;
        };
        const QString unknown = localizedText("未知股票");
        if (english) {
            EXPECT_NE(unknown.toStdString(), "未知股票");
        }
        EXPECT_EQ(rowTexts(), (std::vector<QString>{unknown, unknown}));

        m_masterLoaded = true;
        NotificationCenter::defaultCenter().post(std::string(kNotificationDidResetSystem));
        QApplication::processEvents();
        EXPECT_EQ(rowTexts(),
                  (std::vector<QString>{QStringLiteral("名E00700"), QStringLiteral("名A600519")}));
        m_screen.reset();
    }
}

// A row's change reads with the digits of the price beside it: a US stock's "0.50" beside "61.91", an
// index's "-25.11" beside "19807", not a fourth or third decimal the price has not got.
TEST_F(WatchlistScreenTest, CellTextsReadTheChangeWithThePricesDigits) {
    const struct {
        const char* code;
        float nominal;
        float zde;
        const char* price;
        const char* change;
    } cases[] = {
        {"NAAPL", 61.91f, 0.5f, "61.91", "0.50"},        {"NBABA", 7.59f, -0.02f, "7.59", "-0.02"},
        {"EHSI", 19807.0f, -25.109f, "19807", "-25.11"}, {"E00700", 85.65f, 0.3f, "85.650", "0.300"},
        {"E00700", 380.2f, -2.4f, "380.20", "-2.40"},
    };
    for (const auto& c : cases) {
        JZVFavorContractModel model;
        model.setItemCode(c.code);
        auto base = std::make_shared<StockBaseInfor>();
        base->stockCode = c.code;
        model.setBaseInfo(base);
        model.setStockName("名");
        model.setNominal(c.nominal);
        model.setZde(c.zde);
        const auto texts = PortfolioTableCell::textsOf(model, true);
        EXPECT_EQ(texts.nominal, c.price) << c.code;
        EXPECT_EQ(texts.zde, c.change) << c.code << " " << c.zde;
    }
}

// A port that knows one Hong Kong security on the grey market today.
class GreyMarketQuietPort : public QuietPort {
public:
    bool isGreyMarket(const std::string& code) const override { return code == "E09999"; }
};

// The rows ask the screen's port which securities are grey; a user without the grey-market package sees
// none of a grey security's quotes.
TEST(WatchlistQuoteRightsTest, ARowShowsQuotesOnlyWithTheUSAndGreyMarketRights) {
    AppUser& user = AppUser::defaultUser();
    const bool basicPrices = user.isUSBMP();
    const bool compliance = user.isUSCompliance();
    const bool greyPackage = user.hasAnpanLimit();
    user.setHasAnpanLimit(false);
    // The rights hold the port weakly, as the screen's own does.
    const auto port = std::make_shared<GreyMarketQuietPort>();
    const auto rights = JZVFavorContractViewController::defaultQuoteRights(port, user);
    ASSERT_TRUE(rights);
    struct Case {
        const char* code;
        bool basicPrices;
        bool compliance;
        bool shown;
    };
    const Case cases[] = {
        {"NAAPL", false, true, true},    // the US rights
        {"NAAPL", false, false, false},  // the terms declined
        {"NAAPL", true, true, false},    // basic US prices only
        {"E00700", false, false, true},  // Hong Kong, not grey
        {"E09999", false, true, false},  // grey today
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.basicPrices ? " basic" : "") + (c.compliance ? " terms" : ""));
        user.setUSBMP(c.basicPrices);
        user.setUSCompliance(c.compliance);
        JZVFavorContractModel model;
        model.setItemCode(c.code);
        auto base = std::make_shared<StockBaseInfor>();
        base->stockCode = c.code;
        base->SecurityType = "A";
        model.setBaseInfo(base);
        model.setNominal(61.9f);
        model.setZde(0.5f);
        EXPECT_EQ(rights(model), c.shown);
        const auto texts = PortfolioTableCell::textsOf(model, rights(model));
        EXPECT_EQ(texts.nominal == "--", !c.shown);
    }
    user.setUSBMP(basicPrices);
    user.setUSCompliance(compliance);
    user.setHasAnpanLimit(greyPackage);
}

// --- Screenshot

TEST_F(WatchlistScreenTest, TheWatchlistDrawnOnTheTestSkin) {
    auto& screen = show({"E00700", "NAAPL", "B600519"}, 200);
    const auto page = m_manager->lastPage();
    m_manager->deliver(pageReply(*page, {{"E00700", 10.0f}, {"NAAPL", 20.0f}, {"B600519", 30.0f}}));
    m_manager->deliver(lastSnapshotPush("NAAPL", 21.0f, 1, 1));
    screen.highlightRow(0);
    QApplication::processEvents();
    const QImage picture = screen.view()->grab().toImage();
    std::filesystem::create_directories("screenshots");
    picture.save("screenshots/watchlist.png");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(screen.tabView()->buttonAt(i)->isVisible()) << i;
    // Every tab fits: the more button is not even made.
    EXPECT_EQ(screen.tabView()->moreButton(), nullptr);
    // Row 1 flashes in the rise colour of the white skin with rising prices red.
    const int rowTop = JZVFavorContractViewController::kTabBarHeight + JZVFavorContractTableView::kRowHeight;
    EXPECT_EQ(picture.pixelColor(150, rowTop + 20), JZVFavorContractTableView::riseColor(settings()));
    // The name is drawn in "g-blue" somewhere on the upper line of row 0.
    const QColor nameColor = ThemeColors::colorWithName("g-blue");
    bool found = false;
    for (int x = 6; x < 150 && !found; ++x) {
        for (int y = JZVFavorContractViewController::kTabBarHeight + 4;
             y < JZVFavorContractViewController::kTabBarHeight + 20; ++y) {
            if (picture.pixelColor(x, y) == nameColor) {
                found = true;
                break;
            }
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(WatchlistScreenTest, AScreenMadeWithoutItsPortFailsAtOnce) {
    auto environment = screenEnvironment();
    environment.port = nullptr;
    EXPECT_THROW(JZVFavorContractViewController screen(std::move(environment)), std::invalid_argument);
}

// The screen follows the user and the settings it is handed: one made without either fails at once.
TEST_F(WatchlistScreenTest, AScreenMadeWithoutItsUserOrSettingsFailsAtOnce) {
    auto environment = screenEnvironment();
    environment.user = nullptr;
    EXPECT_THROW(JZVFavorContractViewController screen(environment), std::invalid_argument);
    environment = screenEnvironment();
    environment.setting = nullptr;
    EXPECT_THROW(JZVFavorContractViewController screen(environment), std::invalid_argument);
}

}  // namespace
// The chosen tab is read from the flag store once and kept, each choice written through; another user or
// another store file reads again.
class WatchlistTabChoiceTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUser::defaultUser().setUAPID("7");
        KQAppHaveRead::resetDefaultReadForTesting();
    }
    static std::optional<std::string> storedRow(const std::string& user) {
        return KQAppHaveRead::defaultRead().objectForKey(JZVFavorContractViewController::kTabSelectionKey,
                                                         user);
    }
};

// The default look-ups read the tables of the port the screen is given, not the process's.
TEST_F(WatchlistTabChoiceTest, TheDefaultLookUpsReadTheTablesOfThePort) {
    StockBaseInfroManager securities;
    auto tencent = std::make_shared<StockBaseInfor>();
    tencent->stockCode = "E00700";
    tencent->stockName = "腾讯控股";
    securities.insertStockBaseInfo(tencent);
    BlockManager blocks;
    auto port = std::make_shared<QuietPort>();
    port->useSecurities(securities);
    port->useBlockTree(blocks);
    const auto environment =
        JZVFavorContractViewController::defaultEnvironment(nullptr, port, AppUser::defaultUser(), settings());
    const auto found = environment.securityMaster("E00700");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->stockName, "腾讯控股");
    EXPECT_EQ(environment.securityMaster("E00005"), nullptr);
    EXPECT_FALSE(environment.isTong("E00700"));
}

TEST_F(WatchlistTabChoiceTest, TheStoredTabIsReadOnceAndWrittenThrough) {
    const auto environment = JZVFavorContractViewController::defaultEnvironment(
        nullptr, quietPort(), AppUser::defaultUser(), settings());
    KQAppHaveRead::defaultRead().saveToUserID("7", JZVFavorContractViewController::kTabSelectionKey, "2");
    EXPECT_EQ(environment.storedTab(), 2);
    // Kept: a row changed behind the screens' back is not read again.
    KQAppHaveRead::defaultRead().saveToUserID("7", JZVFavorContractViewController::kTabSelectionKey, "1");
    EXPECT_EQ(environment.storedTab(), 2);
    environment.saveTab(3);
    EXPECT_EQ(storedRow("7"), "3");
    EXPECT_EQ(JZVFavorContractViewController::defaultEnvironment(nullptr, quietPort(), AppUser::defaultUser(),
                                                                 settings())
                  .storedTab(),
              3);
    // Another user has a choice of his own.
    AppUser::defaultUser().setUAPID("8");
    EXPECT_EQ(environment.storedTab(), 0);
    environment.saveTab(1);
    EXPECT_EQ(storedRow("8"), "1");
    AppUser::defaultUser().setUAPID("7");
    EXPECT_EQ(environment.storedTab(), 3);
    // A store file of its own starts without a choice.
    {
        const auto other = m_dir / "other";
        std::filesystem::create_directories(other);
        ScopedVariable data{"XDG_DATA_HOME", other.c_str()};
        KQAppHaveRead::resetDefaultReadForTesting();
        EXPECT_EQ(environment.storedTab(), 0);
    }
    KQAppHaveRead::resetDefaultReadForTesting();
    EXPECT_EQ(environment.storedTab(), 3);
}

}  // namespace kq::test
