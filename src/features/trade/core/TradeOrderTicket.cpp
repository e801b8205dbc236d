/*
 * Keeps the state of one order form (broker, security, side, market, price type and the typed
 * texts) and recomputes what depends on it after each edit. The usual path is an edit or a picked
 * quote, then the reference amount, then a new maximum-buy query, then changed(), which tells the
 * presenter to redraw. Numbers stay as the text shown and are parsed when needed, so half-typed
 * input survives. Loading a security first empties the form, then fills it from the quote. Pushes
 * from the broker's session refresh the maxima.
 */
#include "features/trade/core/TradeOrderTicket.h"

#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "platform/Bundle.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqOrderFee.h"

namespace kq {

namespace TON = TradeOrderTicketNumbers;

std::shared_ptr<TradeOrderTicket> TradeOrderTicket::create(
    std::shared_ptr<TradeOrderTicketPresenter> presenter, std::shared_ptr<MarketDataPort> port,
    TradeInstancetype& sessions, const AppUser& user) {
    auto ticket =
        std::make_shared<TradeOrderTicket>(Private{}, std::move(presenter), std::move(port), sessions, user);
    // The ticket holds the tokens of its own observers. A strong pointer captured in them would
    // keep the ticket alive through its own registrations, so each handler locks a weak one and
    // does nothing once the ticket is gone.
    std::weak_ptr<TradeOrderTicket> weak = ticket;
    // A session that is cleaned up completes the request it was waiting on, but one that drops before the
    // request went out never calls back: the clean-up notice ends the submission either way.
    ticket->m_cleanToken = NotificationCenter::defaultCenter().addObserver(
        std::string(TradeProxy::kNotificationTradeClean), [weak](const Notification& notification) {
            const auto org =
                notification.userInfo.value(std::string(TradeProxy::kUserInfoOrg), std::string());
            if (auto self = weak.lock()) self->onLinkCleaned(org);
        });
    // The broker pushes the positions and the cash after every fill: the loaded security's maxima follow
    // them, so 可卖 never shows what was sellable before the fill.
    const auto onPush = [weak](bool holdings) {
        return [weak, holdings](const Notification& notification) {
            const auto self = weak.lock();
            const auto org =
                notification.userInfo.value(std::string(TradeProxy::kUserInfoOrg), std::string());
            // Pushes of other brokers arrive here too, because the notification names are shared.
            // Without the broker test, a fill elsewhere would start queries for this form; without
            // the code test, they would go out for no security.
            if (!self || org != self->m_org || self->m_stockCode.empty()) return;
            if (holdings) {
                self->queryMaxSellQty();
            } else {
                self->getMaxbuyVol();
            }
        };
    };
    auto& center = NotificationCenter::defaultCenter();
    ticket->m_pushTokens.push_back(
        center.addObserver(std::string(TradeProxy::kNotificationHoldChange), onPush(true)));
    ticket->m_pushTokens.push_back(
        center.addObserver(std::string(TradeProxy::kNotificationPushCash), onPush(false)));
    return ticket;
}

// A null presenter is replaced by the base one, which lets the other methods call m_presenter
// without a test. The two lookups are built from m_port, so m_port has to stay declared before
// them in the class.
TradeOrderTicket::TradeOrderTicket(Private, std::shared_ptr<TradeOrderTicketPresenter> presenter,
                                   std::shared_ptr<MarketDataPort> port, TradeInstancetype& sessions,
                                   const AppUser& user)
    : m_presenter(presenter ? std::move(presenter) : std::make_shared<TradeOrderTicketPresenter>()),
      m_port(requirePort(std::move(port), "TradeOrderTicket")),
      m_sessions(sessions),
      m_user(user),
      m_quoteLookup(tradeOrderTicketQuotes(m_port)),
      m_factsLookup(tradeOrderTicketFacts(m_port)) {}

TradeOrderTicket::~TradeOrderTicket() = default;

// ---- collaborators ----

std::optional<TradeOrderTicketQuote> TradeOrderTicket::quote() const {
    if (m_stockCode.empty()) return std::nullopt;
    auto found = m_quoteLookup ? m_quoteLookup(m_stockCode, m_market) : std::nullopt;
    // Once a depth snapshot has come, its bid and ask replace the looked-up ones, while lot,
    // limits and currency still come from the lookup. With no looked-up quote the result carries
    // only the book and name, so callers test the lot before using it.
    if (m_depthBook) {
        if (!found) found = TradeOrderTicketQuote{};
        found->bid = m_depthBook->bid;
        found->ask = m_depthBook->ask;
        if (found->name.empty()) found->name = m_depthBook->name;
    }
    return found;
}

TON::StepTable TradeOrderTicket::stepTable() const {
    const auto facts = m_factsLookup ? m_factsLookup(m_stockCode) : TradeOrderTicketSecurityFacts{};
    return TON::stepTableForCode(m_stockCode, extraMarket(),
                                 [&facts](std::string_view) { return facts.spreadTableCode; });
}

std::shared_ptr<UserTradeAccountInfor> TradeOrderTicket::account() const {
    if (m_org.empty()) return nullptr;
    return m_user.findTradeUser(m_org);
}

std::shared_ptr<TradeProxy> TradeOrderTicket::session() const {
    if (m_org.empty()) return nullptr;
    return m_sessions.getTradeComObject(m_org);
}

std::string TradeOrderTicket::marketTitle() const {
    return TraderTools::getMarketcodeToMarketName(TraderTools::getMarketcodeToemMarket(m_market));
}

void TradeOrderTicket::changed() {
    m_presenter->ticketChanged();
}

// ---- broker and security ----

void TradeOrderTicket::setBroker(const std::string& org, bool simulated) {
    const std::string effective = simulated ? std::string(TradeOrderTicketChecks::kOrgSimulated) : org;
    if (effective == m_org && simulated == m_simulated) return;
    // The broker is stored before the lists below are read, because markets() and priceTypes()
    // look it up through m_org. A market the new broker also offers is kept; otherwise its first
    // one is taken.
    m_org = effective;
    m_simulated = simulated;
    // A query scheduled for the previous broker never goes out; replies still on their way are dropped by
    // their broker test, so the figures stay until the screen loads the security again.
    ++m_maxBuyGeneration;
    const auto available = markets();
    const bool known = std::any_of(available.begin(), available.end(),
                                   [this](const Choice& choice) { return choice.first == m_market; });
    if (!known && !available.empty()) setMarket(available.front().first);
    // The new broker may not offer the order type chosen for the old one (simulated trading has no stop
    // loss): its stop row would stay beside another type's name.
    keepPriceTypeListed();
    changed();
}

std::vector<TradeOrderTicket::Choice> TradeOrderTicket::markets() const {
    std::vector<Choice> choices;
    // With no broker chosen yet, the simulated account's markets are listed, so the menu is not
    // left without a source. priceTypes() and loadStock() fall back the same way.
    const std::string org = m_org.empty() ? std::string(TradeOrderTicketChecks::kOrgSimulated) : m_org;
    for (const auto& title : TraderTools::supportedMarketForOrg(org)) {
        if (title.empty()) continue;
        const int32_t id = TraderTools::getMarketToMarketid(title);
        if (id != 0) choices.emplace_back(id, title);
    }
    return choices;
}

std::vector<TradeOrderTicket::Choice> TradeOrderTicket::priceTypes() const {
    std::vector<Choice> choices;
    const std::string org = m_org.empty() ? std::string(TradeOrderTicketChecks::kOrgSimulated) : m_org;
    // WJX takes auction orders only for sells.
    const bool noAuction = m_buy && org == kOrgWJX;
    for (const auto& title : TraderTools::getTraderPriceTypeTitleArr(m_market, org)) {
        if (title.empty()) continue;
        const int32_t type = TraderTools::getPriceType(title);
        if (noAuction && type == kPriceTypeAuction) continue;
        choices.emplace_back(type, title);
    }
    return choices;
}

// Needed after whatever shortens the list, such as another broker or a change of side. A type
// still listed is left alone; otherwise the first listed one, or 2 for an empty list, goes through
// setPriceType() so that price, reference and maximum follow it.
void TradeOrderTicket::keepPriceTypeListed() {
    const auto types = priceTypes();
    const bool kept = std::any_of(types.begin(), types.end(),
                                  [this](const Choice& choice) { return choice.first == m_priceType; });
    if (!kept) setPriceType(types.empty() ? 2 : types.front().first);
}

bool TradeOrderTicket::loadStock(const std::string& code, const std::string& name) {
    // The code already loaded counts as success and is not loaded again, so the typed price and
    // quantity stay. Loading it afresh takes a clean() first.
    if (code.empty() || code == m_stockCode) return !code.empty();
    // An extra market chosen by the user is kept, since it is not derived from the code. In the
    // other cases the code decides the market, whatever the form showed before.
    int32_t market = TradeOrderMarket::isExtra(m_market) ? m_market : ReportBase::GetMarkettype(code);
    if (m_org == TradeOrderTicketChecks::kOrgSimulated) {
        if (market == TradeOrderMarket::kShanghaiConnect) market = TradeOrderMarket::kShanghaiA;
        if (market == TradeOrderMarket::kShenzhenConnect) market = TradeOrderMarket::kShenzhenA;
    }
    const std::string org = m_org.empty() ? std::string(TradeOrderTicketChecks::kOrgSimulated) : m_org;
    // A broker whose configuration has not come yet (listed before this run, not logged in to since) has
    // markets nobody knows: the ticket takes the code, and the order's own checks follow its configuration.
    const bool marketsUnknown = TraderTools::isConfigFromServer(org) && !m_user.tradeConfigForOrg(org);
    if (!marketsUnknown && !TraderTools::isSupportcurrentMarket(market, org)) {
        // A refused security also empties the form, so the previous one cannot be ordered under
        // the impression that the new one was taken.
        clean();
        m_presenter->showError(LocalizedString("暂不支持此市场！"));
        changed();
        return false;
    }
    // The emptying comes before the new code is stored, because clean() clears the code as well.
    // The market is then set before quote() is called, which looks up by both code and market.
    clean();
    m_stockCode = code;
    if (market != m_market) setMarket(market);
    const auto q = quote();
    m_stockName = !name.empty() ? name : (q ? q->name : std::string());
    m_lots = q && q->lot > 0 ? q->lot : 1;
    m_limitUpText = q && !q->limitUp.isZero() ? q->limitUp.toString() : std::string();
    m_limitDownText = q && !q->limitDown.isZero() ? q->limitDown.toString() : std::string();
    if (extraMarket() && q && !q->nominal.isZero()) m_priceText = q->nominal.toString();
    const bool delayed = ReportBase::isHK(code) && m_user.hkAuthority() == AppUser::kHkAuthorityDelayed &&
                         !m_user.isTradeSimulate() && !extraMarket();
    // The form starts with one lot, 1 when the quote gives none. With delayed Hong Kong quotes in
    // real trading the quantity stays empty until a depth quote with a price fills it.
    if (!delayed) m_quantityText = std::to_string(m_lots);
    updateReference();
    followTradingStatus();
    queryMaxSellQty();
    getMaxbuyVol();
    changed();
    return true;
}

// Forgets the security and what was typed for it, but keeps broker, side, market and price type
// for the next one. The code goes first and the redraw comes last, from forgetAccountFigures(), so
// the presenter sees a fully emptied form.
void TradeOrderTicket::clean() {
    m_stockCode.clear();
    m_depthBook.reset();
    m_statusSubscription.reset();
    m_statusLimitUp.reset();
    m_statusLimitDown.reset();
    m_stockName.clear();
    m_priceText.clear();
    m_stopLossText.clear();
    m_quantityText.clear();
    m_referenceText.clear();
    m_limitUpText.clear();
    m_limitDownText.clear();
    forgetAccountFigures();
}

void TradeOrderTicket::forgetAccountFigures() {
    m_maxBuy = 0;
    m_maxSell = 0;
    m_sellHoldingWhenAnswered = false;
    m_maxSellText = "0";
    setMaxBuyText("0");
    const bool jqw = m_org == kOrgJQW;
    // JQW also shows separate cash and margin maxima, which are reset along with the common one.
    // All of them read "--" under a type without a price and "0" otherwise.
    if (jqw) {
        const std::string rest = priceEnabled() ? "0" : "--";
        m_maxSellText = rest;
        m_cashMaxBuyText = rest;
        m_marginMaxBuyText = rest;
    }
    // A maximum-buy query scheduled earlier carries the old generation; raising it keeps that
    // query from going out for a security that is no longer loaded.
    ++m_maxBuyGeneration;
    changed();
}

void TradeOrderTicket::setBuySide(bool buy) {
    if (buy == m_buy) return;
    m_buy = buy;
    keepPriceTypeListed();
    if (!m_priceText.empty()) getMaxbuyVol();
    changed();
}

// Writes a replaced price type directly, not through setPriceType(), so the typed price stays and
// no maximum-buy query starts. loadStock() relies on this, as it changes the market before the new
// price and quantity are in place.
void TradeOrderTicket::setMarket(int32_t market) {
    m_market = market;
    const auto types = priceTypes();
    const bool kept = std::any_of(types.begin(), types.end(),
                                  [this](const Choice& choice) { return choice.first == m_priceType; });
    if (!kept) m_priceType = types.empty() ? 2 : types.front().first;
    changed();
}

void TradeOrderTicket::setPriceType(int32_t priceType) {
    m_priceType = priceType;
    // A type without a price drops the typed one, so no stale price stays behind it. Going back to
    // a priced type leaves the field empty until a price is typed or picked.
    if (!priceEnabled()) {
        m_priceText.clear();
        m_referenceText = "--";
        setMaxBuyText("--");
    } else {
        updateReference();
        getMaxbuyVol();
    }
    changed();
}

// pickQuote() also uses this list to decide whether a clicked volume is in lots of 100, so adding
// a market here changes the quantities it fills in too.
bool TradeOrderTicket::showsLimitPrices() const {
    using namespace TradeOrderMarket;
    switch (m_market) {
    case kShenzhenA:
    case 3:
    case kShanghaiA:
    case 5:
    case kMainlandA:
    case kShanghaiConnect:
    case kShenzhenConnect:
        return true;
    default:
        return false;
    }
}

std::string TradeOrderTicket::currency() const {
    if (const auto q = quote(); q && !q->currency.empty()) return q->currency;
    return TraderTools::getMarketCodeToCurrencytype(TraderTools::getMarketcodeToemMarket(m_market));
}

// Goes by the market alone, not by the quote's currency as currency() does. A market without a
// case of its own gets the Hong Kong dollar caption.
std::string TradeOrderTicket::referenceCaptionKey() const {
    using namespace TradeOrderMarket;
    switch (m_market) {
    case kShenzhenA:
    case kShanghaiA:
    case kMainlandA:
    case kShanghaiConnect:
    case kShenzhenConnect:
        return "参考金额(人民币):";
    case kUS:
        return "参考金额(美元):";
    case kSingapore:
        return "参考金额(新币):";
    case kAustralia:
        return "参考金额(澳元):";
    default:
        return "参考金额(港币):";
    }
}

// ---- typing ----

void TradeOrderTicket::updateReference() {
    // The field has three states: "--" for a type without a price, empty while price or quantity
    // cannot be parsed, and otherwise their product. The product is exact in Decimal, and becomes
    // a double only for formatting: 5.05 × 200 gives 1010.
    if (!priceEnabled()) {
        m_referenceText = "--";
        return;
    }
    const auto price = TON::parsePrice(m_priceText);
    const auto quantity = TON::parseQuantity(m_quantityText);
    if (!price || !quantity) {
        m_referenceText.clear();
        return;
    }
    const Decimal amount = *price * Decimal::fromInt64(*quantity);
    m_referenceText = ReportBase::ZXG_alloc_bigFloatPrecision_Trade(amount.toDouble());
}

void TradeOrderTicket::setMaxBuyText(std::string text) {
    m_maxBuyText = priceEnabled() ? std::move(text) : std::string("--");
}

void TradeOrderTicket::editPrice(const std::string& text) {
    m_priceText = text;
    updateReference();
    const auto price = TON::parsePrice(text);
    if (price && !price->isZero()) {
        const auto step = TON::stepAt(stepTable(), *price);
        if (!step.isZero()) {
            m_presenter->showTip(LocalizedString(kKeyStepTip) + step.toString(), true);
        }
        // An empty, unreadable or zero quantity is filled with one lot as soon as the price is
        // usable. With a lot of 200, typing 5.05 into an empty form gives quantity 200, and the
        // reference is computed again for it. Without a quote the quantity becomes 0.
        if (!TON::parseQuantity(m_quantityText).value_or(0)) {
            const auto q = quote();
            m_quantityText = std::to_string(q ? q->lot : 0);
            updateReference();
        }
        getMaxbuyVol();
    } else {
        setMaxBuyText("0");
    }
    changed();
}

void TradeOrderTicket::editStopLoss(const std::string& text) {
    m_stopLossText = text;
    changed();
}

void TradeOrderTicket::editQuantity(const std::string& text) {
    m_quantityText = text;
    updateReference();
    if (m_lots > 0 && !m_stockCode.empty()) {
        m_presenter->showTip(LocalizedString(kKeyLotTip) + std::to_string(m_lots), false);
    }
    changed();
}

// ---- steppers and menus ----

void TradeOrderTicket::stepPrice(bool up) {
    if (m_priceText.empty()) return;
    // A chosen quote level drives the price, so the stepper refuses until the user goes back to
    // level 0; the next depth quote would overwrite the stepped price anyway.
    if (priceLevel() >= 1) {
        m_presenter->showError(LocalizedString(kKeyUnlockFirst));
        return;
    }
    const auto price = TON::parsePrice(m_priceText);
    if (!price) {
        // The typed text stays for the user to correct.
        m_presenter->showError(LocalizedString(TradeOrderTicketChecks::kKeyBadPrice));
        return;
    }
    const auto table = stepTable();
    const auto next = TON::stepPrice(table, *price, up);
    if (!next) return;
    // The digits follow the step at the new price, not the old one, so a move into another price
    // band is written on that band's grid. There are at least two: a step of 0.005 gives 5.055, a
    // step of 0.5 gives 100.50.
    m_priceText = next->toFixed(std::max(2, TON::fractionDigits(TON::stepAt(table, *next))));
    updateReference();
    getMaxbuyVol();
    m_presenter->showTip(LocalizedString(kKeyStepTip) + TON::stepAt(table, *next).toString(), true);
    changed();
}

void TradeOrderTicket::stepStopLoss(bool up) {
    if (m_stopLossText.empty()) return;
    const auto trigger = TON::parsePrice(m_stopLossText);
    if (!trigger) {
        m_presenter->showError(LocalizedString(TradeOrderTicketChecks::kKeyBadPrice));
        return;
    }
    // The trigger steps by the step at the order price, so it stays on the order's grid.
    const auto price = TON::parsePrice(m_priceText);
    const auto table = stepTable();
    const Decimal step = TON::stepAt(table, price ? *price : *trigger);
    if (step.isZero()) return;
    const Decimal next = up ? *trigger + step : *trigger - step;
    // A trigger that would reach zero or below is left unchanged: with a step of 0.01, stepping
    // down from 0.01 does nothing.
    if (next.isNegative() || next.isZero()) return;
    m_stopLossText = next.toFixed(std::max(2, TON::fractionDigits(step)));
    changed();
}

void TradeOrderTicket::stepQuantity(bool up) {
    // An empty field counts as 0 and can be stepped, while unreadable text is refused and left for
    // the user to correct.
    const auto quantity =
        m_quantityText.empty() ? std::optional<int64_t>(0) : TON::parseQuantity(m_quantityText);
    if (!quantity) {
        m_presenter->showError(LocalizedString(TradeOrderTicketChecks::kKeyBadQuantity));
        return;
    }
    if (up) updateReference();
    const auto q = quote();
    if (!q) return;
    const int64_t lot = q->lot > 0 ? q->lot : 1;
    m_lots = lot;
    const auto step = TON::stepQuantity(*quantity, lot, up);
    m_quantityText = std::to_string(step.quantity);
    updateReference();
    if (step.moved) m_presenter->showTip(LocalizedString(kKeyLotTip) + std::to_string(m_lots), false);
    changed();
}

void TradeOrderTicket::choosePriceLevel(int index) {
    // Index 0 means no level and leaves the price as it is; 1 to kPriceLevels pick an entry of the
    // book. The level is remembered separately for buying and selling.
    if (index < 0 || index > kPriceLevels) return;
    (m_buy ? m_buyLevel : m_sellLevel) = index;
    if (index > 0) {
        if (const auto q = quote()) {
            // A buy takes the ask side and a sell the bid side, so level 3 on a buy reads ask[2].
            // An empty level keeps the present price, but the choice stands and a later depth
            // quote can fill it.
            const Decimal level = (m_buy ? q->ask : q->bid)[static_cast<size_t>(index - 1)];
            if (!level.isZero()) {
                m_priceText = level.toString();
                updateReference();
                getMaxbuyVol();
            }
        }
    }
    changed();
}

void TradeOrderTicket::chooseQuantityMenu(int index) {
    if (index < 0 || index >= kQuantityMenuEntries) return;
    // The maximum to buy depends on a price, so the menu does nothing for a buy under a type
    // without one. Sells go by the sellable quantity and need no price.
    if (m_buy && !priceEnabled()) return;
    if (m_stockCode.empty()) {
        m_quantityText.clear();
        changed();
        return;
    }
    if (m_lots <= 0) m_lots = 1;
    const auto quantity = TON::quantityForMenuIndex(index, m_buy ? m_maxBuy : m_maxSell, m_lots);
    if (quantity) {
        m_quantityText = std::to_string(*quantity);
        updateReference();
    } else {
        m_quantityText = "0";
        m_referenceText = "0.0";
    }
    changed();
}

void TradeOrderTicket::pickQuote(bool isPrice, const std::string& price, const std::string& number) {
    if (isPrice) {
        // A click in the quote panel must not replace a price that a chosen level drives, nor put
        // one into a type that takes none.
        if (priceLevel() > 0 || !priceEnabled()) return;
        const auto value = TON::parsePrice(price);
        if (!value || value->isZero()) return;
        m_priceText = value->toString();
        updateReference();
        getMaxbuyVol();
    } else {
        // Volumes that are no number, zero or negative are ignored and the typed quantity stays. A
        // clicked 12 becomes 1200 shares on a mainland market and stays 12 elsewhere.
        const Decimal volume = Decimal::fromString(number);
        if (volume.isNaN() || volume.isNegative() || volume.isZero()) return;
        int64_t shares = TON::replyInteger(volume.toString()).value_or(0);
        // The depth panel counts mainland volume in lots of 100 shares.
        if (showsLimitPrices()) shares *= 100;
        m_quantityText = std::to_string(shares);
        updateReference();
    }
    changed();
}

void TradeOrderTicket::applyDepthQuote(const std::string& code, const TradeOrderTicketQuote& quote,
                                       bool fromSnapshot) {
    // Quotes still arriving for a security left behind are dropped here, or they would price the
    // new one.
    if (code.empty() || code != m_stockCode) return;
    if (fromSnapshot) {
        // A snapshot is kept as the book that quote() reads, and fills in the best price even when
        // no level is chosen. Later updates are not kept and count only while a level is chosen,
        // so they never overwrite a price the user typed.
        m_depthBook = quote;
        if (m_stockName.empty()) m_stockName = quote.name;
    } else if (priceLevel() == 0) {
        return;
    }
    const int level = priceLevel() > 0 ? priceLevel() - 1 : 0;
    const Decimal price = (m_buy ? quote.ask : quote.bid)[static_cast<size_t>(level)];
    if (priceEnabled() && !price.isZero()) {
        m_priceText = price.toString();
        if (m_quantityText.empty()) m_quantityText = std::to_string(m_lots > 0 ? m_lots : 1);
        updateReference();
        getMaxbuyVol();
    }
    changed();
}

}  // namespace kq
