/*
 * Shows the buy and sell depth of one security as a card with up to ten levels. Reports come from
 * the feed into setReportData, which writes the view's model and calls reloadData; fill then turns
 * the model into texts, colours, flashes and the ratio bar, and keeps the figures as the base for
 * the next flash. The number of levels takes a separate path: the stored choice, the button or
 * another card's notification sets m_tag, setState shows it and checkDangwei limits it by market.
 * setState needs a loaded view, since it writes through m_view.
 */
#include "features/stockdetail/ui/JZVBidAskViewController.h"

#include "foundation/JsonNumber.h"

#include "features/stockdetail/core/DetailQuote.h"
#include "features/stockdetail/core/DetailQuoteFeed.h"
#include "features/stockdetail/ui/BuySellTitles.h"
#include "foundation/AppUser.h"
#include "foundation/KQAppHaveRead.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "ui/AppSettingNotifications.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/ReadPane.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace kq {

namespace {

constexpr int kRowHeight = JZVBidAskCell::kRowHeight;

// The card's height: the titles and the ratio bar, and a row per level.
double highOfLevels(int32_t levels) {
    return JZVBidAskView::kTitleHeight + JZVBidAskView::kRatioHeight + kRowHeight * levels;
}

// The broker count of a Hong Kong level, padded so that counts of one, two and three digits line up.
std::string brokerSuffix(int16_t count) {
    // A negative count stands for no count at all, while 0 is still shown.
    if (count < 0) {
        return {};
    }
    if (count >= 100) {
        return "(" + std::to_string(count) + ")";
    }
    // Two spaces stand in for each missing digit: 7 gives four spaces before the digit, 42 gives
    // two, 100 and up none.
    return (count >= 10 ? "(  " : "(    ") + std::to_string(count) + ")";
}

}  // namespace

// The lambdas hold references and ask again on every call, so a right that changes takes effect at
// the next fill without rebuilding the view.
JZVBidAskView::Rights JZVBidAskView::defaultRights(const StockBaseInfroManager& securities,
                                                   BlockManager& blockTree, const AppUser& user) {
    return Rights{
        [&user, &blockTree] { return MarketDataRights(user, blockTree).hasUSAPermission(); },
        [&user, &blockTree](const std::string& code) {
            return MarketDataRights(user, blockTree).hasOverSeaInFSPermission(code);
        },
        [&user] { return user.hkAuthority(); },
        [&securities](const std::string& code) {
            const auto row = securities.searchStockByCode(code);
            return row ? static_cast<char>(row->cSecurityType) : '\0';
        },
    };
}

JZVBidAskView::JZVBidAskView(const StockBaseInfroManager& securities, BlockManager& blockTree,
                             const AppUser& user, const AppSetting& setting, QWidget* parent)
    : QWidget(parent), m_rights(defaultRights(securities, blockTree, user)) {
    m_percentView = adoptByParent(std::make_unique<PercentView>(), this);
    for (auto& cell : m_bidAskViewArray) {
        cell = adoptByParent(std::make_unique<JZVBidAskCell>(setting), this);
    }
    auto button =
        NSSelectedButton::buttonWithNormalBackgroundImage(ImageUtils::imageWithName("档位5"), QImage());
    button->setToolTip(QString::fromStdString(LocalizedString("选择档位")));
    m_dangweiButton = adoptByParent(std::move(button), this);
    auto diagnose = XQButton::buttonWithTitle(QString::fromStdString(LocalizedString("诊股")),
                                              ThemeColors::colorWithName("g-blue"),
                                              Fonts::systemFontOfSize(kDiagnoseFontSize));
    diagnose->setHidden(true);
    m_diagnoseButton = adoptByParent(std::move(diagnose), this);
    m_skinObserver = NotificationCenter::defaultCenter().addObserver(
        std::string(kChangeSkinNotification), [this](const Notification&) { changeSkin(); });
}

JZVBidAskCell* JZVBidAskView::bidCell(int32_t level) const {
    // Bid and ask rows alternate in the array, so level 3 has its bid at index 4 and its ask at
    // index 5. Levels count from 1; a level outside the ladder, such as 0 or 11, makes at() throw.
    return m_bidAskViewArray.at(static_cast<size_t>(2 * (level - 1)));
}

JZVBidAskCell* JZVBidAskView::askCell(int32_t level) const {
    return m_bidAskViewArray.at(static_cast<size_t>(2 * level - 1));
}

void JZVBidAskView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = width() / 2;
    m_dangweiButton->setGeometry(width() - 6 - kLevelButtonSide, (kTitleHeight - kLevelButtonSide) / 2,
                                 kLevelButtonSide, kLevelButtonSide);
    // The link's natural size: its title in its font, with a little room round it.
    const QFontMetrics metrics(Fonts::systemFontOfSize(kDiagnoseFontSize));
    const QSize link(metrics.horizontalAdvance(QString::fromStdString(LocalizedString("诊股"))) + 8,
                     metrics.height() + 2);
    // Placed from the button's x(), so the button's geometry has to be set first.
    m_diagnoseButton->setGeometry(m_dangweiButton->x() - 6 - link.width(), (kTitleHeight - link.height()) / 2,
                                  link.width(), link.height());
    m_percentView->setGeometry(0, kTitleHeight, width(), kRatioHeight);
    for (int32_t level = 1; level <= static_cast<int32_t>(BidAskLadder::kLevels); ++level) {
        const int top = kTitleHeight + kRatioHeight + (level - 1) * kRowHeight;
        bidCell(level)->setGeometry(0, top, half, kRowHeight);
        // The ask side takes what the bid side leaves, so an odd width has no gap: 321 splits into
        // 160 and 161.
        askCell(level)->setGeometry(half, top, width() - half, kRowHeight);
    }
}

// Only records the number. fill and resizeEvent don't consult it, so changing the levels needs no
// refill.
void JZVBidAskView::setLevels(int32_t levels) {
    m_levels = levels;
}

// m_oldModel is left alone: it is the base for flashes, and fill compares against it only when its
// code matches the new one. The emptied code in m_model is also what keeps changeSkin from
// refilling.
void JZVBidAskView::clean() {
    m_model = JZVBidAskModel{};
    for (auto* cell : m_bidAskViewArray) {
        cell->clean();
    }
    m_percentView->showData(0.5f);
}

QString JZVBidAskView::volumeText(const std::string& code, float volume, int16_t brokers,
                                  bool showBrokers) const {
    const std::string value = ReportBase::ZXG_alloc_bigFloatPrecision_2(volume, 0);
    if (!ReportBase::isHK(code)) {
        return QString::fromStdString(value);
    }
    // A Hong Kong text keeps its separating space even when the broker part is empty, because
    // counts are hidden or negative.
    return QString::fromStdString(value + " " + (showBrokers ? brokerSuffix(brokers) : std::string()));
}

void JZVBidAskView::changeSkin() {
    for (auto* cell : m_bidAskViewArray) {
        cell->retintFlash();
    }
    // A cleaned ladder's rows are empty: nothing to colour again.
    if (!m_model.stockCode.empty()) {
        fill(false);
    }
}

void JZVBidAskView::reloadData() {
    fill(true);
}

// Works in three steps: settle the user's rights and the market's rules, fill all ten levels while
// summing both sides, then update the bar and the flash record. The record is written last because
// the flashes compare against its previous contents.
void JZVBidAskView::fill(bool flashChanges) {
    const std::string& code = m_model.stockCode;
    const bool us = ReportBase::isUS(code);
    // An unset right counts as refused here. The rows keep what they had, and neither the bar nor
    // the flash record changes.
    if (us && !(m_rights.hasUSAPermission && m_rights.hasUSAPermission())) {
        return;
    }
    // Unlike the US right, an unset function here means no limit. With the right refused only
    // level 1 gets real figures and the others are filled with zeros.
    const int32_t levelsWithData =
        m_rights.hasOverSeaInFSPermission && !m_rights.hasOverSeaInFSPermission(code) ? 1 : 10;
    // Scales the shown volumes: a raw 300 reads as 300 for a code matching either test and as
    // 30000 for the rest. Flashes compare the raw figures, and the ratio is unaffected because
    // both sides are scaled alike.
    const float multiplier = ReportBase::isChinaMarket(code) || ReportBase::isGF(code) ? 1.0f : 100.0f;
    const char type = m_rights.securityType ? m_rights.securityType(code) : '\0';
    const bool hongKongFutures = ReportBase::typeOfStockWithStockCode(code, type) == 9;
    // Delayed Hong Kong quotes show broker counts only for grey-market securities.
    const bool delayed = m_rights.hkAuthority && m_rights.hkAuthority() == AppUser::kHkAuthorityDelayed;
    const bool showBrokers = !(delayed && !m_model.isAnPan) && !hongKongFutures;
    // After a switch of security the old figures belong to another code, so comparing them would
    // flash rows for no real movement.
    const bool sameSecurity = code == m_oldModel.stockCode;
    const BidAskLadder& item = m_model.m_item;
    const BidAskLadder& old = m_oldModel.m_item;
    const QColor flat = ThemeColors::colorWithName("g-appColor");
    const QColor buyBadge = ThemeColors::colorWithName("g-buy");
    const QColor sellBadge = ThemeColors::colorWithName("g-sell");
    const QColor buyVolume = ThemeColors::colorWithName("stocks-StockDetailOfBuySellTableCell-buy3");
    const QColor sellVolume = ThemeColors::colorWithName("stocks-StockDetailOfBuySellTableCell-sell3");
    const QString zeroPrice = QString::fromStdString(ReportBase::formatPrice(code, 0));
    const auto priceColor = [&](float price) {
        // A zero on either side means there is nothing to compare. Without this test an empty
        // level with price 0 and a previous close of 10 would be coloured as a fall of 10.
        return price != 0 && m_model.prevClose != 0 ? ThemeColors::colorWithValue(price - m_model.prevClose)
                                                    : flat;
    };
    // Prices take no part: only a level's volume or broker count moving flashes it.
    const auto flash = [&](JZVBidAskCell* cell, float volume, float oldVolume, int16_t brokers,
                           int16_t oldBrokers) {
        if (!sameSecurity || !flashChanges) {
            return;
        }
        // A rise in either figure wins over a fall in the other: volume going from 500 to 400
        // while brokers go from 3 to 4 flashes as a rise. Equal figures don't flash.
        if (volume > oldVolume || brokers > oldBrokers) {
            cell->startFlashByRise(true);
        } else if (volume < oldVolume || brokers < oldBrokers) {
            cell->startFlashByRise(false);
        }
    };
    float bidTotal = 0;
    float askTotal = 0;
    for (int32_t n = 1; n <= static_cast<int32_t>(BidAskLadder::kLevels); ++n) {
        const auto i = static_cast<size_t>(n - 1);
        JZVBidAskCell* bid = bidCell(n);
        JZVBidAskCell* ask = askCell(n);
        bid->indexView()->setIndex(n);
        ask->indexView()->setIndex(n);
        bid->indexView()->setBackgroundColor(buyBadge);
        ask->indexView()->setBackgroundColor(sellBadge);
        if (n <= levelsWithData) {
            bid->setPrice(QString::fromStdString(ReportBase::formatPrice(code, item.bid[i])),
                          priceColor(item.bid[i]));
            bid->setVolumeColor(buyVolume);
            bid->setVolume(
                volumeText(code, item.BidQunlity[i] * multiplier, item.BidBrokerSize[i], showBrokers));
            flash(bid, item.BidQunlity[i], old.BidQunlity[i], item.BidBrokerSize[i], old.BidBrokerSize[i]);
            ask->setPrice(QString::fromStdString(ReportBase::formatPrice(code, item.ask[i])),
                          priceColor(item.ask[i]));
            ask->setVolumeColor(sellVolume);
            ask->setVolume(
                volumeText(code, item.AskQunlity[i] * multiplier, item.AskBrokerSize[i], showBrokers));
            flash(ask, item.AskQunlity[i], old.AskQunlity[i], item.AskBrokerSize[i], old.AskBrokerSize[i]);
        } else {
            // These rows are overwritten rather than skipped, so figures from an earlier fill
            // can't remain in them.
            for (auto* cell : {bid, ask}) {
                cell->setPrice(zeroPrice, flat);
                cell->setVolume(QStringLiteral("0"));
            }
        }
        // The ratio covers the whole ladder, including rows clipped by the card's height, so
        // changing the number of levels doesn't move the bar. A US security counts level 1 only.
        if (!us || n == 1) {
            bidTotal += item.BidQunlity[i] * multiplier;
            askTotal += item.AskQunlity[i] * multiplier;
        }
    }
    // Bids of 300 against asks of 100 give 1 - 100 / 400 = 0.75. With one side empty the share is
    // 0 or 1; with both empty the division is 0 / 0 and yields NaN, which the next test catches.
    const float buyShare = 1 - askTotal / (bidTotal + askTotal);
    if (std::isinf(buyShare) || std::isnan(buyShare)) {
        // Neither side has volume: the bar and the record later fills flash against stay as they were.
        return;
    }
    m_percentView->showData(buyShare);
    // Only the code and the ladder are recorded, as these are all that the flash test reads.
    m_oldModel.stockCode = code;
    m_oldModel.m_item = m_model.m_item;
}

void JZVBidAskView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), ThemeColors::colorWithName("g-background1"));
    const int half = width() / 2;
    const QColor border = ThemeColors::colorWithName("g-seperator");
    // The rows repaint their texts through here, far more often than the titles change.
    if (event->rect().top() < kTitleHeight) {
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        drawBuySellTitles(painter, width(), kTitleHeight, 5);
    }
    // The line between the bid rows and the ask rows.
    painter.setPen(border);
    // Uses the same half as resizeEvent, so the line stays on the boundary between the two
    // columns.
    painter.drawLine(half, kTitleHeight + kRatioHeight, half, height());
}

// Members are initialised in the order of their declaration, and m_channelPermission is declared
// before m_feed. Its lambda therefore copies the port before the feed takes it by move; with the
// declarations swapped the lambda would hold a null port.
JZVBidAskViewController::JZVBidAskViewController(std::shared_ptr<MarketDataPort> port, const AppUser& user,
                                                 const AppSetting& setting)
    : m_user(user),
      m_setting(setting),
      m_channelPermission([port, &user](const std::string& code, const std::string& securityType) {
          return MarketDataRights(user, port).hasChannelPermission(code, securityType);
      }),
      m_feed(DetailQuoteFeed::create(QuoteReportDepth::kFull, std::move(port))) {
    m_feed->setReportHandler(
        [this](const std::shared_ptr<const DetailQuote>& quote) { setReportData(quote); });
}

// The timer and the report handler both capture this, so they are removed before the members go.
// The handler is cleared ahead of disappear() so that closing the feed can't call back into a card
// being destroyed.
JZVBidAskViewController::~JZVBidAskViewController() {
    OwnerTimers::cancel(m_pendingDisappear);
    m_feed->setReportHandler(nullptr);
    m_feed->disappear();
}

std::unique_ptr<QWidget> JZVBidAskViewController::loadView() {
    auto view = std::make_unique<JZVBidAskView>(m_feed->port().securities(), m_feed->port().blockTree(),
                                                m_user, m_setting);
    // Ownership leaves with the returned pointer; m_view is only a plain pointer to the same
    // object for the card's own use.
    m_view = view.get();
    ReadPane::declare(*view, ReadPane::Role::Read);
    return view;
}

// The stored choice is applied before the card starts listening for other cards' choices, and the
// market limit comes last because it works on the m_tag that initState sets.
void JZVBidAskViewController::viewDidLoad() {
    m_view->dangweiButton()->addTarget([this] { dangweiButtonAction(); });
    m_view->diagnoseButton()->addTarget([this] {
        if (m_diagnoseAction && !m_stockCode.empty()) {
            m_diagnoseAction(m_stockCode);
        }
    });
    initState();
    m_dangweiObserver = NotificationCenter::defaultCenter().addObserver(
        std::string(kDangweiNotification),
        [this](const Notification& note) { bidAskDangweiNotification(note); });
    checkDangwei();
}

void JZVBidAskViewController::initState() {
    int32_t levels = kDefaultLevels;
    if (const auto stored = KQAppHaveRead::defaultRead().objectForKey(kDangweiKey)) {
        levels = static_cast<int32_t>(std::strtol(stored->c_str(), nullptr, 10));
    }
    m_tag = levels;
    setState(levels);
}

// Changes what is shown and leaves m_tag and the stored choice alone, so a market limit can pass
// through here without losing the user's choice. Values other than 1, 5 and 10 are ignored.
void JZVBidAskViewController::setState(int32_t levels) {
    if (levels != 1 && levels != 5 && levels != 10) {
        return;
    }
    m_shown = levels;
    m_view->dangweiButton()->setNormalBackgroundImage(
        ImageUtils::imageWithName("档位" + std::to_string(levels)));
    m_view->dangweiButton()->update();
    m_view->setLevels(levels);
    const double high = highOfLevels(levels);
    // Exact comparison works because the heights are whole numbers from integer arithmetic. m_high
    // starts at kHighUnset, so the first accepted number of levels always reports a height.
    if (high != m_high) {
        m_high = high;
        highDidChange();
    }
}

// Neither stores the choice nor tells other cards, unlike the button. A 10 on a mainland security
// is first shown as 10 and then cut to 5 by checkDangwei.
void JZVBidAskViewController::setWantedLevels(int32_t levels) {
    if (levels != 1 && levels != 5 && levels != 10) {
        return;
    }
    view();
    m_tag = levels;
    setState(levels);
    checkDangwei();
}

// Steps from the number shown, not from the one wanted. The cycle is 1, 5, 10, 1 in general and 1,
// 5, 1 on a mainland security; 0 means there is no step to take.
void JZVBidAskViewController::dangweiButtonAction() {
    int32_t next = 0;
    switch (m_shown) {
    case 1:
        next = ReportBase::isUS(m_stockCode) ? 0 : 5;
        break;
    case 5:
        next = ReportBase::isChinaMarket(m_stockCode) ? 1 : 10;
        break;
    case 10:
        next = 1;
        break;
    default:
        break;
    }
    if (next == 0) {
        return;
    }
    m_tag = next;
    setState(next);
    // Stored before the others hear of it, so a card loaded by a listener reads the new choice too.
    KQAppHaveRead::defaultRead().saveWithKey(kDangweiKey, std::to_string(next));
    // Posting with this as the object lets the card's own handler recognise and skip its message.
    NotificationCenter::defaultCenter().post(std::string(kDangweiNotification), this, {{"tag", next}});
}

void JZVBidAskViewController::bidAskDangweiNotification(const Notification& notification) {
    if (notification.object == this || !m_view) {
        return;
    }
    const auto tag = notification.userInfo.find("tag");
    if (tag == notification.userInfo.end() || !tag->is_number_integer()) {
        return;
    }
    const auto levels = static_cast<int16_t>(JsonNumber::of<int64_t>(*tag).value_or(0));
    if (levels == m_shown) {
        return;
    }
    // The choice is taken over without being stored or posted again, since the sending card has
    // done both; posting here would send messages back and forth between cards.
    m_tag = levels;
    setState(levels);
    checkDangwei();
}

void JZVBidAskViewController::checkDangwei() {
    view();
    const int32_t maximum = ReportBase::isChinaMarket(m_stockCode) ? 5
                            : ReportBase::isUS(m_stockCode)        ? 1
                                                                   : 10;
    // m_tag keeps the wish while m_shown gets the limit. A wish of 10 shows 5 on a mainland
    // security and 1 on a US one, and comes back as 10 on a Hong Kong one.
    const int32_t levels = std::min(maximum, m_tag);
    if (levels != m_shown) {
        setState(levels);
    }
}

// The order matters: the old figures are cleared first, m_stockCode is set before checkDangwei
// reads it for the limit, and the feed is switched before its cached quote is asked for. A
// repeated code returns early and leaves the rows as they are.
void JZVBidAskViewController::onItemChangeWithStockCode(const std::string& code) {
    if (code.empty() || code == m_stockCode) {
        return;
    }
    view();
    m_view->clean();
    m_stockCode = code;
    m_feed->changeStockCode(code);
    checkDangwei();
    const auto quote = m_feed->cachedQuote();
    // The link is decided here, at the change of security, so the diagnosis action has to be set
    // beforehand. Without a cached quote it stays hidden.
    m_view->diagnoseButton()->setHidden(!m_diagnoseAction ||
                                        !offersDiagnosis(quote.get(), m_user.isLedrinox()));
}

bool JZVBidAskViewController::offersDiagnosis(const DetailQuote* quote, bool ledrinoxEdition) {
    if (!quote || !ledrinoxEdition || !ReportBase::isHK(quote->code())) {
        return false;
    }
    return quote->hgt == 2 || quote->hgt == 3;
}

void JZVBidAskViewController::appear() {
    // Both the list and the platform can report the same appearance; the flag keeps the feed from
    // being opened twice.
    if (m_displayInScreen) {
        return;
    }
    m_displayInScreen = true;
    m_feed->appear();
}

void JZVBidAskViewController::disappear() {
    m_displayInScreen = false;
    m_feed->disappear();
}

void JZVBidAskViewController::_viewWillAppear() {
    appear();
}

void JZVBidAskViewController::_viewWillDisappear() {
    if (m_displayInScreen) {
        // This hide takes effect at once, so a delayed one still waiting is dropped; otherwise it
        // would run later and could close a card shown again meanwhile.
        OwnerTimers::cancel(m_pendingDisappear);
        m_pendingDisappear = 0;
        disappear();
    }
}

// Within the delay m_displayInScreen is still true, so cancelling the timer is enough and appear()
// returns without touching the feed.
void JZVBidAskViewController::viewWillAppear() {
    OwnerTimers::cancel(m_pendingDisappear);
    m_pendingDisappear = 0;
    appear();
}

void JZVBidAskViewController::viewWillDisappear() {
    if (!m_displayInScreen) {
        return;
    }
    // A platform hide is often a moment's re-layout: the channel stays open unless it lasts.
    OwnerTimers::cancel(m_pendingDisappear);
    // A new hide restarts the wait: hides at 0 and 0.1 seconds close the channel at about 0.3. The
    // callback clears the id first, so 0 again means that no hide is pending.
    m_pendingDisappear = OwnerTimers::after(kDisappearDelaySeconds, m_view, [this] {
        m_pendingDisappear = 0;
        disappear();
    });
}

void JZVBidAskViewController::setReportData(const std::shared_ptr<const DetailQuote>& quote) {
    if (!quote || !m_view) {
        return;
    }
    // Only Hong Kong codes are checked, and an unset permission lets the report through.
    if (ReportBase::isHK(quote->code()) && m_channelPermission &&
        !m_channelPermission(quote->code(), m_feed->securityType())) {
        // Without the right to live Hong Kong depth the levels must not show the cached figures.
        m_view->clean();
        return;
    }
    // Written in place, so all fields have to be set before reloadData reads them. A report
    // without a book puts in an empty ladder, which keeps the previous report's levels from being
    // shown under the new one.
    JZVBidAskModel& model = m_view->model();
    *model.getItem() = quote->figures->book ? *quote->figures->book : BidAskLadder{};
    model.stockCode = quote->code();
    model.prevClose = quote->prevClose();
    model.isAnPan = quote->anpan == "1";
    m_view->reloadData();
}

}  // namespace kq
