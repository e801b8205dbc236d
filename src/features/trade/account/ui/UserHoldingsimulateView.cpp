/*
 * Shows the simulated account: one currency pop-up and a fixed table of money rows, each tied to a
 * field of the model. Cash and rates are cloned from the current link's store, handed to m_model,
 * and drawn by render(), which is the only place where figures and pop-up items are written.
 * Positions are set in resizeEvent() alone, so render() changes contents and the tip's visibility
 * but moves nothing.
 */
#include "features/trade/account/ui/UserHoldingsimulateView.h"

#include <QApplication>
#include <QStyle>

#include "features/trade/account/ui/AccountPanelWidgets.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "platform/Bundle.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/KQMyPopUpButton.h"
#include "ui/controls/XQPromptView.h"

namespace kq {

namespace {

using M = SimulatedAccountModel;

// The rows top to bottom, with their caption keys.
constexpr std::array<std::pair<M::Field, const char*>, 8> kRows{{{M::BeginMoney, "初始资产:"},
                                                                 {M::TotalAssets, "总  资  产:"},
                                                                 {M::MarketValue, "总  市  值:"},
                                                                 {M::TotalProfitLoss, "总  盈  亏:"},
                                                                 {M::HoldingProfit, "持仓盈亏:"},
                                                                 {M::CashBalance, "现金结余:"},
                                                                 {M::TradingLimit, "交易限额:"},
                                                                 {M::Frozen, "冻结资金:"}}};

}  // namespace

// Null when the user has no current org or when there is no session link for it. It is looked up
// on each call, so a change of broker takes effect with the next one.
std::shared_ptr<TradeProxy> UserHoldingsimulateView::currentLink() const {
    const auto org = m_user.currTradeOrg();
    return org ? m_sessions.getTradeComObject(*org) : nullptr;
}

// The language is read once, here: language 3 picks the wider English layout, and a later change
// of the setting does not reach this view. The sessions and the user are kept by reference and
// must outlive it.
UserHoldingsimulateView::UserHoldingsimulateView(const TradeInstancetype& sessions, const AppUser& user,
                                                 const AppSetting& settings, QWidget* parent)
    : QWidget(parent), m_sessions(sessions), m_user(user), m_english(settings.lang() == 3) {
    setObjectName(QStringLiteral("UserHoldingsimulateView"));
    m_logo = new QLabel(this);
    m_logo->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(30, 30));
    m_name = new QLabel(localizedText("模拟练习"), this);
    m_name->setFont(Fonts::labelFontOfSize(14));
    m_name->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                              .arg(ThemeColors::colorWithName("g-appColor").name()));
    m_line = new KQLineView(this);
    m_currencyCaption = makeAccountCaption(this, localizedText("币        种:"));
    m_currency = new KQMyPopUpButton(this);
    m_currency->setObjectName(QStringLiteral("mMarketcurrencyPopUp"));
    m_currency->setTitleColor(ThemeColors::colorWithName("g-appColor"));
    m_currency->setBackgroundColor(ThemeColors::colorWithName("specialty-controlPopUpButtonNormal"));
    m_currency->setHighlightColor(ThemeColors::colorWithName("specialty-controlSelection"));
    m_currency->setFont(Fonts::boldSystemFontOfSize(12));
    // The labels are indexed by the model's field, not by position, so the table can be reordered
    // without changing which figure lands in which label.
    for (const auto& [field, key] : kRows) {
        m_captions[field] = makeAccountCaption(this, localizedText(key));
        m_values[field] = new AccountFigureLabel(this, 3);
    }
    m_tip = makeAccountCaption(this, localizedText(std::string(M::kDelayedTipKey)), 11);
    m_tip->hide();
    m_bottomLine = new KQLineView(this);
    m_currency->addTarget([this](KQMyPopUpButton*) { CurrencyButtonClicked(); });
    render();
}

void UserHoldingsimulateView::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    const int captionWidth = m_english ? 90 : 60;
    m_logo->setGeometry(10, 5, 30, 30);
    m_name->setGeometry(50, 4, m_english ? 140 : 90, 25);
    m_line->setGeometry(0, 40, w, 1);
    m_currencyCaption->setGeometry(10, 51, captionWidth, 15);
    // Captions are 60 wide, or 90 in English, so the pop-up starts at 75 or 105 and the values
    // below at 72 or 102.
    m_currency->setGeometry(15 + captionWidth, 51, 100, 16);
    int y = 51 + 15 + 8;
    for (const auto& [field, key] : kRows) {
        // The English layout leaves this row out. Because the skip comes before y is advanced, the
        // rows after it move up and no gap remains; render() still sets the hidden label's figure.
        const bool shown = !(m_english && field == M::TotalProfitLoss);
        m_captions[field]->setVisible(shown);
        m_values[field]->setVisible(shown);
        if (!shown) continue;
        const int rowHeight = std::max(15, m_values[field]->sizeHint().height());
        m_captions[field]->setGeometry(10, y, captionWidth, rowHeight);
        // The 22 is the value's offset of 12 plus a right margin of 10. A view 200 wide with
        // captions of 60 gives a value 118 wide, starting at 72. Very narrow views give zero
        // rather than a negative width.
        m_values[field]->setGeometry(12 + captionWidth, y, std::max(0, w - 22 - captionWidth), rowHeight);
        y += rowHeight + 8;
    }
    if (m_english) {
        m_tip->setGeometry(10, h - 30, std::max(0, w - 10), 20);
    } else {
        // Centred by its own text width: a tip of 120 in a view of 200 starts at 40. The English
        // tip starts at the left margin and takes the remaining width instead.
        const int tipWidth = m_tip->sizeHint().width();
        m_tip->setGeometry((w - tipWidth) / 2, h - 25, tipWidth, 20);
    }
    m_bottomLine->setGeometry(0, h - 1, w, 1);
}

void UserHoldingsimulateView::render() {
    // The pop-up is rebuilt on every draw, so its signals are held back until the items and the
    // title are in place again.
    m_currency->blockSignals(true);
    m_currency->clear();
    // The first item only holds the title; the list offers the rest.
    QStringList items;
    // Starting at 1 also copes with an empty list, where the loop never runs. Items of a title, A
    // and B offer only A and B, so a position in the pop-up is one less than in the model.
    for (size_t i = 1; i < m_model.items().size(); ++i)
        items << QString::fromStdString(m_model.items()[i]);
    m_currency->addItems(items);
    m_currency->setTitle(QString::fromStdString(m_model.title()));
    m_currency->blockSignals(false);
    m_currency->setToolTip(plainToolTip(QString::fromStdString(m_model.tooltip())));
    for (const auto& [field, key] : kRows) {
        m_values[field]->setFigure(m_model.value(field).text, m_model.value(field).signValue);
    }
    m_tip->setVisible(m_model.tipVisible());
}

void UserHoldingsimulateView::SetAccountMoneyData() {
    const auto link = currentLink();
    if (!link) {
        // Both arguments are null, and the model is drawn before the error appears, so the panel
        // already reflects the missing link when the prompt shows.
        m_model.SetAccountMoneyData(nullptr, nullptr);
        render();
        XQPromptView::showError(localizedText("未登录交易账户"));
        return;
    }
    std::shared_ptr<ResQueryCash> cash;
    std::shared_ptr<ResQueryFundingcurrency> rates;
    // Both replies are cloned within one read, so they come from the same state of the store and
    // can be used after the callback ends.
    link->readStore([&](const TradeUserData& store) {
        cash = std::static_pointer_cast<ResQueryCash>(store.querycashObj()->clone());
        rates = std::static_pointer_cast<ResQueryFundingcurrency>(store.queryFundingcurrencyObj()->clone());
    });
    showMoney(cash.get(), rates.get());
    // ccyrow() reflects the cash just passed to the model, so this check must follow showMoney().
    // The code is set on the store's own object, as the clone is dropped on return.
    if (m_model.ccyrow()) {
        link->readStore([](const TradeUserData& store) {
            store.querycashObj()->setCurrentCCYCode(std::string(M::kCurrency));
        });
    }
}

void UserHoldingsimulateView::showMoney(const ResQueryCash* cash, const ResQueryFundingcurrency* rates) {
    m_model.SetAccountMoneyData(cash, rates);
    render();
}

void UserHoldingsimulateView::SetMarketValue(const std::string& market, const std::string& profit) {
    // Stays unset without a link, which the model can tell apart from a rate map that is there but
    // empty.
    std::optional<ResQueryFundingcurrency::RateMap> rates;
    if (const auto link = currentLink()) {
        link->readStore(
            [&](const TradeUserData& store) { rates = store.queryFundingcurrencyObj()->ccyMap(); });
    }
    const auto flash = m_model.SetMarketValue(market, profit, m_user.hkAuthority(), rates);
    render();
    // Flashed after render(), so the label already shows the new holding profit.
    if (flash) m_values[M::HoldingProfit]->flash(*flash);
}

void UserHoldingsimulateView::clean() {
    m_model.clean();
    render();
}

void UserHoldingsimulateView::CurrencyButtonClicked() {
    const auto link = currentLink();
    if (!link) {
        XQPromptView::showError(localizedText("未登录交易账户"));
        return;
    }
    std::shared_ptr<ResQueryCash> cash;
    link->readStore([&](const TradeUserData& store) {
        cash = std::static_pointer_cast<ResQueryCash>(store.querycashObj()->clone());
    });
    // The item's text is passed, not its index, because the pop-up's positions are shifted against
    // the model's list. The view is redrawn only if the model answers true.
    if (m_model.CurrencyButtonClicked(m_currency->currentText().toStdString(), cash.get())) render();
}

}  // namespace kq
