#include "ScreenTest.h"

#include "features/trade/core/TradeConfirmSending.h"
#include "features/trade/ui/CancelOrderConfirmView.h"
#include "features/trade/ui/ModifyOrderConfirmView.h"
#include "features/trade/ui/NSTradeTextField.h"
#include "features/trade/ui/TradeConfirmPanel.h"
#include "features/trade/ui/TradeConfirmView.h"
#include "features/trade/ui/TradeConfirmViewController.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppUser.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/ServerHost.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/BrokerMoney.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "net/KQSecurityContext.h"
#include "platform/Decimal.h"
#include "platform/MainQueue.h"
#include "support/RecordingAlerts.h"
#include "support/TestSupport.h"
#include "support/TradeSessionsEnd.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeOrderLedger.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqLogin.h"
#include "trade/messages/ReqOrderFee.h"
#include "trade/messages/ResQueryTradeFee.h"
#include "trade/messages/TradeStuctData.h"
#include "ui/ModalLoop.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

class SilentPresenter final : public TradeConfirmSending::Presenter {
public:
    std::vector<std::string> shown;
    void showSuccess(const std::string& text) override { shown.push_back(text); }
    void showAlert(const std::string& text) override { shown.push_back(text); }
};

// The confirmations of a real account logged in to the local broker, on the test skin.
class ConfirmScreens : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Reachable, as the shell reports once the network is up.
        AppUser::defaultUser().setStatus(2);
        std::string error;
        auto settings = localmarket::LocalMarketSettings::fromCommandLine(
            {"--data-dir", m_brokerDir.path().string()}, &error);
        ASSERT_TRUE(settings) << error;
        m_market = std::make_unique<localmarket::LocalMarket>(std::move(*settings));
        ASSERT_TRUE(m_market->start(&error)) << error;
        m_desk = m_market->broker();
        KQSecurityContext::Settings keys;
        keys.modulusHex = m_desk->modulusHex();
        KQSecurityContext::setDefaultSettings(keys);
        m_org = m_desk->settings().org;
        auto config = std::make_shared<JQWTradeConfig>();
        AppUser::defaultUser().setTrade_env(m_desk->settings().env);
        ASSERT_TRUE(config->readFromDic(m_desk->tradeConfig()));
        AppUser::defaultUser().setTradeConfigForOrg(config, m_org);
        const auto host = ServerHost::serverWithHost("127.0.0.1", m_desk->port());
        ASSERT_TRUE(TradeInstancetype::shareProxy().creatTradeProxyForOrg(m_org, *host, &error)) << error;
        m_proxy = TradeInstancetype::shareProxy().getTradeComObject(m_org);
        ASSERT_TRUE(m_proxy);
        auto login = std::make_shared<ReqLogin>();
        login->setUser_id(m_desk->settings().account);
        login->setPassword(m_desk->settings().password);
        login->setLanguage("CHS");
        login->setTerminal_type("MAC");
        ASSERT_TRUE(m_proxy->tradeLogins(login));
        m_proxy->setIsLogining(true);
        m_account = std::make_shared<UserTradeAccountInfor>();
        m_account->setOrg(m_org);
        m_account->setTradeaccount(m_desk->settings().account);
        m_account->setAe_account(m_desk->settings().account);
        m_account->setTradepassword(m_desk->settings().password);
        m_account->setBTradeLogin(true);
        AppUser::defaultUser().setTradeUserForKey(m_account, m_org);
        AppUser::defaultUser().setCurrTradeOrg(m_org);
        TradeConfirmSending::setPresenter(m_presenter);
        TradeConfirmSending::setAnnouncementDelay(10ms);
        pickSecurity();
    }

    void TearDown() override {
        TradeConfirmSending::setPresenter(nullptr);
        TradeConfirmSending::setAnnouncementDelay(1000ms);
        AppUser::defaultUser().setTradeUserForKey(nullptr, m_org);
        AppUser::defaultUser().setCurrTradeOrg(std::nullopt);
        endTradeSessions(m_desk ? &m_desk->peer() : nullptr);
        if (m_market) m_market->stop();
        KQSecurityContext::setDefaultSettings({});
        ScreenTest::TearDown();
    }

    void pickSecurity() {
        const auto& universe = m_desk->book().universe();
        for (const auto* security : universe.ofExchange(localmarket::SecurityUniverse::Exchange::HongKong)) {
            const int64_t last =
                m_desk->book().lastPrice(static_cast<size_t>(security - universe.securities().data()));
            if (last < 20000 || last * security->lot > 2000'0000) continue;
            m_code = security->bareCode();
            m_lot = security->lot;
            m_price = Decimal::fromString(localmarket::BrokerMoney::format(last / 2))
                          .rounded(1, Decimal::RoundingMode::TowardZero);
            return;
        }
        FAIL() << "no Hong Kong security";
    }

    ReqOrderFee order(const char* type = "2") const {
        ReqOrderFee o;
        o.setUser_id(m_desk->settings().account);
        o.setTrade_type(type);
        o.setOrder_pricetype("限价盘");
        o.setOrder_side("1");
        o.setMarket_code("HKG");
        o.setStock_code(m_code);
        o.setStock_name("测试");
        o.setOrder_price(m_price.toString());
        o.setOrder_qty(std::to_string(m_lot));
        o.setStopLossPrice(m_price.toString());
        o.setCcy_code("HKD");
        return o;
    }

    static std::shared_ptr<ResQueryTradeFee> fee() {
        auto f = std::make_shared<ResQueryTradeFee>();
        f->setCcass("2.5");
        f->setCommission("15");
        f->setStamp_duty("1");
        f->setLevy("0.27");
        f->setTariff("0.5");
        f->setTotal_fee("19.27");
        f->setTrade_value("1000");
        f->setCcy_code("HKD");
        return f;
    }

    std::shared_ptr<TradeStuctData> openRow(const char* type = "2") const {
        auto row = std::make_shared<TradeStuctData>();
        row->setOrder_id("L00001");
        row->setMarket_code("HKG");
        row->setStock_code(m_code);
        row->setOrder_side("1");
        row->setTrade_type(type);
        row->setOrder_price(m_price.toString());
        row->setStopLoss_price(m_price.toString());
        row->setOrder_qty(std::to_string(m_lot * 3));
        row->setFilled_qty("0");
        row->setCcy_code("HKD");
        return row;
    }

    // The form's subviews where its grid put them.
    static void expectFrames(const TradeConfirmFormView& form, const TradeConfirmGrid::Frames& frames) {
        for (const auto& [name, frame] : frames) {
            const QWidget* view = form.subview(name);
            ASSERT_TRUE(view) << name;
            EXPECT_EQ(view->geometry(), QRect(frame.x, frame.y, frame.width, frame.height)) << name;
        }
    }

    void save(QWidget& widget, const std::string& name) {
        const std::filesystem::path dir = kq::test::buildRoot() / KQ_CONFIRM_SCREENSHOTS;
        std::filesystem::create_directories(dir);
        widget.grab().save(QString::fromStdString((dir / (name + ".png")).string()));
    }

    size_t bookedOrders() const { return m_desk->book().orders(m_desk->settings().account).size(); }

    TempDir m_brokerDir;
    std::unique_ptr<localmarket::LocalMarket> m_market;
    localmarket::BrokerDesk* m_desk = nullptr;
    std::string m_org;
    std::shared_ptr<TradeProxy> m_proxy;
    std::shared_ptr<UserTradeAccountInfor> m_account;
    std::shared_ptr<SilentPresenter> m_presenter = std::make_shared<SilentPresenter>();
    std::string m_code;
    int64_t m_lot = 1;
    Decimal m_price;
};

TEST_F(ConfirmScreens, PlaceOrderFormsSitOnTheirGrids) {
    for (const bool stopLoss : {false, true}) {
        auto panel = TradeConfirmViewController::makePlaceOrder(order(stopLoss ? "4" : "2"), fee());
        ASSERT_TRUE(panel);
        panel->show();
        auto& form = *panel->form();
        EXPECT_EQ(form.size(), QSize(280, (stopLoss ? 460 : 440) - TradeConfirmGrid::kTitleBarHeight));
        expectFrames(form,
                     TradeConfirmGrid::placeOrderFrames({false, 280, form.height(), stopLoss, true, true}));
        // The password row asks: the account does not remember its password.
        EXPECT_FALSE(form.passwordTextField()->isHidden());
        EXPECT_EQ(Decimal::fromString(
                      form.subviewAs<NSLabel>("mTextFieldPrice")->text().value_or("").toStdString()),
                  m_price);
        EXPECT_EQ(form.subviewAs<NSLabel>("mTexttradeAllFee")->text(), QStringLiteral("19.27"));
        // The OK button's fill, probed away from its title.
        const QImage picture = form.grab().toImage();
        const QRect ok = form.subview("tradeOKButton")->geometry();
        EXPECT_TRUE(sameRgb(pixel(picture, ok.x() + 3, ok.y() + 3), TradeConfirmFormView::kOKColor, 8));
        save(form, stopLoss ? "place-order-real-stop-loss" : "place-order-real");
    }
}

// A JQW buy of a margin account shows its financed quantity beside the quantity, in the wider panel; a cash
// account's opens as a plain one.
TEST_F(ConfirmScreens, JQWFinancedBuyShowsTheFinancedQuantity) {
    // The local broker answers under any organisation: here as JQW.
    std::string error;
    const auto host = ServerHost::serverWithHost("127.0.0.1", m_desk->port());
    ASSERT_TRUE(TradeInstancetype::shareProxy().creatTradeProxyForOrg("JQW", *host, &error)) << error;
    auto account = std::make_shared<UserTradeAccountInfor>(*m_account);
    account->setOrg("JQW");
    AppUser::defaultUser().setTradeUserForKey(account, "JQW");
    AppUser::defaultUser().setCurrTradeOrg("JQW");
    auto financed = order();
    financed.setOrder_qty("500");
    financed.setMarginAmountMarginQuantity("300");
    financed.setMarginBalanceMarginQuantity("1234.5");
    auto panel = TradeConfirmViewController::makePlaceOrder(financed, fee(), 1);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->form()->width(), 310);
    const QString volume = panel->form()->subviewAs<NSLabel>("mTextFieldVolume")->text().value_or("");
    EXPECT_EQ(volume.count(QStringLiteral("500")), 1) << volume.toStdString();
    EXPECT_TRUE(volume.contains(QStringLiteral("300"))) << volume.toStdString();

    // A cash account's order carries "--" for both quantities.
    auto cash = order();
    cash.setOrder_qty("500");
    cash.setMarginAmountMarginQuantity("--");
    cash.setMarginBalanceMarginQuantity("--");
    auto plain = TradeConfirmViewController::makePlaceOrder(cash, fee(), 0);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->form()->width(), 280);
    EXPECT_EQ(plain->form()->subviewAs<NSLabel>("mTextFieldVolume")->text(), QStringLiteral("500"));
    AppUser::defaultUser().setTradeUserForKey(nullptr, "JQW");
}

TEST_F(ConfirmScreens, PlaceOrderWithoutItsOwnEstimateShowsNoFees) {
    auto panel = TradeConfirmViewController::makePlaceOrder(order(), nullptr);
    auto& form = *panel->form();
    for (const char* name : {"mTextCcass", "mTextCommission", "mTexttradeAllFee", "mTextTotalFee"}) {
        EXPECT_EQ(form.subviewAs<NSLabel>(name)->text(), QStringLiteral("--")) << name;
    }
}

TEST_F(ConfirmScreens, WrongPasswordEmptiesTheFieldAndSendsNothing) {
    auto panel = TradeConfirmViewController::makePlaceOrder(order(), fee());
    panel->show();
    auto& form = *panel->form();
    const int32_t before = m_proxy->msgnum();
    form.passwordTextField()->setText("wrong-password");
    form.okPressed();
    // "交易密码输入错误": the field is emptied and nothing goes out.
    EXPECT_TRUE(form.passwordTextField()->text().isEmpty());
    EXPECT_FALSE(form.handedOver());
    EXPECT_EQ(m_proxy->msgnum(), before);
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(ConfirmScreens, ReturnAndOKTogetherSendOnce) {
    auto panel = TradeConfirmViewController::makePlaceOrder(order(), fee());
    panel->show();
    auto& form = *panel->form();
    const size_t before = bookedOrders();
    const int32_t msgnum = m_proxy->msgnum();
    form.passwordTextField()->setText(QString::fromStdString(m_desk->settings().password));
    QTest::keyClick(panel.get(), Qt::Key_Return);
    form.okPressed();
    EXPECT_TRUE(form.handedOver());
    EXPECT_TRUE(form.passwordTextField()->text().isEmpty());
    ASSERT_TRUE(pumpEventsUntil([&] { return !m_presenter->shown.empty(); }, 10s));
    EXPECT_EQ(m_presenter->shown, std::vector<std::string>{"下单成功"});
    EXPECT_EQ(m_proxy->msgnum(), msgnum + 1);
    EXPECT_EQ(bookedOrders(), before + 1);
}

TEST_F(ConfirmScreens, SimulatedPlaceOrderFormHasNoPasswordRow) {
    AppUser::defaultUser().setTradeUserForKey(m_account, "RIREDEVO");
    auto form = std::make_unique<TradeConfirmView>(true);
    form->setFixedSize(280, 370 - TradeConfirmGrid::kTitleBarHeight);
    form->show();
    expectFrames(*form, TradeConfirmGrid::placeOrderFrames({true, 280, form->height(), false, true, true}));
    EXPECT_TRUE(form->passwordTextField()->geometry().isEmpty());
    form->passwordTextField()->setHidden(false);
    EXPECT_TRUE(form->passwordTextField()->geometry().isEmpty());
    form->loadData(order(), fee());
    save(*form, "place-order-simulated");
    AppUser::defaultUser().setTradeUserForKey(nullptr, "RIREDEVO");
}

TEST_F(ConfirmScreens, CancelFormsSitOnTheirGrids) {
    for (const bool stopLoss : {false, true}) {
        auto panel = TradeConfirmViewController::makeCancelOrder(openRow(stopLoss ? "4" : "2"));
        ASSERT_TRUE(panel);
        auto& form = *panel->form();
        expectFrames(form, TradeConfirmGrid::cancelOrderFrames({false, 310, form.height(), stopLoss}));
        EXPECT_EQ(form.subviewAs<NSLabel>("mTextFieldVolume")->text(), QString::number(m_lot * 3));
        save(form, stopLoss ? "cancel-order-real-stop-loss" : "cancel-order-real");
    }
    auto simulated = std::make_unique<CancelOrderConfirmView>(true);
    simulated->setFixedSize(310, 300 - TradeConfirmGrid::kTitleBarHeight);
    simulated->show();
    simulated->loadData(openRow());
    expectFrames(*simulated, TradeConfirmGrid::cancelOrderFrames({true, 310, simulated->height(), false}));
    save(*simulated, "cancel-order-simulated");
}

TEST_F(ConfirmScreens, ModifyFormsSitOnTheirGrids) {
    for (const bool stopLoss : {false, true}) {
        auto panel = TradeConfirmViewController::makeModifyOrder(openRow(stopLoss ? "4" : "2"),
                                                                 KQRDSDataManager::create());
        ASSERT_TRUE(panel);
        auto& form = *static_cast<ModifyOrderConfirmView*>(panel->form());
        const int caption = form.subview("maxSellLabel")->height();
        expectFrames(form,
                     TradeConfirmGrid::modifyOrderFrames({false, 350, form.height(), stopLoss, caption}));
        EXPECT_EQ(form.stopLossField()->isHidden(), !stopLoss);
        save(form, stopLoss ? "modify-order-real-stop-loss" : "modify-order-real");
    }
    auto simulated = std::make_unique<ModifyOrderConfirmView>(true, KQRDSDataManager::create());
    simulated->setFixedSize(310, 300 - TradeConfirmGrid::kTitleBarHeight);
    simulated->show();
    simulated->loadData(openRow());
    expectFrames(*simulated,
                 TradeConfirmGrid::modifyOrderFrames({true, 310, simulated->height(), false, 14}));
    save(*simulated, "modify-order-simulated");
}

TEST_F(ConfirmScreens, ModifyRefusesAnOffGridPriceAndSendsNothing) {
    auto panel = TradeConfirmViewController::makeModifyOrder(openRow(), KQRDSDataManager::create());
    auto& form = *static_cast<ModifyOrderConfirmView*>(panel->form());
    panel->show();
    const int32_t before = m_proxy->msgnum();
    form.passwordTextField()->setText(QString::fromStdString(m_desk->settings().password));
    form.priceField()->textField()->setText(
        QString::fromStdString((m_price + Decimal::fromString("0.0001")).toString()));
    form.okPressed();
    EXPECT_FALSE(form.handedOver());
    // Only the maximum-buy query may have taken a number meanwhile.
    EXPECT_LE(m_proxy->msgnum(), before + 1);
}

TEST_F(ConfirmScreens, StepperSplitsItsWidth) {
    NSTradeTextField field;
    field.resize(150, 21);
    field.show();
    EXPECT_EQ(field.mPriceSpreadDown()->geometry(), QRect(2, 1, 20, 18));
    EXPECT_EQ(field.textField()->geometry(), QRect(22, 2, 80, 18));
    EXPECT_EQ(field.mPriceSpreadUp()->geometry(), QRect(102, 1, 48, 18));
    field.setEnabled(false);
    EXPECT_FALSE(field.textField()->isEnabled());
    EXPECT_FALSE(field.mPriceSpreadUp()->isEnabled());
    EXPECT_FALSE(field.mPriceSpreadDown()->isEnabled());
}

TEST_F(ConfirmScreens, AnEqualOrderStillOutAsksOnceBeforeItGoes) {
    // The first order's reply never comes: it stays out for the rest of the test.
    m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Silence, "place_order", 1, 0});
    const auto previous = AlertPresenter::shared();
    const auto confirm = [&](int answer) {
        auto alerts = std::make_shared<RecordingAlerts>(RecordingAlerts::Answers{answer, 0, false, true});
        AlertPresenter::setShared(alerts);
        auto panel = TradeConfirmViewController::makePlaceOrder(order(), fee());
        panel->show();
        auto& form = *panel->form();
        form.passwordTextField()->setText(QString::fromStdString(m_desk->settings().password));
        form.okPressed();
        return std::pair{alerts->texts, form.handedOver()};
    };
    const int32_t first = m_proxy->msgnum();
    EXPECT_EQ(confirm(JZVConfirmView::kResponseOK), std::pair(std::vector<std::string>{}, true));
    // Declined: nothing goes out. Confirmed: it goes, after the one question.
    EXPECT_EQ(confirm(JZVConfirmView::kResponseCancel),
              std::pair(std::vector<std::string>{"相同委托正在发送…"}, false));
    EXPECT_EQ(m_proxy->msgnum(), first + 1);
    EXPECT_EQ(confirm(JZVConfirmView::kResponseOK),
              std::pair(std::vector<std::string>{"相同委托正在发送…"}, true));
    EXPECT_EQ(m_proxy->msgnum(), first + 2);
    AlertPresenter::setShared(previous);
}

TEST_F(ConfirmScreens, AnUnknownOutcomeIsOnePromptThatItsFateReplaces) {
    TradeOrderLedger ledger;
    installTradeConfirmDialogs(ledger, KQRDSDataManager::create());
    const auto shown = TradeConfirmSending::presenter();
    // The messages on screen: one an earlier test left may go away meanwhile, and only new ones count.
    const auto toasts = [] {
        std::vector<QPointer<QWidget>> onScreen;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (dynamic_cast<XQPromptView*>(widget) && widget->isVisible()) onScreen.emplace_back(widget);
        }
        return onScreen;
    };
    const auto toastsBefore = toasts();
    uint64_t key = 0;
    QString pending, fated;
    int toastsMeanwhile = -1;
    bool closed = false;
    bool offerBeforeFate = false;
    bool offerAfterFate = true;
    bool dismissed = false;
    // The prompt runs its own loop: the test looks at it from inside that loop.
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* window = ModalLoop::modalWindow();
        auto* view = window ? window->findChild<JZVConfirmView*>() : nullptr;
        if (!view) return;
        if (pending.isEmpty()) {
            pending = view->contentString();
            offerBeforeFate = view->cancelButton()->isVisible();
            shown->showFate(key, "已确认委托：L00009", true);
            return;
        }
        fated = view->contentString();
        offerAfterFate = view->cancelButton()->isVisible();
        const auto onScreen = toasts();
        toastsMeanwhile =
            static_cast<int>(std::count_if(onScreen.begin(), onScreen.end(), [&](const auto& toast) {
                return std::find(toastsBefore.begin(), toastsBefore.end(), toast) == toastsBefore.end();
            }));
        save(*view, "unknown_outcome_replaced_by_its_fate");
        look.stop();
        view->OKButtonAction();
        closed = true;
    });
    look.start();
    key = shown->showPending("下单结果未知，请查看当日委托", [&] { dismissed = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return closed && !ModalLoop::isRunning(); }, 10s));
    EXPECT_EQ(pending, QStringLiteral("下单结果未知，请查看当日委托\n正在向券商核实委托结果…"));
    EXPECT_EQ(fated, QStringLiteral("已确认委托：L00009"));
    EXPECT_TRUE(offerBeforeFate) << "no way to stop waiting while the fate is unknown";
    EXPECT_FALSE(offerAfterFate) << "the fate came: there is nothing left to stop waiting for";
    EXPECT_FALSE(dismissed);
    EXPECT_EQ(toastsMeanwhile, 0) << "the fate took the prompt's place, no second message";
}

TEST_F(ConfirmScreens, StopWaitingOnAnUnknownOutcomeDismissesItsIntent) {
    TradeOrderLedger ledger;
    installTradeConfirmDialogs(ledger, KQRDSDataManager::create());
    const auto shown = TradeConfirmSending::presenter();
    TradeOrderIntent intent;
    intent.org = m_desk->settings().org;
    intent.account = m_desk->settings().account;
    intent.marketCode = "HKG";
    intent.stockCode = "00700";
    intent.side = "1";
    intent.price = "300.000";
    intent.quantity = "100";
    intent.msgnum = 9001;
    ledger.record(intent);
    ASSERT_TRUE(ledger.markUnknown(intent.org, intent.msgnum));
    const auto holds = [&] {
        return ledger.holdsIdentical(intent.org, intent.account, intent.stockCode, intent.side, intent.price,
                                     intent.quantity);
    };
    ASSERT_TRUE(holds());
    QString offer;
    bool clicked = false;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* window = ModalLoop::modalWindow();
        auto* view = window ? window->findChild<JZVConfirmView*>() : nullptr;
        if (!view || !view->cancelButton()->isVisible()) return;
        offer = view->cancelButton()->text();
        save(*view, "unknown_outcome_offers_to_stop_waiting");
        look.stop();
        QTest::mouseClick(view->cancelButton(), Qt::LeftButton);
        clicked = true;
    });
    look.start();
    shown->showPending("下单结果未知，请查看当日委托", [&] { ledger.dismiss(intent.org, intent.msgnum); });
    ASSERT_TRUE(pumpEventsUntil([&] { return clicked && !ModalLoop::isRunning(); }, 10s));
    EXPECT_EQ(offer, QStringLiteral("不再等待"));
    const auto after = ledger.find(intent.org, intent.msgnum);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->dismissed);
    EXPECT_FALSE(holds()) << "a dismissed intent still holds back an equal order";
}

TEST_F(ConfirmScreens, ThreeQuickClicksOnOKChangeNothingBeneath) {
    // Beneath the panel, as the holdings under it: a row that loads a sell when clicked.
    QTableWidget beneath(8, 1);
    beneath.setGeometry(0, 0, 800, 600);
    beneath.show();
    int loaded = 0;
    QObject::connect(&beneath, &QTableWidget::cellClicked, [&] { ++loaded; });
    auto panel = TradeConfirmViewController::makePlaceOrder(order(), fee());
    panel->move(200, 100);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    auto& form = *panel->form();
    form.passwordTextField()->setText(QString::fromStdString(m_desk->settings().password));
    QWidget* ok = form.subview("tradeOKButton");
    ASSERT_TRUE(ok);
    const QPoint onOK = ok->mapToGlobal(ok->rect().center());
    ASSERT_TRUE(beneath.viewport()->rect().contains(beneath.viewport()->mapFromGlobal(onOK)));
    const size_t before = bookedOrders();

    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(form.handedOver());
    EXPECT_FALSE(panel->isVisible());
    // The second and third click of the same hand fall where the OK was.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(beneath.viewport(), Qt::LeftButton, {}, beneath.viewport()->mapFromGlobal(onOK));
    }
    EXPECT_EQ(loaded, 0) << "a click meant for the closed panel reached the row beneath";
    // Elsewhere the table takes clicks as ever.
    QTest::mouseClick(beneath.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(pumpEventsUntil([&] { return bookedOrders() == before + 1; }, 10s));
    ASSERT_TRUE(pumpEventsUntil([&] { return !m_presenter->shown.empty(); }, 10s));
    EXPECT_EQ(m_presenter->shown, std::vector<std::string>{"下单成功"});
}

}  // namespace
}  // namespace kq::test
