/*
 * Draws the futures board out of m_board: loadProducts fills its models from two files,
 * rebuildRows turns the chosen tab into rows, and the table then asks for each cell through
 * updateQuartzCellView. Market data comes in through m_feed, which calls back to redraw rows,
 * flash them, show the night button and learn which rows to subscribe. Two one-shot timers gather
 * bursts of user actions: m_updateTimer delays a data request and m_requestTimer delays a change
 * of channels. Code that changes the models has to rebuild or reload the rows afterwards, and
 * m_drawnRows has to be reset whenever every row in view should count as newly drawn.
 */
#include "features/boards/ui/KQQiZhiViewController.h"

#include "foundation/AppSetting.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/port/MarketDataPort.h"
#include "platform/MarketClock.h"
#include "ui/ImageUtils.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/LocalizedText.h"
#include "ui/TableColumnFit.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQTitleTabBarView.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/quotes/VQQuartzTableCellView.h"

#include <QGridLayout>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kq {

namespace {

constexpr uint64_t kLangEnglish = 3;
constexpr int kTabTop = 5;
constexpr int kTabHeight = 20;
constexpr int kButtonSize = 20;
constexpr int kButtonRight = 13;

struct ColumnFormat {
    const char* identifier;
    const char* title;
    double width;
    double englishWidth;
    // The widest text of the column's format that it shows whole: a price padded to six places, a volume
    // padded to twelve (below 10,000 on the last price, where larger ones take units; up to eight digits
    // on the bid and ask) and the night mark.
    const char* widest = "";
};

// The order here is the order on screen. The identifiers are also keys: addSubViews treats
// "column1" apart, flashRow names columns 3, 6 and 7, and the board picks a cell's value by them,
// so a renamed identifier must change in all those places.
constexpr ColumnFormat kColumnFormats[] = {
    {"column1", "名称", 180, 180},
    {"column2", "prevclose", 100, 100},
    {"column3", "现价(量)", 150, 150, " 99999(        9999 ＊)"},
    {"column4", "买价(量)", 150, 150, " 99999(    99999999)"},
    {"column5", "卖价(量)", 150, 150, " 99999(    99999999)"},
    {"column6", "涨跌", 100, 100},
    {"column7", "涨幅%", 100, 100},
    {"column8", "高低水", 100, 112},
    {"column9", "未平仓", 100, 136},
    {"column10", "最高", 100, 100},
    {"column11", "最低", 100, 100},
};

// Asked again at each use, so cells drawn later follow a changed language, while the headers and
// widths keep the one read in addSubViews.
uint64_t interfaceLanguage() {
    return AppSetting::defaultSetting().lang();
}

std::string serverFile(DataFileKind kind) {
    auto path = FileManager::getFilePathWithFileName(kind);
    std::error_code ec;
    // The error_code overload does not throw, and a path that can't be examined counts as absent,
    // so the resource copy is tried next. With neither copy the result is an empty path.
    if (!path || !std::filesystem::exists(*path, ec))
        path = FileManager::getBundleFilePathWithFileName(kind, path);
    return path.value_or(std::string());
}

// The skin's image of the key, or a drawn glyph where the skin has none.
QImage buttonImage(std::string_view key, const QString& glyph) {
    QImage image = ImageUtils::imageWithName(key);
    if (!image.isNull()) return image;
    image = QImage(kButtonSize, kButtonSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before the glyph is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(ThemeColors::colorWithName(ThemeColor::kAppColor));
    painter.drawText(image.rect(), Qt::AlignCenter, glyph);
    return image;
}

}  // namespace

KQQiZhiViewController::KQQiZhiViewController(Environment environment)
    : m_environment(std::move(environment)) {
    m_environment.port = requirePort(std::move(m_environment.port), "KQQiZhiViewController");
}

// Both timers' callbacks capture this, so neither may fire after the controller is gone.
KQQiZhiViewController::~KQQiZhiViewController() {
    OwnerTimers::cancel(m_updateTimer);
    OwnerTimers::cancel(m_requestTimer);
}

// The call to view() comes first because m_tableView is null until addSubViews has built it; the
// two getters below do the same.
QuoteTableView* KQQiZhiViewController::tableView() {
    view();
    return m_tableView;
}

KQTitleTabBarView* KQQiZhiViewController::tabView() {
    view();
    return m_tabView;
}

NSSelectedButton* KQQiZhiViewController::nightButton() {
    view();
    return m_nightButton;
}

// Does not load the view: before the button exists the answer is simply false, the full-day view.
bool KQQiZhiViewController::isNightView() const {
    return m_nightButton && m_nightButton->isSelected();
}

void KQQiZhiViewController::addSubViews() {
    auto* layout = new QGridLayout(view());
    layout->setContentsMargins(1, kTabTop, 0, 0);
    layout->setHorizontalSpacing(0);
    layout->setVerticalSpacing(kTabTop);
    m_tabView = new KQTitleTabBarView(view());
    m_tabView->setFixedHeight(kTabHeight);
    m_tabView->addTarget(view(), [this] { tabViewAction(); });
    layout->addWidget(m_tabView, 0, 0);
    auto night = NSSelectedButton::buttonWithNormalImage(buttonImage("夜间", QStringLiteral("夜")),
                                                         buttonImage("日间", QStringLiteral("日")));
    // Ownership passes from the smart pointer to Qt's parent tree, which deletes the button with
    // the view.
    m_nightButton = night.release();
    m_nightButton->setParent(view());
    m_nightButton->setFixedSize(kButtonSize, kButtonSize);
    m_nightButton->addTarget([this] { nightButtonAction(); });
    m_nightButton->setToolTip(localizedText("点击查看夜市数据"));
    // The hidden state carries meaning: updateNightTradeButtonStates reads it as "no night session
    // so far", so the first report of one switches the view.
    m_nightButton->hide();
    auto* corner = new QWidget(view());
    corner->setFixedSize(46, 30);
    ViewHelpers::setBackgroundColor(corner, ThemeColors::colorWithName(ThemeColor::kBackground1));
    auto* cornerLayout = new QVBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 0, kButtonRight, 0);
    cornerLayout->addWidget(m_nightButton, 0, Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(corner, 0, 1, Qt::AlignTop);
    m_tableView = new QuoteTableView(this, view());
    layout->addWidget(m_tableView, 1, 0, 1, 2);
    const bool english = interfaceLanguage() == kLangEnglish;
    std::vector<TableColumn> columns;
    for (const ColumnFormat& format : kColumnFormats) {
        TableColumn column;
        column.identifier = format.identifier;
        const std::string_view identifier = format.identifier;
        column.title = identifier == "column1"
                           ? QStringLiteral("   ") +
                                 (english ? QStringLiteral("Name(Code)") : localizedText(format.title))
                           : localizedText(format.title);
        column.width = english ? format.englishWidth : format.width;
        // The limits come from the format's own width, before widthHolding may change it: a column
        // of 150 can be dragged between 100 and 200.
        column.minWidth = column.width - 50;
        column.maxWidth = column.width + 50;
        column.width =
            widthHolding(column, QString::fromUtf8(format.widest), KQTableCellViewLayer::kDefaultFontSize);
        column.headerAlignment = identifier == "column1" ? Qt::AlignLeft : Qt::AlignRight;
        columns.push_back(std::move(column));
    }
    m_tableView->setColumns(std::move(columns));
    m_tableView->onDoubleClick = [this](int64_t row) { selectRow(row); };
    m_tableView->onReturnKey = [this](int64_t row) { selectRow(row); };
    // Besides allowing the selection, this reaches for more rows when it nears the edge of the
    // subscribed range. With a range of 20 rows from row 10, choosing row 10 or less, or 30 or
    // more, renews the channels after a pause; rows 11 to 29 do not.
    m_tableView->shouldSelectRow = [this](int64_t row) {
        if (row < 0 || row >= numberOfRows()) return false;
        const auto range = requestRange();
        const auto index = static_cast<size_t>(row);
        if (index <= range.location || index >= range.location + range.length)
            startRequestIn(kLiveScrollPause);
        return true;
    };
    QScrollBar* bar = m_tableView->verticalScrollBar();
    // A drag of the scroller is the live scroll; wheel and line steps come one by one.
    QObject::connect(bar, &QScrollBar::sliderPressed, view(), [this] { m_willScroll = true; });
    QObject::connect(bar, &QScrollBar::sliderReleased, view(), [this] {
        m_willScroll = false;
        startRequestIn(kLiveScrollPause);
    });
    // Rows that scroll in flash at once, even during a drag, but channels wait: a drag renews them
    // only after its release, and other scrolling once the bar has rested for kScrollPause.
    QObject::connect(bar, &QScrollBar::valueChanged, view(), [this](int) {
        flashRowsComingIntoView();
        if (!m_willScroll) startRequestIn(kScrollPause);
    });
}

// loadProducts and rebuildRows use the tab bar and the table, so the base's call must come first.
// The feed is made before the combo request that goes through it, and its callbacks hold a plain
// this.
void KQQiZhiViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    FuturesBoardFeed::View feedView;
    feedView.requestRange = [this] { return requestRange(); };
    feedView.redrawAll = [this] { redrawAll(); };
    feedView.redrawRows = [this](const std::vector<size_t>& rows) { redrawRows(rows); };
    feedView.flashRow = [this](size_t row) { flashRow(row); };
    feedView.askOlderNightData = m_environment.askOlderNightData;
    feedView.nightStatus = [this](bool night) { updateNightTradeButtonStates(night); };
    feedView.isNightView = [this] { return isNightView(); };
    m_feed = std::make_shared<FuturesBoardFeed>(m_board, m_environment.port, std::move(feedView));
    loadProducts();
    rebuildRows();
    m_feed->requestComboSeriesItems();
    addNotification();
}

void KQQiZhiViewController::loadProducts() {
    const uint64_t lang = interfaceLanguage();
    const std::string list = m_environment.futuresListPath.value_or(serverFile(kDataFileFuturesList));
    // An unreadable list leaves the board's present models in place.
    if (auto products = FuturesListFile::readProducts(list, lang)) m_board.setModels(std::move(*products));
    const std::string nightFile = m_environment.nightSessionPath.value_or(serverFile(kDataFileEmbedWeb));
    const MarketDataPort& port = *m_environment.port;
    // Marks the contracts of the models set above, so it has to follow setModels. Without the
    // night file no contract is marked.
    if (const auto night = FuturesListFile::readNightSession(nightFile)) {
        m_board.markNightContracts(*night, [&port](const std::string& code) {
            std::vector<std::pair<int32_t, int32_t>> sessions;
            for (const auto& session : port.sessions(code))
                sessions.emplace_back(session.open(), session.close());
            return sessions;
        });
    }
    QStringList titles;
    for (const auto& title : m_board.tabTitles(localizedText(kAllProductsKey).toStdString()))
        titles << QString::fromStdString(title);
    m_tabView->addItems(titles);
    m_tabView->setSelectedIndex(0);
    m_board.caculateMonth(port.marketDate("EHSI"), MarketClock::today());
}

// Needed after each change of the models or the tab.
void KQQiZhiViewController::rebuildRows() {
    m_board.cleanTableView();
    // A negative index, as when no tab is selected, becomes the first tab; cast directly, -1 would
    // turn into a huge size_t.
    m_board.makeDataSource(static_cast<size_t>(std::max<int64_t>(0, m_tabView->selectedIndex())));
    // Flashes belong to the rows they were drawn on; new rows stand in those places now.
    m_tableView->clearFlashes();
    m_tableView->reloadData();
    // Forgets what was drawn, so that every row now in view counts as new and may flash.
    m_drawnRows = {QuoteTableView::kNotFound, 0};
    flashRowsComingIntoView();
}

void KQQiZhiViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    m_feed->appear();
    play();
}

void KQQiZhiViewController::viewWillDisappear() {
    stop();
    m_feed->disappear();
    KQBaseViewController::viewWillDisappear();
}

// Empties the board but leaves the tabs standing; loadProducts fills both again. The table is
// tested because this can run before the view is built.
void KQQiZhiViewController::clean() {
    m_board.setModels({});
    m_board.cleanTableView();
    if (m_tableView) m_tableView->reloadData();
}

void KQQiZhiViewController::didResetSystem() {
    loadProducts();
    rebuildRows();
    m_feed->requestComboSeriesItems();
    if (isDisplayInScreen()) {
        OwnerTimers::cancel(m_updateTimer);
        m_updateTimer = OwnerTimers::after(kUpdateDelay, view(), [this] {
            // The timer is spent once it fires, so its id is dropped and a later cancel does not
            // name it.
            m_updateTimer = 0;
            onUpdateCmd();
        });
    }
}

// The old rows' channels close before the rows are replaced. The new rows' channels open right
// away, while the data request waits for kUpdateDelay.
void KQQiZhiViewController::tabViewAction() {
    closeAllChannel();
    rebuildRows();
    singleUpdateCmd();
    updateChannel();
}

void KQQiZhiViewController::nightButtonAction() {
    m_nightButton->setSelected(!m_nightButton->isSelected());
    // The tip names what the next click will show, hence the test after the flip.
    m_nightButton->setToolTip(
        localizedText(m_nightButton->isSelected() ? "点击查看全天数据" : "点击查看夜市数据"));
    redrawAll();
}

// Switches to night values only on the change from no session to a session. The first true finds
// the button hidden, selects it and returns true; a second true finds it shown and does nothing,
// so a user who went back to full-day values stays there. A false deselects a selected button and
// hides it.
bool KQQiZhiViewController::updateNightTradeButtonStates(bool nightTrade) {
    bool switched = false;
    if (m_nightButton->isHidden() && nightTrade && !m_nightButton->isSelected()) {
        nightButtonAction();
        switched = true;
    }
    if (!nightTrade && !m_nightButton->isHidden() && m_nightButton->isSelected()) nightButtonAction();
    // Must come after both tests, which read the state left by the previous report. They use
    // isHidden() because isVisible() is also false while a parent is not shown.
    m_nightButton->setVisible(nightTrade);
    return switched;
}

void KQQiZhiViewController::selectRow(int64_t row) {
    const auto opened = m_board.selectRow(row);
    if (opened && m_environment.openStock)
        m_environment.openStock(opened->first, static_cast<int64_t>(opened->second));
}

void KQQiZhiViewController::onUpdateCmd() {
    m_feed->onUpdateCmd();
}

// The feed is null until viewDidLoad, and the base's channel hooks lead here, so an early call
// does nothing.
void KQQiZhiViewController::updateChannel() {
    if (m_feed) m_feed->updateChannel();
}

void KQQiZhiViewController::closeAllChannel() {
    if (m_feed) m_feed->closeAllChannel();
}

const std::vector<std::string>& KQQiZhiViewController::subscribeItemCodes() const {
    // A lasting empty list gives the returned reference something to refer to before the feed
    // exists.
    static const std::vector<std::string> none;
    return m_feed ? m_feed->subscribeItemCodes() : none;
}

// Each call restarts the wait, so tabs clicked at 0 and 0.2 seconds cause one request, at 0.5.
void KQQiZhiViewController::singleUpdateCmd() {
    OwnerTimers::cancel(m_updateTimer);
    m_updateTimer = OwnerTimers::after(kUpdateDelay, view(), [this] {
        m_updateTimer = 0;
        onUpdateCmd();
    });
}

// The latest call wins, whatever its pause: a 0.3 second wait replaces a 0.6 second one still
// running.
void KQQiZhiViewController::startRequestIn(double seconds) {
    OwnerTimers::cancel(m_requestTimer);
    m_requestTimer = OwnerTimers::after(seconds, view(), [this] {
        m_requestTimer = 0;
        updateChannel();
    });
}

FuturesBoard::RowRange KQQiZhiViewController::requestRange() const {
    const auto visible = m_tableView->rowsInVisibleRect();
    FuturesBoard::RowRange range;
    if (visible.location != QuoteTableView::kNotFound) {
        range.location = static_cast<size_t>(visible.location);
        range.length = static_cast<size_t>(std::max<int64_t>(0, visible.length));
    }
    // The environment's height takes precedence, and the table's own window is measured only when
    // no such function is given. With neither, the height is 0.
    double height = m_environment.windowHeight ? m_environment.windowHeight() : 0;
    if (!m_environment.windowHeight && m_tableView->window())
        height = m_tableView->window()->frameGeometry().height();
    return FuturesBoard::requestRange(range, height, m_board.dataSource().size());
}

void KQQiZhiViewController::flashRow(size_t row) {
    const uint64_t lang = interfaceLanguage();
    // These are the price, change and percent cells. The sign of flash picks the colour and 0
    // means no flash.
    for (const char* column : {"column3", "column6", "column7"}) {
        const auto cell = m_board.cell(row, column, isNightView(), lang);
        if (cell.flash != 0)
            m_tableView->flashCell(static_cast<int64_t>(row), column,
                                   VQQuartzTableCellView::flashColor(cell.flash > 0));
    }
}

void KQQiZhiViewController::redrawAll() {
    m_tableView->refreshCells();
    m_drawnRows = {QuoteTableView::kNotFound, 0};
    flashRowsComingIntoView();
}

// If rows 0 to 9 were in view and rows 3 to 12 are now, only 10, 11 and 12 flash.
void KQQiZhiViewController::flashRowsComingIntoView() {
    const auto inView = m_tableView->rowsInVisibleRect();
    // Recorded even when nothing is in view, so the next rows to appear all count as new.
    const auto before = std::exchange(m_drawnRows, inView);
    if (inView.location == QuoteTableView::kNotFound) return;
    const bool drawnBefore = before.location != QuoteTableView::kNotFound;
    for (int64_t row = inView.location; row < inView.location + inView.length; ++row) {
        if (drawnBefore && row >= before.location && row < before.location + before.length) continue;
        flashRow(static_cast<size_t>(row));
    }
}

// Refreshes one row at a time because the indices need not be adjacent. It starts no flash; the
// feed asks for that separately through flashRow.
void KQQiZhiViewController::redrawRows(const std::vector<size_t>& rows) {
    for (const size_t row : rows)
        m_tableView->refreshRows(static_cast<int64_t>(row), 1);
}

int64_t KQQiZhiViewController::numberOfRows() const {
    return static_cast<int64_t>(m_board.dataSource().size());
}

void KQQiZhiViewController::updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                                                 int64_t row) {
    // A row outside the board leaves the cell as it is.
    if (row < 0 || row >= numberOfRows()) return;
    const auto value = m_board.cell(static_cast<size_t>(row), identifier, isNightView(), interfaceLanguage());
    cell.setString(QString::fromStdString(value.text));
    cell.setAlignment(value.leftAligned ? KQTableCellViewLayer::kAlignmentLeft
                                        : KQTableCellViewLayer::kAlignmentRight);
    // A value without a colour keeps the one the cell already has.
    if (value.color) cell.setColor(ThemeColors::toQColor(*value.color));
}

}  // namespace kq
