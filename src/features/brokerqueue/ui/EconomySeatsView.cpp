/*
 * Runs the two-sided broker queue. LoadViewBlockStock turns each side's seats into row beans,
 * which the side's table shows through its cells. The cells report clicks back to this view: a
 * double click may open tracking, and a right click opens a menu whose choice changes the filter
 * list. A changed list is applied to the rows already held, then stored, then announced through
 * the notification center. The cells point into m_dataSource and m_dataSellSource, so they must be
 * cleared before those rows are.
 */
#include "features/brokerqueue/ui/EconomySeatsView.h"

#include "features/brokerqueue/core/BrokerQueueNotifications.h"
#include "features/brokerqueue/core/EconomySeatsTexts.h"
#include "features/brokerqueue/ui/EconomySeatsTable.h"
#include "features/brokerqueue/ui/KQEconomySeatMaskView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/KQAppHaveRead.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>

namespace kq {
namespace {

constexpr int kSwitchTop = 3;
constexpr int kSwitchRight = 8;
constexpr QSize kSwitchSize(15, 13);
constexpr QSize kSettingSize(16, 16);
constexpr int kButtonGap = 8;
const QColor kAskPriceColor(48, 143, 255);

QLabel* makeLabel(QWidget* parent, const QString& text, const QColor& color, bool bold) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(12);
    font.setBold(bold);
    label->setFont(font);
    label->setIndent(4);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("jjdl-background"));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    return label;
}

// The buttons' glyphs, drawn in the title colour: two opposed arrows to switch, a cog for the settings.
QIcon switchGlyph() {
    QPixmap pixmap(kSwitchSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ThemeColors::colorWithName("jjdl-titleColor"), 1.2));
    painter.drawLine(QPointF(2, 4), QPointF(13, 4));
    painter.drawLine(QPointF(10, 1.5), QPointF(13, 4));
    painter.drawLine(QPointF(2, 9), QPointF(13, 9));
    painter.drawLine(QPointF(2, 9), QPointF(5, 11.5));
    return QIcon(pixmap);
}

QIcon settingGlyph() {
    QPixmap pixmap(kSettingSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ThemeColors::colorWithName("jjdl-titleColor"), 1.5));
    painter.drawEllipse(QPointF(8, 8), 5, 5);
    painter.drawEllipse(QPointF(8, 8), 1.5, 1.5);
    return QIcon(pixmap);
}

QToolButton* makeButton(QWidget* parent, const QIcon& icon, QSize size, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setIcon(icon);
    button->setIconSize(size);
    button->setFixedSize(size);
    button->setAutoRaise(true);
    button->setToolTip(plainToolTip(tip));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

EconomySeatsView::EconomySeatsView(Environment environment, QWidget* parent)
    : QWidget(parent), m_env(std::move(environment)) {
    // Has to come first: the next line already calls storedShowType, and the tables and the
    // observer below dereference the user and the center.
    fillDefaults();
    m_iFalg = EconomySeatsTexts::showTypeFromStored(m_env.storedShowType());

    m_buyTitle =
        makeLabel(this, localizedText("买盘经纪"), ThemeColors::colorWithName("jjdl-titleColor"), true);
    m_sellTitle =
        makeLabel(this, localizedText("卖盘经纪"), ThemeColors::colorWithName("jjdl-titleColor"), true);
    m_buyPrice = makeLabel(this, QStringLiteral("0.0"), QColor(Qt::red), false);
    m_sellPrice = makeLabel(this, QStringLiteral("0.0"), kAskPriceColor, false);
    // The buttons are made after the price labels so that they stack above them: m_sellPrice runs
    // to the right edge and fills its background, and would cover them otherwise.
    m_switchButton = makeButton(this, switchGlyph(), kSwitchSize, localizedText("切换显示方式"));
    connect(m_switchButton, &QAbstractButton::clicked, this, [this] { SetButtonClicked(); });
    m_settingButton = makeButton(this, settingGlyph(), kSettingSize, localizedText("经纪席位监察设置"));
    m_tableView = new EconomySeatsTable("jjdl-buybackground", *m_env.user, this, this);
    m_tableSellView = new EconomySeatsTable("jjdl-sellbackground", *m_env.user, this, this);

    m_akeyTrack =
        m_env.center->addObserver(std::string(kNotificationAkeyTrack),
                                  [this](const Notification& notification) { addFilter(notification); });
}

EconomySeatsView::~EconomySeatsView() = default;

// Fills in what the caller left unset, so each entry can be replaced on its own. The user and the
// settings have no default and are checked first, because the closures below capture them as plain
// pointers; both must outlive the view. A port is demanded only where a default needs it: an
// environment that brings both brokerName and hasPermission does without one.
void EconomySeatsView::fillDefaults() {
    if (!m_env.user || !m_env.setting) {
        throw std::invalid_argument("EconomySeatsView was made without the signed-in user and the settings");
    }
    const AppUser* user = m_env.user;
    const AppSetting* setting = m_env.setting;
    if (!m_env.center) m_env.center = &NotificationCenter::defaultCenter();
    if (!m_env.brokerName) {
        if (!m_env.port) {
            throw std::invalid_argument("EconomySeatsView was made without a market-data port");
        }
        m_env.brokerName = [port = m_env.port, setting](int32_t seat, bool anpan) {
            const CBnFile& names = port->brokerNames();
            // The grey-market file names its brokers in Chinese alone: an English screen names them as the
            // broker-number file does, and keeps the grey-market name where that file has none.
            if (anpan && setting->lang() == AppSetting::kLangEnglish) {
                if (auto english = names.brokerNameOfCode(seat)) return english;
            }
            return names.brokerNameOfCode(seat, anpan);
        };
    }
    if (!m_env.storedFilters) {
        m_env.storedFilters = []() -> std::optional<EconomySeatFilters::Filters> {
            const auto preference = AppUserPreference::defaultPreference();
            // Without a preference object there are no stored filters to read, and storeFilters
            // below quietly saves nothing.
            return preference ? preference->brokerFilters() : std::nullopt;
        };
    }
    if (!m_env.storeFilters) {
        m_env.storeFilters = [](const EconomySeatFilters::Filters& filters) {
            if (const auto preference = AppUserPreference::defaultPreference()) {
                preference->setBrokerFilters(filters);
                preference->save();
            }
        };
    }
    // The show type is kept per user, under the user's UAPID. storeShowType writes the number as
    // decimal text, which showTypeFromStored turns back into a type in the constructor.
    if (!m_env.storedShowType) {
        m_env.storedShowType = [user] {
            return KQAppHaveRead::defaultRead().objectForKey(kShowTypeKey, user->UAPID());
        };
    }
    if (!m_env.storeShowType) {
        m_env.storeShowType = [user](int16_t type) {
            KQAppHaveRead::defaultRead().saveToUserID(user->UAPID(), kShowTypeKey, std::to_string(type));
        };
    }
    if (!m_env.hasPermission) {
        if (!m_env.port) {
            throw std::invalid_argument("EconomySeatsView was made without a market-data port");
        }
        // A code the search does not find is not refused here: the rights are still asked, with an
        // empty security type.
        m_env.hasPermission = [port = m_env.port, user](const std::string& code) {
            const auto record = port->securities().searchStockByCode(code);
            return MarketDataRights(*user, port)
                .hasChannelPermission(code, record ? record->SecurityType : std::string());
        };
    }
    if (!m_env.popUp) {
        // QMenu::exec runs its own event loop and returns the chosen action, or null when the menu
        // is dismissed. Pushes can therefore refill the tables while the menu is open.
        m_env.popUp = [](QMenu& menu, const QPoint& at) { return menu.exec(at); };
    }
}

void EconomySeatsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void EconomySeatsView::layoutSubviews() {
    const int w = width();
    const int h = height();
    const int half = w / 2;
    // The captions take their width; a longer one (the English "Bid Brokers") widens both alike.
    const int titleWidth =
        std::max({kTitleWidth, m_buyTitle->sizeHint().width(), m_sellTitle->sizeHint().width()});
    m_buyTitle->setGeometry(0, 0, titleWidth, kTitleHeight);
    m_buyPrice->setGeometry(titleWidth, 0, half - titleWidth, kTitleHeight);
    m_sellTitle->setGeometry(half, 0, titleWidth, kTitleHeight);
    // Measured from w rather than from half, so that an odd width gives its spare point to the
    // sell side.
    m_sellPrice->setGeometry(half + titleWidth, 0, w - half - titleWidth, kTitleHeight);
    // The separator under the titles is painted, one point high; the vertical one between the tables too.
    const int tablesTop = kTitleHeight + 1;
    // At a width of 401, half is 200: the left table covers x 0 to 200, the line drawn in
    // paintEvent takes 201, and the right table has the 199 points from 202 on. These offsets and
    // the one in paintEvent must change together.
    m_tableView->setGeometry(0, tablesTop, half + 1, h - tablesTop);
    m_tableSellView->setGeometry(half + 2, tablesTop, w - half - 2, h - tablesTop);
    m_switchButton->move(w - kSwitchRight - kSwitchSize.width(), kSwitchTop);
    // Placed from the switch button's position, so that one moves first. The heights differ by -3,
    // and -3 / 2 truncates to -1: the cog sits at y 2, one point above the switch at 3.
    m_settingButton->move(m_switchButton->x() - kButtonGap - kSettingSize.width(),
                          m_switchButton->y() + (kSwitchSize.height() - kSettingSize.height()) / 2);
    // The masks copy the tables' new geometry, so they come last; they are null until addMaskView
    // first makes them. m_maskViewAsk covers the left table, which holds the buy side, and
    // m_maskViewBid the right one.
    if (m_maskViewAsk) m_maskViewAsk->setGeometry(m_tableView->geometry());
    if (m_maskViewBid) m_maskViewBid->setGeometry(m_tableSellView->geometry());
}

void EconomySeatsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor line = ThemeColors::colorWithName("g-seperator");
    painter.fillRect(0, kTitleHeight, width(), 1, line);
    painter.fillRect(width() / 2 + 1, kTitleHeight, 1, height() - kTitleHeight, line);
}

// Each side has its own row list, and its table is refilled only when arrangeSide returns true, so
// one side can change without touching the other's cells.
void EconomySeatsView::LoadViewBlockStock(const EconomySeatsArrangement::SideList& bid,
                                          const EconomySeatsArrangement::SideList& sell) {
    if (EconomySeatsArrangement::arrangeSide(m_dataSource, bid, true, m_env.brokerName, m_anpan, m_filters)) {
        m_tableView->reloadData(m_dataSource, m_iFalg);
    }
    if (EconomySeatsArrangement::arrangeSide(m_dataSellSource, sell, false, m_env.brokerName, m_anpan,
                                             m_filters)) {
        m_tableSellView->reloadData(m_dataSellSource, m_iFalg);
    }
}

// Without permission for the stock both prices go blank and the quote is not looked at. With it, a
// null quote counts as 0 on both sides, and that 0 is formatted like any other price.
void EconomySeatsView::loadBestPrices(const QuoteSnapshot* quote, const std::string& stockCode) {
    if (!m_env.hasPermission(stockCode)) {
        m_buyPrice->setText(QString());
        m_sellPrice->setText(QString());
        return;
    }
    // The first level of the book, or the best-price pushes' values without one.
    const auto best = [quote](QuoteSnapshot::Field field, bool bid) -> float {
        if (!quote) return 0;
        // `field` matters only here; once there is a book, `bid` alone picks the side.
        if (!quote->book) return quote->value(field);
        return bid ? quote->book->bid[0] : quote->book->ask[0];
    };
    const float bid = best(QuoteSnapshot::kBestBid, true);
    const float ask = best(QuoteSnapshot::kBestAsk, false);
    m_sellPrice->setText(QString::fromStdString(ReportBase::formatPrice(ask, stockCode)));
    m_buyPrice->setText(QString::fromStdString(ReportBase::formatPrice(bid, stockCode)));
}

// An empty list makes a table clear and hide all its cells. The filters, the show type and the
// price labels stay as they are.
void EconomySeatsView::clearAllViewData() {
    // The cells let go of the rows before the rows go.
    m_tableView->reloadData({}, m_iFalg);
    m_tableSellView->reloadData({}, m_iFalg);
    m_dataSource.clear();
    m_dataSellSource.clear();
}

// Refills the cells from the rows already held, without arranging them again: enough when only the
// show type or the filter marks have changed.
void EconomySeatsView::ReloadData() {
    m_tableView->reloadData(m_dataSource, m_iFalg);
    m_tableSellView->reloadData(m_dataSellSource, m_iFalg);
}

void EconomySeatsView::SetButtonClicked() {
    m_iFalg = EconomySeatsTexts::nextShowType(m_iFalg);
    ReloadData();
    m_env.storeShowType(m_iFalg);
}

// The order matters: the new filters re-mark the held rows, and the tables then read those marks
// as they refill. This neither stores nor announces the list; AkeyToTrack and cancelAkeyToTrack do
// that themselves.
void EconomySeatsView::setFilterArray(std::optional<EconomySeatFilters::Filters> filters) {
    m_filters.setFilterArray(std::move(filters));
    filterDatasource();
    ReloadData();
}

// Marks the rows in place, so the pointers the cells hold stay good. Every entry in the two lists
// must be non-null.
void EconomySeatsView::filterDatasource() {
    for (const auto& row : m_dataSource)
        m_filters.filterBean(*row);
    for (const auto& row : m_dataSellSource)
        m_filters.filterBean(*row);
}

// announce posts with this view as the object, so its own changes, already applied by then, are
// skipped here. For other senders the details in the notification are not read.
void EconomySeatsView::addFilter(const Notification& notification) {
    if (notification.object == this) return;
    reloadStoredFilters();
}

void EconomySeatsView::rightMouseDown(const QPoint& globalPos, const std::optional<std::string>& broker,
                                      const std::string& seat, bool hidden) {
    // Drops what an earlier menu, dismissed without a choice, was going to remove.
    m_indexSet = {};
    auto click =
        EconomySeatsMenus::rightClick(m_filters.filterArray(), broker, seat, hidden,
                                      [this](int32_t number) { return m_env.brokerName(number, m_anpan); });
    QMenu menu(this);
    if (click.menu == EconomySeatsMenus::Menu::kContent) {
        m_tempModel = click.tempModel;
        QAction* track = menu.addAction(localizedText("一键追踪"));
        QAction* positive = menu.addAction(localizedText("正选过滤"));
        QAction* negative = menu.addAction(localizedText("反选过滤"));
        // A dismissed menu gives null, which equals none of the three actions, so no filter is
        // added.
        QAction* chosen = m_env.popUp(menu, globalPos);
        if (chosen == track) AkeyToTrack(KQBrokerSeatSettingModel::kTypeHighlight);
        if (chosen == positive) AkeyToTrack(KQBrokerSeatSettingModel::kTypePositive);
        if (chosen == negative) AkeyToTrack(KQBrokerSeatSettingModel::kTypeNegative);
        return;
    }
    // Any menu other than kContent offers a single entry, which takes away the filters named in
    // click.removal.
    m_indexSet = std::move(click.removal);
    QAction* cancel = menu.addAction(
        localizedText(click.menu == EconomySeatsMenus::Menu::kDelete ? "取消追踪" : "取消过滤"));
    if (m_env.popUp(menu, globalPos) == cancel) cancelAkeyToTrack();
}

void EconomySeatsView::AkeyToTrack(int16_t type) {
    if (!m_tempModel) return;
    const auto filters = EconomySeatsMenus::added(m_filters.filterArray(), *m_tempModel, type);
    // The new entry is taken from the end of the list, so EconomySeatsMenus::added has to append
    // it there; the announcement describes that entry.
    const auto added = filters.back();
    setFilterArray(filters);
    // Stored before it is announced, so that an observer reading the stored filters finds the new
    // list.
    m_env.storeFilters(filters);
    // One menu choice adds one filter: another call does nothing until a content menu sets the
    // model again.
    m_tempModel.reset();
    announce(EconomySeatsMenus::addedInfo(*added));
}

// The indexes are used up before they are cleared, so a second call has none left from this menu.
// When nothing comes back from removed, the filters are neither stored nor announced.
void EconomySeatsView::cancelAkeyToTrack() {
    const auto removed = EconomySeatsMenus::removed(m_filters.filterArray(), m_indexSet);
    m_indexSet = {};
    if (!removed) return;
    setFilterArray(removed->filters);
    m_env.storeFilters(removed->filters);
    announce(EconomySeatsMenus::removedInfo(removed->indexSet));
}

// Posts an empty object, with no details of the change. This view ignores its own post, so the
// call does not bring its own rows up to date.
void EconomySeatsView::announceStoredChange() {
    announce(nlohmann::json::object());
}

void EconomySeatsView::announce(nlohmann::json userInfo) {
    m_env.center->post(std::string(kNotificationAkeyTrack), this, std::move(userInfo));
}

void EconomySeatsView::didClickedItem(const std::optional<std::string>& broker, const std::string& seat) {
    const auto jump = EconomySeatsClicks::tracking(m_anpan, broker, seat, m_stockCode);
    // openTracking gets no default in fillDefaults, so it may be unset; the same goes for openLV2
    // below.
    if (jump.kind != EconomySeatsClicks::Jump::Kind::kNone && m_env.openTracking) m_env.openTracking(jump);
}

void EconomySeatsView::makeupData() {
    LoadViewBlockStock(EconomySeatsArrangement::sampleBid(), EconomySeatsArrangement::sampleAsk());
}

// Puts sample rows into both tables and covers them with the masks; with m_anpan set it does
// nothing. The samples take the same path as real rows and replace those held, even when the masks
// are already up. The masks are made on first use, always as a pair, and kept for later.
void EconomySeatsView::addMaskView() {
    if (m_anpan) return;
    makeupData();
    if (!m_maskViewAsk) {
        m_maskViewAsk = new KQEconomySeatMaskView(*m_env.user, *m_env.setting, this);
        m_maskViewBid = new KQEconomySeatMaskView(*m_env.user, *m_env.setting, this);
        m_maskViewAsk->setOpenLV2([this] {
            if (m_env.openLV2) m_env.openLV2();
        });
        m_maskViewBid->setOpenLV2([this] {
            if (m_env.openLV2) m_env.openLV2();
        });
    }
    if (isMasked()) return;
    m_maskViewAsk->show();
    m_maskViewBid->show();
    m_maskViewAsk->raise();
    m_maskViewBid->raise();
    // Freshly made masks have no place yet, and layoutSubviews skipped them while they were null.
    layoutSubviews();
}

// The masks are only hidden, for addMaskView to show again. The sample rows stay in the tables
// until a later load or clearAllViewData replaces them.
void EconomySeatsView::removeMaskView() {
    if (!m_maskViewAsk) return;
    m_maskViewAsk->hide();
    m_maskViewBid->hide();
}

bool EconomySeatsView::isMasked() const {
    // Both masks are shown and hidden together, so asking one is enough. isHidden tells whether
    // the mask itself was hidden; isVisible would also be false whenever a parent is not showing.
    return m_maskViewBid && !m_maskViewBid->isHidden();
}

}  // namespace kq
