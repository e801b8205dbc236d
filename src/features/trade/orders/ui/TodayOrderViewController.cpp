/*
 * Shows today's orders under a bar of filters, with a fills panel that is built on first need. The
 * list object supplies the rows, the pane draws them through its model, and the status cell adds
 * the cancel and modify buttons to the same table. A picked row goes from the pane's callbacks to
 * selectRowAtIndex, which has the panel query that order's fills. Both a resize and the detail
 * toggle end in layoutSubViews, which splits the height by whether the panel is visible.
 */
#include "features/trade/orders/ui/TodayOrderViewController.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "features/trade/orders/core/TodayOrderRules.h"
#include "features/trade/orders/ui/KQOrderDetailViewController.h"
#include "features/trade/orders/ui/TradeListPane.h"
#include "foundation/AppSetting.h"
#include "trade/link/TradeOrderConfirmations.h"
#include "ui/CachedControlsStyle.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

namespace kq {

namespace {

// Each tag doubles as the button's id in the group, so a click hands the list its filter value
// directly. The order here is the order on screen, and the first entry starts checked.
constexpr std::array<std::pair<int32_t, std::string_view>, 3> kFilters{{
    {TodayOrderRules::kShowAll, "全部订单"},
    {TodayOrderRules::kShowPending, "待完成"},
    {TodayOrderRules::kShowCompleted, "已完成"},
}};

}  // namespace

TodayOrderViewController::TodayOrderViewController(OrderListSession& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_list(session) {
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(background);

    auto* group = new QButtonGroup(this);
    for (size_t i = 0; i < kFilters.size(); ++i) {
        auto* button = new QRadioButton(localizedText(kFilters[i].second), this);
        button->setFont(Fonts::labelFontOfSize(12));
        // Moved with the lists at every depth switch though they look the same: drawn from the cache over a
        // fill of their own in the list's background, which is what showed under them.
        button->setStyle(CachedControlsStyle::shared());
        QPalette palette = button->palette();
        palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("trade-title"));
        button->setPalette(palette);
        button->setBackgroundRole(QPalette::Window);
        button->setAutoFillBackground(true);
        button->setChecked(i == 0);
        group->addButton(button, kFilters[i].first);
        m_filters[i] = button;
    }
    QObject::connect(group, &QButtonGroup::idClicked, this, [this](int tag) { ChooseShowOrder(tag); });

    TextAttributes title{std::nullopt, ThemeColors::colorWithName("g-appColor")};
    m_cancelAllOrderButton = XQButton::highlightButtonWithTitle(
                                 localizedText("一键全撤"),
                                 ThemeColors::colorWithName("specialty-controlPopUpButtonNormal"), title)
                                 .release();
    m_cancelAllOrderButton->setParent(this);
    m_cancelAllOrderButton->addTarget([this] { tradecancelallorderaction(); });
    m_cancelAllOrderButton->hide();

    m_detailButton = makeDetailToggle(this, [this] { showDetail(); });

    m_pane = new TradeListPane(m_list, this);
    // Set before applyColumns, which reads it while working out the widths. In Chinese
    // englishColumnWidth() is 0, so the column keeps its own width.
    m_pane->columnFloor = [](std::string_view column) {
        return column == TradeListColumns::kStatus ? TradeOrderStatusCell::englishColumnWidth() : 0;
    };
    m_pane->applyColumns(
        TradeListColumns::columnsForList(TradeListKind::TodayOrders, m_list.session().currTradeOrg()));
    m_statusCell = std::make_unique<TradeOrderStatusCell>(*m_pane->model());
    m_statusCell->onCancel = [this](int row) { onCancleOrderClicked(row); };
    m_statusCell->onModify = [this](int row) { onModifyOrderClicked(row); };
    m_statusCell->install(*m_pane->tableView());
    m_pane->onSelect = [this](int row) { selectRowAtIndex(row); };
    // The fills shown follow the highlight when the rows move under it.
    m_pane->onSelectionMoved = [this](int row) {
        if (m_orderDetailVC) m_orderDetailVC->clean();
        selectRowAtIndex(row);
    };
    // Asked again without emptying the panel first: the fills shown stay until the grown list replaces them.
    m_pane->onSelectedOrderFilled = [this](int row) {
        const auto record = m_pane->model()->recordAt(row);
        if (m_orderDetailVC && record)
            m_orderDetailVC->list().QueryTodayTradeWithOrder_id(record->order_id(), record->market_code());
    };

    layoutSubViews();
}

// Defaulted here because the header only forward-declares TradeOrderStatusCell, and the unique_ptr
// needs the complete type to delete it.
TodayOrderViewController::~TodayOrderViewController() = default;

KQOrderDetailViewController* TodayOrderViewController::orderDetailVC() {
    if (!m_orderDetailVC) {
        m_orderDetailVC = new KQOrderDetailViewController(0, m_list.session(), this);
        // Made hidden, so a picked row can load fills into the panel before the user opens it,
        // with no change to the layout.
        m_orderDetailVC->hide();
    }
    return m_orderDetailVC;
}

QRadioButton* TodayOrderViewController::filterButton(int32_t tag) const {
    for (size_t i = 0; i < kFilters.size(); ++i) {
        if (kFilters[i].first == tag) return m_filters[i];
    }
    return nullptr;
}

void TodayOrderViewController::setSelection(TradeWindowSelection* selection) {
    m_pane->setSelection(selection);
}

// An unknown tag checks no button but still reaches the list. setChecked does not emit idClicked,
// so a call from code does not come back here.
void TodayOrderViewController::ChooseShowOrder(int32_t tag) {
    if (auto* button = filterButton(tag)) {
        button->setChecked(true);
    }
    m_list.ChooseShowOrder(tag);
}

void TodayOrderViewController::configColumn() {
    auto columns = m_pane->model()->columns();
    TradeListColumns::configColumn(columns, m_list.session().currTradeOrg());
    // Compared first because applyColumns resets the model and sets the widths afresh; an
    // unchanged set of columns keeps what is on screen.
    if (columns != m_pane->model()->columns()) {
        m_pane->applyColumns(std::move(columns));
    }
}

void TodayOrderViewController::clean() {
    m_list.clean();
    if (m_orderDetailVC) m_orderDetailVC->clean();
}

void TodayOrderViewController::showDetail() {
    // The toggle's new state drives the panel, so the two change together. The layout must come
    // after, as it reads the panel's visibility.
    orderDetailVC()->setVisible(flipDetailToggle(m_detailButton));
    layoutSubViews();
}

void TodayOrderViewController::tradecancelallorderaction() {
    const std::string org = m_list.session().currTradeOrg();
    // Without an account for the current broker the user gets the error at once and is never asked
    // to confirm.
    if (!m_list.session().tradeAccount(org)) {
        XQPromptView::showError(localizedText("未登录交易账户"));
        return;
    }
    if (JZVConfirmView::runModalWithTitle(localizedText("提示"),
                                          localizedText("确定要取消所有未成交订单？")) ==
        JZVConfirmView::kResponseCancel) {
        return;
    }
    m_list.TradeCancelAllOrder();
}

void TodayOrderViewController::selectRowAtIndex(int row) {
    const auto record = m_pane->model()->recordAt(row);
    // A row without an order id has nothing to query by, so the panel keeps what it shows.
    if (!record || !record->order_id() || record->order_id()->empty()) {
        return;
    }
    // The accessor makes the panel if needed, which is why the next line can use the member
    // directly. Clearing first keeps the previous order's fills from standing there during the new
    // query.
    orderDetailVC()->clean();
    m_orderDetailVC->list().QueryTodayTradeWithOrder_id(record->order_id(), record->market_code());
}

void TodayOrderViewController::onCancleOrderClicked(int row) {
    // The shared pointer keeps this order alive even if the list replaces its rows in the
    // meantime. With no confirmations in the session, the click does nothing.
    if (const auto record = m_pane->model()->recordAt(row)) {
        if (const auto dialogs = m_session.orderConfirmations()) dialogs->QueryCanclePlaceOrder(record);
    }
}

void TodayOrderViewController::onModifyOrderClicked(int row) {
    if (const auto record = m_pane->model()->recordAt(row)) {
        if (const auto dialogs = m_session.orderConfirmations()) dialogs->QueryModifyPlaceOrder(record);
    }
}

void TodayOrderViewController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void TodayOrderViewController::layoutSubViews() {
    const bool english = orderListsInEnglish();
    int left = 20;
    // The filters start at 20, 110 and 200 in Chinese, with cancel-all at 290; the wider English
    // buttons give 20, 110, 220 and 330.
    for (size_t i = 0; i < kFilters.size(); ++i) {
        const int width = english && i > 0 ? 90 : 70;
        m_filters[i]->setGeometry(left, kBarTop, width, 20);
        left += width + 20;
    }
    m_cancelAllOrderButton->setGeometry(left, kBarTop, 90, 20);
    // The English bar places the toggle as the Chinese one does, so that the fills are reachable there too.
    const QSize toggle = m_detailButton->size();
    // Centred on the middle of the 20-pixel bar: a toggle 16 high gets y = 3 + 10 - 8 = 5.
    m_detailButton->move(width() - 13 - toggle.width(), kBarTop + 10 - toggle.height() / 2);
    const bool detail = m_orderDetailVC && m_orderDetailVC->isVisible();
    // An open panel takes the lower 40%. At height 500 bottom is 300, so the table gets 300 - 27 =
    // 273 and the panel 200. The max below keeps a very low window from giving a negative height.
    const int bottom = detail ? height() - static_cast<int>(height() * 0.4) : height();
    m_pane->setGeometry(1, kTableTop, width(), std::max(0, bottom - kTableTop));
    if (detail) {
        m_orderDetailVC->setGeometry(0, bottom, width(), height() - bottom);
        m_orderDetailVC->raise();
    }
}

}  // namespace kq
