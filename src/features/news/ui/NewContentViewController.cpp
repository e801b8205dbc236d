/*
 * Shows a list of headlines above the web page of the chosen one, usually inside a modal panel
 * that runInModalPanel keeps open until it is closed. viewDidLoad builds the widgets,
 * viewWillAppear shows the starting item and may fetch the list again, and a row picked by the
 * user goes through selectRow to showItem. The page reports progress and completion back through
 * the client methods. m_currentIndex ties list and page together, so code that moves the table's
 * selection itself blocks the table's signals to avoid loading a page.
 */
#include "features/news/ui/NewContentViewController.h"

#include "features/news/core/IndividualStocksLogic.h"
#include "features/news/core/StockNewsAddress.h"
#include "features/news/ui/StockNewInforTableCellView.h"
#include "foundation/AppSetting.h"
#include "http/SessionFreeAddress.h"
#include "platform/Bundle.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQPromptView.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kq {

NewContentViewController::NewContentViewController(std::vector<StockListItem> items, int64_t index,
                                                   int16_t type, std::unique_ptr<WebPage> page)
    : m_dataSource(std::move(items)),
      m_currentIndex(index),
      m_ndatatype(type),
      m_webView(page ? std::move(page) : WebPage::make()) {
    m_webView->setClient(this);
}

NewContentViewController::~NewContentViewController() {
    // The page holds a plain pointer to this reader, so it is cleared before any member is
    // destroyed.
    if (m_webView) m_webView->setClient(nullptr);
}

void NewContentViewController::runInModalPanel(const std::string& title, std::vector<StockListItem> items,
                                               int64_t index, int16_t type, const std::string& stockCode) {
    auto reader = std::make_unique<NewContentViewController>(std::move(items), index, type);
    // Needed before the view appears: refreshData does nothing while the code is empty.
    reader->setStockCode(stockCode);
    reader->titleLabel()->setText(QString::fromStdString(title));
    auto panel = Panel::customPanelWithStyle(Panel::kStyleTitled | Panel::kStyleClosable |
                                             Panel::kStyleMiniaturizable | Panel::kStyleResizable |
                                             Panel::kStyleFullSizeContentView);
    panel->setObjectName("content");
    panel->setWindowTitle(QString::fromStdString(title));
    // Closing the panel has to stop the modal loop as well, so that the run below returns and the
    // reader can be torn down.
    panel->setWindowShouldClose([] {
        ModalLoop::stopModal();
        return true;
    });
    panel->setContentView(std::unique_ptr<QWidget>(reader->view()));
    // Without a page in place the panel only has to fit the list: 800 × 170 instead of 800 × 600.
    panel->resize(QSize(kWidth, reader->m_webView->view() ? kHeight : kListHeight + 40));
    ModalLoop::run(panel.get());
    // The reader ends first, taking its view out of the panel: its page owns the engine's view inside it.
    reader.reset();
}

// The call to view() is made for its effect: the label does not exist until viewDidLoad has run.
QLabel* NewContentViewController::titleLabel() {
    view();
    return m_titleLabel;
}

void NewContentViewController::viewDidLoad() {
    QWidget* root = view();
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("main-frame"));
    root->setPalette(palette);
    m_titleLabel = new QLabel(root);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    QPalette titlePalette = m_titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    m_titleLabel->setPalette(titlePalette);
    m_titleLabel->setFixedHeight(22);

    m_tableView = new QTableWidget(0, 1, root);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->setDefaultSectionSize(30);
    m_tableView->setShowGrid(false);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setFixedHeight(kListHeight);
    ThemeColors::applyAlternatingRowColors(m_tableView);
    // The first argument is the new current row, which is -1 when there is none; selectRow ignores
    // that.
    QObject::connect(m_tableView, &QTableWidget::currentCellChanged, this,
                     [this](int row, int, int, int) { selectRow(row); });

    m_progressView = new QProgressBar(root);
    m_progressView->setRange(0, 1000);
    m_progressView->setTextVisible(false);
    m_progressView->setFixedHeight(1);
    m_progressView->hide();

    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_tableView);
    layout->addWidget(m_progressView);
    // Holds the title and list at the top while the page is hidden or absent. didFinishNavigation
    // looks for this stretch directly before the page, so nothing may be added between the two.
    layout->addStretch(1);
    if (QWidget* page = m_webView->view()) {
        // Until the engine has drawn a page its view shows blank white: the reader's own background stands in
        // its place until the first page has loaded.
        m_webView->setBackgroundColor(ThemeColors::colorWithName("main-frame"));
        m_webView->setUserStyleSheet(articleStyleSheet());
        page->hide();
        layout->addWidget(page, 1);
    }
    // Fills the table from the items given at construction, now that it exists.
    fillRows();
}

std::string NewContentViewController::articleStyleSheet() {
    // Articles set no colours of their own: without these the engine's black text lies on the skin's ground.
    const auto hex = [](std::string_view key) {
        return ThemeColors::colorWithName(key).name().toStdString();
    };
    return "html{color:" + hex("g-appColor") + ";background-color:" + hex("main-frame") +
           "}a{color:" + hex("g-blue") + "}";
}

// A starting index outside the list shows no item, but a short list is still fetched: 30 items
// trigger it, 31 do not.
void NewContentViewController::viewWillAppear() {
    if (m_currentIndex >= 0 && static_cast<size_t>(m_currentIndex) < m_dataSource.size()) {
        showItem(static_cast<size_t>(m_currentIndex));
        // showItem has already run for this row, so the selection is only made visible here.
        const QSignalBlocker blocker(m_tableView);
        m_tableView->selectRow(static_cast<int>(m_currentIndex));
        m_tableView->setCurrentCell(static_cast<int>(m_currentIndex), 0);
        m_tableView->scrollToItem(m_tableView->item(static_cast<int>(m_currentIndex), 0));
    }
    if (m_dataSource.size() <= kReloadAtMost) refreshData(1);
}

// The index moves before the item is shown, so an item without an address also becomes the current
// one, and choosing it again does nothing.
void NewContentViewController::selectRow(int64_t row) {
    if (row < 0 || row == m_currentIndex || static_cast<size_t>(row) >= m_dataSource.size()) return;
    m_currentIndex = row;
    showItem(static_cast<size_t>(row));
}

// The index is not checked here; both callers test it against the list first. When no address can
// be made, the page shown before stays.
void NewContentViewController::showItem(size_t index) {
    const auto url =
        StockNewsAddress::itemAddress(m_dataSource[index], AppSetting::defaultSetting().skinType());
    if (!url) {
        XQPromptView::showError(QString::fromStdString(LocalizedString("无法打开该链接")), view());
        return;
    }
    if (m_webView->view()) {
        m_shownAddresses.push_back(*url);
        m_webView->loadUrl(*url);
        return;
    }
    // The session stays inside the process.
    const std::string outside = withoutSession(*url);
    m_shownAddresses.push_back(outside);
    WebPage::openInDesktopBrowser(outside);
}

// The request is answered later, and until then the old rows stay, since only replace changes
// them. The data type given at construction decides whether news or announcements are fetched.
void NewContentViewController::refreshData(int32_t page) {
    if (m_stockCode.empty()) return;
    auto logic = std::make_shared<IndividualStocksLogic>();
    std::weak_ptr<bool> alive = m_alive;
    auto replace = [this, alive](std::vector<StockListItem> rows) {
        // The reply may arrive after the reader has closed, so this must come before any member is
        // used.
        if (!alive.lock()) return;
        m_dataSource = std::move(rows);
        fillRows();
    };
    if (m_ndatatype == KQStockNewsAndNoticeBaseObject::kTypeNews) {
        logic->getStockNewsLists(
            m_stockCode, page, kPageSize,
            [replace](std::shared_ptr<ResponseStockNewsList> reply) {
                // Each kind of reply has its own row type; copying into StockListItem lets one
                // list and one table serve both.
                replace(std::vector<StockListItem>(reply->rows().begin(), reply->rows().end()));
            },
            nullptr);
    } else {
        logic->getStockNoticeLists(
            m_stockCode, page, kPageSize,
            [replace](std::shared_ptr<ResponseStockNoticeList> reply) {
                replace(std::vector<StockListItem>(reply->rows().begin(), reply->rows().end()));
            },
            nullptr);
    }
}

// Only the list is rebuilt; the page on show is left alone. Before viewDidLoad there is no table,
// and the items wait in m_dataSource until it calls this.
void NewContentViewController::fillRows() {
    if (!m_tableView) return;
    // Changing the row count or the current cell would otherwise emit currentCellChanged, and
    // selectRow would move the index and load a page.
    const QSignalBlocker blocker(m_tableView);
    m_tableView->setRowCount(static_cast<int>(m_dataSource.size()));
    for (size_t row = 0; row < m_dataSource.size(); ++row) {
        auto* cell = new StockNewInforTableCellView();
        cell->reloadNoticeListData(m_dataSource[row]);
        // The table takes ownership of the cell and disposes of the one it replaces.
        m_tableView->setCellWidget(static_cast<int>(row), 0, cell);
    }
    // The same row number stays selected, whatever item it now holds.
    if (m_currentIndex >= 0 && m_currentIndex < m_tableView->rowCount()) {
        m_tableView->setCurrentCell(static_cast<int>(m_currentIndex), 0);
    }
}

void NewContentViewController::didFinishNavigation() {
    QWidget* page = m_webView->view();
    // isHidden tells an explicit hide from a view that is merely off screen, so this passes for
    // the first finished load and returns for later ones.
    if (!page || !page->isHidden()) return;
    // The stretch held the page's place; the page takes it now.
    auto* layout = static_cast<QVBoxLayout*>(view()->layout());
    // The items are title, list, progress bar, stretch and page, so the page at 4 finds the
    // stretch at 3. removeItem only detaches it, which leaves the deletion to the next line.
    if (QLayoutItem* stretch = layout->itemAt(layout->indexOf(page) - 1); stretch && stretch->spacerItem()) {
        layout->removeItem(stretch);
        delete stretch;
    }
    page->show();
}

// Progress runs from 0 to 1 on a bar of 1000 steps, so 0.25 shows as 250. Exactly 1.0 hides the
// bar and sets it back to 0, ready for the next load.
void NewContentViewController::estimatedProgressChanged(double progress) {
    if (progress != 1.0) {
        m_progressView->setValue(static_cast<int>(progress * 1000));
        m_progressView->show();
        return;
    }
    m_progressView->hide();
    m_progressView->setValue(0);
}

}  // namespace kq
