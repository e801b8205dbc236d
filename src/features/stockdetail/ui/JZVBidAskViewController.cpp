#include "features/stockdetail/ui/JZVBidAskViewController.h"

#include "features/stockdetail/core/DetailQuoteFeed.h"
#include "features/marketlists/core/MarketDataRights.h"
#include "foundation/AppUser.h"
#include "foundation/KQAppHaveRead.h"
#include "marketdata/model/records/ItemReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/transport/KQRDSRequestProxy.h"
#include "platform/Bundle.h"
#include "ui/ImageUtils.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSSelectedButton.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace kq {

namespace {

constexpr int kRowHeight = 20;
constexpr int kTitleHeight = 20;
constexpr int kLevelButtonSide = 16;

// The card's height: the title row and the ratio bar, and a row per level.
double highOfLevels(int32_t levels) {
    return 40.0 + kRowHeight * levels;
}

}  // namespace

JZVBidAskView::JZVBidAskView(QWidget* parent) : QWidget(parent) {
    auto button = NSSelectedButton::buttonWithNormalBackgroundImage(ImageUtils::imageWithName("档位5"), QImage());
    button->setToolTip(QString::fromStdString(LocalizedString("选择档位")));
    button->setParent(this);
    m_dangweiButton = button.release();  // owned by this view
}

void JZVBidAskView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_dangweiButton->setGeometry(width() - 4 - kLevelButtonSide, (kTitleHeight - kLevelButtonSide) / 2, kLevelButtonSide,
                                 kLevelButtonSide);
}

void JZVBidAskView::setLevels(int32_t levels) {
    m_levels = levels;
    update();
}

void JZVBidAskView::setData(const BidAskLadder& ladder, float prevClose) {
    m_ladder = ladder;
    m_prevClose = prevClose;
    update();
}

void JZVBidAskView::clean() {
    m_ladder = BidAskLadder{};
    m_prevClose = 0;
    update();
}

double JZVBidAskView::bidRatio() const {
    double bid = 0;
    double ask = 0;
    for (int32_t i = 0; i < m_levels && i < static_cast<int32_t>(BidAskLadder::kLevels); ++i) {
        bid += m_ladder.BidQunlity[static_cast<size_t>(i)];
        ask += m_ladder.AskQunlity[static_cast<size_t>(i)];
    }
    return bid + ask > 0 ? bid / (bid + ask) : 0.5;
}

void JZVBidAskView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::colorWithName("g-background1"));
    const QColor text = ThemeColors::colorWithName("g-appColor");
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(text);
    const int half = width() / 2;
    painter.drawText(QRect(8, 0, half - 8, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8("买盘"));
    painter.drawText(QRect(half + 8, 0, half - 16, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8("卖盘"));
    const auto priceColor = [&](float price) {
        return price == 0 || m_prevClose == 0 ? text : ThemeColors::colorWithValue(price - m_prevClose);
    };
    const auto priceText = [](float price) {
        return price == 0 ? QStringLiteral("--") : QString::fromStdString(ReportBase::formatPrice(price));
    };
    for (int32_t i = 0; i < m_levels && i < static_cast<int32_t>(BidAskLadder::kLevels); ++i) {
        const auto level = static_cast<size_t>(i);
        const int y = kTitleHeight + i * kRowHeight;
        for (const bool bid : {true, false}) {
            const float price = bid ? m_ladder.bid[level] : m_ladder.ask[level];
            const float quantity = bid ? m_ladder.BidQunlity[level] : m_ladder.AskQunlity[level];
            const int x = bid ? 0 : half;
            painter.setPen(priceColor(price));
            painter.drawText(QRect(x + 8, y, half / 2 - 8, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             priceText(price));
            painter.setPen(text);
            painter.drawText(QRect(x + half / 2, y, half / 2 - 8, kRowHeight), Qt::AlignRight | Qt::AlignVCenter,
                             QString::fromStdString(ReportBase::g_formatBigInt(quantity)).trimmed());
        }
    }
    const int barTop = kTitleHeight + m_levels * kRowHeight + 6;
    const int bidWidth = static_cast<int>((width() - 16) * bidRatio());
    painter.fillRect(QRect(8, barTop, bidWidth, 8), ThemeColors::colorWithValue(1));
    painter.fillRect(QRect(8 + bidWidth, barTop, width() - 16 - bidWidth, 8), ThemeColors::colorWithValue(-1));
}

JZVBidAskViewController::JZVBidAskViewController(std::shared_ptr<KQRDSDataManagerProtocol> manager)
    : m_channelPermission([](const std::string& code, const std::string& securityType) {
          return MarketDataRights(AppUser::defaultUser()).hasChannelPermission(code, securityType);
      }),
      m_feed(DetailQuoteFeed::create(KQRDSRequestProxy::kItemReportFull, std::move(manager))) {
    m_feed->setReportHandler([this](const std::shared_ptr<ItemReport>& report) { setReportData(report); });
}

JZVBidAskViewController::~JZVBidAskViewController() {
    OwnerTimers::cancel(m_pendingDisappear);
    m_feed->setReportHandler(nullptr);
    m_feed->disappear();
}

std::unique_ptr<QWidget> JZVBidAskViewController::loadView() {
    auto view = std::make_unique<JZVBidAskView>();
    m_view = view.get();
    return view;
}

void JZVBidAskViewController::viewDidLoad() {
    m_view->dangweiButton()->addTarget([this] { dangweiButtonAction(); });
    initState();
    m_dangweiObserver = NotificationCenter::defaultCenter().addObserver(
        std::string(kDangweiNotification), [this](const Notification& note) { bidAskDangweiNotification(note); });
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
    if (high != m_high) {
        m_high = high;
        highDidChange();
    }
}

void JZVBidAskViewController::setWantedLevels(int32_t levels) {
    if (levels != 1 && levels != 5 && levels != 10) {
        return;
    }
    view();
    m_tag = levels;
    setState(levels);
    checkDangwei();
}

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
    const auto levels = static_cast<int16_t>(tag->get<int64_t>());
    if (levels == m_shown) {
        return;
    }
    m_tag = levels;
    setState(levels);
    checkDangwei();
}

void JZVBidAskViewController::checkDangwei() {
    view();
    const int32_t maximum = ReportBase::isChinaMarket(m_stockCode) ? 5 : ReportBase::isUS(m_stockCode) ? 1 : 10;
    const int32_t levels = std::min(maximum, m_tag);
    if (levels != m_shown) {
        setState(levels);
    }
}

void JZVBidAskViewController::onItemChangeWithStockCode(const std::string& code) {
    if (code.empty() || code == m_stockCode) {
        return;
    }
    view();
    m_view->clean();
    m_stockCode = code;
    m_feed->changeStockCode(code);
    checkDangwei();
}

void JZVBidAskViewController::appear() {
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
        OwnerTimers::cancel(m_pendingDisappear);
        m_pendingDisappear = 0;
        disappear();
    }
}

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
    m_pendingDisappear = OwnerTimers::after(kDisappearDelaySeconds, m_view, [this] {
        m_pendingDisappear = 0;
        disappear();
    });
}

void JZVBidAskViewController::setReportData(const std::shared_ptr<ItemReport>& report) {
    if (!report || !m_view) {
        return;
    }
    if (ReportBase::isHK(report->stockCode()) && m_channelPermission &&
        !m_channelPermission(report->stockCode(), m_feed->securityType())) {
        // Without the right to live Hong Kong depth the levels must not show the cached figures.
        m_view->clean();
        return;
    }
    BidAskLadder ladder;
    report->copyBid_Ask(&ladder);
    m_view->setData(ladder, report->prevclose());
}

}  // namespace kq
