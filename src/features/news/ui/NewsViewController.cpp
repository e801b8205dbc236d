/*
 * Shows a paged list of items for one security, fetched through the loader object in m_logic.
 * Appearing on screen, changing the security and refreshing all go through clean, which puts
 * m_page back to 1, and then refreshData; replies land in onRows or onFailed. Scrolling or
 * selecting the last row starts a short timer whose end asks for the page in m_page if the list is
 * near its end. m_dataSource and the table rows are kept in step, row for item, because the reader
 * is opened by row index. The loader has to be set before the view loads for its title and icon to
 * appear.
 */
#include "features/news/ui/NewsViewController.h"

#include "features/news/ui/LastUpdateLabel.h"
#include "features/news/ui/NewContentViewController.h"
#include "features/news/ui/StockNewInforTableCellView.h"
#include "foundation/AppUser.h"
#include "http/Response.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "platform/MarketClock.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/TableHelpers.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/XQToastView.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>

namespace kq {

namespace {

QString newsListText(std::string_view key) {
    return QString::fromStdString(LocalizedString(key));
}

}  // namespace

NewsViewController::NewsViewController(std::shared_ptr<const ReferencePort> reference)
    : m_reference(requirePort(std::move(reference), "NewsViewController")) {}

NewsViewController::~NewsViewController() = default;

void NewsViewController::viewDidLoad() {
    QWidget* root = view();
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("jjdl-background"));
    root->setPalette(palette);

    auto* header = new QWidget(root);
    header->setFixedHeight(kHeaderHeight);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(16, 0, 4, 0);
    headerLayout->setSpacing(6);
    m_imageView = new QLabel(header);
    m_imageView->setFixedSize(14, 16);
    m_titleLabel = new QLabel(header);
    m_titleLabel->setFont(Fonts::boldSystemFontOfSize(12));
    m_titleLabel->setIndent(4);
    QPalette titlePalette = m_titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    m_titleLabel->setPalette(titlePalette);
    m_lastUpdateTimeLabel = new LastUpdateLabel(header);
    m_lastUpdateTimeLabel->setFont(Fonts::labelFontOfSize(11));
    QPalette timePalette = m_lastUpdateTimeLabel->palette();
    timePalette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appSecondColor"));
    m_lastUpdateTimeLabel->setPalette(timePalette);
    headerLayout->addWidget(m_imageView);
    headerLayout->addWidget(m_titleLabel);
    headerLayout->addStretch(1);
    headerLayout->addWidget(m_lastUpdateTimeLabel);

    m_tableView = new QTableWidget(0, 1, root);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_tableView->setShowGrid(false);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is hidden but still keeps its value and maximum, which drive the paging.
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Makes Qt emit customContextMenuRequested instead of handling the menu itself; the connection
    // below depends on it.
    m_tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    ThemeColors::applyAlternatingRowColors(m_tableView);

    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(new KQLineView(root));
    layout->addWidget(m_tableView, 1);

    m_menu = new QMenu(root);
    QAction* look = m_menu->addAction(newsListText("查看"));
    QAction* refresh = m_menu->addAction(newsListText("刷新"));
    QObject::connect(look, &QAction::triggered, this, [this] { lookNews(); });
    QObject::connect(refresh, &QAction::triggered, this, [this] { refreshNews(); });
    QObject::connect(m_tableView, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& position) { openContextMenu(position); });
    QObject::connect(m_tableView, &QTableWidget::cellDoubleClicked, this,
                     [this](int row, int) { showNewsContentAtIndex(row); });

    m_pagingTimer = new QTimer(this);
    // Starting a running timer restarts it, so a burst gives one request, counted from its last
    // event: steps at 0, 100 and 250 ms fire once at 550 ms.
    m_pagingTimer->setSingleShot(true);
    m_pagingTimer->setInterval(kPagingDelayMs);
    QObject::connect(m_pagingTimer, &QTimer::timeout, this, [this] { startRequest(); });
    // A scroll step or a selection of the last row asks for the next page once the burst has settled.
    QObject::connect(m_tableView->verticalScrollBar(), &QScrollBar::valueChanged, this,
                     [this](int) { scheduleStartRequest(); });
    QObject::connect(m_tableView, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        // The row is -1 when no cell is current, which must be ruled out before the unsigned cast.
        // With 20 items only row 19 passes.
        if (row >= 0 && static_cast<size_t>(row) + 1 == m_dataSource.size()) scheduleStartRequest();
    });

    m_page = 1;
    // Read once, here: a loader set later supplies rows but does not change the title or icon.
    // Without a loader the general title and icon stand in.
    m_titleLabel->setText(m_logic ? newsListText(m_logic->title()) : newsListText("新闻"));
    const QImage icon = ImageUtils::imageWithName(m_logic ? m_logic->image() : "news");
    if (!icon.isNull()) m_imageView->setPixmap(QPixmap::fromImage(icon).scaled(14, 16, Qt::KeepAspectRatio));
}

void NewsViewController::viewWillAppear() {
    // Resets m_page to 1, so the next line asks for the first page even if the list had been
    // scrolled far down.
    clean();
    refreshData(m_page);
}

void NewsViewController::changeStockItem(const std::string& stockCode, const std::string& stockName) {
    if (stockCode.empty()) return;
    clean();
    m_stockCode = stockCode;
    m_stockName = stockName;
    // Off screen nothing is fetched; viewWillAppear loads the stored code when the list is next
    // shown.
    if (isDisplayInScreen()) refreshData(m_page);
}

void NewsViewController::clean() {
    m_page = 1;
    // The table does not exist before the view is loaded, so only the items are dropped then.
    if (!isViewLoaded()) {
        m_dataSource.clear();
        return;
    }
    XQToastView::removeToastLoadingViewFromView(view());
    // The items go before the rows: removing rows can emit currentCellChanged, and with no items
    // its last-row test cannot match. A paging timer still running is harmless to the empty list,
    // as startRequest returns at once.
    m_dataSource.clear();
    m_tableView->setRowCount(0);
}

// Asks for one page of the current security and does nothing without a code or a loader. The
// answer comes through the callbacks, and m_page moves only in onRows and clean, so a failed page
// is the one asked for again.
void NewsViewController::refreshData(int32_t page) {
    if (m_stockCode.empty() || !m_logic) return;
    view();
    m_lastUpdateTimeLabel->clearTexts();
    // The code is copied into the callback so that onRows can tell whether the list has moved to
    // another security since the request.
    const std::string code = m_stockCode;
    // The callbacks may outlive this controller. Its m_alive member holds the flag, so once the
    // controller is destroyed the lock fails and the captured this is not touched.
    std::weak_ptr<bool> alive = m_alive;
    const bool started = m_logic->refreshData(
        page, code,
        [this, alive, page, code](std::vector<StockListItem> rows) {
            if (alive.lock()) onRows(page, code, std::move(rows));
        },
        [this, alive, page](std::shared_ptr<const Response> reply) {
            if (alive.lock()) onFailed(page, reply);
        });
    // Only further pages block the list: the disabled table takes no scrolling or clicks until
    // onRows or onFailed enables it again. If the loader did not start, no reply would come to
    // enable it, hence the test.
    if (started && page > 1) {
        XQToastView::showToastLoadingView(newsListText("Network_jiazaizhong"), view(), false);
        m_tableView->setEnabled(false);
    }
}

void NewsViewController::onRows(int32_t page, const std::string& code, std::vector<StockListItem> rows) {
    // Done before the code is compared, because even a reply that is then dropped must not leave
    // the table disabled.
    m_tableView->setEnabled(true);
    // A reply for a security no longer shown is dropped.
    if (m_stockCode != code) return;
    // Disabling the table for a further page takes the keyboard focus from it, so it is given
    // back.
    if (page > 1) m_tableView->setFocus();
    // No new rows under a list that has some means its end was reached, and a message says so. An
    // empty first page only removes the loading sign; the tip further down covers it.
    if (!rows.empty() || m_dataSource.empty()) {
        XQToastView::removeToastLoadingViewFromView(view());
    } else {
        XQToastView::didCompleteLoading(newsListText("已经到低了"), view());
    }
    // Taken before the append so that fillRows builds cells for the new rows only: 20 items plus
    // 20 more gives from = 20 and fills rows 20 to 39.
    const size_t from = m_dataSource.size();
    for (auto& row : rows)
        m_dataSource.push_back(std::move(row));
    fillRows(from);
    if (!m_dataSource.empty()) {
        // m_page names the page to ask for next: after page 1 has brought rows it is 2.
        ++m_page;
        TableHelpers::removeTips(m_tableView);
        if (page == 1) {
            // The label gets a long and a short text. The short one cuts off the localized prefix
            // by its length and trims the format's leading space, leaving for example "03/05
            // 09:30:00".
            const QString whole = strLastDateWithFormat(kLastUpdateFormat);
            m_lastUpdateTimeLabel->setTexts(whole, whole.mid(newsListText("最后更新").size()).trimmed());
        }
    } else {
        m_page = 1;
        TableHelpers::showTipsWithString(m_tableView, newsListText("暂无数据"));
    }
}

void NewsViewController::onFailed(int32_t page, const std::shared_ptr<const Response>& reply) {
    m_tableView->setEnabled(true);
    if (page > 1) m_tableView->setFocus();
    XQToastView::removeToastLoadingViewFromView(view());
    // Rows already shown are kept and the failure gets no tip; the tips below are for an empty
    // list.
    if (!m_dataSource.empty()) {
        TableHelpers::removeTips(m_tableView);
        return;
    }
    // A missing reply counts as an empty message and gets the general error text.
    const std::string message = reply ? reply->msg() : std::string();
    if (message.empty()) {
        TableHelpers::showTipsWithString(m_tableView, newsListText("请求出错，稍后再试！"));
    } else {
        // A failed exchange's text is ours and reads in the user's language; the server's reads as it came.
        TableHelpers::showTipsWithString(m_tableView, Response::isOwnMessage(message)
                                                          ? newsListText(message)
                                                          : QString::fromStdString(message));
    }
}

void NewsViewController::fillRows(size_t from) {
    // Keeps a scroll value change made while the rows are filled from counting as a scroll step
    // and scheduling another page. Signals resume when the function returns.
    const QSignalBlocker blocker(m_tableView->verticalScrollBar());
    m_tableView->setRowCount(static_cast<int>(m_dataSource.size()));
    for (size_t row = from; row < m_dataSource.size(); ++row) {
        auto* cell = new StockNewInforTableCellView();
        cell->reloadNoticeListData(m_dataSource[row]);
        // The table takes ownership of the cell widget and deletes it when the row is removed.
        m_tableView->setCellWidget(static_cast<int>(row), 0, cell);
    }
}

void NewsViewController::scheduleStartRequest() {
    if (m_pagingTimer) m_pagingTimer->start();
}

void NewsViewController::startRequest() {
    if (m_dataSource.empty()) return;
    const QScrollBar* bar = m_tableView->verticalScrollBar();
    // With a maximum of 100, a value of 95 asks for the next page and 94 does not. A list that
    // fits without scrolling has a maximum of 0 and so passes.
    if (bar->value() + kEndSlack >= bar->maximum()) refreshData(m_page);
}

void NewsViewController::refreshNews() {
    clean();
    refreshData(m_page);
}

void NewsViewController::openContextMenu(const QPoint& position) {
    // The review account of the store edition gets no menu while purchases are not offered.
    const AppUser& user = AppUser::defaultUser();
    if (user.isMacAppStoreSpecialAccount() && !user.isOpenPurchase()) return;
    const QModelIndex index = m_tableView->indexAt(position);
    // Kept in a member because popup returns at once and lookNews runs later, when the user picks
    // the entry.
    m_clickedRow = index.isValid() ? index.row() : -1;
    // Action 0 is the "查看" entry because it was added first in viewDidLoad; it needs a row, while
    // refreshing works anywhere in the list.
    m_menu->actions().at(0)->setEnabled(m_clickedRow >= 0);
    // The position is in viewport coordinates, which is also what indexAt expects, so the viewport
    // does the mapping to the screen.
    m_menu->popup(m_tableView->viewport()->mapToGlobal(position));
}

void NewsViewController::lookNews() {
    showNewsContentAtIndex(m_clickedRow);
}

void NewsViewController::showNewsContentAtIndex(int64_t index) {
    // Checked here for both callers, since the list may have been emptied or shortened between the
    // click and the menu choice, and the row may be -1.
    if (index < 0 || static_cast<size_t>(index) >= m_dataSource.size() || !m_logic) return;
    // A name found here is stored, so the search is not repeated for this security; if none is
    // found the title simply has no name before the code.
    if (m_stockName.empty()) {
        if (const auto row = m_reference->securities().searchStockByCode(m_stockCode))
            m_stockName = row->stockName;
    }
    const std::string title = LocalizedString(m_logic->title()) + LocalizedString("－") + m_stockName + "(" +
                              ReportBase::getRemovePrefixStockCode(m_stockCode) + ")";
    if (m_readerOpener) {
        // The opener takes the items by value, so the reader has its own copy and a later refresh
        // of this list does not shift its index.
        m_readerOpener(title, m_dataSource, index, m_logic->type(), m_stockCode);
        return;
    }
    NewContentViewController::runInModalPanel(title, m_dataSource, index, m_logic->type(), m_stockCode);
}

QString NewsViewController::strLastDateWithFormat(const QString& format) {
    // China time, as every other time of the terminal, whatever the machine's zone.
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(MarketClock::now().time_since_epoch());
    // QTimeZone takes the offset in seconds: for UTC+8 that is 28800, and 01:30 UTC is shown as
    // 09:30.
    const QDateTime shown = QDateTime::fromMSecsSinceEpoch(
        now.count(), QTimeZone(static_cast<int>(MarketClock::kUtcOffset.count())));
    return newsListText("最后更新") + shown.toString(format);
}

}  // namespace kq
