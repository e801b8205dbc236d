#include "features/stockdetail/ui/StockDetailOfNominalPriceView.h"

#include "features/stockdetail/core/DetailQuote.h"
#include "features/stockdetail/core/QuoteHeaderBadges.h"
#include "features/stockdetail/ui/StockDetailViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "foundation/PortfolioNotifications.h"
#include "marketdata/model/records/PriceChangeText.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "ui/ImageUtils.h"
#include "ui/KQShareButton.h"
#include "ui/OwnerTimers.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/ReadPane.h"
#include "ui/TextLineCache.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSRefreshButton.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/XQButton.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QTime>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

constexpr int kMargin = 10;
constexpr int kButtonSide = 18;
constexpr int kBadgeGap = 2;
// The bottom row lies this far above the header's bottom edge; the date's centre this far right of the
// header's centre.
constexpr int kBottomInset = 6;
constexpr int kDateCentreOffset = 26;
constexpr int kDateCentreOffsetEnglish = 54;
constexpr int kStatusDateGap = 4;
constexpr int kDateFontSize = 13;
constexpr int kDateFontSizeEnglish = 9;
constexpr int kDateSmallestFontSize = 9;
constexpr int kNameLineFontSize = 15;
constexpr int kNameLineSmallestFontSize = 12;
constexpr int kNameButtonGap = 6;
// The name line's bottom edge lies this far above the header's bottom edge.
constexpr int kNameLineBottom = 62;
constexpr float kPriceEpsilon = 0.000001f;
constexpr int kRefreshTimeGap = 4;
constexpr int kRefreshTimeHeight = 15;
constexpr double kRefreshSpinSeconds = 1.0;

// The arrow after the price: its move against the previous close.
QString arrowOf(float nominal, float prevClose) {
    if (nominal - prevClose > kPriceEpsilon) {
        return QStringLiteral("\u2B06\uFE0E");
    }
    if (prevClose - nominal > kPriceEpsilon) {
        return QStringLiteral("\u2B07\uFE0E");
    }
    return {};
}

// "MM/dd HH:mm:ss"; a half that cannot be read is "--", and a night session's times past midnight (240000
// and on) come round to the next day's.
// The date (yyyymmdd, eight digits) and the time (hhmmss; a night session's hours past 24 wrap) as the date
// line shows them, "--" for either that is no real day or time.
QString dateAndTime(int32_t date, int32_t time) {
    const int month = date / 100 % 100;
    const int day = date % 100;
    const bool dayValid = date >= 10000000 && date <= 99999999 && QDate::isValid(date / 10000, month, day);
    const int clock = time % 240000;
    const int hour = clock / 10000;
    const int minute = clock / 100 % 100;
    const int second = clock % 100;
    const bool clockValid = time >= 0 && QTime::isValid(hour, minute, second);
    return (dayValid ? QString::asprintf("%02d/%02d", month, day) : QStringLiteral("--")) +
           QStringLiteral(" ") +
           (clockValid ? QString::asprintf("%02d:%02d:%02d", hour, minute, second) : QStringLiteral("--"));
}

}  // namespace

StockDetailOfNominalPriceView::StockDetailOfNominalPriceView(const AppUser& user, const AppSetting& setting,
                                                             QWidget* parent)
    : KQBaseView(parent), m_user(user), m_setting(setting) {
    ReadPane::declare(*this, ReadPane::Role::Read);
    auto button = NSSelectedButton::buttonWithNormalBackgroundImage(ImageUtils::imageWithName("标签"),
                                                                    ImageUtils::imageWithName("标签2"));
    button->setToolTip(QString::fromStdString(LocalizedString("设置")));
    button->setParent(this);
    m_buttonViewSetting = button.release();  // owned by this view

    auto night = NSSelectedButton::buttonWithNormalBackgroundImage(ImageUtils::imageWithName("日间"),
                                                                   ImageUtils::imageWithName("夜间"));
    night->setToolTip(QString::fromStdString(LocalizedString("点击查看全天数据")));
    night->addTarget([this] { nightSwitchClicked(); });
    night->setParent(this);
    night->hide();
    m_buttonViewQiHuo = night.release();  // owned by this view
    if (m_user.isLedrinox()) {
        m_shareButton = adoptByParent(std::make_unique<KQShareButton>(), this);
    }

    auto watchlist = NSSelectedButton::buttonWithNormalBackgroundImage(ImageUtils::imageWithName("自选"),
                                                                       ImageUtils::imageWithName("自选2"));
    watchlist->addTarget([this] { AddOrDeleteAction(); });
    watchlist->setParent(this);
    m_buttonViewAddOrDelete = watchlist.release();  // owned by this view

    auto dalishi = std::make_unique<QToolButton>(this);
    dalishi->setAutoRaise(true);
    dalishi->setText(QString::fromStdString(LocalizedString("大利市")));
    dalishi->hide();
    m_dalishiButton = dalishi.release();  // owned by this view

    auto tips = std::make_unique<QLabel>(this);
    tips->hide();
    m_tipsLabel = tips.release();  // owned by this view

    // The badges start empty: none shows before the first security.
    const auto badge = [this](std::function<void()> action) {
        auto button = XQButton::highlightButtonWithImage(QImage());
        button->addTarget(std::move(action));
        button->hide();
        return adoptByParent(std::move(button), this);
    };
    m_imgeView1 = badge([this] { tongTOMarket(); });
    m_imgeView2 = badge([this] { rongTOMarket(); });
    m_imgeView3 = badge([this] { guTOMarket(); });
    m_imgeView4 = badge([this] { tongTOMarket4(); });
    m_keButton = badge([this] { keButtonAction(); });
    // A plain image, not a themed key.
    m_keButton->setImage(ImageUtils::imageNamed("ke_stock"));
    m_keButton->setToolTip(QString::fromStdString(LocalizedString("科创板")));
    const auto session = [&badge](const char* toolTip) {
        XQButton* button = badge([] {});
        button->setToolTip(QString::fromStdString(LocalizedString(toolTip)));
        return button;
    };
    m_buttonView_VCM = session(QuoteHeaderBadges::kVCMToolTip);
    m_buttonView_CAS = session(QuoteHeaderBadges::kCASToolTip);
    m_buttonView_POS = session(QuoteHeaderBadges::kPOSToolTip);

    m_bloueReflshButton = adoptByParent(std::make_unique<NSRefreshButton>(), this);
    m_bloueReflshButton->addTarget([this] { clickBloueReflshButton(); });
    auto refreshTime = std::make_unique<QLabel>(this);
    QFont refreshFont = refreshTime->font();
    refreshFont.setPixelSize(10);
    refreshFont.setBold(true);
    refreshTime->setFont(refreshFont);
    QPalette refreshPalette = refreshTime->palette();
    refreshPalette.setColor(QPalette::WindowText,
                            ThemeColors::colorWithName("stocks-StockDetailOfNominalPriceView-reflsh"));
    refreshTime->setPalette(refreshPalette);
    m_reflshDateTime = refreshTime.release();  // owned by this view

    // Changes made here or on any other screen: the button follows the watchlist.
    auto& center = NotificationCenter::defaultCenter();
    m_addObserver = center.addObserver(std::string(kAddPortfolioNotification),
                                       [this](const Notification&) { updateWatchlistButton(true); });
    m_removeObserver = center.addObserver(std::string(kRemovePortfolioNotification),
                                          [this](const Notification&) { updateWatchlistButton(false); });
    m_reLoginObserver = center.addObserver(std::string(kNotificationDidReLogin),
                                           [this](const Notification&) { updateState(); });
    m_resetObserver = center.addObserver(std::string(kNotificationDidResetSystem),
                                         [this](const Notification&) { updateState(); });
}

StockDetailOfNominalPriceView::~StockDetailOfNominalPriceView() = default;

void StockDetailOfNominalPriceView::setSettingAction(std::function<void()> action) {
    m_buttonViewSetting->addTarget(std::move(action));
}

void StockDetailOfNominalPriceView::setDalishiAction(std::function<void()> action) {
    QObject::connect(m_dalishiButton, &QToolButton::clicked, this, std::move(action));
}

void StockDetailOfNominalPriceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // From the right: settings, watchlist and, in the public edition, share, 4 points apart. The
    // broker-queue button sits at the right end of the name line, clear of the date.
    const int row = height() - kBottomInset - kButtonSide;
    m_buttonViewSetting->setGeometry(width() - 6 - kButtonSide, row, kButtonSide, kButtonSide);
    m_buttonViewAddOrDelete->setGeometry(m_buttonViewSetting->x() - 4 - kButtonSide, row, kButtonSide,
                                         kButtonSide);
    if (m_shareButton) {
        m_shareButton->setGeometry(m_buttonViewAddOrDelete->x() - 4 - kButtonSide, row, kButtonSide,
                                   kButtonSide);
    }
    m_bloueReflshButton->setGeometry(width() - 6 - kButtonSide, height() - kNameLineBottom - kButtonSide,
                                     kButtonSide, kButtonSide);
    layoutRefreshTime();
    m_dalishiButton->adjustSize();
    m_dalishiButton->move(width() - 6 - m_dalishiButton->width(),
                          height() - kNameLineBottom - m_dalishiButton->height());
    m_tipsLabel->setGeometry(kMargin + 240, 48, width() - 2 * kMargin - 240, 16);
    fitTips();
    layoutBadges();
}

void StockDetailOfNominalPriceView::fitTips() {
    // The venue's name may be longer than the line keeps beside the price: it ends cut, whole in the tooltip.
    const QFontMetrics metrics(m_tipsLabel->font());
    const bool cut = metrics.horizontalAdvance(m_tips) > m_tipsLabel->width();
    m_tipsLabel->setText(cut ? metrics.elidedText(m_tips, Qt::ElideRight, m_tipsLabel->width()) : m_tips);
    m_tipsLabel->setToolTip(cut ? plainToolTip(m_tips) : QString());
}

void StockDetailOfNominalPriceView::layoutRefreshTime() {
    m_reflshDateTime->adjustSize();
    m_reflshDateTime->setGeometry(width() - 6 - m_reflshDateTime->width(),
                                  m_bloueReflshButton->geometry().bottom() + 1 + kRefreshTimeGap,
                                  m_reflshDateTime->width(), kRefreshTimeHeight);
}

void StockDetailOfNominalPriceView::layoutBadges() {
    // An empty badge takes no width; the gap after it stays.
    const auto place = [this](XQButton* badge, int x) {
        const QSize size = badge->isHidden() ? QSize(0, 0) : badge->image().size();
        badge->setGeometry(x, height() - kBottomInset - size.height(), size.width(), size.height());
        return x + size.width() + kBadgeGap;
    };
    int x = 6;
    for (XQButton* badge : {m_imgeView1, m_imgeView2, m_imgeView3, m_imgeView4}) {
        x = place(badge, x);
    }
    // The STAR badge and the session badges start at the same place: a STAR-board code has no sessions.
    place(m_keButton, x);
    for (XQButton* badge : {m_buttonView_VCM, m_buttonView_CAS, m_buttonView_POS}) {
        x = place(badge, x);
    }
    // The night switch follows the last session badge, 4 points on.
    m_buttonViewQiHuo->setGeometry(x - kBadgeGap + 4, height() - kBottomInset - kButtonSide, kButtonSide,
                                   kButtonSide);
}

void StockDetailOfNominalPriceView::showSessionBadges(const DetailQuote* quote) {
    const QuoteHeaderBadges::Sessions sessions = QuoteHeaderBadges::sessionsOf(quote);
    const auto show = [](XQButton* button, const QuoteHeaderBadges::Badge& badge) {
        button->setImage(badge.on ? ImageUtils::imageWithName(badge.image) : QImage());
        button->setVisible(badge.on);
    };
    show(m_buttonView_VCM, sessions.vcm);
    show(m_buttonView_CAS, sessions.cas);
    show(m_buttonView_POS, sessions.pos);
    layoutBadges();
}

void StockDetailOfNominalPriceView::changeIconState(const QuoteHeaderBadges& badges) {
    const auto show = [](XQButton* button, const QuoteHeaderBadges::Badge& badge) {
        button->setImage(badge.on ? ImageUtils::imageWithName(badge.image) : QImage());
        button->setVisible(badge.on);
        // An empty badge keeps its last tooltip.
        if (badge.on && !badge.toolTip.empty()) {
            button->setToolTip(QString::fromStdString(LocalizedString(badge.toolTip)));
        }
    };
    m_connectTag = badges.connectTag;
    show(m_imgeView1, badges.connect);
    show(m_imgeView2, badges.margin);
    show(m_imgeView3, badges.shortSell);
    show(m_imgeView4, badges.ah);
    m_imgeView4->setSelected(badges.ah.on && badges.ahSelected);
    m_ahTarget = badges.ahTarget;
    if (badges.star && m_keButton->image().isNull()) {
        // A plain image, not a themed key.
        m_keButton->setImage(ImageUtils::imageNamed("ke_stock"));
    }
    m_keButton->setVisible(badges.star);
    if (!badges.known) {
        showSessionBadges(nullptr);
    }
    layoutBadges();
    // The status and the date move with the badges' end; a push repaints only the texts it changed.
    update();
}

void StockDetailOfNominalPriceView::setBadgeActions(
    std::function<void(const std::string& block)> openBlock,
    std::function<void(const std::string& code)> openOtherLine) {
    m_openBlock = std::move(openBlock);
    m_openOtherLine = std::move(openOtherLine);
}

void StockDetailOfNominalPriceView::tongTOMarket() {
    if (m_openBlock) {
        m_openBlock(QuoteHeaderBadges::blockOfConnectTag(m_connectTag));
    }
}

void StockDetailOfNominalPriceView::rongTOMarket() {
    if (m_openBlock) {
        m_openBlock(QuoteHeaderBadges::kMarginBlock);
    }
}

void StockDetailOfNominalPriceView::guTOMarket() {
    if (m_openBlock) {
        m_openBlock(QuoteHeaderBadges::kShortSellBlock);
    }
}

void StockDetailOfNominalPriceView::keButtonAction() {
    if (m_openBlock) {
        m_openBlock(QuoteHeaderBadges::kStarBlock);
    }
}

void StockDetailOfNominalPriceView::tongTOMarket4() {
    if (m_ahTarget.empty()) {
        return;
    }
    // On the A line the badge leads to the H line, on the H line back to the A line.
    const bool toH = !m_imgeView4->isSelected();
    m_imgeView4->setToolTip(QString::fromStdString(LocalizedString(toH ? "点击查看H股" : "点击查看A股")));
    m_imgeView4->setSelected(toH);
    if (m_openOtherLine) {
        m_openOtherLine(m_ahTarget);
    }
}

void StockDetailOfNominalPriceView::updateState() {
    // The time keeps its last text.
    m_bloueReflshButton->hide();
    m_reflshDateTime->hide();
    m_quoteTime = 0;
}

void StockDetailOfNominalPriceView::ShowRefreshTime() {
    m_reflshDateTime->setText(QString::fromStdString(LocalizedString("最后更新")) + QStringLiteral(" ") +
                              QDateTime::currentDateTime().toString(QStringLiteral("MM-dd HH:mm:ss")));
    layoutRefreshTime();
}

void StockDetailOfNominalPriceView::refreshAction() {
    ShowRefreshTime();
    m_bloueReflshButton->startAnimation();
    OwnerTimers::after(kRefreshSpinSeconds, this, [this] { m_bloueReflshButton->stopAnimation(); });
}

void StockDetailOfNominalPriceView::clickBloueReflshButton() {
    refreshAction();
    NotificationCenter::defaultCenter().post(
        std::string(StockDetailViewController::kNotificationRefreshTable));
}

void StockDetailOfNominalPriceView::setWatchlist(Watchlist watchlist) {
    m_watchlist = std::move(watchlist);
    updateWatchlistButton(false);
}

void StockDetailOfNominalPriceView::updateWatchlistButton(bool onlyWhenUnselected) {
    auto* button = m_buttonViewAddOrDelete;
    if (!(onlyWhenUnselected && button->isSelected())) {
        button->setSelected(!m_stockCode.empty() && m_watchlist.contains &&
                            m_watchlist.contains(m_stockCode));
    }
    button->setToolTip(
        QString::fromStdString(LocalizedString(button->isSelected() ? "取消自选" : "添加自选")));
}

void StockDetailOfNominalPriceView::AddOrDeleteAction() {
    if (!m_hasRecord || m_stockCode.empty()) {
        return;
    }
    auto* button = m_buttonViewAddOrDelete;
    if (button->isSelected()) {
        if (m_watchlist.remove && m_watchlist.remove(m_stockCode)) {
            button->setSelected(false);
        }
    } else if (m_watchlist.add && m_watchlist.add(m_stockCode)) {
        button->setSelected(true);
    }
    button->setToolTip(
        QString::fromStdString(LocalizedString(button->isSelected() ? "取消自选" : "添加自选")));
}

void StockDetailOfNominalPriceView::showAnPanInfo(const QString& venue) {
    m_tips = QString::fromStdString(LocalizedString("暗盘：")) + venue;
    fitTips();
    m_tipsLabel->setVisible(!venue.isEmpty());
}

void StockDetailOfNominalPriceView::setStatusText(const QString& status) {
    m_status = status;
    update();
}

void StockDetailOfNominalPriceView::showNight(bool night) {
    if (night && m_buttonViewQiHuo->isHidden() && !m_buttonViewQiHuo->isSelected()) {
        nightAction();
    }
    if (!night && !m_buttonViewQiHuo->isHidden() && m_buttonViewQiHuo->isSelected()) {
        nightAction();
    }
    m_buttonViewQiHuo->setVisible(night);
    update();  // the status and the date make room for the switch
}

void StockDetailOfNominalPriceView::nightAction() {
    const char* object = m_buttonViewQiHuo->isSelected() ? "0" : "1";
    NotificationCenter::defaultCenter().post(kNightNotification, nullptr, nlohmann::json{{"object", object}});
}

void StockDetailOfNominalPriceView::nightSwitchClicked() {
    const bool selected = !m_buttonViewQiHuo->isSelected();
    m_buttonViewQiHuo->setSelected(selected);
    NotificationCenter::defaultCenter().post(kNightNotification, nullptr,
                                             nlohmann::json{{"object", selected ? "0" : "1"}});
    m_buttonViewQiHuo->setToolTip(
        QString::fromStdString(LocalizedString(selected ? "点击查看夜市数据" : "点击查看全天数据")));
}

void StockDetailOfNominalPriceView::changeStockItem(const StockBaseInfor* record, const std::string& code) {
    // A code the security master lacks (an A-share issue before its listing) is said to be unknown where its
    // name would stand, beside the code it was asked by.
    m_name = record         ? QString::fromStdString(record->stockName)
             : code.empty() ? QString()
                            : QString::fromStdString(LocalizedString(kUnknownSecurityText));
    m_code = code.empty() ? QString() : QString::fromStdString(ReportBase::getStockTypeWithCode(code));
    m_stockCode = code;
    m_hasRecord = record != nullptr;
    m_isIndex = record && ReportBase::isIndex(record->SecurityType);
    updateWatchlistButton(false);
    updateState();
    m_buttonViewAddOrDelete->setVisible(!ReportBase::isTW(code));
    m_dalishiButton->setVisible(ReportBase::isHK(code));
    // The first price of a new security is no move.
    m_oldNominal = 0;
    m_flash.remove();
    update();
}

void StockDetailOfNominalPriceView::showData(const DetailQuote& quote, bool withheld) {
    const QString oldPrice = m_price;
    const QString oldChange = m_change;
    const QString oldPercent = m_percent;
    const std::string oldColorKey = m_priceColorKey;
    const QString oldStatus = m_status;
    const QString oldTime = m_time;
    const int oldSessionBadges = sessionBadgesShown();
    const std::string& code = quote.code();
    const float change =
        quote.prevClose() != 0 && quote.nominal() != 0 ? quote.nominal() - quote.prevClose() : 0.0f;
    const float percent = quote.prevClose() != 0 ? change / quote.prevClose() * 100.0f : 0.0f;
    // The colour follows the figures also while their texts are withheld.
    m_priceColorKey = change > kPriceEpsilon ? "rise" : change < -kPriceEpsilon ? "fall" : "g-appColor";
    QString changeText = QStringLiteral("0.00");
    QString percentText = QStringLiteral("0.00%");
    if (withheld) {
        m_price = QStringLiteral("--");
    } else {
        // No trade yet is no price, not a price of 0.
        m_price = quote.nominal() != 0
                      ? QString::fromStdString(ReportBase::formatPrice(code, quote.nominal())) +
                            arrowOf(quote.nominal(), quote.prevClose())
                      : QStringLiteral("--");
        if (quote.nominal() != 0) {
            // The change stands beside the price: it reads with the price's digits.
            const std::string moved = PriceChangeText::of(code, change, quote.nominal());
            const bool rose = change > 0 && moved.find_first_not_of("0.") != std::string::npos;
            changeText = (rose ? QStringLiteral("+") : QString()) + QString::fromStdString(moved);
            percentText =
                QString::fromStdString(ReportBase::formatStringWithFloatValue(percent, 2, true, true));
        }
    }
    // An index reads change then percent, every other security percent then change.
    m_change = m_isIndex ? changeText : percentText;
    m_percent = m_isIndex ? percentText : changeText;
    showSessionBadges(&quote);
    const float nominal = quote.nominal();
    if (m_oldNominal != 0 && std::abs(nominal - m_oldNominal) > kPriceEpsilon) {
        startFlashByRise(nominal > m_oldNominal, m_flash, priceRect());
    }
    m_oldNominal = nominal;
    if (const std::string& state = quote.marketStates; !state.empty()) {
        m_status = QString::fromStdString(state);
    }
    // A quote older than the one shown leaves the date line.
    if (quote.time >= m_quoteTime) {
        // Pushes come several times a second, the date line's second changes once.
        const int32_t date = quote.figures->date;
        if (m_time.isEmpty() || quote.time != m_quoteTime || date != m_quoteDate) {
            m_time = dateAndTime(date, quote.time);
        }
        m_quoteTime = quote.time;
        m_quoteDate = date;
    }
    // Pushes come several times a second and most change a figure or two: only the texts that changed are
    // drawn again, and with them none of the buttons over the header.
    QRegion changed;
    if (m_priceColorKey != oldColorKey) changed += priceRect().united(changeRect()).united(percentRect());
    if (m_price != oldPrice) changed += priceRect();
    if (m_change != oldChange) changed += changeRect();
    if (m_percent != oldPercent) changed += percentRect();
    // The status and the date stand where their widths and the session badges put them: where the last paint
    // drew them and where they go now.
    if (m_status != oldStatus || m_time != oldTime || sessionBadgesShown() != oldSessionBadges) {
        changed += m_bottomLinePainted + bottomLine();
    }
    if (!changed.isEmpty()) update(changed);
}

int StockDetailOfNominalPriceView::sessionBadgesShown() const {
    return (m_buttonView_VCM->isHidden() ? 0 : 1) | (m_buttonView_CAS->isHidden() ? 0 : 2) |
           (m_buttonView_POS->isHidden() ? 0 : 4);
}

QRegion StockDetailOfNominalPriceView::bottomLine() const {
    return QRegion(dateLineRect()) + statusLineRect();
}

QRect StockDetailOfNominalPriceView::priceRect() {
    return QRect(kMargin, 32, 150, 32);
}

QRect StockDetailOfNominalPriceView::changeRect() {
    return QRect(kMargin + 150, 32, 90, 16);
}

QRect StockDetailOfNominalPriceView::percentRect() {
    return QRect(kMargin + 150, 48, 90, 16);
}

void StockDetailOfNominalPriceView::removeDataSource() {
    m_name.clear();
    m_code.clear();
    m_price.clear();
    m_change.clear();
    m_percent.clear();
    m_status.clear();
    m_time.clear();
    m_priceColorKey = "g-appColor";
    update();
}

QFont StockDetailOfNominalPriceView::nameLineFontOfSize(int pixels) const {
    QFont font = this->font();
    font.setPixelSize(pixels);
    return font;
}

StockDetailOfNominalPriceView::TextLine StockDetailOfNominalPriceView::nameLine() const {
    // Clear of the broker-queue button at the line's right end; a long name takes a smaller size, down to
    // 12, and only then loses its end.
    const int right = m_dalishiButton->isHidden() ? width() - kMargin : m_dalishiButton->x() - kNameButtonGap;
    const QRect rect(kMargin, 8, std::max(0, right - kMargin), 20);
    const QString text = m_name + QStringLiteral("  ") + m_code;
    TextLine line{rect, nameLineFontOfSize(kNameLineFontSize), text};
    for (int size = kNameLineFontSize; size >= kNameLineSmallestFontSize; --size) {
        line.font = nameLineFontOfSize(size);
        if (TextLineCache::shared().advance(line.font, text) <= rect.width()) return line;
    }
    line.text = QFontMetrics(line.font).elidedText(text, Qt::ElideRight, rect.width());
    return line;
}

QFont StockDetailOfNominalPriceView::dateLineFont() const {
    // The English status and date take a smaller type, as their texts run longer; both take a smaller one
    // still where the badges and the buttons leave too little room between them.
    QFont font = this->font();
    int size = m_setting.lang() == AppSetting::kLangEnglish ? kDateFontSizeEnglish : kDateFontSize;
    const int room = dateLineRight() - (badgesEnd() + kStatusDateGap);
    for (;; --size) {
        font.setPixelSize(size);
        // Asked at every push that moves the line and at every paint of it: the widths are measured once.
        TextLineCache& widths = TextLineCache::shared();
        const int needed = widths.advance(font, m_status) + kStatusDateGap + widths.advance(font, m_time);
        if (needed <= room || size <= kDateSmallestFontSize) return font;
    }
}

int StockDetailOfNominalPriceView::badgesEnd() const {
    int end = 0;
    const QWidget* const badges[] = {m_imgeView1,      m_imgeView2,      m_imgeView3,
                                     m_imgeView4,      m_keButton,       m_buttonView_VCM,
                                     m_buttonView_CAS, m_buttonView_POS, m_buttonViewQiHuo};
    for (const QWidget* badge : badges) {
        if (badge && !badge->isHidden() && badge->width() > 0) {
            end = std::max(end, badge->geometry().right() + 1);
        }
    }
    return end;
}

int StockDetailOfNominalPriceView::dateLineRight() const {
    const QWidget* first =
        m_shareButton ? static_cast<const QWidget*>(m_shareButton) : m_buttonViewAddOrDelete;
    return first->x() - kStatusDateGap;
}

QRect StockDetailOfNominalPriceView::dateLineRect() const {
    const QFont font = dateLineFont();
    const int dateWidth = TextLineCache::shared().advance(font, m_time);
    const int centre = width() / 2 + (m_setting.lang() == AppSetting::kLangEnglish ? kDateCentreOffsetEnglish
                                                                                   : kDateCentreOffset);
    QRect date(centre - dateWidth / 2, height() - kBottomInset - 16, dateWidth + 1, 16);
    // The status before the date stays clear of the badges and the night switch: a future in its night
    // session put the switch under "交易中" in a narrow header. The date, pushed right, stays clear of the
    // buttons.
    const int end = badgesEnd();
    const int statusWidth = TextLineCache::shared().advance(font, m_status);
    const int statusLeft = date.left() - kStatusDateGap - statusWidth;
    if (end > 0 && statusLeft < end + kStatusDateGap) {
        date.translate(end + kStatusDateGap - statusLeft, 0);
    }
    if (date.right() >= dateLineRight()) {
        date.moveRight(
            std::max(dateLineRight() - 1, end + kStatusDateGap + statusWidth + kStatusDateGap + dateWidth));
    }
    return date;
}

QRect StockDetailOfNominalPriceView::statusLineRect() const {
    const QRect date = dateLineRect();
    const int statusWidth = TextLineCache::shared().advance(dateLineFont(), m_status);
    return QRect(date.left() - kStatusDateGap - statusWidth, date.top(), statusWidth + 1, 16);
}

void StockDetailOfNominalPriceView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::colorWithName("g-background1"));
    const QColor text = ThemeColors::colorWithName("g-appColor");
    const QColor price = m_priceColorKey == "rise"   ? ThemeColors::colorWithValue(1)
                         : m_priceColorKey == "fall" ? ThemeColors::colorWithValue(-1)
                                                     : text;
    const TextLine name = nameLine();
    painter.setFont(name.font);
    painter.setPen(text);
    painter.drawText(name.rect, Qt::AlignLeft | Qt::AlignVCenter, name.text);
    QFont font = painter.font();
    font.setPixelSize(26);
    font.setBold(true);
    painter.setFont(font);
    if (const QColor flash = m_flash.colorAt(now()); flash.isValid() && flash.alpha() > 0) {
        painter.fillRect(priceRect(), flash);
    }
    painter.setPen(price);
    painter.drawText(priceRect(), Qt::AlignLeft | Qt::AlignVCenter, m_price);
    font.setPixelSize(13);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(changeRect(), Qt::AlignLeft | Qt::AlignVCenter, m_change);
    painter.drawText(percentRect(), Qt::AlignLeft | Qt::AlignVCenter, m_percent);
    painter.setPen(ThemeColors::colorWithName("g-appColor"));
    // The bottom row: the badges from the left, the status and the date around the middle.
    painter.setFont(dateLineFont());
    const QRect date = dateLineRect();
    const QRect status = statusLineRect();
    painter.drawText(date, Qt::AlignLeft | Qt::AlignVCenter, m_time);
    painter.drawText(status, Qt::AlignLeft | Qt::AlignVCenter, m_status);
    m_bottomLinePainted = QRegion(date) + status;
}

}  // namespace kq
