#include "EnglishScreens.h"
#include "ScreenTest.h"

#include "features/trade/core/TradeConfirmSending.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/ui/BuySellandKineViewController.h"
#include "features/trade/ui/TradeCodeSearch.h"
#include "features/trade/ui/TradeLoginOpener.h"
#include "features/trade/ui/TradeOrderTicketRepeatAlert.h"
#include "features/trade/ui/TradeOrderTicketStepperField.h"
#include "features/trade/ui/TradeOrderTicketView.h"
#include "features/trade/ui/TradeTipinforView.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/JQWTradeConfig.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/QuoteSnapshot.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"
#include "trade/link/TradeInstancetype.h"
#include "ui/LocalizedText.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"
#include "ui/controls/XQSearchField.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <filesystem>

namespace kq::test {
namespace {

// A ticket with a Hong Kong security, a price and a quantity, without quotes or a broker.
class TicketScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The three languages' tables of the product, so that the English arrangement shows English.
        auto root = kq::test::sourceFile(__FILE__);
        for (int up = 0; up < 6; ++up)
            root = root.parent_path();
        const auto strings = root / "resources" / "strings";
        for (const char* language : {"en", "zh-Hant", "zh-Hans"}) {
            std::filesystem::copy(
                strings / language, m_dir / "resources" / "strings" / language,
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        }
        AppUser::defaultUser().setCurrTradeOrg(std::nullopt);
    }

    void TearDown() override {
        Bundle::setPreferredLanguage("zh-Hans");
        settings().setLang(AppSetting::kLangSimplifiedChinese);
        AppUser::defaultUser().setCurrTradeOrg(std::nullopt);
        ScreenTest::TearDown();
    }

    std::unique_ptr<TradeOrderTicketView> makeTicket(TradeOrderTicketView::Lent lent = {}) {
        auto view = std::make_unique<TradeOrderTicketView>(
            nullptr, KQRDSDataManager::create(), m_sessions, AppUser::defaultUser(),
            AppSetting::defaultSetting(), nullptr, std::move(lent));
        auto& ticket = *view->ticket();
        ticket.setQuoteLookup([](const std::string&, int32_t) {
            TradeOrderTicketQuote quote;
            quote.lot = 500;
            quote.nominal = Decimal::fromString("3.10");
            quote.currency = "HKD";
            for (size_t i = 0; i < TradeOrderTicketQuote::kLevels; ++i) {
                quote.ask[i] =
                    Decimal::fromString("3.1") + Decimal::fromString("0.01") * Decimal::fromInt64(int64_t(i));
                quote.bid[i] = Decimal::fromString("3.09") -
                               Decimal::fromString("0.01") * Decimal::fromInt64(int64_t(i));
            }
            return std::optional(quote);
        });
        ticket.setFactsLookup([](const std::string&) { return TradeOrderTicketSecurityFacts{}; });
        EXPECT_TRUE(ticket.loadStock("E00005", "HSBC"));
        ticket.editPrice("3.10");
        view->resize(view->minimumSize());
        view->show();
        return view;
    }

    // The fixed buy colour at the middle of the buy button.
    bool buyButtonPainted(QWidget& view) {
        const QImage shot = view.grab().toImage();
        auto* button = static_cast<TradeOrderTicketView&>(view).buyButton();
        const QPoint mid = button->geometry().center();
        return sameRgb(pixel(shot, mid.x(), button->geometry().top() + 3), TradeOrderTicketView::kBuyColor,
                       40);
    }

    // No broker is logged in: the tickets trade over a registry of their own, empty.
    TradeInstancetype m_sessions;
};

TEST_F(TicketScreen, StandardArrangement) {
    auto view = makeTicket();
    EXPECT_EQ(view->arrangement(), TradeOrderTicketView::Arrangement::Standard);
    EXPECT_EQ(view->quantityField()->textField()->text(), "500");
    EXPECT_FALSE(view->stopLossField()->isVisible());
    EXPECT_TRUE(view->buyButton()->isVisible());
    EXPECT_FALSE(view->sellButton()->isVisible());
    EXPECT_TRUE(buyButtonPainted(*view));
    saveShot(*view, "ticket-standard");
}

TEST_F(TicketScreen, EnglishArrangement) {
    settings().setLang(AppSetting::kLangEnglish);
    Bundle::setPreferredLanguage("en");
    auto view = makeTicket();
    EXPECT_EQ(view->arrangement(), TradeOrderTicketView::Arrangement::English);
    EXPECT_GT(view->minimumWidth(), TradeOrderTicketView::kStandardWidth);
    // Each caption names its own row, and the sides are the order's, not a trade's.
    const QStringList captions = view->shownCaptions();
    EXPECT_EQ(captions.count(QStringLiteral("Side")), 1) << captions.join('|').toStdString();
    EXPECT_EQ(view->buyTab()->text(), "Buy");
    EXPECT_EQ(view->sellTab()->text(), "Sell");
    EXPECT_TRUE(buyButtonPainted(*view));
    saveShot(*view, "ticket-english");
}

TEST_F(TicketScreen, JQWArrangementAddsCashAndMarginRows) {
    AppUser::defaultUser().setCurrTradeOrg("JQW");
    auto view = makeTicket();
    EXPECT_EQ(view->arrangement(), TradeOrderTicketView::Arrangement::JQW);
    const QStringList captions = view->shownCaptions();
    EXPECT_EQ(captions.count(QString::fromStdString(LocalizedString("现金可买"))) +
                  captions.count(QString::fromStdString(LocalizedString("融资可买"))),
              2);
    // The maximum rows stack below the quantity instead of sharing one line.
    using Caption = TradeOrderTicketView::Caption;
    EXPECT_GT(view->captionRect(Caption::MaxBuyValue).y(), view->captionRect(Caption::MaxSellValue).y());
    saveShot(*view, "ticket-jqw");
}

// Every state of the captions and figures the ticket shows: each side, each market with its limit and
// amount rows, the stop-loss row, the English and JQW arrangements and a disabled ticket. The grabs are
// saved for comparing the ticket's drawing across changes of it.
TEST_F(TicketScreen, ShotsOfEveryCaptionState) {
    const auto shootStates = [this](const std::string& prefix) {
        auto view = makeTicket();
        for (const bool buy : {true, false}) {
            view->ticket()->setBuySide(buy);
            const std::string side = prefix + (buy ? "-buy" : "-sell");
            for (const auto& [market, title] : view->ticket()->markets()) {
                view->ticket()->setMarket(market);
                saveShot(*view, side + "-market" + std::to_string(market));
            }
            view->ticket()->setMarket(view->ticket()->markets().front().first);
            view->ticket()->setPriceType(4);
            saveShot(*view, side + "-stoploss");
            view->ticket()->setPriceType(2);
        }
        view->setEnabled(false);
        saveShot(*view, prefix + "-disabled");
    };
    shootStates("caption-standard");
    AppUser::defaultUser().setCurrTradeOrg("JQW");
    shootStates("caption-jqw");
    AppUser::defaultUser().setCurrTradeOrg(std::nullopt);
    settings().setLang(AppSetting::kLangEnglish);
    Bundle::setPreferredLanguage("en");
    shootStates("caption-english");
}

// The side tabs draw what a push button under the former style sheet drew, over the ticket: checked and
// not, enabled and not, each side in its colour.
TEST_F(TicketScreen, SideTabsLookAsUnderTheirFormerStyleSheet) {
    auto view = makeTicket();
    for (const bool buy : {true, false}) {
        QPushButton* tab = buy ? view->buyTab() : view->sellTab();
        const QColor color = buy ? TradeOrderTicketView::kBuyColor : TradeOrderTicketView::kSellColor;
        QPushButton sheet(tab->text(), view.get());
        sheet.setCheckable(true);
        sheet.setFocusPolicy(Qt::NoFocus);
        sheet.setFont(tab->font());
        sheet.setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;color:%1;background:transparent;}"
                                           "QPushButton:checked{background:%1;color:white;}")
                                .arg(color.name()));
        sheet.setGeometry(tab->geometry());
        for (const bool enabled : {true, false}) {
            for (const bool checked : {true, false}) {
                tab->setEnabled(enabled);
                sheet.setEnabled(enabled);
                tab->setChecked(checked);
                sheet.setChecked(checked);
                sheet.hide();
                tab->show();
                const QImage drawn = view->grab(tab->geometry()).toImage();
                tab->hide();
                sheet.show();
                const QImage former = view->grab(tab->geometry()).toImage();
                EXPECT_EQ(drawn, former) << "buy " << buy << " enabled " << enabled << " checked " << checked;
            }
        }
        tab->setEnabled(true);
        tab->show();
    }
}

// A stepper's menu is made when first asked for; its items are chosen and marked without it, and the menu
// lists them then, and every later change of them.
TEST_F(TicketScreen, StepperMenuIsMadeWhenFirstAskedFor) {
    TradeOrderTicketStepperField field;
    field.setLocksOnChoice(true);
    field.setItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    int chosen = -1;
    field.onChoice([&chosen](int index) { chosen = index; });
    field.chooseItem(2);
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(field.GetItemTitle(1), QStringLiteral("b"));
    EXPECT_TRUE(field.isLocked());
    EXPECT_FALSE(field.hasMadeMenu());
    const auto titles = [&field] {
        QStringList list;
        for (const QAction* action : field.customMenu()->actions())
            list << action->text() + (action->isChecked() ? QStringLiteral("*") : QString());
        return list;
    };
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("a"), QStringLiteral("b*"), QStringLiteral("c")}));
    EXPECT_TRUE(field.hasMadeMenu());
    field.setItems({QStringLiteral("x"), QStringLiteral("y")});
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    field.customMenu()->actions()[0]->trigger();
    EXPECT_EQ(chosen, 0);
}

// A pick from the search list fills the code field with the loaded code, also when the pick is the security
// already loaded (as after a restart, whose ticket comes back on it): what was typed to find it goes.
TEST_F(TicketScreen, APickFromTheSearchListFillsTheCodeField) {
    TradeCodeSearchPick pick;
    QLineEdit* searchField = nullptr;
    TradeOrderTicketView::Lent lent;
    lent.codeSearch = [&](QWidget* parent, TradeCodeSearchPick onPick) {
        pick = std::move(onPick);
        searchField = new QLineEdit(parent);
        return TradeCodeSearchField{searchField, searchField, nullptr};
    };
    auto view = makeTicket(std::move(lent));
    ASSERT_TRUE(pick);
    ASSERT_EQ(view->codeField(), searchField);
    for (const char* code : {"E00700", "E00700", "E00005"}) {
        SCOPED_TRACE(code);
        searchField->setFocus();
        searchField->setText(QStringLiteral("70"));
        pick(code, "");
        EXPECT_EQ(view->ticket()->stockCode(), code);
        EXPECT_EQ(searchField->text().toStdString(), std::string(code).substr(1));
    }
}

// The search entry's hint ("Code/Pinyin/Name" in English) shows whole in the ticket's bold type in both
// arrangements: in English the entry takes the width of the name under it.
TEST_F(TicketScreen, TheCodeEntrysHintShowsWholeInBothLanguages) {
    for (const bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "en" : "zh");
        settings().setLang(inEnglish ? AppSetting::kLangEnglish : AppSetting::kLangSimplifiedChinese);
        Bundle::setPreferredLanguage(inEnglish ? "en" : "zh-Hans");
        XQSearchField* searchField = nullptr;
        TradeOrderTicketView::Lent lent;
        lent.codeSearch = [&](QWidget* parent, TradeCodeSearchPick) {
            searchField = new XQSearchField(parent);
            searchField->setPlaceholderText(localizedText("代码/拼音/汉字"));
            return TradeCodeSearchField{searchField, searchField, nullptr};
        };
        auto view = makeTicket(std::move(lent));
        ASSERT_NE(searchField, nullptr);
        searchField->clear();
        const QString hint = searchField->placeholderText();
        EXPECT_EQ(hint, inEnglish ? QStringLiteral("Code/Pinyin/Name") : QStringLiteral("代码/拼音/汉字"));
        // The frame's two points and the cursor's margin on either side, as the entry keeps them.
        const QMargins margins = searchField->textMargins();
        const int room = searchField->contentsRect().width() - margins.left() - margins.right() - 4;
        EXPECT_LE(searchField->fontMetrics().horizontalAdvance(hint) + 2, room) << hint.toStdString();
        EXPECT_LE(searchField->geometry().right(), view->width());
    }
}

// The name line keeps its fixed place under the code: a longer name ends cut there, whole in the tooltip of
// the pointer resting on it; a name that fits has none.
TEST_F(TicketScreen, ALongNameEndsCutWithTheWholeNameInItsTooltip) {
    using Caption = TradeOrderTicketView::Caption;
    for (const bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "en" : "zh");
        settings().setLang(inEnglish ? AppSetting::kLangEnglish : AppSetting::kLangSimplifiedChinese);
        Bundle::setPreferredLanguage(inEnglish ? "en" : "zh-Hans");
        auto view = makeTicket();
        const QString whole = inEnglish ? QStringLiteral("Qiming Medical Technology (Hangzhou) Co Ltd - B")
                                        : QStringLiteral("杭州启明医疗器械股份有限公司－Ｂ");
        ASSERT_TRUE(view->ticket()->loadStock("E02500", whole.toStdString()));
        const QString shown = view->captionText(Caption::Name);
        const QRect place = view->captionRect(Caption::Name);
        EXPECT_EQ(place.width(), 145);
        EXPECT_TRUE(showsWhole(QFontMetrics(view->captionFont(Caption::Name)), shown, place.width()))
            << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_EQ(view->captionToolTip(Caption::Name), whole);
        QHelpEvent resting(QEvent::ToolTip, place.center(), view->mapToGlobal(place.center()));
        QApplication::sendEvent(view.get(), &resting);
        EXPECT_EQ(QToolTip::text(), whole);
        QToolTip::hideText();

        ASSERT_TRUE(view->ticket()->loadStock("E00005", "HSBC"));
        EXPECT_EQ(view->captionText(Caption::Name), QStringLiteral("HSBC"));
        EXPECT_TRUE(view->captionToolTip(Caption::Name).isEmpty());
        saveShot(*view, inEnglish ? "ticket-long-name-en" : "ticket-long-name-zh");
    }
}

TEST_F(TicketScreen, StopLossRowMovesTheQuantityDown) {
    auto view = makeTicket();
    const int quantityTop = view->quantityField()->y();
    view->ticket()->setPriceType(4);
    EXPECT_TRUE(view->stopLossField()->isVisible());
    EXPECT_EQ(view->quantityField()->y(), quantityTop + 10);
    view->ticket()->setPriceType(4);
    EXPECT_EQ(view->quantityField()->y(), quantityTop + 10);
    saveShot(*view, "ticket-stoploss");
    view->ticket()->setPriceType(2);
    EXPECT_FALSE(view->stopLossField()->isVisible());
    EXPECT_EQ(view->quantityField()->y(), quantityTop);
}

TEST_F(TicketScreen, OrderButtonsSayTheyWaitWhileARequestIsOut) {
    auto view = makeTicket();
    const auto out = [](size_t count) {
        NotificationCenter::defaultCenter().post(std::string(TradeConfirmSending::kNotificationOutstanding),
                                                 nullptr,
                                                 {{std::string(TradeConfirmSending::kUserInfoCount), count}});
    };
    const QString buy = view->buyButton()->attributedTitle().string();
    out(1);
    EXPECT_TRUE(view->isWaiting());
    EXPECT_EQ(view->buyButton()->attributedTitle().string(), QStringLiteral("加载中…"));
    EXPECT_EQ(view->sellButton()->attributedTitle().string(), QStringLiteral("加载中…"));
    // Still usable: another order may go out meanwhile, and the button keeps its colour.
    EXPECT_TRUE(view->buyButton()->isEnabled());
    EXPECT_TRUE(buyButtonPainted(*view));
    out(0);
    EXPECT_FALSE(view->isWaiting());
    EXPECT_EQ(view->buyButton()->attributedTitle().string(), buy);
}

TEST_F(TicketScreen, SideSwitchShowsTheOtherButtonAndItsMenus) {
    auto view = makeTicket();
    view->sellTab()->click();
    EXPECT_FALSE(view->ticket()->isBuy());
    EXPECT_TRUE(view->sellButton()->isVisible());
    EXPECT_FALSE(view->buyButton()->isVisible());
    const auto actions = view->quantityField()->customMenu()->actions();
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[4]->text(), QString::fromStdString(LocalizedString("全部持仓卖出")));
    EXPECT_EQ(view->priceField()->customMenu()->actions()[1]->text(),
              QString::fromStdString(LocalizedString("买1")));
}

TEST_F(TicketScreen, PriceLevelLocksTheFieldAndStepsAskToUnlock) {
    auto view = makeTicket();
    view->priceField()->chooseItem(2);
    EXPECT_EQ(view->priceField()->textField()->text(), "3.11");
    EXPECT_TRUE(view->priceField()->textField()->isReadOnly());
    // The sell side keeps its own, unlocked, choice.
    view->sellTab()->click();
    EXPECT_FALSE(view->priceField()->textField()->isReadOnly());
    view->buyTab()->click();
    EXPECT_TRUE(view->priceField()->textField()->isReadOnly());
    view->priceField()->chooseItem(0);
    EXPECT_FALSE(view->priceField()->textField()->isReadOnly());
}

TEST_F(TicketScreen, ArrowKeysStepByBandAndLot) {
    auto view = makeTicket();
    QLineEdit* price = view->priceField()->textField();
    price->setFocus();
    QTest::keyClick(price, Qt::Key_Right);
    EXPECT_EQ(price->text(), "3.11");
    QTest::keyClick(price, Qt::Key_Left);
    QTest::keyClick(price, Qt::Key_Left);
    EXPECT_EQ(price->text(), "3.09");
    QLineEdit* quantity = view->quantityField()->textField();
    QTest::keyClick(quantity, Qt::Key_Right);
    EXPECT_EQ(quantity->text(), "1000");
    QTest::keyClick(quantity, Qt::Key_Left);
    QTest::keyClick(quantity, Qt::Key_Left);
    EXPECT_EQ(quantity->text(), "500");
}

TEST_F(TicketScreen, HostileTextStaysInTheField) {
    auto view = makeTicket();
    QLineEdit* price = view->priceField()->textField();
    price->clear();
    QTest::keyClicks(price, "0x10");
    EXPECT_EQ(view->ticket()->priceText(), "0x10");
    QTest::keyClick(price, Qt::Key_Right);
    EXPECT_EQ(price->text(), "0x10");
}

// Records the ticket's prompts instead of showing them.
class QuietPresenter : public TradeOrderTicketViewPresenter {
public:
    int loginsNeeded = 0;
    void showLoginNeeded(const std::string&) override { ++loginsNeeded; }
};

TEST_F(TicketScreen, ReturnInTheQuantityFieldPlacesTheOrder) {
    auto presenter = std::make_shared<QuietPresenter>();
    TradeOrderTicketView view(nullptr, KQRDSDataManager::create(), m_sessions, AppUser::defaultUser(),
                              AppSetting::defaultSetting(), presenter);
    view.show();
    QLineEdit* price = view.priceField()->textField();
    price->setFocus();
    // Return moves on from the price to the quantity, where it places the order; no broker is logged in.
    QTest::keyClick(price, Qt::Key_Return);
    EXPECT_EQ(presenter->loginsNeeded, 0);
    QTest::keyClick(view.quantityField()->textField(), Qt::Key_Return);
    EXPECT_EQ(presenter->loginsNeeded, 1);
}

// An order without a logged-in account opens the broker's trade login the program lends, and no prompt.
TEST_F(TicketScreen, OrderWithoutLoginOpensTheBrokersLogin) {
    std::vector<std::string> opened;
    TradeOrderTicketView::Lent lent;
    lent.openTradeLogin = [&opened](const std::string& org) { opened.push_back(org); };
    const auto prompts = [] {
        int count = 0;
        for (QWidget* widget : QApplication::allWidgets())
            count += dynamic_cast<XQPromptView*>(widget) != nullptr;
        return count;
    };
    auto view = makeTicket(std::move(lent));
    view->ticket()->setBroker("DEM", false);
    const int before = prompts();
    view->ticket()->submit(true);
    EXPECT_EQ(opened, std::vector<std::string>{"DEM"});
    EXPECT_EQ(view->ticket()->feeRequestsSent(), 0);
    EXPECT_EQ(prompts(), before);
}

TEST_F(TicketScreen, RepeatWarningIgnoresReturn) {
    auto view = makeTicket();
    bool shownAfterReturn = false;
    bool closed = false;
    QTimer::singleShot(0, [&] {
        auto* alert = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(alert);
        QTest::keyClick(alert, Qt::Key_Return);
        QTest::keyClick(alert, Qt::Key_Enter);
        shownAfterReturn = alert->isVisible();
        saveShot(*alert, "ticket-repeat-warning");
        static_cast<TradeOrderTicketRepeatAlert*>(alert)->okButton()->click();
    });
    TradeOrderTicketRepeatAlert::run(view.get());
    closed = true;
    EXPECT_TRUE(shownAfterReturn);
    EXPECT_TRUE(closed);
}

// A shown order panel whose ticket trades every security in lots of 100.
void showOrderPanel(BuySellandKineViewController& panel) {
    panel.ticketView()->ticket()->setQuoteLookup([](const std::string&, int32_t) {
        TradeOrderTicketQuote quote;
        quote.lot = 100;
        return std::optional(quote);
    });
    panel.resize(600, 320);
    panel.show();
}

// A session that ended leaves its account's last log-in behind nowhere; the security the user was at stays.
TEST_F(TicketScreen, AnEndedSessionTakesItsLastLoginAndMaximaWithIt) {
    TradeWindowSelection selection;
    BuySellandKineViewController panel(nullptr, selection, KQRDSDataManager::create(), m_sessions,
                                       AppUser::defaultUser(), AppSetting::defaultSetting());
    showOrderPanel(panel);
    selection.setStockCode("E00700");
    const QString lastLogin = QStringLiteral("上次登录时间：2026-12-18 09:00:00");
    panel.strip()->setLastLoginInfo(QStringLiteral("device"), lastLogin);
    // A clean of the lists alone keeps the account.
    selection.requestClean(false);
    EXPECT_EQ(panel.strip()->lastLoginText(), lastLogin);
    selection.requestClean(true);
    EXPECT_TRUE(panel.strip()->lastLoginText().isEmpty());
    EXPECT_EQ(panel.ticketView()->ticket()->maxBuyText(), "0");
    EXPECT_EQ(panel.ticketView()->ticket()->stockCode(), "E00700");
}

TEST_F(TicketScreen, PanelFollowsTheSelectionAndTakesDepthClicks) {
    TradeWindowSelection selection;
    BuySellandKineViewController panel(nullptr, selection, KQRDSDataManager::create(), m_sessions,
                                       AppUser::defaultUser(), AppSetting::defaultSetting());
    showOrderPanel(panel);
    // No depth area installed: a titled placeholder stands in.
    ASSERT_TRUE(panel.depthPanel());
    EXPECT_GE(panel.depthPanel()->width(), BuySellandKineViewController::kDepthWidth);
    selection.setStockCode("E00700");
    EXPECT_EQ(panel.ticketView()->ticket()->stockCode(), "E00700");
    EXPECT_EQ(panel.ticketView()->codeField()->text(), "00700");
    selection.pickQuote({true, "388.2", ""});
    EXPECT_EQ(panel.ticketView()->ticket()->priceText(), "388.2");
    selection.pickQuote({false, "", "3"});
    EXPECT_EQ(panel.ticketView()->ticket()->quantityText(), "3");
    // A code typed into the ticket becomes the window's security.
    panel.ticketView()->codeField()->setText("5");
    QTest::keyClick(panel.ticketView()->codeField(), Qt::Key_Return);
    EXPECT_EQ(selection.stockCode(), "E00005");
    EXPECT_TRUE(panel.ticketView()->ticket()->isBuy());
    // A pick in the holdings turns the ticket to selling it.
    selection.pickHolding("E00700");
    EXPECT_EQ(panel.ticketView()->ticket()->stockCode(), "E00700");
    EXPECT_FALSE(panel.ticketView()->ticket()->isBuy());
    EXPECT_TRUE(panel.ticketView()->sellButton()->isVisible());
    saveShot(panel, "order-panel");
}

// The window is made before the first trade login: the broker it then trades with brings its configured
// markets and order types into the pull-downs.
TEST_F(TicketScreen, BrokerChosenLaterBringsItsOrderTypes) {
    AppUser::defaultUser().setTrade_env(2);
    auto config = std::make_shared<JQWTradeConfig>();
    ASSERT_TRUE(config->readFromDic(nlohmann::json::parse(R"({"m_result": 1, "data": {"Env": 2,
        "MarketCodes": ["HKG", "USA"],
        "priceType": {"HKG": ["EnhanceLimit", "Limit"], "USA": ["Limit"]}}})")));
    AppUser::defaultUser().setTradeConfigForOrg(config, "DEM");
    TradeWindowSelection selection;
    BuySellandKineViewController panel(nullptr, selection, KQRDSDataManager::create(), m_sessions,
                                       AppUser::defaultUser(), AppSetting::defaultSetting());
    panel.resize(600, 320);
    panel.show();
    QComboBox* types = panel.ticketView()->priceTypePopUp();
    ASSERT_EQ(types->count(), 1);
    selection.setBroker("DEM", false);
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0).toStdString(), LocalizedString("增强限价盘"));
    EXPECT_EQ(types->itemText(1).toStdString(), LocalizedString("限价盘"));
    EXPECT_EQ(panel.ticketView()->marketPopUp()->count(), 2);
    AppUser::defaultUser().setTradeConfigForOrg(nullptr, "DEM");
}

// A trade login switches the broker with the security kept: the depth panel shows nothing new, so the
// reloaded ticket takes its price from the depth's last book instead of staying empty.
TEST_F(TicketScreen, BrokerSwitchKeepsTheDepthsPrice) {
    AppUser::defaultUser().setTrade_env(2);
    auto config = std::make_shared<JQWTradeConfig>();
    ASSERT_TRUE(config->readFromDic(nlohmann::json::parse(R"({"m_result": 1, "data": {"Env": 2,
        "MarketCodes": ["HKG"], "priceType": {"HKG": ["Limit"]}}})")));
    AppUser::defaultUser().setTradeConfigForOrg(config, "DEM");
    TradeWindowSelection selection;
    BuySellandKineViewController panel(nullptr, selection, KQRDSDataManager::create(), m_sessions,
                                       AppUser::defaultUser(), AppSetting::defaultSetting());
    panel.ticketView()->ticket()->setQuoteLookup([](const std::string&, int32_t) {
        TradeOrderTicketQuote quote;
        quote.lot = 100;
        return std::optional(quote);
    });
    selection.setStockCode("E00700");
    auto quote = std::make_shared<QuoteSnapshot>();
    quote->code = "E00700";
    auto book = std::make_shared<BidAskLadder>();
    book->bid[0] = 388.2f;
    book->ask[0] = 388.4f;
    quote->book = book;
    selection.showDepthQuote(quote, true);
    const auto& ticket = *panel.ticketView()->ticket();
    ASSERT_EQ(ticket.priceText(), "388.4");
    selection.setBroker("DEM", false);
    EXPECT_EQ(ticket.org(), "DEM");
    EXPECT_EQ(ticket.stockCode(), "E00700");
    EXPECT_EQ(ticket.priceText(), "388.4");
    EXPECT_EQ(ticket.quantityText(), "100");
    AppUser::defaultUser().setTradeConfigForOrg(nullptr, "DEM");
}

}  // namespace
}  // namespace kq::test
