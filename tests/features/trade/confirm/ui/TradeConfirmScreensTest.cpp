#include "EnglishScreens.h"
#include "ScreenTest.h"

#include "features/trade/core/TradeConfirmSending.h"
#include "features/trade/core/TradeRecentPlacements.h"
#include "features/trade/ui/CancelOrderConfirmView.h"
#include "features/trade/ui/ModifyOrderConfirmView.h"
#include "features/trade/ui/NSTradeTextField.h"
#include "features/trade/ui/TradeConfirmPanel.h"
#include "features/trade/ui/TradeConfirmView.h"
#include "features/trade/ui/TradeConfirmViewController.h"
#include "features/trade/ui/TradeOrderTicketStepperField.h"
#include "features/trade/ui/TradeOrderTicketView.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppSetting.h"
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
#include "platform/ManualClock.h"
#include "support/ReadOnlyFolder.h"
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
#include "ui/ClickShield.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/OwnerTimers.h"
#include "ui/QtAlertPresenter.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <optional>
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
        ASSERT_TRUE(m_sessions.creatTradeProxyForOrg(m_org, *host, &error)) << error;
        m_proxy = m_sessions.getTradeComObject(m_org);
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
        m_dialogs.setAnnouncementDelay(10ms);
        pickSecurity();
    }

    void TearDown() override {
        // A prompt of an outcome this test left unknown, shown without a loop, goes with the test.
        for (QWidget* widget : QApplication::allWidgets()) {
            if (dynamic_cast<JZVConfirmView*>(widget) && widget->window() != widget) widget->window()->hide();
        }
        AppUser::defaultUser().setTradeUserForKey(nullptr, m_org);
        AppUser::defaultUser().setCurrTradeOrg(std::nullopt);
        endTradeSessions(m_sessions, m_desk ? &m_desk->peer() : nullptr);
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

    // The order confirmed with its password while every question of the alerts is answered `answer`: the
    // questions asked, and whether the order was handed over.
    std::pair<std::vector<std::string>, bool> confirmAnswering(int answer) {
        auto alerts = std::make_shared<RecordingAlerts>(RecordingAlerts::Answers{answer, 0, false, true});
        AlertPresenter::setShared(alerts);
        auto panel = m_dialogs.makePlaceOrder(order(), fee());
        panel->show();
        auto& form = *panel->form();
        form.passwordTextField()->setText(QString::fromStdString(m_desk->settings().password));
        form.okPressed();
        return {alerts->texts, form.handedOver()};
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

    // The test's own registry, as the shell hands the dialogs the process's.
    TradeInstancetype m_sessions;
    TempDir m_brokerDir;
    std::unique_ptr<localmarket::LocalMarket> m_market;
    localmarket::BrokerDesk* m_desk = nullptr;
    std::string m_org;
    std::shared_ptr<TradeProxy> m_proxy;
    std::shared_ptr<UserTradeAccountInfor> m_account;
    std::shared_ptr<SilentPresenter> m_presenter = std::make_shared<SilentPresenter>();
    // The confirmations over the test's registry, their outcomes told to the silent presenter.
    TradeConfirmViewController m_dialogs{m_sessions, KQRDSDataManager::create(), m_presenter};
    std::string m_code;
    int64_t m_lot = 1;
    Decimal m_price;
};

TEST_F(ConfirmScreens, PlaceOrderFormsSitOnTheirGrids) {
    for (const bool stopLoss : {false, true}) {
        auto panel = m_dialogs.makePlaceOrder(order(stopLoss ? "4" : "2"), fee());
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
    ASSERT_TRUE(m_sessions.creatTradeProxyForOrg("JQW", *host, &error)) << error;
    auto account = std::make_shared<UserTradeAccountInfor>(*m_account);
    account->setOrg("JQW");
    AppUser::defaultUser().setTradeUserForKey(account, "JQW");
    AppUser::defaultUser().setCurrTradeOrg("JQW");
    auto financed = order();
    financed.setOrder_qty("500");
    financed.setMarginAmountMarginQuantity("300");
    financed.setMarginBalanceMarginQuantity("1234.5");
    auto panel = m_dialogs.makePlaceOrder(financed, fee(), 1);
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
    auto plain = m_dialogs.makePlaceOrder(cash, fee(), 0);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->form()->width(), 280);
    EXPECT_EQ(plain->form()->subviewAs<NSLabel>("mTextFieldVolume")->text(), QStringLiteral("500"));
    AppUser::defaultUser().setTradeUserForKey(nullptr, "JQW");
}

TEST_F(ConfirmScreens, PlaceOrderWithoutItsOwnEstimateShowsNoFees) {
    auto panel = m_dialogs.makePlaceOrder(order(), nullptr);
    auto& form = *panel->form();
    for (const char* name : {"mTextCcass", "mTextCommission", "mTexttradeAllFee", "mTextTotalFee"}) {
        EXPECT_EQ(form.subviewAs<NSLabel>(name)->text(), QStringLiteral("--")) << name;
    }
}

TEST_F(ConfirmScreens, WrongPasswordEmptiesTheFieldAndSendsNothing) {
    auto panel = m_dialogs.makePlaceOrder(order(), fee());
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
    auto panel = m_dialogs.makePlaceOrder(order(), fee());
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
    auto form = std::make_unique<TradeConfirmView>(true, m_sessions, TradeConfirmSending::Outlet{},
                                                   std::make_shared<TradeRecentPlacements>());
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
        auto panel = m_dialogs.makeCancelOrder(openRow(stopLoss ? "4" : "2"), KQRDSDataManager::create());
        ASSERT_TRUE(panel);
        auto& form = *panel->form();
        expectFrames(form, TradeConfirmGrid::cancelOrderFrames({false, 310, form.height(), stopLoss}));
        EXPECT_EQ(form.subviewAs<NSLabel>("mTextFieldVolume")->text(), QString::number(m_lot * 3));
        save(form, stopLoss ? "cancel-order-real-stop-loss" : "cancel-order-real");
    }
    auto simulated = std::make_unique<CancelOrderConfirmView>(true, KQRDSDataManager::create(), m_sessions,
                                                              TradeConfirmSending::Outlet{});
    simulated->setFixedSize(310, 300 - TradeConfirmGrid::kTitleBarHeight);
    simulated->show();
    simulated->loadData(openRow());
    expectFrames(*simulated, TradeConfirmGrid::cancelOrderFrames({true, 310, simulated->height(), false}));
    save(*simulated, "cancel-order-simulated");
}

TEST_F(ConfirmScreens, ModifyFormsSitOnTheirGrids) {
    for (const bool stopLoss : {false, true}) {
        auto panel = m_dialogs.makeModifyOrder(openRow(stopLoss ? "4" : "2"), KQRDSDataManager::create());
        ASSERT_TRUE(panel);
        auto& form = *static_cast<ModifyOrderConfirmView*>(panel->form());
        const int caption = form.subview("maxSellLabel")->height();
        const int note = stopLoss ? ModifyOrderConfirmView::stopNoteHeight(350) : 0;
        expectFrames(
            form, TradeConfirmGrid::modifyOrderFrames({false, 350, form.height(), stopLoss, caption, note}));
        EXPECT_EQ(form.subview("stopLNoteLabel")->isHidden(), !stopLoss);
        EXPECT_EQ(form.stopLossField()->isHidden(), !stopLoss);
        save(form, stopLoss ? "modify-order-real-stop-loss" : "modify-order-real");
    }
    auto simulated = std::make_unique<ModifyOrderConfirmView>(true, KQRDSDataManager::create(), m_sessions,
                                                              TradeConfirmSending::Outlet{});
    simulated->setFixedSize(310, 300 - TradeConfirmGrid::kTitleBarHeight);
    simulated->show();
    simulated->loadData(openRow());
    expectFrames(*simulated,
                 TradeConfirmGrid::modifyOrderFrames({true, 310, simulated->height(), false, 14}));
    save(*simulated, "modify-order-simulated");
}

// Every caption a confirmation shows reads whole in its place, in Chinese and in English ("Trading a…",
// "Commissi…", "Total amo…", "Trade passw…" were cut), and stays clear of its value; so does the password
// field's hint in the field's fixed width ("Enter the trade …" was cut).
TEST_F(ConfirmScreens, EveryCaptionAndHintShowsWholeInBothLanguages) {
    std::optional<EnglishScreens> english;
    for (const bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "English" : "Chinese");
        if (inEnglish) english.emplace(m_dir / "resources");
        int hints = 0;
        std::vector<std::pair<std::string, std::unique_ptr<TradeConfirmPanel>>> panels;
        panels.emplace_back("place", m_dialogs.makePlaceOrder(order("4"), fee()));
        panels.emplace_back("cancel", m_dialogs.makeCancelOrder(openRow("4"), KQRDSDataManager::create()));
        panels.emplace_back("modify", m_dialogs.makeModifyOrder(openRow("4"), KQRDSDataManager::create()));
        for (auto& [kind, panel] : panels) {
            SCOPED_TRACE(kind);
            ASSERT_TRUE(panel);
            panel->show();
            QApplication::processEvents();
            const TradeConfirmFormView& form = *panel->form();
            int captions = 0;
            for (const QWidget* child : form.findChildren<QWidget*>()) {
                const auto* label = dynamic_cast<const NSLabel*>(child);
                if (!label) continue;
                const QString text = label->text().value_or(QString());
                if (!label->isVisible() || text.isEmpty() || label->geometry().isEmpty()) continue;
                if (label->numberOfLines() == 0) {
                    // A note wraps: its lines fit its frame.
                    const QRectF drawn = const_cast<NSLabel*>(label)->drawingRect();
                    EXPECT_LE(drawn.width(), label->width()) << label->objectName().toStdString();
                    EXPECT_LE(drawn.height(), label->height()) << label->objectName().toStdString();
                    continue;
                }
                if (!label->objectName().contains(QStringLiteral("labe"))) {
                    // A value its place cuts (a long English name) shows whole in its tooltip.
                    if (!showsWhole(QFontMetrics(label->font()), text, label->width())) {
                        EXPECT_EQ(label->toolTip(), text) << label->objectName().toStdString();
                    }
                    continue;
                }
                ++captions;
                EXPECT_TRUE(showsWhole(QFontMetrics(label->font()), text, label->width()))
                    << label->objectName().toStdString() << " \"" << text.toStdString() << "\" in "
                    << label->width();
                // Its text inside the form (the Part's frame of the remember caption reaches past it).
                EXPECT_GE(label->x(), 0);
                EXPECT_LE(label->x() + QFontMetrics(label->font()).horizontalAdvance(text), form.width())
                    << label->objectName().toStdString();
            }
            EXPECT_GE(captions, 8);
            const QLineEdit* password = form.passwordTextField();
            ASSERT_TRUE(password);
            if (password->isVisible()) {
                ++hints;
                // Inside the frame and the text margins, with the line edit's own 2 pixels on either side.
                const QMargins margins = password->textMargins();
                const int frame = password->hasFrame() ? 2 : 0;
                const int room =
                    password->contentsRect().width() - margins.left() - margins.right() - 2 * frame;
                EXPECT_TRUE(showsWhole(password->fontMetrics(), password->placeholderText(), room, 2))
                    << kind << " \"" << password->placeholderText().toStdString() << "\" in " << room;
            }
            save(*panel->form(), kind + (inEnglish ? "-order-en" : "-order-zh"));
        }
        EXPECT_GE(hints, 1);
    }
}

TEST_F(ConfirmScreens, ModifyRefusesAnOffGridPriceAndSendsNothing) {
    auto panel = m_dialogs.makeModifyOrder(openRow(), KQRDSDataManager::create());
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

// A stop-loss order's modify shows the order's stop price and takes none, as the modify request has no place
// for one: the stop is the broker's own (asked of its list where the row came without it), the field takes no
// keys and no focus, and the note under it says why, whole in its place. OK with nothing else changed sends
// nothing and says so; a changed quantity goes, and the book keeps its stop. In Chinese and in English.
struct StopModifyCase {
    const char* name;
    bool english;
    bool rowHasStop;  // false: a pushed row without its stop, which the form asks of the broker's list
    const char* note;
    const char* unchanged;
};

class StopLossModify : public ConfirmScreens, public ::testing::WithParamInterface<StopModifyCase> {};

TEST_P(StopLossModify, ShowsTheStopTakesNoneSendsOnlyWhatChanged) {
    const StopModifyCase& c = GetParam();
    ScreensInLanguage language(c.english, m_dir / "resources");
    const std::string account = m_desk->settings().account;
    // A buy stop far above the market: it waits for its trigger throughout.
    const Decimal stop = m_price * Decimal::fromInt64(4);
    const auto placed = m_desk->book().place(account, "HKG", m_code, "1", m_price.toString(),
                                             std::to_string(m_lot * 3), "4", stop.toString());
    ASSERT_TRUE(placed.ok) << placed.error.chinese;
    auto row = openRow("4");
    row->setOrder_id(placed.change->order.orderId);
    row->setStopLoss_price(c.rowHasStop ? std::optional<std::string>(stop.toString()) : std::nullopt);
    const auto modifies = [&] {
        const auto roots = m_desk->peer().requestRoots();
        return std::count(roots.begin(), roots.end(), "modify_order");
    };
    auto panel = m_dialogs.makeModifyOrder(row, KQRDSDataManager::create());
    ASSERT_TRUE(panel);
    auto& form = *static_cast<ModifyOrderConfirmView*>(panel->form());
    panel->show();
    ASSERT_TRUE(pumpEventsUntil([&] { return !form.isAskingStopLoss(); }, 10s));

    QLineEdit* stopField = form.stopLossField()->textField();
    ASSERT_TRUE(stopField->isVisible());
    EXPECT_EQ(Decimal::fromString(stopField->text().toStdString()), stop);
    const QString shownStop = stopField->text();
    EXPECT_FALSE(stopField->isEnabled());
    EXPECT_FALSE(form.stopLossField()->mPriceSpreadUp()->isEnabled());
    EXPECT_FALSE(form.stopLossField()->mPriceSpreadDown()->isEnabled());
    QTest::keyClicks(stopField, "1");
    QTest::keyClick(stopField, Qt::Key_Right);
    EXPECT_EQ(stopField->text(), shownStop);
    // The keys that went through the inputs pass it by.
    form.priceField()->textField()->setFocus();
    QTest::keyClick(form.priceField()->textField(), Qt::Key_Down);
    EXPECT_EQ(panel->focusWidget(), form.quantityField()->textField());

    const auto* note = form.subviewAs<NSLabel>("stopLNoteLabel");
    ASSERT_TRUE(note && note->isVisible());
    EXPECT_EQ(note->text().value_or(QString()).toStdString(), c.note);
    // Whole in its frame, between the stop price and the quantity, inside the form.
    const QRectF drawn = const_cast<NSLabel*>(note)->drawingRect();
    EXPECT_LE(drawn.width(), note->width());
    EXPECT_LE(drawn.height(), note->height());
    EXPECT_GE(note->geometry().top(), form.stopLossField()->geometry().bottom());
    EXPECT_LT(note->geometry().bottom(), form.quantityField()->geometry().top());
    EXPECT_TRUE(form.rect().contains(note->geometry()));
    save(form, std::string("modify-order-stop-loss-") + (c.english ? "en" : "zh"));

    // Nothing but the stop could have been meant: nothing goes, and the user is told.
    form.passwordTextField()->setText(QString::fromStdString(m_desk->settings().password));
    std::string told;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = ModalLoop::modalWindow();
        auto* alert = modal ? modal->findChild<JZVConfirmView*>() : nullptr;
        if (!alert) return;
        told = alert->contentString().toStdString();
        ModalLoop::stop(JZVConfirmView::kResponseOK);
    });
    answer.start(10);
    form.okPressed();
    answer.stop();
    EXPECT_EQ(told, c.unchanged);
    EXPECT_FALSE(form.handedOver());
    EXPECT_TRUE(panel->isVisible());

    // A changed quantity goes, alone: once its reply is in, the one modify is all the broker was sent.
    form.quantityField()->textField()->setText(QString::number(m_lot * 2));
    form.okPressed();
    ASSERT_TRUE(form.handedOver());
    ASSERT_TRUE(pumpEventsUntil([&] { return !m_presenter->shown.empty(); }, 10s));
    EXPECT_EQ(m_presenter->shown, std::vector<std::string>{localizedText("改单成功").toStdString()});
    EXPECT_EQ(modifies(), 1);
    const auto orders = m_desk->book().orders(account);
    const auto modified = std::find_if(orders.begin(), orders.end(),
                                       [&](const auto& order) { return order.orderId == row->order_id(); });
    ASSERT_NE(modified, orders.end());
    EXPECT_EQ(modified->quantity, m_lot * 2);
    EXPECT_EQ(Decimal::fromString(localmarket::BrokerMoney::format(modified->stopPrice)), stop);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, StopLossModify,
    ::testing::Values(StopModifyCase{"RowZh", false, true, "止损价不可修改，如需更改请撤单后重新下单",
                                     "价格和数量均未修改"},
                      StopModifyCase{"RowEn", true, true,
                                     "The stop price cannot be changed: cancel the order and place a new one",
                                     "Neither the price nor the quantity has changed"},
                      StopModifyCase{"ListedZh", false, false, "止损价不可修改，如需更改请撤单后重新下单",
                                     "价格和数量均未修改"},
                      StopModifyCase{"ListedEn", true, false,
                                     "The stop price cannot be changed: cancel the order and place a new one",
                                     "Neither the price nor the quantity has changed"}),
    [](const auto& info) { return std::string(info.param.name); });

// A held Return confirms once, by its first press: its repeats send nothing, on the place-order and the
// modify-order confirmation alike.
class HeldReturnOnAConfirmation : public ConfirmScreens, public ::testing::WithParamInterface<bool> {};

TEST_P(HeldReturnOnAConfirmation, ConfirmsByItsFirstPressOnly) {
    const bool modify = GetParam();
    auto panel = modify ? m_dialogs.makeModifyOrder(openRow(), KQRDSDataManager::create())
                        : m_dialogs.makePlaceOrder(order(), fee());
    panel->show();
    auto& form = *panel->form();
    // A modification that changes something, else it asks first.
    if (modify) {
        static_cast<ModifyOrderConfirmView&>(form).quantityField()->textField()->setText(
            QString::number(m_lot * 2));
    }
    QLineEdit* password = form.passwordTextField();
    password->setText(QString::fromStdString(m_desk->settings().password));
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(password, &repeated);
    EXPECT_FALSE(form.handedOver());
    EXPECT_TRUE(panel->isVisible());
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_TRUE(form.handedOver());
    ASSERT_TRUE(pumpEventsUntil([&] { return !m_presenter->shown.empty(); }, 10s));
}

INSTANTIATE_TEST_SUITE_P(Forms, HeldReturnOnAConfirmation, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Modify" : "Place"); });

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
    const auto confirm = [&](int answer) { return confirmAnswering(answer); };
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

// An equal order whose outcome is still unknown, though the user stopped waiting for it (or an earlier run's
// was told): this one may be a second order at the broker, so it goes only once the user says so, in each
// language.
TEST_F(ConfirmScreens, AnEqualOrderOfUnknownOutcomeAsksBeforeItGoes) {
    const auto previous = AlertPresenter::shared();
    TradeOrderIntent doubted;
    doubted.org = m_org;
    doubted.account = m_desk->settings().account;
    doubted.marketCode = "HKG";
    doubted.stockCode = m_code;
    doubted.side = "1";
    doubted.price = m_price.toString();
    doubted.quantity = std::to_string(m_lot);
    doubted.msgnum = 9001;
    auto& ledger = *m_proxy->orderLedger();
    ledger.record(doubted);
    ASSERT_TRUE(ledger.markUnknown(m_org, doubted.msgnum));
    ASSERT_TRUE(ledger.dismiss(m_org, doubted.msgnum));
    for (const bool inEnglish : {false, true}) {
        std::optional<EnglishScreens> english;
        if (inEnglish) english.emplace(m_dir / "resources");
        const std::string question =
            inEnglish ? "The outcome of the same order placed earlier is not known yet. Place it again?"
                      : "相同委托的结果尚未核实，是否再次下单？";
        const auto confirm = [&](int answer) { return confirmAnswering(answer); };
        const int32_t before = m_proxy->msgnum();
        EXPECT_EQ(confirm(JZVConfirmView::kResponseCancel),
                  std::pair(std::vector<std::string>{question}, false));
        EXPECT_EQ(m_proxy->msgnum(), before) << "declined, yet something went out";
        if (!inEnglish) continue;
        EXPECT_EQ(confirm(JZVConfirmView::kResponseOK), std::pair(std::vector<std::string>{question}, true));
        EXPECT_EQ(m_proxy->msgnum(), before + 1);
    }
    AlertPresenter::setShared(previous);
}

// The unknown-outcome prompt of `outcome` on screen, once its queued showing has run; null while there is
// none.
JZVConfirmView* shownPrompt(const QString& outcome) {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* view = dynamic_cast<JZVConfirmView*>(widget);
        if (view && view->isVisible() && view->contentString().startsWith(outcome)) return view;
    }
    return nullptr;
}
JZVConfirmView* shownPrompt(const char* outcome) {
    return shownPrompt(QString::fromUtf8(outcome));
}

// What the prompt says while the fate is unknown, in each language: what it waits for, the trade log-in.
struct PromptCase {
    const char* name;
    bool english;
    const char* outcome;
    const char* pending;
    const char* stopWaiting;
};

class UnknownOutcomePrompt : public ConfirmScreens, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(UnknownOutcomePrompt, IsOnePromptThatItsFateReplaces) {
    const PromptCase& c = GetParam();
    std::optional<EnglishScreens> english;
    if (c.english) english.emplace(m_dir / "resources");
    TradeOrderLedger ledger;
    const auto dialogs = makeTradeConfirmDialogs(ledger, m_sessions, KQRDSDataManager::create());
    const auto shown = dialogs->presenter();
    // The messages on screen: one an earlier test left may go away meanwhile, and only new ones count.
    const auto toasts = [] {
        std::vector<QPointer<QWidget>> onScreen;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (dynamic_cast<XQPromptView*>(widget) && widget->isVisible()) onScreen.emplace_back(widget);
        }
        return onScreen;
    };
    const auto toastsBefore = toasts();
    bool dismissed = false;
    const uint64_t key = shown->showPending(c.outcome, [&] { dismissed = true; });
    JZVConfirmView* view = nullptr;
    ASSERT_TRUE(pumpEventsUntil([&] { return (view = shownPrompt(c.outcome)) != nullptr; }, 10s));
    EXPECT_EQ(view->contentString().toStdString(), std::string(c.outcome) + "\n" + c.pending);
    EXPECT_TRUE(view->cancelButton()->isVisible()) << "no way to stop waiting while the fate is unknown";
    EXPECT_EQ(view->cancelButton()->text().toStdString(), c.stopWaiting);
    // As tall as the alert of the link's loss it so often shows beside, its text whole between the title
    // and the buttons.
    const int lossAlertHeight = JZVConfirmView::panelHeightForLength(localizedText("tradeDisconnect").size());
    EXPECT_EQ(view->window()->height(), lossAlertHeight);
    EXPECT_EQ(view->height(), lossAlertHeight);
    const auto textFits = [&] {
        const QLabel* text = view->contentLabel();
        return text->geometry().top() >= view->titleLabel()->geometry().bottom() &&
               text->geometry().bottom() < view->horizontalSeparator().top() &&
               text->heightForWidth(text->width()) <= text->height();
    };
    EXPECT_TRUE(textFits());
    // In the size of the other notices, a short one's, in English as in Chinese.
    EXPECT_NEAR(Fonts::sizeOfFont(view->contentLabel()->font()), JZVConfirmView::contentFontSizeForLength(0),
                0.01);
    save(*view->window(), std::string("unknown_outcome_waits_for_the_trade_login_") + c.name);

    shown->showFate(key, "已确认委托：L00009", true);
    EXPECT_EQ(view->contentString(), QStringLiteral("已确认委托：L00009"));
    EXPECT_FALSE(view->cancelButton()->isVisible())
        << "the fate came: there is nothing left to stop waiting for";
    // OK alone in the middle, no divider left beside the hidden button.
    EXPECT_TRUE(view->isAlert());
    EXPECT_LE(std::abs(view->OKButton()->geometry().center().x() - view->width() / 2), 1);
    {
        const QImage shot = view->grab().toImage();
        const QRect divider = view->verticalSeparator();
        EXPECT_NE(shot.pixelColor(divider.center().x(), divider.top() + 1).rgb(),
                  JZVConfirmView::kSeparatorColor.rgb())
            << "a divider beside nothing";
    }
    EXPECT_TRUE(textFits());
    const auto onScreen = toasts();
    EXPECT_EQ(std::count_if(onScreen.begin(), onScreen.end(),
                            [&](const auto& toast) {
                                return std::find(toastsBefore.begin(), toastsBefore.end(), toast) ==
                                       toastsBefore.end();
                            }),
              0)
        << "the fate took the prompt's place, no second message";
    save(*view->window(), std::string("unknown_outcome_replaced_by_its_fate_") + c.name);
    const QPointer<QWidget> window = view->window();
    view->OKButtonAction();
    ASSERT_TRUE(pumpEventsUntil([&] { return !window || !window->isVisible(); }, 10s));
    EXPECT_FALSE(dismissed);
}

INSTANTIATE_TEST_SUITE_P(Languages, UnknownOutcomePrompt,
                         ::testing::Values(PromptCase{"zh", false, "下单结果未知，请查看当日委托",
                                                      "重新登录交易后核实", "不再等待"},
                                           PromptCase{"en", true,
                                                      "Order outcome unknown: check today's orders",
                                                      "Checked at your next trade login", "Stop waiting"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The prompt waits for the next trade log-in, so that log-in must stay at hand: the prompt holds no loop of
// its own and every other window takes its clicks while it shows.
TEST_F(ConfirmScreens, AnUnknownOutcomeLeavesTheTradeLogInAtHand) {
    TradeOrderLedger ledger;
    const auto dialogs = makeTradeConfirmDialogs(ledger, m_sessions, KQRDSDataManager::create());
    QWidget tradingWindow;
    tradingWindow.resize(400, 300);
    auto* logIn = new QPushButton(QStringLiteral("登录交易"), &tradingWindow);
    logIn->setGeometry(10, 10, 120, 30);
    int logIns = 0;
    QObject::connect(logIn, &QPushButton::clicked, [&] { ++logIns; });
    tradingWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tradingWindow));
    tradingWindow.activateWindow();
    dialogs->presenter()->showPending("下单结果未知，请查看当日委托", [] {});
    JZVConfirmView* view = nullptr;
    ASSERT_TRUE(pumpEventsUntil(
        [&] { return (view = shownPrompt("下单结果未知，请查看当日委托")) != nullptr; }, 10s));
    EXPECT_FALSE(ModalLoop::isRunning());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QTest::mouseClick(logIn, Qt::LeftButton);
    EXPECT_EQ(logIns, 1) << "the prompt kept the trade log-in from its click";
    EXPECT_TRUE(view->isVisible()) << "the prompt went with a click elsewhere";
    const QPointer<QWidget> window = view->window();
    view->OKButtonAction();
    ASSERT_TRUE(pumpEventsUntil([&] { return !window || !window->isVisible(); }, 10s));
}

// The link's loss brings its modal alert at the moment a reply is lost: the prompt that comes while the
// alert shows is not the alert's, so it stays once the alert is answered.
TEST_F(ConfirmScreens, AnUnknownOutcomeThatComesOverTheLossAlertOutlivesIt) {
    TradeOrderLedger ledger;
    const auto dialogs = makeTradeConfirmDialogs(ledger, m_sessions, KQRDSDataManager::create());
    QWidget tradingWindow;
    tradingWindow.resize(400, 300);
    tradingWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tradingWindow));
    tradingWindow.activateWindow();
    QPointer<JZVConfirmView> prompt;
    bool alertUp = false;
    QTimer::singleShot(0, [&] {
        JZVConfirmView* alert = nullptr;
        alertUp = pumpEventsUntil(
            [&] { return (alert = shownPrompt("与交易服务器的连接已断开")) != nullptr; }, 10s);
        if (!alertUp) return;
        alert->window()->activateWindow();
        alertUp = pumpEventsUntil([&] { return QApplication::activeWindow() == alert->window(); }, 10s);
        if (!alertUp) return;
        dialogs->presenter()->showPending("下单结果未知，请查看当日委托", [] {});
        pumpEventsUntil([&] { return (prompt = shownPrompt("下单结果未知，请查看当日委托")) != nullptr; },
                        10s);
        alert->OKButtonAction();
    });
    JZVConfirmView::runAlertWithTitle(QStringLiteral("提示"), QStringLiteral("与交易服务器的连接已断开"));
    ASSERT_TRUE(alertUp);
    ASSERT_TRUE(prompt) << "the prompt went with the alert";
    EXPECT_TRUE(prompt->isVisible());
    const QPointer<QWidget> window = prompt->window();
    prompt->OKButtonAction();
    ASSERT_TRUE(pumpEventsUntil([&] { return !window || !window->isVisible(); }, 10s));
}

TEST_F(ConfirmScreens, StopWaitingOnAnUnknownOutcomeDismissesItsIntent) {
    TradeOrderLedger ledger;
    const auto dialogs = makeTradeConfirmDialogs(ledger, m_sessions, KQRDSDataManager::create());
    const auto shown = dialogs->presenter();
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
    shown->showPending("下单结果未知，请查看当日委托", [&] { ledger.dismiss(intent.org, intent.msgnum); });
    JZVConfirmView* view = nullptr;
    ASSERT_TRUE(pumpEventsUntil(
        [&] { return (view = shownPrompt("下单结果未知，请查看当日委托")) != nullptr; }, 10s));
    ASSERT_TRUE(view->cancelButton()->isVisible());
    EXPECT_EQ(view->cancelButton()->text(), QStringLiteral("不再等待"));
    save(*view, "unknown_outcome_offers_to_stop_waiting");
    const QPointer<QWidget> window = view->window();
    QTest::mouseClick(view->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpEventsUntil([&] { return !window || !window->isVisible(); }, 10s));
    const auto after = ledger.find(intent.org, intent.msgnum);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->dismissed);
    EXPECT_FALSE(holds()) << "a dismissed intent still holds back an equal order";
}

// What the broker's lists tell of a held order is told once: in its prompt, and the user's OK on it counts as
// told. Another word of it later (a measure of the broker's clock, a step of ours) raises nothing; only its
// settled fate is told again. In each language.
TEST_F(ConfirmScreens, AHeldOrdersNoticeIsToldOnceAndItsAnswerCounts) {
    for (const bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "en" : "zh");
        std::optional<EnglishScreens> english;
        if (inEnglish) english.emplace(m_dir / "resources");
        TradeOrderLedger ledger;
        const auto dialogs = makeTradeConfirmDialogs(ledger, m_sessions, KQRDSDataManager::create());
        const auto shown = dialogs->presenter();
        const std::string outcome = LocalizedString(TradeConfirmSending::kTextPlaceUnknown);
        const uint64_t key = shown->showPending(outcome, [] {});
        JZVConfirmView* view = nullptr;
        ASSERT_TRUE(pumpEventsUntil([&] { return (view = shownPrompt(outcome.c_str())) != nullptr; }, 10s));
        const std::string first = "first word of 10000169";
        shown->showNotice(key, first);
        EXPECT_EQ(view->contentString().toStdString(), first);
        const QPointer<QWidget> window = view->window();
        view->OKButtonAction();
        ASSERT_TRUE(pumpEventsUntil([&] { return !window || !window->isVisible(); }, 10s));

        // Whatever alert shows with `text` is seen and answered, from inside its own loop.
        const auto answering = [&](const std::string& text, bool& seen) {
            auto look = std::make_unique<QTimer>();
            look->setInterval(5);
            QObject::connect(look.get(), &QTimer::timeout, [&seen, text] {
                if (JZVConfirmView* alert = shownPrompt(text.c_str())) {
                    seen = true;
                    alert->OKButtonAction();
                }
            });
            look->start();
            return look;
        };
        // A later word: by the time a post made after it has run, it would be on screen.
        const std::string later = "later word of 10000169";
        bool toldAgain = false;
        const auto watchLater = answering(later, toldAgain);
        shown->showNotice(key, later);
        bool ran = false;
        MainQueue::shared().async([&] { ran = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return ran && !ModalLoop::isRunning(); }, 10s));
        EXPECT_FALSE(toldAgain) << "a held order told again";

        // Settled: told again, as a message of its own.
        const std::string settled = "settled fate of 10000169";
        bool toldSettled = false;
        const auto watchSettled = answering(settled, toldSettled);
        shown->showFate(key, settled, false);
        EXPECT_TRUE(pumpEventsUntil([&] { return toldSettled && !ModalLoop::isRunning(); }, 10s));
    }
}

TEST_F(ConfirmScreens, ThreeQuickClicksOnOKChangeNothingBeneath) {
    // Beneath the panel, as the holdings under it: a row that loads a sell when clicked.
    QTableWidget beneath(40, 1);  // a row under every point of the panel
    beneath.setGeometry(0, 0, 800, 600);
    beneath.setColumnWidth(0, 800);
    beneath.show();
    int loaded = 0;
    QObject::connect(&beneath, &QTableWidget::cellClicked, [&] { ++loaded; });
    auto panel = m_dialogs.makePlaceOrder(order(), fee());
    panel->move(200, 100);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    auto& form = *panel->form();
    form.passwordTextField()->setText(QString::fromStdString(m_desk->settings().password));
    QWidget* ok = form.subview("tradeOKButton");
    ASSERT_TRUE(ok);
    const QPoint onOK = ok->mapToGlobal(ok->rect().center());
    ASSERT_TRUE(beneath.indexAt(beneath.viewport()->mapFromGlobal(onOK)).isValid())
        << "no row beneath the OK";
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

// The clock a test steps by hand for the shield (the screens' clock), the ticket's repeat guard and the
// memory of accepted orders, put back to the steady clock when it goes.
class SteppedClock {
public:
    explicit SteppedClock(TradeRecentPlacements& placements) : m_placements(placements) {
        OwnerTimers::setClock(m_clock);
        m_placements.setClock([this] { return now(); });
    }
    ~SteppedClock() {
        OwnerTimers::setClock(nullptr);
        m_placements.setClock(nullptr);
    }
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    std::chrono::steady_clock::time_point now() const { return m_clock->now(); }
    // Milliseconds since the test's start; time only goes on.
    void at(int milliseconds) {
        const auto to = m_start + std::chrono::milliseconds(milliseconds);
        if (to > now()) m_clock->advance(to - now());
    }

private:
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::chrono::steady_clock::time_point m_start = m_clock->now();
    TradeRecentPlacements& m_placements;
};

// Clicks on the confirmation's OK and then where it was, each at its time: however slowly each follows the
// last, the row beneath takes none; one after a quiet second, or once the pointer has left the closed frame,
// lands as any click does.
struct ClickCase {
    const char* name;
    std::vector<int> beneathAt;  // milliseconds after the click on OK at 0
    int leaveBefore;             // the click before which the pointer goes off the frame and back; -1 none
    int landed;
};

class SlowClicksOnOK : public ConfirmScreens, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(SlowClicksOnOK, ChangeNothingBeneath) {
    const ClickCase& c = GetParam();
    SteppedClock clock(m_dialogs.recentPlacements());
    QTableWidget beneath(40, 1);  // a row under every point of the panel
    beneath.setGeometry(0, 0, 800, 600);
    beneath.setColumnWidth(0, 800);
    beneath.show();
    int loaded = 0;
    QObject::connect(&beneath, &QTableWidget::cellClicked, [&] { ++loaded; });
    auto panel = m_dialogs.makePlaceOrder(order(), fee());
    panel->move(200, 100);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    auto& form = *panel->form();
    form.passwordTextField()->setText(QString::fromStdString(m_desk->settings().password));
    QWidget* ok = form.subview("tradeOKButton");
    ASSERT_TRUE(ok);
    const QPoint onOK = beneath.viewport()->mapFromGlobal(ok->mapToGlobal(ok->rect().center()));
    ASSERT_TRUE(beneath.indexAt(onOK).isValid()) << "no row beneath the OK";
    const QPoint offFrame =
        beneath.viewport()->mapFromGlobal(panel->frameGeometry().bottomRight()) + QPoint(20, 20);
    ASSERT_TRUE(beneath.viewport()->rect().contains(offFrame));

    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(form.handedOver());
    ASSERT_FALSE(panel->isVisible());
    for (size_t click = 0; click < c.beneathAt.size(); ++click) {
        clock.at(c.beneathAt[click]);
        if (static_cast<int>(click) == c.leaveBefore) QTest::mouseMove(beneath.viewport(), offFrame);
        QTest::mouseClick(beneath.viewport(), Qt::LeftButton, {}, onOK);
    }
    EXPECT_EQ(loaded, c.landed);
    ASSERT_TRUE(pumpEventsUntil([&] { return !m_presenter->shown.empty(); }, 10s));
}

INSTANTIATE_TEST_SUITE_P(Times, SlowClicksOnOK,
                         ::testing::Values(ClickCase{"Every40", {40, 80}, -1, 0},
                                           ClickCase{"Every250", {250, 500}, -1, 0},
                                           ClickCase{"Every400", {400, 800}, -1, 0},
                                           ClickCase{"Every450", {450, 900}, -1, 0},
                                           ClickCase{"Every600", {600, 1200}, -1, 0},
                                           ClickCase{"AfterAQuietSecond", {600, 1200, 2200}, -1, 1},
                                           ClickCase{"AfterThePointerLeft", {250, 300}, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same order again 3 s after the broker took it, confirmed by Return struck three times 100 ms apart:
// the first asks the question, and the others, the rest of the hand that confirmed, answer nothing. Nor
// does the first stroke's release, or a held key's repeat, once a quiet second has passed; a new stroke
// then answers, and says no: a second order at the broker cannot be undone. Only a click on 确定 places it.
class ReturnsOnTheSameOrderAgain : public ConfirmScreens, public ::testing::WithParamInterface<bool> {};

TEST_P(ReturnsOnTheSameOrderAgain, LeaveTheQuestionOnScreen) {
    const bool english = GetParam();
    ScreensInLanguage language(english, m_dir / "resources");
    SteppedClock clock(m_dialogs.recentPlacements());
    const auto previousAlerts = AlertPresenter::shared();
    AlertPresenter::setShared(std::make_shared<QtAlertPresenter>());
    const auto putBack = qScopeGuard([&] { AlertPresenter::setShared(previousAlerts); });
    const auto password = QString::fromStdString(m_desk->settings().password);
    const size_t before = bookedOrders();
    {
        auto first = m_dialogs.makePlaceOrder(order(), fee());
        first->show();
        first->form()->passwordTextField()->setText(password);
        first->form()->okPressed();
        ASSERT_TRUE(pumpEventsUntil([&] { return !m_presenter->shown.empty(); }, 10s));
        ASSERT_EQ(bookedOrders(), before + 1);
    }
    clock.at(3000);
    ClickShield::liftAll();

    auto panel = m_dialogs.makePlaceOrder(order(), fee());
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    panel->form()->passwordTextField()->setText(password);
    const int32_t sent = m_proxy->msgnum();
    const auto strike = [](QWidget* target, QEvent::Type type, bool repeat = false) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
        QApplication::sendEvent(target, &key);
    };
    bool asked = false;
    bool stayedAfterStrokes = false;
    bool stayedAfterLeftovers = false;
    bool stayedAfterBeneath = false;
    QString question;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* modal = ModalLoop::modalWindow();
        auto* view = modal ? modal->findChild<JZVConfirmView*>() : nullptr;
        if (!view || asked) return;
        asked = true;
        question = view->contentString();
        for (const int at : {3100, 3200}) {
            clock.at(at);
            QTest::keyClick(view, Qt::Key_Return);
        }
        stayedAfterStrokes = view->isVisible() && m_proxy->msgnum() == sent;
        // A quiet second on: the confirming stroke's release, and a held key's repeats.
        clock.at(3200 + 1000 + 1);
        EXPECT_EQ(ClickShield::activeCount(), 0);
        strike(view, QEvent::KeyRelease);
        strike(view, QEvent::KeyPress, true);
        strike(view, QEvent::KeyRelease, true);
        stayedAfterLeftovers = view->isVisible() && m_proxy->msgnum() == sent;
        // A Return that reaches the confirmation beneath (the keyboard left with its window) is no answer.
        strike(panel.get(), QEvent::KeyPress);
        strike(panel.get(), QEvent::KeyRelease);
        stayedAfterBeneath = view->isVisible() && m_proxy->msgnum() == sent;
        QTest::keyClick(view, Qt::Key_Return);
    });
    look.start();
    clock.at(3000);
    QTest::keyPress(panel.get(), Qt::Key_Return);
    look.stop();
    EXPECT_TRUE(asked);
    EXPECT_EQ(question, localizedText(kq::TradeConfirmView::kTextPlacedIdentical));
    EXPECT_TRUE(stayedAfterStrokes) << "a stroke of the confirming hand answered the question";
    EXPECT_TRUE(stayedAfterLeftovers) << "a release or a repeat answered the question";
    EXPECT_TRUE(stayedAfterBeneath) << "a Return on the confirmation beneath placed it again";
    // The new stroke said no: nothing went, and the confirmation stays for the user.
    EXPECT_EQ(m_proxy->msgnum(), sent);
    EXPECT_EQ(bookedOrders(), before + 1);
    EXPECT_TRUE(panel->isVisible());

    // Asked again, a click on 确定 places it: the one order since the first.
    bool clicked = false;
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* modal = ModalLoop::modalWindow();
        auto* view = modal ? modal->findChild<JZVConfirmView*>() : nullptr;
        if (!view || clicked) return;
        clicked = true;
        view->OKButtonAction();
    });
    look.start();
    clock.at(6000);
    ClickShield::liftAll();
    panel->form()->passwordTextField()->setText(password);
    panel->form()->okPressed();
    look.stop();
    EXPECT_TRUE(clicked);
    ASSERT_TRUE(pumpEventsUntil([&] { return bookedOrders() == before + 2; }, 10s));
    EXPECT_EQ(m_proxy->msgnum(), sent + 1);
    EXPECT_FALSE(panel->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Languages, ReturnsOnTheSameOrderAgain, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "English" : "Chinese"); });

// A ticket's presenter that shows nothing modal: it counts what would have stopped the test.
class CountingTicketPresenter final : public TradeOrderTicketViewPresenter {
public:
    std::vector<std::string> errors;
    int repeatWarnings = 0;
    void showError(const std::string& text) override { errors.push_back(text); }
    bool ask(const std::string&) override { return true; }
    void showRepeatWarning() override { ++repeatWarnings; }
    bool askAfterFeeFailure(const std::string&) override { return true; }
    void showLoginNeeded(const std::string&) override { errors.emplace_back("login"); }
};

// Opens nothing: the submission stays outstanding.
class RecordingOpenerOfNothing final : public TradeOrderConfirmations {
public:
    void openConfirmation(const ReqOrderFee&, const std::shared_ptr<const ResQueryTradeFee>&,
                          const std::string&, int32_t) override {}
    void QueryCanclePlaceOrder(const std::shared_ptr<TradeStuctData>&) override {}
    void QueryModifyPlaceOrder(const std::shared_ptr<TradeStuctData>&) override {}
};

// Opens the real confirmation and counts the openings.
class CountingOpener final : public TradeOrderConfirmations {
public:
    explicit CountingOpener(TradeConfirmViewController& dialogs) : m_dialogs(dialogs) {}
    int opened = 0;
    void openConfirmation(const ReqOrderFee& order, const std::shared_ptr<const ResQueryTradeFee>& fee,
                          const std::string& currency, int32_t accountType) override {
        ++opened;
        m_dialogs.openConfirmation(order, fee, currency, accountType);
    }
    void QueryCanclePlaceOrder(const std::shared_ptr<TradeStuctData>&) override {}
    void QueryModifyPlaceOrder(const std::shared_ptr<TradeStuctData>&) override {}

private:
    TradeConfirmViewController& m_dialogs;
};

// Return struck three times more after the one that confirmed, at 100, 300 and 600 ms: the confirmation
// took the first, the rest land in the ticket's quantity field, where Return places the order. One order
// goes, whether the account remembers its password or asks for it. The same order again a moment later, on
// purpose, asks before it goes.
struct KeystrokeCase {
    const char* name;
    bool remembered;
    bool english;
    const char* question;
};

class ReturnAfterConfirming : public ConfirmScreens, public ::testing::WithParamInterface<KeystrokeCase> {};

TEST_P(ReturnAfterConfirming, PlacesOneOrder) {
    const KeystrokeCase& c = GetParam();
    std::optional<EnglishScreens> english;
    if (c.english) english.emplace(m_dir / "resources");
    SteppedClock clock(m_dialogs.recentPlacements());
    m_account->setBRemindpwd(c.remembered);
    const auto previousAlerts = AlertPresenter::shared();
    auto alerts = std::make_shared<RecordingAlerts>(
        RecordingAlerts::Answers{JZVConfirmView::kResponseCancel, 0, false, false});
    AlertPresenter::setShared(alerts);

    auto presenter = std::make_shared<CountingTicketPresenter>();
    TradeOrderTicketView view(nullptr, KQRDSDataManager::create(), m_sessions, AppUser::defaultUser(),
                              AppSetting::defaultSetting(), presenter);
    auto& ticket = *view.ticket();
    auto opener = std::make_shared<CountingOpener>(m_dialogs);
    ticket.setConfirmationOpener(opener);
    ticket.setConfirmationDelay(10ms);
    ticket.setRepeatGuardClock([&] { return clock.now(); });
    ticket.setQuoteLookup([this](const std::string&, int32_t) {
        TradeOrderTicketQuote quote;
        quote.lot = m_lot;
        quote.nominal = m_price;
        quote.currency = "HKD";
        return std::optional(quote);
    });
    ticket.setFactsLookup([](const std::string&) { return TradeOrderTicketSecurityFacts{}; });
    ticket.setBroker(m_org, false);
    ASSERT_TRUE(ticket.loadStock("E" + m_code, "demo"));
    ticket.editPrice(m_price.toString());
    ticket.editQuantity(std::to_string(m_lot));
    view.resize(view.minimumSize());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QLineEdit* quantity = view.quantityField()->textField();
    quantity->setFocus(Qt::OtherFocusReason);
    const size_t before = bookedOrders();

    // Strikes Return on the confirmation when it shows: the press confirms and closes it, and its release,
    // as the later strokes, reaches the field that had the focus before it opened.
    int fees = -1;
    bool struck = false;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* panel = dynamic_cast<TradeConfirmPanel*>(QApplication::activeModalWidget());
        if (!panel || struck) return;
        struck = true;
        QWidget* target = panel;
        auto* password = panel->form()->passwordTextField();
        if (!password->isHidden()) {
            password->setText(QString::fromStdString(m_desk->settings().password));
            target = password;
        }
        clock.at(0);
        QTest::keyPress(target, Qt::Key_Return);
        EXPECT_FALSE(panel->isVisible()) << "Return did not confirm";
        QTest::keyRelease(quantity, Qt::Key_Return);
        fees = ticket.feeRequestsSent();
        for (const int at : {100, 300, 600}) {
            clock.at(at);
            QTest::keyClick(quantity, Qt::Key_Return);
        }
        fees = ticket.feeRequestsSent() - fees;
    });
    look.start();
    QTest::keyClick(quantity, Qt::Key_Return);
    ASSERT_TRUE(pumpEventsUntil([&] { return struck && !QApplication::activeModalWidget(); }, 10s));
    ASSERT_TRUE(pumpEventsUntil([&] { return !m_presenter->shown.empty(); }, 10s));
    EXPECT_EQ(fees, 0) << "a stroke after the confirming one reached the ticket";
    EXPECT_EQ(presenter->repeatWarnings, 0);
    EXPECT_EQ(opener->opened, 1);
    EXPECT_EQ(bookedOrders(), before + 1);
    EXPECT_TRUE(alerts->texts.empty());

    // Well after the strokes, the same order on purpose: its confirmation asks once, and declined, nothing
    // goes.
    clock.at(600 + 400 + 1000);
    struck = false;
    bool asked = false;
    QObject::disconnect(&look, nullptr, nullptr, nullptr);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* panel = dynamic_cast<TradeConfirmPanel*>(QApplication::activeModalWidget());
        if (!panel || struck) return;
        struck = true;
        auto* password = panel->form()->passwordTextField();
        if (!password->isHidden()) password->setText(QString::fromStdString(m_desk->settings().password));
        QTest::keyClick(password->isHidden() ? static_cast<QWidget*>(panel) : password, Qt::Key_Return);
        asked = alerts->texts.size() == 1;
        EXPECT_TRUE(panel->isVisible()) << "the declined order's confirmation closed";
        panel->form()->cancelPressed();
    });
    QTest::keyClick(quantity, Qt::Key_Return);
    ASSERT_TRUE(pumpEventsUntil([&] { return struck && !QApplication::activeModalWidget(); }, 10s));
    look.stop();
    EXPECT_TRUE(asked);
    EXPECT_EQ(alerts->texts, std::vector<std::string>{c.question});
    EXPECT_EQ(opener->opened, 2);
    EXPECT_EQ(bookedOrders(), before + 1);
    AlertPresenter::setShared(previousAlerts);
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, ReturnAfterConfirming,
    ::testing::Values(KeystrokeCase{"Remembered", true, false, "相同委托刚刚已下单，是否再次下单？"},
                      KeystrokeCase{"AskedEachTime", false, false, "相同委托刚刚已下单，是否再次下单？"},
                      KeystrokeCase{"RememberedInEnglish", true, true,
                                    "The same order was placed a moment ago. Place it again?"},
                      KeystrokeCase{"AskedEachTimeInEnglish", false, true,
                                    "The same order was placed a moment ago. Place it again?"}),
    [](const auto& info) { return std::string(info.param.name); });

// Return in the ticket places the order as it comes up, and only when it went down there: a press that
// came while the focus was elsewhere places nothing, nor does one before the field had the focus.
TEST_F(ConfirmScreens, ReturnInTheTicketPlacesOnlyAStrokeThatBeganThere) {
    auto presenter = std::make_shared<CountingTicketPresenter>();
    TradeOrderTicketView view(nullptr, KQRDSDataManager::create(), m_sessions, AppUser::defaultUser(),
                              AppSetting::defaultSetting(), presenter);
    auto& ticket = *view.ticket();
    ticket.setConfirmationOpener(std::make_shared<RecordingOpenerOfNothing>());
    ticket.setBroker(m_org, false);
    ticket.setQuoteLookup([this](const std::string&, int32_t) {
        TradeOrderTicketQuote quote;
        quote.lot = m_lot;
        quote.nominal = m_price;
        quote.currency = "HKD";
        return std::optional(quote);
    });
    ticket.setFactsLookup([](const std::string&) { return TradeOrderTicketSecurityFacts{}; });
    ASSERT_TRUE(ticket.loadStock("E" + m_code, "demo"));
    ticket.editPrice(m_price.toString());
    ticket.editQuantity(std::to_string(m_lot));
    view.show();
    // Focus moves only in the active window.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QLineEdit* quantity = view.quantityField()->textField();
    QLineEdit* price = view.priceField()->textField();

    // Pressed in the price field, which hands the focus on: the release in the quantity field places nothing.
    price->setFocus(Qt::OtherFocusReason);
    QTest::keyPress(price, Qt::Key_Return);
    quantity->setFocus(Qt::OtherFocusReason);
    QTest::keyRelease(quantity, Qt::Key_Return);
    EXPECT_EQ(ticket.feeRequestsSent(), 0);
    // A release alone, as of a press on a window that has gone.
    QTest::keyRelease(quantity, Qt::Key_Return);
    EXPECT_EQ(ticket.feeRequestsSent(), 0);
    // Pressed, the focus away and back, released: the stroke began before the field had the focus.
    QTest::keyPress(quantity, Qt::Key_Return);
    price->setFocus(Qt::OtherFocusReason);
    quantity->setFocus(Qt::OtherFocusReason);
    QTest::keyRelease(quantity, Qt::Key_Return);
    EXPECT_EQ(ticket.feeRequestsSent(), 0);
    // A held Return repeats its press: one order, on the release.
    QTest::keyPress(quantity, Qt::Key_Return);
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(quantity, &repeated);
    QKeyEvent repeatedUp(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(quantity, &repeatedUp);
    EXPECT_EQ(ticket.feeRequestsSent(), 0);
    QTest::keyRelease(quantity, Qt::Key_Return);
    EXPECT_EQ(ticket.feeRequestsSent(), 1);
    EXPECT_TRUE(presenter->errors.empty());
}

// While the order ledger cannot write (a file larger than the process may write, as a full file system
// refuses it, or a folder that takes no writes from the start), each confirmation says as it opens that the
// order's fate will not outlive a restart, in the user's language; once a write goes through again it says
// nothing.
TEST_F(ConfirmScreens, AConfirmationWhileTheLedgerCannotWriteSaysTheFateIsNotKept) {
    const auto toastSaying = [](const QString& text) -> XQPromptView* {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* toast = dynamic_cast<XQPromptView*>(widget);
            if (toast && toast->isVisible() && toast->contentTextField()->text() == text) return toast;
        }
        return nullptr;
    };
    const auto ledger = m_sessions.orderLedger();
    const auto fillTheDisk = [&](const std::filesystem::path& file) {
        ASSERT_TRUE(ledger->open(file));
        struct rlimit before {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = before;
        small.rlim_cur = 16;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        TradeOrderIntent intent;
        intent.org = m_org;
        intent.account = "someone";
        ledger->record(intent);
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, oldSignal);
    };
    // Opened on this thread, to which alone the folder is read-only; a ledger so opened never writes after.
    const auto openReadOnly = [&](const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        FolderReadOnlyHere readOnly(file.parent_path());
        ASSERT_TRUE(readOnly.held());
        ASSERT_TRUE(ledger->open(file));
    };
    struct Way {
        const char* name;
        const char* slug;
        std::function<void(const std::filesystem::path&)> makeUnwritable;
    };
    for (const Way& way :
         {Way{"full disk", "full", fillTheDisk}, Way{"read-only folder", "read-only", openReadOnly}}) {
        for (const bool inEnglish : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (inEnglish ? ", English" : ", Chinese"));
            std::optional<EnglishScreens> english;
            if (inEnglish) english.emplace(m_dir / "resources");
            TempDir folder;
            const auto file = folder.path() / "trade" / "ledger.json";
            way.makeUnwritable(file);
            ASSERT_FALSE(ledger->writable());

            const QString notKept = localizedText(TradeConfirmSending::kTextFateNotKept);
            EXPECT_EQ(notKept.startsWith(QStringLiteral("The order ledger")), inEnglish)
                << notKept.toStdString();
            {
                auto panel = m_dialogs.makePlaceOrder(order("2"), fee());
                ASSERT_TRUE(panel);
                panel->show();
                XQPromptView* toast = nullptr;
                ASSERT_TRUE(pumpEventsUntil([&] { return (toast = toastSaying(notKept)) != nullptr; }, 10s));
                // Whole in its box: no line of it cut off.
                const QLabel* text = toast->contentTextField();
                EXPECT_LE(text->heightForWidth(text->width()), text->height()) << notKept.toStdString();
                save(*toast->window(),
                     std::string("place-order-ledger-not-kept-") + way.slug + (inEnglish ? "-en" : "-zh"));
                // The notice asks nothing: a click meant for the confirmation's buttons is theirs.
                ClickShield::liftAll();
                QTest::mouseClick(panel->form()->subview("tradeCancleButton"), Qt::LeftButton);
                EXPECT_FALSE(panel->isVisible()) << "the click on 取消 went to the notice";
            }
            XQPromptView::dismissAll();
            ASSERT_TRUE(ledger->open(file));
            ASSERT_TRUE(ledger->writable());
            auto panel = m_dialogs.makePlaceOrder(order("2"), fee());
            ASSERT_TRUE(panel);
            panel->show();
            QApplication::processEvents();
            EXPECT_EQ(toastSaying(notKept), nullptr);
            panel.reset();
            ledger->close();
            ledger->clear();
        }
    }
}

}  // namespace
}  // namespace kq::test
