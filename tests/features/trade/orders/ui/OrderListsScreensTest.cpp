#include "../OrderListsBroker.h"
#include "LocalBrokerFixture.h"
#include "ScreenTest.h"

#include "EnglishScreens.h"
#include "features/trade/core/TradeConfirmSending.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/orders/core/OrderListSession.h"
#include "features/trade/orders/core/TodayOrderRules.h"
#include "features/trade/orders/ui/HistoryListViewController.h"
#include "features/trade/orders/ui/KQOrderDetailViewController.h"
#include "features/trade/orders/ui/KQTradeOrderDetailViewController.h"
#include "features/trade/orders/ui/OrderListsTradeWindowPart.h"
#include "features/trade/orders/ui/TodayOrderViewController.h"
#include "features/trade/orders/ui/TodayTraderedViewController.h"
#include "features/trade/orders/ui/TradeListPane.h"
#include "features/trade/orders/ui/TradeOrderInforViewController.h"
#include "features/trade/ui/ModifyOrderConfirmView.h"
#include "features/trade/ui/NSTradeTextField.h"
#include "features/trade/ui/TradeConfirmPanel.h"
#include "features/trade/ui/TradeConfirmViewController.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "foundation/AppUser.h"
#include "foundation/JQWIPOInfo.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/BrokerMoney.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "support/TradeEnvironments.h"
#include "trade/link/TradeOrderConfirmations.h"
#include "trade/link/TradeOrderLedger.h"
#include "trade/messages/ReqCancelOrder.h"
#include "trade/messages/ReqPlaceOrder.h"
#include "trade/messages/ReqQueryTodayOrder.h"
#include "trade/messages/ResPlaceOrder.h"
#include "ui/CachedControlsStyle.h"
#include "ui/Fonts.h"
#include "ui/FrameGridTableStyle.h"
#include "ui/ImageUtils.h"
#include "ui/LazyPage.h"
#include "ui/LocalizedText.h"
#include "ui/Popover.h"
#include "ui/ThemeColors.h"
#include "ui/controls/DrawnRowsTable.h"
#include "ui/controls/KQMyMenu.h"
#include "ui/controls/KQTabView.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/NSTradePopUpButton.h"
#include "ui/controls/PortfolioTabButtonView.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <deque>
#include <fstream>
#include <optional>

namespace kq::test {
namespace {

using localmarket::BrokerMoney;
using localmarket::SecurityUniverse;

// The test skin's set-up, run beside the local broker's.
struct Skin : ScreenTest {
    void TestBody() override {}
    using ScreenTest::m_dir;
    using ScreenTest::settings;
    using ScreenTest::SetUp;
    using ScreenTest::TearDown;
    using ScreenTest::writeImage;
};

// Records what the rows' buttons open.
class RecordingOpener final : public TradeOrderConfirmations {
public:
    std::vector<std::string> calls;
    void openConfirmation(const ReqOrderFee&, const std::shared_ptr<const ResQueryTradeFee>&,
                          const std::string&, int32_t) override {
        calls.emplace_back("place");
    }
    void QueryCanclePlaceOrder(const std::shared_ptr<TradeStuctData>& order) override {
        calls.push_back("cancel " + order->order_id().value_or(""));
    }
    void QueryModifyPlaceOrder(const std::shared_ptr<TradeStuctData>& order) override {
        calls.push_back("modify " + order->order_id().value_or(""));
    }
};

class OrderListsScreensTest : public TradeLinkLocalBrokerTest {
protected:
    void SetUp() override {
        m_skin.SetUp();
        TradeLinkLocalBrokerTest::SetUp();
        std::string message;
        m_proxy = connectToDesk(&message);
        ASSERT_TRUE(m_proxy) << message;
        ASSERT_TRUE(m_proxy->tradeLogins(deskLogin()));
        m_proxy->setIsLogining(true);
        m_org = m_desk->settings().org;
        auto account = std::make_shared<UserTradeAccountInfor>();
        account->setAe_account(m_desk->settings().account);
        account->setTradeaccount(m_desk->settings().account);
        account->setTradepassword(m_desk->settings().password);
        account->setBTradeLogin(true);
        AppUser::defaultUser().setTradeUserForKey(account, m_org);
        AppUser::defaultUser().setCurrTradeOrg(m_org);
        m_security = CheapSecurity::pick(*m_desk);
        // As the trading window hands its dialogs to the lists.
        m_confirmations->use(m_dialogs);
    }

    void TearDown() override {
        m_confirmations->use(nullptr);
        AppUser::defaultUser().setCurrTradeOrg(std::nullopt);
        TradeLinkLocalBrokerTest::TearDown();
        m_skin.TearDown();
    }

    void place() {
        auto order = m_security.buy(*m_desk);
        bool done = false;
        m_proxy->tradequeryPlaceOrder(order, [&](auto) { done = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return done; }));
    }

    std::unique_ptr<TradeOrderInforViewController> container(
        TradeWindowSelection& selection, TradeOrderInforViewController::EIPOScreenMaker eipoScreen = {}) {
        auto lists = std::make_unique<TradeOrderInforViewController>(*m_lists, nullptr, &selection,
                                                                     std::move(eipoScreen));
        lists->resize(980, 320);
        lists->show();
        return lists;
    }

    // The broker's lists shown and asked for their rows.
    std::unique_ptr<TradeOrderInforViewController> queriedLists(TradeWindowSelection& selection) {
        selection.setBroker(m_org, false);
        auto lists = container(selection);
        lists->configShow();
        lists->QueryOrder(false);
        return lists;
    }

    Skin m_skin;
    // What the lists read, over the test's own registry.
    const std::shared_ptr<SwitchedConfirmations> m_confirmations = std::make_shared<SwitchedConfirmations>();
    const std::shared_ptr<OrderListSession> m_lists =
        OrderListSession::app(m_registry, AppUser::defaultUser(), m_confirmations);
    const std::shared_ptr<TradeConfirmViewController> m_dialogs =
        std::make_shared<TradeConfirmViewController>(m_registry, KQRDSDataManager::create());
    std::shared_ptr<TradeProxy> m_proxy;
    std::string m_org;
    CheapSecurity m_security;
};

TEST_F(OrderListsScreensTest, TodayOrdersFillsHistoryAndSheets) {
    place();
    place();
    TradeWindowSelection selection;
    selection.setBroker(m_org, false);
    auto lists = container(selection);
    auto* today = lists->mTodayOrderViewController();
    lists->QueryOrder(false);
    ASSERT_TRUE(pumpEventsUntil([&] { return today->list().rows().size() == 2; }));
    EXPECT_TRUE(lists->isTimerRunning());
    EXPECT_EQ(lists->timerIntervalSeconds(), 15);
    auto* table = today->pane()->tableView();
    const int status = today->pane()->model()->columnOf("zt");
    const int side = today->pane()->model()->columnOf("cz");
    ASSERT_GE(status, 0);
    ASSERT_GE(side, 0);

    // The side column of a buy is painted in the fixed buy red.
    QApplication::processEvents();
    const QImage picture = table->viewport()->grab().toImage();
    const QRect sideCell = table->cellRect(0, side);
    bool red = false;
    for (int x = sideCell.left(); x < sideCell.right() && !red; ++x) {
        for (int y = sideCell.top(); y < sideCell.bottom() && !red; ++y) {
            const QColor c = picture.pixelColor(x, y);
            red =
                std::abs(c.red() - 237) < 40 && std::abs(c.green() - 78) < 40 && std::abs(c.blue() - 70) < 40;
        }
    }
    EXPECT_TRUE(red);
    saveShot(*lists, "orders_today_zh");

    // The row buttons open the dialogs of their own row.
    const auto recorder = std::make_shared<RecordingOpener>();
    m_confirmations->use(recorder);
    const QRect cell = table->cellRect(0, status);
    const auto hits = today->statusCell().hits(cell, 0, status);
    ASSERT_FALSE(hits.cancel.isNull());
    ASSERT_FALSE(hits.modify.isNull());
    // The status is written once, beside the buttons: the cancel button's area holds its own green text on
    // the row's background and nothing else.
    {
        const QImage shot = table->viewport()->grab().toImage();
        const QColor background = shot.pixelColor(hits.cancel.left() + 1, cell.top() + 1);
        const QColor green = ThemeColors::colorWithName("g-green");
        const auto between = [](int value, int a, int b) {
            return value >= std::min(a, b) - 3 && value <= std::max(a, b) + 3;
        };
        int foreign = 0;
        for (int y = hits.cancel.top(); y <= hits.cancel.bottom(); ++y) {
            for (int x = hits.cancel.left(); x <= hits.cancel.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (!between(c.red(), background.red(), green.red()) ||
                    !between(c.green(), background.green(), green.green()) ||
                    !between(c.blue(), background.blue(), green.blue())) {
                    ++foreign;
                }
            }
        }
        EXPECT_EQ(foreign, 0);
    }
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, hits.cancel.center());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, hits.modify.center());
    const std::string first = today->list().rows()[0]->order_id().value_or("");
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"cancel " + first, "modify " + first}));
    m_confirmations->use(m_dialogs);

    // The default cancel dialog: the confirmation panel, answered by a timer.
    bool shotTaken = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            saveShot(*modal, "orders_cancel_dialog");
            shotTaken = true;
            modal->close();
        }
    });
    answer.start(50);
    today->onCancleOrderClicked(0);
    EXPECT_TRUE(shotTaken);
    // The default modify dialog: its form first, given up.
    shotTaken = false;
    QObject::disconnect(&answer, nullptr, nullptr, nullptr);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            saveShot(*form, "orders_modify_dialog");
            shotTaken = true;
            form->reject();
        }
    });
    today->onModifyOrderClicked(0);
    answer.stop();
    EXPECT_TRUE(shotTaken);

    // A fill pushed by the broker moves an order to the completed ones; the fills panel shows it.
    m_security.fillOne(*m_desk);
    ASSERT_TRUE(pumpEventsUntil([&] {
        const auto rows = today->list().rows();
        return std::any_of(rows.begin(), rows.end(), [](const auto& r) { return r->order_status() == "3"; });
    }));
    today->ChooseShowOrder(TodayOrderRules::kShowCompleted);
    ASSERT_EQ(today->list().rows().size(), 1u);
    today->showDetail();
    ASSERT_TRUE(today->orderDetailVC()->isVisible());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->cellRect(0, 2).center());
    ASSERT_TRUE(pumpEventsUntil([&] { return today->orderDetailVC()->list().rows().size() == 1; }));
    EXPECT_EQ(selection.stockCode().substr(1), m_security.code);
    saveShot(*lists, "orders_fills_zh");

    // History orders show the past week; the calendar changes only its own field.
    lists->selectTab(TradeOrderInforViewController::HistoryOrders);
    auto* history = lists->mHistoryOrderViewController();
    ASSERT_TRUE(pumpEventsUntil([&] { return history->list().rows().size() >= 6; }));
    saveShot(*lists, "orders_history_orders_zh");
    const QString end = history->mEndDate()->title();
    history->setBeginDate();
    ASSERT_TRUE(history->calendarPopover() && history->calendarPopover()->isShown());
    saveShot(*history->calendarPopover(), "orders_calendar");
    // The calendar speaks the interface's language, not the machine's.
    EXPECT_EQ(history->calendarView()->locale().language(), QLocale::Chinese);
    EXPECT_EQ(history->calendarView()->locale().monthName(12), QStringLiteral("十二月"));
    history->datePicked(QDate(2026, 12, 1));
    EXPECT_EQ(history->mBeginDate()->title(), "20261201");
    EXPECT_EQ(history->mEndDate()->title(), end);
    EXPECT_FALSE(history->calendarPopover()->isShown());

    lists->selectTab(TradeOrderInforViewController::HistoryTrades);
    auto* trades = lists->mHistoryTraderedViewController();
    ASSERT_TRUE(pumpEventsUntil([&] { return trades->list().rows().size() >= 6; }));
    saveShot(*lists, "orders_history_trades_zh");

    auto* sheet = KQTradeOrderDetailViewController::makeSheet(
        *trades->list().rows()[0], m_org, m_desk->settings().account, m_lists->names(), nullptr);
    sheet->show();
    saveShot(*sheet, "orders_detail_sheet");
    sheet->close();

    lists->selectTab(TradeOrderInforViewController::TodayTrades);
    ASSERT_TRUE(
        pumpEventsUntil([&] { return lists->mTodayTraderedViewController()->list().rows().size() == 1; }));
    saveShot(*lists, "orders_today_trades_zh");
}

// The sorted column's header section keeps its arrow icon from read to read and from window to window, so the
// header finds the section's pixels kept at every later paint (a list is repainted whole when the window's
// depth switches); drawn from the cache, afresh and after the cache is emptied, the header's pixels are the
// same.
TEST_F(OrderListsScreensTest, TheSortedSectionOfTheHeaderIsDrawnFromTheCache) {
    m_skin.writeImage("marketArrowDown", QSize(8, 6), QColor(0xC0, 0x40, 0x20));
    m_skin.writeImage("marketArrowUP", QSize(8, 6), QColor(0x20, 0x40, 0xC0));
    ImageUtils::clearImageCache();
    TradeWindowSelection selection;
    selection.setBroker(m_org, false);
    auto lists = container(selection);
    auto* model = lists->mTodayOrderViewController()->pane()->model();
    int sorted = -1;
    for (int column = 0; column < model->columnCount() && sorted < 0; ++column) {
        if (!model->headerData(column, Qt::Horizontal, Qt::DecorationRole).isNull()) sorted = column;
    }
    ASSERT_GE(sorted, 0);
    const auto iconKey = [&] {
        return qvariant_cast<QIcon>(model->headerData(sorted, Qt::Horizontal, Qt::DecorationRole)).cacheKey();
    };
    const qint64 first = iconKey();
    EXPECT_NE(first, 0);
    EXPECT_EQ(iconKey(), first);
    // Another window's lists show the very icon, and so draw from the same kept pixmaps.
    {
        auto other = container(selection);
        const auto* otherModel = other->mTodayOrderViewController()->pane()->model();
        EXPECT_EQ(qvariant_cast<QIcon>(otherModel->headerData(sorted, Qt::Horizontal, Qt::DecorationRole))
                      .cacheKey(),
                  first);
    }

    DrawnRowsTable* table = lists->mTodayOrderViewController()->pane()->tableView();
    const QRect header(0, 0, table->width(), table->headerHeight());
    QApplication::processEvents();
    QPixmapCache::clear();
    const QImage drawn = table->grab(header).toImage();
    const QImage cached = table->grab(header).toImage();
    QPixmapCache::clear();
    const QImage again = table->grab(header).toImage();
    EXPECT_EQ(cached, drawn);
    EXPECT_EQ(again, drawn);
    // The arrow is on show: the skin's colour is in the sorted section.
    const QRect section = table->headerSectionRect(sorted);
    bool arrow = false;
    for (int x = section.left(); x <= section.right() && !arrow; ++x) {
        for (int y = section.top(); y <= section.bottom() && !arrow; ++y) {
            arrow = drawn.pixelColor(x, y) == QColor(0xC0, 0x40, 0x20) ||
                    drawn.pixelColor(x, y) == QColor(0x20, 0x40, 0xC0);
        }
    }
    EXPECT_TRUE(arrow);
}

// Lists resized back and forth as a depth switch does, their header, bars and tab strip drawn from what is
// kept between paints, have the pixels of lists made at that size and drawn with the pixmap cache emptied.
TEST_F(OrderListsScreensTest, ListsResizedAsAtADepthSwitchLookAsListsMadeThatSize) {
    m_skin.writeImage("marketArrowDown", QSize(8, 6), QColor(0xC0, 0x40, 0x20));
    ImageUtils::clearImageCache();
    place();
    TradeWindowSelection selection;
    selection.setBroker(m_org, false);
    const auto loaded = [&](TradeOrderInforViewController& lists) {
        lists.QueryOrder(false);
        return pumpEventsUntil([&] { return lists.mTodayOrderViewController()->list().rows().size() == 1; });
    };
    auto switched = container(selection);
    ASSERT_TRUE(loaded(*switched));
    for (const int width : {844, 666, 844, 666}) {
        switched->resize(width, 430);
        QApplication::processEvents();
        switched->repaint();
    }
    auto fresh = std::make_unique<TradeOrderInforViewController>(*m_lists, nullptr, &selection);
    fresh->resize(666, 430);
    fresh->show();
    ASSERT_TRUE(loaded(*fresh));
    QApplication::processEvents();
    QPixmapCache::clear();
    const QImage expected = fresh->grab().toImage();
    EXPECT_EQ(switched->grab().toImage(), expected);
}

// The fills toggle at the right end of today's orders bar is drawn by its picture, lies clear of the strip's
// buttons and, clicked as a user does, opens the fills panel under the table and closes it again.
TEST_F(OrderListsScreensTest, TheFillsToggleShowsAndAClickOpensTheFills) {
    // The local broker's configuration offers the order fills.
    AppUser::defaultUser().setTrade_env(m_desk->settings().env);
    auto config = std::make_shared<JQWTradeConfig>();
    config->setOrg(m_org);
    ASSERT_TRUE(config->readFromDic(m_desk->tradeConfig()));
    AppUser::defaultUser().setTradeConfigForOrg(config, m_org);
    m_skin.writeImage("hidorderdetail", QSize(16, 16), QColor(0xC0, 0x40, 0x20));
    m_skin.writeImage("showorderdetail", QSize(16, 16), QColor(0x20, 0x40, 0xC0));
    place();
    TradeWindowSelection selection;
    auto lists = queriedLists(selection);
    auto* today = lists->mTodayOrderViewController();
    ASSERT_TRUE(pumpEventsUntil([&] { return today->list().rows().size() == 1; }));
    XQButton* toggle = today->detailButton();
    ASSERT_TRUE(toggle->isVisible());
    QApplication::processEvents();

    // The toggle is drawn: its square holds pixels other than the bar's background.
    const QImage bar = today->grab().toImage();
    const QRect square = toggle->geometry();
    ASSERT_TRUE(today->rect().contains(square));
    const QColor background = bar.pixelColor(square.left() - 4, square.center().y());
    int drawn = 0;
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            const QColor c = bar.pixelColor(x, y);
            const int distance = std::abs(c.red() - background.red()) +
                                 std::abs(c.green() - background.green()) +
                                 std::abs(c.blue() - background.blue());
            drawn += distance > 60 ? 1 : 0;
        }
    }
    EXPECT_GE(drawn, 20);
    // Nothing lies over it: a click at its centre reaches it.
    EXPECT_EQ(lists->childAt(lists->mapFromGlobal(toggle->mapToGlobal(toggle->rect().center()))), toggle);

    const int tableHeight = today->pane()->height();
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    ASSERT_TRUE(today->orderDetailVC()->isVisible());
    EXPECT_LT(today->pane()->height(), tableHeight);
    EXPECT_TRUE(toggle->isSelected());
    saveShot(*lists, "orders_fills_toggle_open");
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    EXPECT_FALSE(today->orderDetailVC()->isVisible());
    EXPECT_EQ(today->pane()->height(), tableHeight);
}

// A kick-off ends the session without the link's clean-up notice: the window's clean empties every list of
// the kicked account.
TEST_F(OrderListsScreensTest, TheOrderAReconciliationFoundIsMarkedInTodaysList) {
    place();
    place();
    TradeWindowSelection selection;
    selection.setBroker(m_org, false);
    auto lists = container(selection);
    auto* today = lists->mTodayOrderViewController();
    lists->QueryOrder(false);
    ASSERT_TRUE(pumpEventsUntil([&] { return today->list().rows().size() == 2; }));
    auto* table = today->pane()->tableView();
    EXPECT_LT(table->selectedRow(), 0);

    // An order whose reply was lost, found in today's orders: its row is the one marked.
    const auto& rows = today->list().rows();
    const size_t at = 1;
    TradeOrderIntent intent;
    intent.org = m_org;
    intent.account = m_desk->settings().account;
    intent.stockCode = rows[at]->stock_code().value_or("");
    intent.side = rows[at]->order_side().value_or("");
    intent.price = rows[at]->order_price().value_or("");
    intent.quantity = rows[at]->order_qty().value_or("");
    intent.msgnum = 9999;
    intent.sentAt = MarketClock::now();
    // The two orders placed above own their rows as accepted intents in the session's ledger: this one, in a
    // ledger of its own, stands for a lost reply.
    TradeOrderLedger ledger;
    ledger.record(intent);
    ledger.markUnknown(m_org, intent.msgnum);
    const std::string orderId = rows[at]->order_id().value_or("");
    ledger.reconcile(m_org, intent.account,
                     {{orderId, intent.stockCode, intent.side, intent.price, intent.quantity, "1", "", ""}});
    ASSERT_TRUE(pumpEventsUntil([&] { return today->list().markedOrderId() == orderId; }));
    ASSERT_TRUE(pumpEventsUntil([&] { return table->selectedRow() >= 0; }));
    const int marked = table->selectedRow();
    EXPECT_EQ(today->pane()->model()->recordAt(marked)->order_id(), orderId);

    // Test skin: the marked row is drawn in the selection's colour, the other is not.
    QApplication::processEvents();
    const QImage shot = table->viewport()->grab().toImage();
    const int other = marked == 0 ? 1 : 0;
    const QRect markedCell = table->cellRect(marked, 0);
    const QRect otherCell = table->cellRect(other, 0);
    EXPECT_NE(shot.pixelColor(markedCell.left() + 2, markedCell.top() + 2),
              shot.pixelColor(otherCell.left() + 2, otherCell.top() + 2));
    saveShot(*lists, "orders_today_marked");

    // A reload keeps the mark on the same order; a clean forgets it.
    today->tradetodayorderchangnotify();
    QApplication::processEvents();
    ASSERT_GE(table->selectedRow(), 0);
    EXPECT_EQ(today->pane()->model()->recordAt(table->selectedRow())->order_id(), orderId);
    today->clean();
    EXPECT_TRUE(today->list().markedOrderId().empty());
}

// A fill the broker pushes reaches today's orders with the order push before it: the list follows that push
// with no query of its own, where the fill's notice, which carries nothing, once asked the broker again.
TEST_F(OrderListsScreensTest, AFillPushedChangesTodaysOrdersWithNoSecondQuery) {
    place();
    TradeWindowSelection selection;
    selection.setBroker(m_org, false);
    auto lists = container(selection);
    auto* today = lists->mTodayOrderViewController();
    // The throttle is not what keeps a second query away here, nor does the refresh timer run.
    today->list().clock = [t = 100.0]() mutable { return t += 10; };
    lists->QueryOrder(true);
    ASSERT_TRUE(pumpEventsUntil([&] { return today->list().rows().size() == 1; }));
    settle(*m_proxy);
    const auto queries = [&] {
        const auto roots = m_desk->peer().requestRoots();
        return std::count(roots.begin(), roots.end(), std::string(ReqQueryTodayOrder::kRoot));
    };
    const auto before = queries();
    int fillNotices = 0;
    const ObserverToken fills = NotificationCenter::defaultCenter().addObserver(
        std::string(TradeProxy::kNotificationPlaceOrderSuccess),
        [&](const Notification& notice) { fillNotices += notice.object == m_proxy.get() ? 1 : 0; });

    m_security.fillOne(*m_desk);
    ASSERT_TRUE(pumpEventsUntil([&] {
        const auto& rows = today->list().rows();
        return fillNotices == 1 && rows.size() == 1 && rows[0]->order_status() == "3";
    }));
    // Whatever the notices set going has reached the broker by now: a later request is answered after it.
    settle(*m_proxy);
    ASSERT_TRUE(roundTrip(*m_proxy));
    EXPECT_EQ(queries(), before);
    EXPECT_EQ(fillNotices, 1);
}

// A list's table draws what the table view it replaced drew over the same rows, styled as the lists styled
// it: the header with the sort arrow, the alternating rows, the grid, the texts and the selected row.
TEST_F(OrderListsScreensTest, TheListTableLooksAsTheTableViewItReplaced) {
    m_skin.writeImage("marketArrowDown", QSize(8, 6), QColor(0xC0, 0x40, 0x20));
    m_skin.writeImage("marketArrowUP", QSize(8, 6), QColor(0x20, 0x40, 0xC0));
    ImageUtils::clearImageCache();
    place();
    place();
    TradeWindowSelection selection;
    selection.setBroker(m_org, false);
    auto lists = container(selection);
    lists->QueryOrder(false);
    lists->selectTab(TradeOrderInforViewController::HistoryOrders);
    auto* history = lists->mHistoryOrderViewController();
    ASSERT_TRUE(pumpEventsUntil([&] { return history->list().rows().size() >= 6; }));
    DrawnRowsTable* own = history->pane()->tableView();
    QApplication::processEvents();

    // In a parent of the pane's colours: the corner between the bars shows them.
    QWidget parent;
    QPalette around = parent.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        around.setColor(group, QPalette::Window, history->pane()->palette().color(group, QPalette::Window));
    }
    parent.setPalette(around);
    auto& view = *new QTableView(&parent);
    view.setModel(history->pane()->model());
    view.setFrameShape(QFrame::NoFrame);
    view.setFocusPolicy(Qt::NoFocus);
    view.setAlternatingRowColors(true);
    ThemeColors::applyAlternatingRowColors(&view);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(TradeListPane::kRowHeight);
    view.horizontalHeader()->setHighlightSections(false);
    view.setStyle(frameGridTableStyle());
    QPalette rows = view.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        rows.setColor(group, QPalette::Base, ThemeColors::colorWithName("market-background0"));
    }
    view.setPalette(rows);
    for (QWidget* part : std::initializer_list<QWidget*>{view.horizontalHeader(), view.horizontalScrollBar(),
                                                         view.verticalScrollBar()}) {
        part->setStyle(CachedControlsStyle::shared());
        part->setPalette(view.style()->standardPalette());
    }
    for (int c = 0; c < own->columnCount(); ++c)
        view.setColumnWidth(c, own->columnWidth(c));
    view.resize(own->size());
    parent.resize(own->size());
    parent.show();
    QApplication::processEvents();
    ASSERT_GE(own->rowCount(), 6);
    EXPECT_EQ(own->rowCount(), view.model()->rowCount());
    EXPECT_EQ(own->horizontalScrollBar()->maximum(), view.horizontalScrollBar()->maximum());
    EXPECT_EQ(own->verticalScrollBar()->maximum(), view.verticalScrollBar()->maximum());
    EXPECT_EQ(own->viewport()->geometry(), view.viewport()->geometry());
    const auto drawn = [](QWidget& widget) {
        return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (const int selected : {-1, 2}) {
        own->selectRow(selected);
        if (selected >= 0) {
            view.selectRow(selected);
        } else {
            view.clearSelection();
        }
        const QImage got = drawn(*own);
        const QImage expected = drawn(view);
        QPoint first(-1, -1);
        for (int y = 0; y < got.height() && first.x() < 0 && got.size() == expected.size(); ++y) {
            for (int x = 0; x < got.width() && first.x() < 0; ++x) {
                if (got.pixel(x, y) != expected.pixel(x, y)) first = {x, y};
            }
        }
        EXPECT_EQ(got, expected) << "selected row " << selected << ", size " << got.width() << "x"
                                 << got.height() << " for " << expected.width() << "x" << expected.height()
                                 << ", first difference at " << first.x() << "," << first.y() << ": "
                                 << QColor(got.pixel(first)).name().toStdString() << " for "
                                 << QColor(expected.pixel(first)).name().toStdString();
    }
}

TEST_F(OrderListsScreensTest, KickOffCleanEmptiesEveryList) {
    place();
    TradeWindowSelection selection;
    selection.setBroker(m_org, false);
    auto lists = container(selection);
    auto* today = lists->mTodayOrderViewController();
    lists->QueryOrder(false);
    ASSERT_TRUE(pumpEventsUntil([&] { return today->list().rows().size() == 1; }));
    lists->selectTab(TradeOrderInforViewController::HistoryOrders);
    auto* history = lists->mHistoryOrderViewController();
    ASSERT_TRUE(pumpEventsUntil([&] { return !history->list().rows().empty(); }));

    // The same account logs in elsewhere: this session is kicked off.
    const auto second = TradeProxy::create("SECOND");
    std::string message;
    ASSERT_TRUE(second->connectToHost(*ServerHost::serverWithHost("127.0.0.1", m_desk->port()), &message));
    ASSERT_TRUE(second->tradeLogins(deskLogin()));
    ASSERT_TRUE(pumpEventsUntil([&] { return !m_proxy->isConnected(); }));
    selection.requestClean(true);
    EXPECT_TRUE(today->list().rows().empty());
    EXPECT_TRUE(history->list().rows().empty());
    EXPECT_TRUE(lists->mTodayTraderedViewController()->list().rows().empty());
    EXPECT_TRUE(today->pane()->model()->rowCount() == 0);
    second->disconnectServer();
}

// The fills panel shows the fills of the highlighted order: a cancel that takes the picked order out of the
// pending ones moves the highlight to another order, and the panel follows it instead of keeping the
// cancelled order's fill.
TEST_F(OrderListsScreensTest, TheFillsPanelFollowsTheHighlightWhenACancelMovesIt) {
    AppUser::defaultUser().setTrade_env(m_desk->settings().env);
    auto config = std::make_shared<JQWTradeConfig>();
    config->setOrg(m_org);
    ASSERT_TRUE(config->readFromDic(m_desk->tradeConfig()));
    AppUser::defaultUser().setTradeConfigForOrg(config, m_org);
    const auto cancel = [&](const std::string& orderId) {
        auto request = std::make_shared<ReqCancelOrder>();
        request->setUser_id(m_desk->settings().account);
        request->setPassword(m_desk->settings().password);
        request->setMarket_code("HKG");
        request->setStock_code(m_security.code);
        request->setOrder_side("1");
        request->setOrder_id(orderId);
        bool done = false;
        m_proxy->tradeCancelOrder(request, [&](auto) { done = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return done; }));
    };
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        const ScreensInLanguage language(english, m_skin.m_dir / "resources");
        // A of two lots, one of them filled, and B of one lot after it: both pending.
        auto first = m_security.buy(*m_desk);
        first->setOrder_qty(std::to_string(2 * m_security.lot));
        bool placed = false;
        m_proxy->tradequeryPlaceOrder(first, [&](auto) { placed = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return placed; }));
        m_security.fillOne(*m_desk);
        place();
        TradeWindowSelection selection;
        selection.setBroker(m_org, false);
        auto lists = container(selection);
        lists->configShow();
        auto* today = lists->mTodayOrderViewController();
        today->ChooseShowOrder(TodayOrderRules::kShowPending);
        lists->QueryOrder(false);
        const auto rowOf = [&](bool big) {
            const auto rows = today->list().rows();
            for (size_t i = 0; i < rows.size(); ++i) {
                if ((rows[i]->order_qty() == std::to_string(2 * m_security.lot)) == big)
                    return static_cast<int>(i);
            }
            return -1;
        };
        ASSERT_TRUE(pumpEventsUntil([&] { return today->list().rows().size() == 2 && rowOf(true) >= 0; }));
        const std::string a = today->list().rows()[static_cast<size_t>(rowOf(true))]->order_id().value_or("");
        const std::string b =
            today->list().rows()[static_cast<size_t>(rowOf(false))]->order_id().value_or("");
        today->showDetail();
        ASSERT_TRUE(today->orderDetailVC()->isVisible());
        auto* table = today->pane()->tableView();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->cellRect(rowOf(true), 2).center());
        auto& fills = today->orderDetailVC()->list();
        ASSERT_TRUE(pumpEventsUntil([&] { return fills.rows().size() == 1; }));
        EXPECT_EQ(fills.orderId(), a);

        // B's cancel button picks B as a click elsewhere in its row does: while its question is asked the
        // panel shows B's fills (none), not A's beside B's highlight. A picked again shows A's.
        {
            const auto recorder = std::make_shared<RecordingOpener>();
            m_confirmations->use(recorder);
            const int status = today->pane()->model()->columnOf("zt");
            const auto hits =
                today->statusCell().hits(table->cellRect(rowOf(false), status), rowOf(false), status);
            ASSERT_FALSE(hits.cancel.isNull());
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, hits.cancel.center());
            EXPECT_EQ(recorder->calls, (std::vector<std::string>{"cancel " + b}));
            EXPECT_EQ(table->selectedRow(), rowOf(false));
            // Asked at the click, not at the list's next change.
            EXPECT_EQ(fills.orderId().value_or(""), b);
            EXPECT_TRUE(roundTrip(*m_proxy));
            EXPECT_TRUE(fills.rows().empty());
            m_confirmations->use(m_dialogs);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->cellRect(rowOf(true), 2).center());
            ASSERT_TRUE(pumpEventsUntil(
                [&] { return fills.orderId().value_or("") == a && fills.rows().size() == 1; }));
        }

        // A cancelled leaves the pending orders; the highlight kept its index and rests on B or on nothing.
        cancel(a);
        ASSERT_TRUE(pumpEventsUntil([&] { return today->list().rows().size() == 1; }));
        const int highlighted = table->selectedRow();
        const auto shownFor = [&]() -> std::string { return fills.orderId().value_or(""); };
        if (highlighted >= 0) {
            EXPECT_TRUE(pumpEventsUntil([&] { return shownFor() == b; }));
        } else {
            EXPECT_TRUE(pumpEventsUntil([&] { return shownFor().empty(); }));
        }
        // B has no fill: a later answer of the link, then nothing of A's shows.
        EXPECT_TRUE(roundTrip(*m_proxy));
        QApplication::processEvents();
        EXPECT_TRUE(fills.rows().empty()) << "A's fill stayed under another highlight";
        saveShot(*lists, english ? "orders_fills_follow_en" : "orders_fills_follow_zh");
        cancel(b);
    }
}

// An order picked while pending shows no fills; when it fills while it stays picked, the panel shows the
// fill as it comes, with no second click.
TEST_F(OrderListsScreensTest, TheFillsPanelFollowsThePickedOrderAsItFills) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        const ScreensInLanguage language(english, m_skin.m_dir / "resources");
        place();
        TradeWindowSelection selection;
        auto lists = queriedLists(selection);
        auto* today = lists->mTodayOrderViewController();
        // The Chinese round's order, filled, stays listed in the English one.
        const size_t listed = english ? 2 : 1;
        ASSERT_TRUE(pumpEventsUntil([&] { return today->list().rows().size() == listed; }));
        const auto pendingRow = [&] {
            const auto rows = today->list().rows();
            for (size_t i = 0; i < rows.size(); ++i) {
                if (rows[i]->order_status() != "3") return static_cast<int>(i);
            }
            return -1;
        };
        const int row = pendingRow();
        ASSERT_GE(row, 0);
        today->showDetail();
        ASSERT_TRUE(today->orderDetailVC()->isVisible());
        auto* table = today->pane()->tableView();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->cellRect(row, 2).center());
        auto& fills = today->orderDetailVC()->list();
        const std::string picked = today->list().rows()[static_cast<size_t>(row)]->order_id().value_or("");
        ASSERT_TRUE(pumpEventsUntil([&] { return fills.orderId().value_or("") == picked; }));
        EXPECT_TRUE(roundTrip(*m_proxy));
        EXPECT_TRUE(fills.rows().empty());

        m_security.fillOne(*m_desk);
        ASSERT_TRUE(pumpEventsUntil([&] { return pendingRow() < 0; }));
        EXPECT_EQ(table->selectedRow(), row);
        ASSERT_TRUE(pumpEventsUntil([&] { return fills.rows().size() == 1; }));
        EXPECT_EQ(fills.orderId().value_or(""), picked);
        saveShot(*lists, english ? "orders_fills_as_filled_en" : "orders_fills_as_filled_zh");
        lists.reset();
    }
}

// The English filters show their titles whole in the places the bar gives them ("All Order" was cut).
TEST_F(OrderListsScreensTest, TheEnglishFiltersShowTheirTitlesWhole) {
    const test::EnglishScreens english(m_skin.m_dir / "resources");
    TodayOrderViewController today(*m_lists);
    today.resize(900, 300);
    today.show();
    for (int32_t tag = TodayOrderRules::kShowAll; tag <= TodayOrderRules::kShowCompleted; ++tag) {
        const QRadioButton* filter = today.filterButton(tag);
        ASSERT_NE(filter, nullptr);
        EXPECT_LE(filter->sizeHint().width(), filter->width()) << filter->text().toStdString();
    }
    m_skin.settings().setLang(1);
}

// In English the lists say the table's word for the broker's Chinese state, and today's open orders keep
// their whole "Cancel Order" and "Modify Order" inside the status cell, clear of the Action column.
TEST_F(OrderListsScreensTest, EnglishStatesAndButtonsStayInTheirCell) {
    const test::EnglishScreens english(m_skin.m_dir / "resources");
    place();
    TradeWindowSelection selection;
    selection.setBroker(m_org, false);
    auto lists = container(selection);
    auto* today = lists->mTodayOrderViewController();
    lists->QueryOrder(false);
    ASSERT_TRUE(pumpEventsUntil([&] { return today->list().rows().size() == 1; }));
    QApplication::processEvents();
    auto* model = today->pane()->model();
    auto* table = today->pane()->tableView();
    const int status = model->columnOf("zt");
    ASSERT_GE(status, 0);
    EXPECT_EQ(model->data(model->index(0, status), Qt::DisplayRole).toString(), QStringLiteral("Queued"));
    const QRect cell = table->cellRect(0, status);
    const auto hits = today->statusCell().hits(cell, 0, status);
    ASSERT_FALSE(hits.cancel.isNull());
    ASSERT_FALSE(hits.modify.isNull());
    EXPECT_TRUE(cell.contains(hits.cancel)) << hits.cancel.right() << " " << cell.right();
    EXPECT_TRUE(cell.contains(hits.modify)) << hits.modify.right() << " " << cell.right();
    const QFontMetrics metrics(Fonts::labelFontOfSize(12));
    EXPECT_TRUE(showsWhole(metrics, QStringLiteral("Cancel Order"), hits.cancel.width()));
    EXPECT_TRUE(showsWhole(metrics, QStringLiteral("Modify Order"), hits.modify.width()));
    // The state before them, whole too.
    EXPECT_TRUE(showsWhole(metrics, QStringLiteral("Queued"), hits.cancel.left() - cell.left() - 2));
    saveShot(*lists, "orders_today_states_en");

    // Filled, the list of the day's trades says so in English as well.
    m_security.fillOne(*m_desk);
    ASSERT_TRUE(pumpEventsUntil([&] {
        const auto rows = today->list().rows();
        return !rows.empty() && rows[0]->order_status() == "3";
    }));
    QApplication::processEvents();
    EXPECT_EQ(model->data(model->index(0, status), Qt::DisplayRole).toString(), QStringLiteral("Filled"));
    m_skin.settings().setLang(1);
}

// The history lists' English date captions show whole beside their fields ("Start Da…" in the terminal's
// font): captions longer than the bar's 70 points widen their places.
TEST_F(OrderListsScreensTest, TheHistoryDateCaptionsShowWholeInEnglish) {
    const test::EnglishScreens english(m_skin.m_dir / "resources");
    {
        std::ofstream strings(m_skin.m_dir / "resources" / "strings" / "en" / "Localizable.strings",
                              std::ios::trunc);
        strings
            << "\"开始日期\" = \"First day of the records\";\n\"结束日期\" = \"Last day of the records\";\n";
    }
    for (const auto kind : {TradeListKind::HistoryOrders, TradeListKind::HistoryTrades}) {
        HistoryListViewController history(kind, *m_lists);
        history.resize(620, 300);
        history.show();
        int captions = 0;
        for (QWidget* child : history.findChildren<QWidget*>()) {
            auto* label = dynamic_cast<NSLabel*>(child);  // no meta-object of its own
            if (!label || label->parentWidget() != &history) continue;
            const QString text = label->text().value_or(QString());
            if (text.isEmpty()) continue;
            ++captions;
            EXPECT_TRUE(test::showsWhole(QFontMetrics(label->font()), text, label->width()))
                << text.toStdString();
            for (const QWidget* date :
                 {static_cast<QWidget*>(history.mBeginDate()), static_cast<QWidget*>(history.mEndDate())})
                EXPECT_FALSE(label->geometry().intersects(date->geometry())) << text.toStdString();
        }
        EXPECT_EQ(captions, 2);
    }
    m_skin.settings().setLang(1);
}

// A name longer than the name column's width ("Cheung Wing Group" showed as "Cheung Wing ...") widens the
// column of the history lists, in either language: no name is cut.
TEST_F(OrderListsScreensTest, TheHistoryNameColumnGrowsToTheLongestName) {
    const char* const names[] = {"恒生中国企业指数交易所买卖基金", "Hang Seng China Enterprises Index Fund"};
    for (const bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "en" : "zh");
        std::optional<test::EnglishScreens> english;
        if (inEnglish) english.emplace(m_skin.m_dir / "resources");
        TradeWindowSelection selection;
        selection.setBroker(m_org, false);
        auto lists = container(selection);
        lists->selectTab(TradeOrderInforViewController::HistoryOrders);
        auto* history = lists->mHistoryOrderViewController();
        ASSERT_TRUE(pumpEventsUntil([&] { return history->list().rows().size() >= 2; }));
        history->list().rows()[1]->setStock_name(std::string(names[inEnglish ? 1 : 0]));
        history->list().onRowsChanged();
        DrawnRowsTable* table = history->pane()->tableView();
        const int name = history->pane()->model()->columnOf("name");
        ASSERT_GE(name, 0);
        const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        for (int row = 0; row < table->rowCount(); ++row) {
            const DrawnCell cell = table->cell(row, name);
            const QFontMetrics metrics(cell.font.resolve(table->font()));
            EXPECT_LE(metrics.horizontalAdvance(cell.text) + 2 * margin, table->columnWidth(name))
                << cell.text.toStdString();
        }
        EXPECT_EQ(table->cell(1, name).text.toStdString(), names[inEnglish ? 1 : 0]);
    }
    m_skin.settings().setLang(1);
}

// A history list's order time carries its date ("2026/12/26 ..." was all it showed): the time column grows
// to its longest cell in either language, as the name column does.
TEST_F(OrderListsScreensTest, TheHistoryTimeColumnShowsItsDateAndTimeWhole) {
    for (const bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "en" : "zh");
        std::optional<test::EnglishScreens> english;
        if (inEnglish) english.emplace(m_skin.m_dir / "resources");
        TradeWindowSelection selection;
        selection.setBroker(m_org, false);
        auto lists = container(selection);
        lists->selectTab(TradeOrderInforViewController::HistoryOrders);
        auto* history = lists->mHistoryOrderViewController();
        ASSERT_TRUE(pumpEventsUntil([&] { return history->list().rows().size() >= 2; }));
        QApplication::processEvents();
        DrawnRowsTable* table = history->pane()->tableView();
        const int time = history->pane()->model()->columnOf("wtsj");
        ASSERT_GE(time, 0);
        const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        for (int row = 0; row < table->rowCount(); ++row) {
            const DrawnCell cell = table->cell(row, time);
            ASSERT_FALSE(cell.text.isEmpty());
            const QFontMetrics metrics(cell.font.resolve(table->font()));
            EXPECT_LE(metrics.horizontalAdvance(cell.text) + 2 * margin, table->columnWidth(time))
                << cell.text.toStdString();
        }
    }
    m_skin.settings().setLang(1);
}

// At the widths the trading window gives its upper lists (1024 and 1280 points), in both languages, the
// history lists' date bar lies inside the view, its controls and the fills toggle apart, the query button's
// title whole, and the table under it ("查询" ran past the pane's edge at 1024 points).
TEST_F(OrderListsScreensTest, TheHistoryDateBarFitsTheTradingWindowsPanes) {
    // The desktop's type size, which the terminal's buttons show.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    for (const bool inEnglish : {false, true}) {
        std::optional<test::EnglishScreens> english;
        if (inEnglish) english.emplace(m_skin.m_dir / "resources");
        for (const auto kind : {TradeListKind::HistoryOrders, TradeListKind::HistoryTrades}) {
            for (const int width : {352, 402, 608}) {
                SCOPED_TRACE(std::string(inEnglish ? "en " : "zh ") + std::to_string(width) +
                             (kind == TradeListKind::HistoryOrders ? " orders" : " trades"));
                HistoryListViewController history(kind, *m_lists);
                history.resize(width, 300);
                history.show();
                std::vector<QWidget*> bar{history.mBeginDate(), history.mEndDate(),
                                          history.queryOrderButton()};
                if (history.detailButton()) bar.push_back(history.detailButton());
                for (QWidget* child : history.findChildren<QWidget*>()) {
                    auto* label = dynamic_cast<NSLabel*>(child);  // no meta-object of its own
                    if (label && label->parentWidget() == &history) bar.push_back(label);
                }
                ASSERT_EQ(bar.size(), history.detailButton() ? 6u : 5u);
                int bottom = 0;
                for (size_t i = 0; i < bar.size(); ++i) {
                    EXPECT_TRUE(history.rect().contains(bar[i]->geometry())) << i;
                    for (size_t j = i + 1; j < bar.size(); ++j)
                        EXPECT_FALSE(bar[i]->geometry().intersects(bar[j]->geometry())) << i << " " << j;
                    bottom = std::max(bottom, bar[i]->geometry().bottom());
                }
                XQButton* query = history.queryOrderButton();
                EXPECT_EQ(query->text(), localizedText("查询"));
                EXPECT_LE(query->fontMetrics().horizontalAdvance(query->text()), query->width());
                EXPECT_GT(history.pane()->geometry().top(), bottom);
            }
        }
    }
    m_skin.settings().setLang(1);
}

TEST_F(OrderListsScreensTest, EnglishLayoutAndThePartMaker) {
    m_skin.settings().setLang(AppSetting::kLangEnglish);
    place();
    const TradeWindowPartMaker maker = makeOrderListsTradeWindowPart(m_lists);
    TradeWindowSelection selection;
    selection.setBroker(m_org, false);
    std::unique_ptr<QWidget> part(maker(nullptr, selection));
    auto* lists = dynamic_cast<TradeOrderInforViewController*>(part.get());
    ASSERT_TRUE(lists);
    lists->resize(980, 320);
    lists->show();
    // A pushed order of the trading broker reaches the list without a query.
    ASSERT_TRUE(pumpEventsUntil([&] { return lists->mTodayOrderViewController()->list().rows().empty(); }));
    lists->QueryOrder(false);
    ASSERT_TRUE(
        pumpEventsUntil([&] { return lists->mTodayOrderViewController()->list().rows().size() == 1; }));
    place();
    ASSERT_TRUE(
        pumpEventsUntil([&] { return lists->mTodayOrderViewController()->list().rows().size() == 2; }));
    auto* today = lists->mTodayOrderViewController();
    EXPECT_EQ(today->filterButton(TodayOrderRules::kShowPending)->width(), 90);
    saveShot(*lists, "orders_today_en");
    lists->selectTab(TradeOrderInforViewController::HistoryOrders);
    ASSERT_TRUE(
        pumpEventsUntil([&] { return lists->mHistoryOrderViewController()->list().rows().size() >= 6; }));
    saveShot(*lists, "orders_history_orders_en");
    // A broker switch empties the lists.
    AppUser::defaultUser().setCurrTradeOrg(std::string("OTHER"));
    selection.setBroker("OTHER", false);
    EXPECT_TRUE(lists->mHistoryOrderViewController()->list().rows().empty());
    EXPECT_FALSE(lists->isTimerRunning());
}

TEST_F(OrderListsScreensTest, TradePopUpButtonMenuAndEnabling) {
    NSTradePopUpButton field;
    field.resize(100, 20);
    int sent = 0;
    NSTradePopUpButton* sender = nullptr;
    field.addTarget(&field, [&](NSTradePopUpButton* from) {
        ++sent;
        sender = from;
    });
    field.setButtonTitle("old");
    field.addItems({});
    EXPECT_EQ(field.title(), "old");
    field.addItems({"a", "b", "c"});
    EXPECT_EQ(field.title(), "a");
    field.itemAction(2);
    EXPECT_EQ(field.seletedIndex(), 2);
    EXPECT_EQ(field.title(), "c");
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(sender, &field);
    field.setButtonTitle("");
    EXPECT_EQ(field.title(), "c");
    field.setBackgroundColor(QColor(10, 200, 30));
    field.setEnabled(false);
    const QImage disabled = field.grab().toImage();
    EXPECT_NE(disabled.pixelColor(50, 10), QColor(10, 200, 30));
    field.setEnabled(true);
    const QImage enabled = field.grab().toImage();
    EXPECT_EQ(enabled.pixelColor(50, 10), QColor(10, 200, 30));
    int arrows = 0;
    field.setArrowAction([&] { ++arrows; });
    field.buttonAction();
    EXPECT_EQ(arrows, 1);
    EXPECT_FALSE(field.customMenu()->isVisible());
}

}  // namespace
}  // namespace kq::test

namespace kq::test {
namespace {

// The IPO area's tab is made once and shown for the brokers whose configuration offers it, following a
// broker's configuration as configShow reads it.
TEST_F(OrderListsScreensTest, TheIpoTabFollowsTheBrokersConfiguration) {
    int made = 0;
    int cleaned = 0;
    const auto eipoScreen = [&] {
        ++made;
        return TradeOrderInforViewController::EIPOScreen{
            std::make_unique<QLabel>("IPO"), [] {}, [&cleaned] { ++cleaned; }, {}};
    };
    auto config = std::make_shared<JQWTradeConfig>();
    config->setIpoInfo(std::make_shared<JQWIPOInfo>(nlohmann::json{{"show", false}}));
    AppUser::defaultUser().setTradeConfigForOrg(config, m_org);
    TradeWindowSelection selection;
    selection.setBroker(m_org, false);
    auto lists = container(selection, eipoScreen);
    // The screen waits for its tab's first show; the tab is on the strip at once.
    EXPECT_EQ(made, 0);
    auto* strip = lists->tabView()->tabButtonView();
    const auto buttons = strip->buttons();
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_TRUE(buttons.back()->isHidden());
    config->setIpoInfo(std::make_shared<JQWIPOInfo>(nlohmann::json{{"show", true}}));
    lists->configShow();
    EXPECT_FALSE(buttons.back()->isHidden());
    lists->clean();
    EXPECT_EQ(cleaned, 0);
    lists->selectTab(TradeOrderInforViewController::EIPO);
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(lists->eipoScreen());
    EXPECT_TRUE(lists->eipoScreen()->isVisible());
    lists->clean();
    EXPECT_EQ(cleaned, 1);
    AppUser::defaultUser().setTradeConfigForOrg(nullptr, m_org);
}

// Counts the screens the lists' pages make, by the children they adopt.
struct PagesMade : QObject {
    int made = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded && dynamic_cast<LazyPage*>(watched)) ++made;
        return false;
    }
};

// Closing the lists on screen makes none of the lists never opened: a stack shows another page whenever the
// shown one goes, and each page so shown would make its list only to be torn down with it.
TEST_F(OrderListsScreensTest, ClosingTheListsMakesNoTabNeverOpened) {
    const auto eipoScreen = [] {
        return TradeOrderInforViewController::EIPOScreen{std::make_unique<QLabel>("IPO"), [] {}, [] {}, {}};
    };
    TradeWindowSelection selection;
    selection.setBroker(m_org, false);
    for (const auto shown :
         {TradeOrderInforViewController::TodayOrders, TradeOrderInforViewController::HistoryOrders}) {
        SCOPED_TRACE(shown);
        auto lists = container(selection, eipoScreen);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lists.get()));
        lists->selectTab(shown);
        PagesMade pages;
        qApp->installEventFilter(&pages);
        lists.reset();
        qApp->removeEventFilter(&pages);
        EXPECT_EQ(pages.made, 0);
    }
}

class RecordingConfirmPresenter final : public TradeConfirmSending::Presenter {
public:
    std::vector<std::string> shown;
    void showSuccess(const std::string& text) override { shown.push_back(text); }
    void showAlert(const std::string& text) override { shown.push_back(text); }
};

// An auction order changed from today's orders: the modify dialog of its row, the request the broker takes,
// the row after the broker's push and the fill at the new quantity.
TEST_F(OrderListsScreensTest, AuctionOrderChangedFromTodaysOrders) {
    // Only the test's own trades fill the order.
    m_market->quotes()->setTradeObserver({});
    auto presenter = std::make_shared<RecordingConfirmPresenter>();
    m_confirmations->use(
        std::make_shared<TradeConfirmViewController>(registry(), KQRDSDataManager::create(), presenter));
    auto auction = m_security.buy(*m_desk);
    auction->setTrade_type("3");
    auction->setOrder_price("--");
    std::shared_ptr<ResPlaceOrder> placed;
    m_proxy->tradequeryPlaceOrder(auction, [&](auto reply) { placed = reply; });
    ASSERT_TRUE(pumpEventsUntil([&] { return placed != nullptr; }));
    ASSERT_EQ(placed->result(), 1) << placed->err_msg().value_or("");
    const auto booked = m_desk->book().orders(m_desk->settings().account).back();
    ASSERT_EQ(booked.tradeType, "3");
    const int64_t held = booked.price;

    TradeWindowSelection selection;
    selection.setBroker(m_org, false);
    auto lists = container(selection);
    auto* today = lists->mTodayOrderViewController();
    lists->QueryOrder(false);
    const auto row = [&]() -> std::shared_ptr<TradeStuctData> {
        for (const auto& r : today->list().rows()) {
            if (r->order_id() == booked.orderId) return r;
        }
        return nullptr;
    };
    ASSERT_TRUE(pumpEventsUntil([&] { return row() != nullptr; }));
    int index = -1;
    for (int i = 0; i < today->pane()->model()->rowCount(); ++i) {
        if (today->pane()->model()->recordAt(i) == row()) index = i;
    }
    ASSERT_GE(index, 0);

    const std::string doubled = std::to_string(m_security.lot * 2);
    std::string shownPrice;
    bool priceEnabled = true;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* panel = dynamic_cast<TradeConfirmPanel*>(QApplication::activeModalWidget());
        auto* form = panel ? dynamic_cast<ModifyOrderConfirmView*>(panel->form()) : nullptr;
        if (!form || form->handedOver()) return;
        shownPrice = form->priceField()->textField()->text().toStdString();
        priceEnabled = form->priceField()->textField()->isEnabled();
        form->quantityField()->textField()->setText(QString::fromStdString(doubled));
        form->passwordTextField()->setText(QString::fromStdString(m_desk->settings().password));
        form->okPressed();
    });
    answer.start(20);
    today->onModifyOrderClicked(index);
    answer.stop();
    EXPECT_FALSE(priceEnabled);
    EXPECT_EQ(Decimal::fromString(shownPrice), Decimal::fromString(BrokerMoney::format(held))) << shownPrice;
    ASSERT_TRUE(pumpEventsUntil([&] { return !presenter->shown.empty(); }));
    EXPECT_EQ(presenter->shown, std::vector<std::string>{"改单成功"});

    // The broker took the new quantity and kept the order's type and its hold at the market's price.
    const auto changed = m_desk->book().orders(m_desk->settings().account).back();
    EXPECT_EQ(changed.orderId, booked.orderId);
    EXPECT_EQ(changed.tradeType, "3");
    EXPECT_EQ(changed.quantity, m_security.lot * 2);
    EXPECT_EQ(changed.price, held);
    EXPECT_EQ(changed.frozen, held * m_security.lot * 2);
    EXPECT_TRUE(changed.open());
    // The list shows the change from the broker's push.
    ASSERT_TRUE(pumpEventsUntil([&] { return row() && row()->order_qty() == doubled; }));
    EXPECT_EQ(row()->trade_type(), "3");

    // A trade fills the whole changed quantity at its own price.
    m_desk->onTrade(m_security.index, static_cast<double>(held) / 10000, m_security.lot * 2);
    ASSERT_TRUE(pumpEventsUntil([&] { return row() && row()->order_status() == "3"; }));
    EXPECT_EQ(row()->filled_qty(), doubled);
    EXPECT_EQ(m_desk->book().orders(m_desk->settings().account).back().frozen, 0);
}

}  // namespace
}  // namespace kq::test
