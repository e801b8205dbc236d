/*
 * Runs the whole search from keystroke to pick. Typed text goes to searchActionWithText(), and an
 * empty or newly focused field goes to loadCacheData(); both hand rows to m_controller, whose
 * table the popover shows. The event filter turns keys into commands that move the selection or
 * pick a row, and a pick reaches the delegate before it is saved to the history. m_marketType
 * decides at each step which master is asked, which saved entries count and which prefix a saved
 * code gets. Hiding the popover ends the search through popoverWillClose().
 */
#include "features/navigation/ui/NSSearchStockCodeField.h"

#include "foundation/AppSetting.h"
#include "marketdata/reference/StockMasterFile.h"
#include "platform/Bundle.h"
#include "ui/Popover.h"
#include "ui/QtOwnership.h"
#include "ui/TableHelpers.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListView>

#include <utility>

namespace kq {

namespace {

// Any hide of the popover (a pick, a click outside, the window going) ends the search the same way.
class SearchFieldPopover : public Popover {
public:
    explicit SearchFieldPopover(std::function<void()> willClose) : m_willClose(std::move(willClose)) {}

protected:
    void hideEvent(QHideEvent* event) override {
        Popover::hideEvent(event);
        if (m_willClose) {
            m_willClose();
        }
    }

private:
    std::function<void()> m_willClose;
};

// A row of the broker's own list as the search lists show it.
StockBaseInfroManager::Row brokerRow(const StockMaster& row) {
    auto security = std::make_shared<StockBaseInfor>();
    security->stockCode = row.product_code;
    // 1 marks a row from the broker's list; getSelectIndexOfTableView() keeps this value and turns
    // every other one into 0.
    security->stockName = row.name;
    security->source = 1;
    return security;
}

bool isBrokerMarket(uint64_t marketType) {
    return marketType == SearchMarketFilter::kMarketAustralia ||
           marketType == SearchMarketFilter::kMarketSingapore;
}

}  // namespace

NSSearchStockCodeField::NSSearchStockCodeField(const StockBaseInfroManager& master,
                                               const StockMasterFile& brokerMaster, std::string historyPath,
                                               QWidget* parent)
    : QWidget(parent),
      m_master(master),
      m_brokerMaster(brokerMaster),
      m_historyPath(historyPath.empty() ? KQHistorySearchedManager::dataBasePath() : std::move(historyPath)),
      m_controller(std::make_unique<SearchPopoverShowViewController>()) {
    m_searchField = adoptByParent(std::make_unique<XQSearchField>(), this);
    m_searchField->setPlaceholderText(QString::fromStdString(LocalizedString("代码/拼音/汉字")));
    QPalette palette = m_searchField->palette();
    palette.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    palette.setColor(QPalette::PlaceholderText, ThemeColors::colorWithName("g-appSecondColor"));
    m_searchField->setPalette(palette);
    m_searchField->setFocusDetactDelegate(this);
    m_searchField->installEventFilter(this);
    ViewHelpers::addFullSubview(this, m_searchField);
    // textEdited fires for the user's edits only, not for setText() or clear(), so
    // setStringValue() and the clearing in popoverWillClose() start no search.
    QObject::connect(m_searchField, &QLineEdit::textEdited, this,
                     [this](const QString& text) { searchActionWithText(text); });
    m_controller->setDelegate(this);
}

Popover& NSSearchStockCodeField::popover() {
    if (!m_popover) {
        // The callback holds a bare `this`, so the popover must not outlive the field; the
        // destructor resets it first.
        m_popover = std::make_unique<SearchFieldPopover>([this] { popoverWillClose(); });
        m_popover->setContentView(m_controller->view());
        m_popover->resize(kPopoverWidth, kPopoverHeight);
        ViewHelpers::setBackgroundColor(m_popover.get(), ThemeColors::colorWithName("g-background2"));
    }
    return *m_popover;
}

bool NSSearchStockCodeField::popoverShown() const {
    return m_popover && m_popover->isShown();
}

KQHistorySearchedManager& NSSearchStockCodeField::historyCache() {
    if (!m_historyCache) {
        m_historyCache = std::make_unique<KQHistorySearchedManager>(m_historyPath);
    }
    return *m_historyCache;
}

NSSearchStockCodeField::~NSSearchStockCodeField() {
    // The search field is a child widget and is destroyed by QWidget's destructor, after this
    // class's members are gone, so it must stop calling back into this object before that.
    m_searchField->setFocusDetactDelegate(nullptr);
    m_searchField->removeEventFilter(this);
    m_popover.reset();
}

void NSSearchStockCodeField::setStringValue(const QString& text) {
    m_searchField->setText(text);
}

QString NSSearchStockCodeField::stringValue() const {
    return m_searchField->text();
}

// The result tells callers whether this call did the opening: the focus handler then loads the
// history, and a search then gives the focus back to the field.
bool NSSearchStockCodeField::showSearchPopView() {
    if (popoverShown()) {
        return false;
    }
    popover().showRelativeToRect(m_searchField->rect(), m_searchField, Popover::Edge::MaxY);
    return true;
}

void NSSearchStockCodeField::textFieldDidBecomeFirstResponder(XQSearchField*) {
    // Focus handed back as the window comes to the front again (a panel over it closed) opens nothing: the
    // list would cover the screen beside the field unasked.
    if (m_focusReason == Qt::ActiveWindowFocusReason) {
        return;
    }
    // The history loads only if the focus opened the list. When searchActionWithText() opens it
    // and then sets the focus, the popover already shows, so the matches just found are not
    // replaced by the history.
    if (showSearchPopView()) {
        loadCacheData();
    }
}

void NSSearchStockCodeField::showTips(const char* key, bool show) {
    // Called for its side effect: the popover is made and takes the controller's view before the
    // table is used.
    popover();
    if (show) {
        TableHelpers::showTipsWithString(m_controller->tableView(),
                                         QString::fromStdString(LocalizedString(key)));
    } else {
        TableHelpers::removeTips(m_controller->tableView());
    }
}

void NSSearchStockCodeField::searchActionWithText(const QString& text) {
    if (text.isEmpty()) {
        loadCacheData();
        return;
    }
    popover();
    // The key is upper-cased for both masters, so typing "bhp" searches for "BHP".
    const std::string key = text.toUpper().toStdString();
    if (isBrokerMarket(m_marketType)) {
        StockBaseInfroManager::Rows rows;
        // Runs parallel to `rows`: exchanges[i] belongs to rows[i], so both must be appended
        // together.
        std::vector<std::string> exchanges;
        for (const auto& row : m_brokerMaster.returnStockArr(key, m_marketType)) {
            rows.push_back(brokerRow(*row));
            exchanges.push_back(row->exchange_code);
        }
        m_controller->setArry(std::move(rows), std::move(exchanges));
    } else {
        m_controller->setArry(m_master.searchStockByKey(key, m_marketType));
    }
    const bool empty = m_controller->arry().rowCount() == 0;
    showTips("Trade_wppgp", empty);
    // Preselecting the first match lets Return pick it without an arrow key.
    m_controller->selectRow(0);
    if (showSearchPopView()) {
        m_searchField->setFocus(Qt::OtherFocusReason);
    }
    // Drops any selection and puts the cursor after the last character, so the next key adds to
    // the text instead of replacing it.
    m_searchField->end(false);
}

void NSSearchStockCodeField::loadCacheData() {
    popover();
    StockBaseInfroManager::Rows rows;
    std::vector<std::string> exchanges;
    const bool broker = isBrokerMarket(m_marketType);
    // A query that gives no value is treated like an empty history, and the tip below shows in
    // both cases. value_or() returns a vector of its own, which the loop keeps alive.
    for (const auto& entry : historyCache().queryAllStockCode().value_or(std::vector<std::string>{})) {
        if (!SearchMarketFilter::historyKeeps(m_marketType, entry)) {
            continue;
        }
        if (broker) {
            const bool australia = m_marketType == SearchMarketFilter::kMarketAustralia;
            const auto prefix =
                australia ? SearchMarketFilter::kAustraliaPrefix : SearchMarketFilter::kSingaporePrefix;
            // Undoes the prefixing of selectStockBaseInfo(): "mktAU_BHP" loses its six-character
            // prefix and is looked up as "BHP". The entry must carry the prefix, since substr()
            // throws when the start lies past the end.
            const auto row = m_brokerMaster.StockOfCode(
                std::string_view(entry).substr(prefix.size()),
                australia ? StockMasterFile::kMarketAustralia : StockMasterFile::kMarketSingapore);
            // A saved code that the master does not find is left out of the list but stays in the
            // history; the other markets' branch does the same.
            if (row) {
                rows.push_back(brokerRow(*row));
                exchanges.push_back(row->exchange_code);
            }
        } else if (auto row = m_master.searchStockByCode(entry)) {
            rows.push_back(std::move(row));
        }
    }
    if (!broker) {
        exchanges.clear();
    }
    m_controller->setArry(std::move(rows), std::move(exchanges));
    m_controller->tableView()->scrollToTop();
    showTips("无历史记录", m_controller->arry().rowCount() == 0);
    m_controller->selectRow(0);
}

void NSSearchStockCodeField::getSelectIndexOfTableView(int64_t row) {
    const StockBaseInfor* security = m_controller->arry().rowAt(static_cast<int>(row));
    if (!security) {
        return;
    }
    // Works on a copy, so changing `source` leaves the row in the list as it was.
    StockBaseInfor picked = *security;
    if (picked.source != 1) {
        picked.source = 0;
    }
    selectStockBaseInfo(picked);
}

void NSSearchStockCodeField::selectStockBaseInfo(const StockBaseInfor& security) {
    // Without a delegate a pick does nothing at all: the list stays open and the code is not
    // saved.
    if (!m_delegate) {
        return;
    }
    // The delegate hears of the pick before the popover hides. With m_global set the hide clears
    // the field, including any text the delegate wrote into it during this call.
    m_delegate->getChooseStockBaseInfor(security);
    if (m_popover) m_popover->hide();
    // Broker codes are saved with their market's prefix so that loadCacheData() can tell the
    // markets apart: "BHP" picked for Australia is stored as "mktAU_BHP", while other markets'
    // codes are stored bare.
    std::string saved = security.stockCode;
    if (m_marketType == SearchMarketFilter::kMarketAustralia) {
        saved = std::string(SearchMarketFilter::kAustraliaPrefix) + saved;
    } else if (m_marketType == SearchMarketFilter::kMarketSingapore) {
        saved = std::string(SearchMarketFilter::kSingaporePrefix) + saved;
    }
    historyCache().saveStockCode(saved);
}

// True means the key is used up and does not reach the line edit. While the list shows that is the
// case for every command, even one that changes nothing; otherwise the delegate decides, and with
// no delegate the key is swallowed.
bool NSSearchStockCodeField::doCommand(NSSearchStockCodeFieldDelegate::Command command) {
    using Command = NSSearchStockCodeFieldDelegate::Command;
    if (!popoverShown()) {
        return m_delegate ? m_delegate->doCommandBySelector(command) : true;
    }
    const int64_t row = m_controller->selectedRow();
    const int64_t count = m_controller->arry().rowCount();
    switch (command) {
    case Command::InsertNewline:
        if (row >= 0 && row < count) {
            getSelectIndexOfTableView(row);
        }
        break;
    case Command::MoveUp:
        if (row > 0) {
            m_controller->selectRow(row - 1);
        }
        break;
    case Command::MoveDown:
    case Command::InsertTab:
        // The selection stops at the ends instead of wrapping: with 5 rows, row 3 moves to 4, and
        // at row 4 the test 5 < 5 fails. With nothing selected (a negative row) the arrows and Tab
        // do nothing.
        if (row >= 0 && row + 1 < count) {
            m_controller->selectRow(row + 1);
        }
        break;
    }
    return true;
}

void NSSearchStockCodeField::popoverWillClose() {
    if (m_global) {
        m_searchField->clear();
    }
    // Giving up the focus lets the next click into the field count as a new focus, which opens the
    // list again.
    if (m_searchField->hasFocus()) {
        m_searchField->clearFocus();
    }
}

bool NSSearchStockCodeField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_searchField && event->type() == QEvent::FocusIn) {
        // Only recorded here; the event goes on to the field, whose focus handling then reads the
        // reason.
        m_focusReason = static_cast<QFocusEvent*>(event)->reason();
    }
    if (watched == m_searchField && event->type() == QEvent::KeyPress) {
        using Command = NSSearchStockCodeFieldDelegate::Command;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return doCommand(Command::InsertNewline);
        case Qt::Key_Up:
            return doCommand(Command::MoveUp);
        case Qt::Key_Down:
            return doCommand(Command::MoveDown);
        // The filter runs before Qt's own Tab handling, so a used-up Tab does not move the focus
        // to the next widget. Shift+Tab arrives as Key_Backtab and passes through.
        case Qt::Key_Tab:
            return doCommand(Command::InsertTab);
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kq
