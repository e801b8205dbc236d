/*
 * Draws one security's estimated net buying and net selling brokers in two columns and keeps them
 * current. Picking a security resets the model and hands the code to the tick feed; each reload
 * the feed reports runs reFlashData, which reads new sums from the port, fills the model and asks
 * for a repaint. The view holds no figures itself: painting and tool tips read the controller's
 * model through a reference, so the controller must be alive whenever either runs. Permission is
 * tested on each refresh, and without it the lists are emptied.
 */
#include "features/stockdetail/ui/StockDetailOf_BrokersTrackingViewController.h"

#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "ui/ThemeColors.h"
#include "ui/ToolTipAnswer.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>

namespace kq {

namespace {

using View = StockDetailOf_BrokersTrackingView;
constexpr int kNameWidth = View::kNameWidth;
constexpr int kSharesWidth = View::kSharesWidth;
constexpr int kSpacing = View::kSpacing;
// One side is 60 + 90 + 2 * 3 = 156 pixels wide, so a buyer's name starts at 0 and its bar at 63,
// a seller's name at 156 and its bar at 219. Painting and tool tip hit testing share this value
// and must agree.
constexpr int kSideWidth = kNameWidth + kSharesWidth + 2 * kSpacing;
const QColor kNoteColor{253, 156, 51};

}  // namespace

StockDetailOf_BrokersTrackingView::StockDetailOf_BrokersTrackingView(
    const StockDetailOf_BrokersTrackingViewController& owner, QWidget* parent)
    : QWidget(parent), m_owner(owner) {}

QFont StockDetailOf_BrokersTrackingView::nameFont() const {
    QFont label = font();
    label.setPixelSize(kNamePixelSize);
    return label;
}

// The note and the captions each give up one pixel, so row 0 starts at 16 - 1 + 20 - 1 = 34 and
// row 2 at 34 + 2 * 18 = 70.
int StockDetailOf_BrokersTrackingView::rowTop(int64_t row) const {
    return kNoteHeight - 1 + kCaptionHeight - 1 + static_cast<int>(row) * kRowHeight;
}

QString StockDetailOf_BrokersTrackingView::shownName(bool buying, int64_t row) const {
    const auto record = m_owner.model().rowOf(buying, row);
    if (!record) return {};
    // Measured with the same font paintEvent uses for names; with another one the cut would not
    // fit the column.
    return QFontMetrics(nameFont())
        .elidedText(QString::fromStdString(record->brokerName), Qt::ElideRight, kNameWidth);
}

QString StockDetailOf_BrokersTrackingView::toolTipAt(const QPoint& point) const {
    const int top = rowTop(0);
    // Must come before the division, which truncates toward zero: y = 20 would give -14 / 18 = 0
    // and hit row 0. For y = 75 the row is 41 / 18 = 2.
    if (point.y() < top) return {};
    const int64_t row = (point.y() - top) / kRowHeight;
    if (row >= m_owner.model().count()) return {};
    for (const bool buying : {true, false}) {
        const int left = buying ? 0 : kSideWidth;
        if (point.x() < left || point.x() >= left + kNameWidth) continue;
        const auto record = m_owner.model().rowOf(buying, row);
        if (!record) return {};
        const QString whole = QString::fromStdString(record->brokerName);
        // Comparing with the drawn text tells a cut name from a whole one, which needs no tip.
        return shownName(buying, row) == whole ? QString() : whole;
    }
    return {};
}

bool StockDetailOf_BrokersTrackingView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        return answerToolTip(help, toolTipAt(help->pos()), this);
    }
    return QWidget::event(event);
}

void StockDetailOf_BrokersTrackingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::colorWithName("g-background1"));
    QFont small = font();
    small.setPixelSize(11);
    const QFont label = nameFont();
    painter.setFont(small);
    painter.setPen(kNoteColor);
    painter.drawText(QRect(0, 0, width(), kNoteHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(m_owner.tipsText()));
    painter.setFont(label);
    painter.setPen(ThemeColors::colorWithName("g-appSecondColor"));
    const int captionTop = kNoteHeight - 1;
    painter.drawText(QRect(0, captionTop, 160, kCaptionHeight), Qt::AlignCenter,
                     QString::fromStdString(LocalizedString("十大净买入券商")));
    painter.drawText(QRect(160, captionTop, 160, kCaptionHeight), Qt::AlignCenter,
                     QString::fromStdString(LocalizedString("十大净卖出券商")));

    const KQStockDetailBrokerTrackingModel& model = m_owner.model();
    // The colour given to a positive value shows whether green or red means a rise; buyers' bars
    // take that colour and sellers' bars the other.
    const bool greenUp = ThemeColors::colorWithValue(1) == ThemeColors::colorWithName("g-green");
    const QColor rise = ThemeColors::colorWithName(greenUp ? "g-green" : "g-red");
    const QColor fall = ThemeColors::colorWithName(greenUp ? "g-red" : "g-green");
    for (int64_t row = 0; row < model.count(); ++row) {
        const int y = rowTop(row);
        int x = 0;
        for (const bool buying : {true, false}) {
            // Either side may lack a record in this row; it then stays blank, while x still
            // advances so that the sellers keep their column.
            if (const auto record = model.rowOf(buying, row)) {
                painter.setPen(ThemeColors::colorWithName("g-appColor"));
                painter.drawText(QRect(x, y, kNameWidth, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                 shownName(buying, row));
                // The model's ratio scales the 90 pixel column, so 0.5 gives a bar of 45. The bar
                // is filled before the share count is drawn, as the text lies over it.
                const double bar = model.barOf(record->shares) * kSharesWidth;
                painter.fillRect(QRectF(x + kNameWidth + kSpacing, y + 3, bar, kRowHeight - 6),
                                 buying ? rise : fall);
                painter.drawText(
                    QRect(x + kNameWidth + kSpacing, y, kSharesWidth, kRowHeight),
                    Qt::AlignRight | Qt::AlignVCenter,
                    QString::fromStdString(ReportBase::ZXG_alloc_bigFloatPrecision_2(record->shares)));
            }
            x += kSideWidth;
        }
    }
}

StockDetailOf_BrokersTrackingViewController::StockDetailOf_BrokersTrackingViewController(
    std::shared_ptr<MarketDataPort> port, const AppUser& user)
    : m_feed(TickListFeed::create(port)),
      m_permission([port, &user](const std::string& code, const std::string& securityType) {
          // The rights are worked out anew on each call. The lambda holds `user` by reference,
          // hence the lifetime the constructor asks for.
          return MarketDataRights(user, port).hasChannelPermission(code, securityType);
      }),
      m_tipsText(LocalizedString("注:此为估计数据,仅作参考")) {
    // Requests nothing: the ticks come from the other screens' requests and the security's pushes.
    m_feed->setFollowsReport(false);
    m_feed->setDataRule([](const std::string&) -> int64_t { return 0; });
    m_feed->setReloadHandler([this] { reFlashData(); });
}

StockDetailOf_BrokersTrackingViewController::~StockDetailOf_BrokersTrackingViewController() {
    // The handler captures a bare `this`, so it is removed before the feed is told to disappear
    // and before the members go.
    m_feed->setReloadHandler(nullptr);
    m_feed->disappear();
}

std::unique_ptr<QWidget> StockDetailOf_BrokersTrackingViewController::loadView() {
    return std::make_unique<StockDetailOf_BrokersTrackingView>(*this, nullptr);
}

bool StockDetailOf_BrokersTrackingViewController::permitted() const {
    if (!m_permission) {
        return true;
    }
    const auto row = m_feed->port()->securities().searchStockByCode(m_stockCode);
    // A code not found in the securities table is tested with an empty security type.
    return m_permission(m_stockCode, row ? row->SecurityType : std::string());
}

void StockDetailOf_BrokersTrackingViewController::onItemChangedWithStockCode(
    const std::string& code, const std::string& /*brokerCode*/, bool all) {
    m_anpan = !code.empty() && m_feed->port()->isGreyMarket(code);
    // Code and grey-market flag are set before the feed changes over, because reFlashData reads
    // both when the feed calls it back.
    m_stockCode = code;
    m_model.clean();
    m_feed->onItemChangeWithStockCode(code);
    if (!all || !permitted()) {
        m_model.clean();
        if (isViewLoaded()) {
            view()->update();
        }
        return;
    }
    reFlashData();
}

void StockDetailOf_BrokersTrackingViewController::reFlashData() {
    if (m_stockCode.empty()) {
        return;
    }
    double precision = 0;
    std::optional<CStockBrokerSums::BrokerSums> sums;
    // Without sums both lists stay empty, and a side absent from the sums leaves just its own list
    // empty.
    sums = m_feed->port()->brokerSums(m_stockCode, m_anpan ? kEstimateNetAnpan : kEstimateNet, &precision);
    m_tips = precision;
    CStockBrokerSums::BrokerList buy;
    CStockBrokerSums::BrokerList sell;
    if (sums) {
        if (const auto found = sums->find(CStockBrokerSums::kBuyBroker); found != sums->end()) {
            buy = found->second;
        }
        if (const auto found = sums->find(CStockBrokerSums::kSellBroker); found != sums->end()) {
            sell = found->second;
        }
    }
    if (permitted()) {
        m_model.showdata_BuyArray(std::move(buy), std::move(sell));
        m_tipsText = KQStockDetailBrokerTrackingModel::tipsText(m_tips);
    } else {
        m_model.showdata_BuyArray({}, {});
        m_tipsText.clear();
    }
    // Before the view is loaded the result simply waits in the model, which the first paint reads.
    if (isViewLoaded()) {
        view()->update();
    }
}

void StockDetailOf_BrokersTrackingViewController::viewWillAppear() {
    m_feed->appear();
}

void StockDetailOf_BrokersTrackingViewController::viewWillDisappear() {
    m_feed->disappear();
}

}  // namespace kq
