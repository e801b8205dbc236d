#include "features/stockdetail/ui/JZVBidAskViewController.h"

#include "features/stockdetail/core/DetailQuoteFeed.h"
#include "marketdata/model/records/ItemReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/transport/KQRDSRequestProxy.h"
#include "ui/ThemeColors.h"

#include <QPainter>

#include <algorithm>

namespace kq {

namespace {

constexpr int kRowHeight = 20;
constexpr int kTitleHeight = 20;

// The card's height: the title row and the ratio bar, and a row per level.
double highOfLevels(int32_t levels) {
    return 40.0 + kRowHeight * levels;
}

}  // namespace

JZVBidAskView::JZVBidAskView(QWidget* parent) : QWidget(parent) {}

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
    : m_feed(DetailQuoteFeed::create(KQRDSRequestProxy::kItemReportFull, std::move(manager))) {
    m_feed->setReportHandler([this](const std::shared_ptr<ItemReport>& report) { setReportData(report); });
}

JZVBidAskViewController::~JZVBidAskViewController() {
    m_feed->setReportHandler(nullptr);
    m_feed->disappear();
}

std::unique_ptr<QWidget> JZVBidAskViewController::loadView() {
    auto view = std::make_unique<JZVBidAskView>();
    m_view = view.get();
    return view;
}

void JZVBidAskViewController::viewDidLoad() {
    checkDangwei();
}

void JZVBidAskViewController::setWantedLevels(int32_t levels) {
    if (levels != 1 && levels != 5 && levels != 10) {
        return;
    }
    m_tag = levels;
    checkDangwei();
}

void JZVBidAskViewController::checkDangwei() {
    view();
    const int32_t maximum = ReportBase::isChinaMarket(m_stockCode) ? 5 : ReportBase::isUS(m_stockCode) ? 1 : 10;
    const int32_t levels = std::min(maximum, m_tag);
    m_view->setLevels(levels);
    const double high = highOfLevels(levels);
    if (high != m_high) {
        m_high = high;
        highDidChange();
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

void JZVBidAskViewController::_viewWillAppear() {
    m_feed->appear();
}

void JZVBidAskViewController::_viewWillDisappear() {
    m_feed->disappear();
}

void JZVBidAskViewController::viewWillAppear() {
    m_feed->appear();
}

void JZVBidAskViewController::viewWillDisappear() {
    m_feed->disappear();
}

void JZVBidAskViewController::setReportData(const std::shared_ptr<ItemReport>& report) {
    if (!report || !m_view) {
        return;
    }
    BidAskLadder ladder;
    report->copyBid_Ask(&ladder);
    m_view->setData(ladder, report->prevclose());
}

}  // namespace kq
