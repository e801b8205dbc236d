/*
 * Shows the fired alerts as a list, drawing the rows through one shared cell that is refilled for
 * each. Rows arrive in two ways: onItemChangeWithStockCode pulls them from the engine, and the
 * Listener passes on what the engine reports. Both ways store the list in m_dataSource, reload the
 * table if there is one and update the empty word. The row callbacks look into m_dataSource at the
 * moment they run, so a new list needs no new callbacks. Reports can reach the page only once
 * viewDidLoad has registered the listener.
 */
#include "features/pricealert/ui/Portfolio_HistoryOfferToPriceController.h"

#include "features/pricealert/core/PriceAlertNotifications.h"
#include "features/pricealert/ui/PriceAlertRowList.h"
#include "foundation/AppUser.h"
#include "ui/LocalizedText.h"
#include "ui/TableHelpers.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QVBoxLayout>

namespace kq {

// Holds a plain reference to its owner, so it may be called only while the controller lives.
class Portfolio_HistoryOfferToPriceController::Listener : public PriceNoticSetingDelegate {
public:
    explicit Listener(Portfolio_HistoryOfferToPriceController& owner) : m_owner(owner) {}
    void changedGetNewHistoryPriceNoticS(const AppUserPreference::HistoryNotices& history) override {
        m_owner.changedGetNewHistoryPriceNoticS(history);
    }

private:
    Portfolio_HistoryOfferToPriceController& m_owner;
};

Portfolio_HistoryOfferToPriceController::Portfolio_HistoryOfferToPriceController()
    : m_listener(std::make_shared<Listener>(*this)) {}

// Defined here because deleting m_contentMenu needs the full QMenu type, which the header only
// declares.
Portfolio_HistoryOfferToPriceController::~Portfolio_HistoryOfferToPriceController() = default;

std::unique_ptr<QWidget> Portfolio_HistoryOfferToPriceController::loadView() {
    auto view = std::make_unique<QWidget>();
    PriceAlertRowList::Rows rows;
    rows.count = [this] { return static_cast<int>(m_dataSource.size()); };
    rows.height = [](int) { return Portfolio_HistoryOfferToPriceCell::kRowHeight; };
    rows.paint = [this](QPainter& painter, const QRect& rect, int row) {
        // With three rows, -1 and 3 both end here and draw nothing, while 2 goes on.
        if (row < 0 || static_cast<size_t>(row) >= m_dataSource.size()) {
            return;
        }
        // The cell keeps the texts of the row it was last filled with, so each drawing must fill
        // it first.
        m_cell.showDataCell(*m_dataSource[static_cast<size_t>(row)]);
        m_cell.draw(painter, rect);
    };
    rows.buttonsTop = Portfolio_HistoryOfferToPriceCell::kButtonsTop;
    rows.setAction = [this](int row) { setButtonAction(row); };
    rows.deleteAction = [this](int row) { deleteButtonAction(row); };
    rows.toolTip = [this](int row, const QRect& rect, QPoint at) {
        if (row < 0 || static_cast<size_t>(row) >= m_dataSource.size()) {
            return QString();
        }
        // The cell may still hold another row, so it is filled again before the name is measured.
        // Off the name, or when the name fits, the tip is empty.
        m_cell.showDataCell(*m_dataSource[static_cast<size_t>(row)]);
        return m_cell.nameRect(rect).contains(at) ? m_cell.nameTip(rect) : QString();
    };
    auto table = std::make_unique<PriceAlertRowList>(std::move(rows));
    // The pointer is taken before release() gives the table away. It is a QPointer and turns null
    // when the table is destroyed, hence the tests elsewhere.
    m_tableView = table.get();
    ViewHelpers::addFullSubview(view.get(), table.release());
    // In a Qt scroll area the mouse and menu events go to the viewport, so a filter on the table
    // itself would miss them.
    m_tableView->viewport()->installEventFilter(this);
    // Needs m_tableView set, since showEmptyWord does nothing without it. Rows stored before the
    // view existed are counted here too.
    showEmptyWord();
    return view;
}

void Portfolio_HistoryOfferToPriceController::showEmptyWord() {
    if (!m_tableView) {
        return;
    }
    if (m_dataSource.empty()) {
        TableHelpers::showTipsWithString(m_tableView, localizedText(kEmptyWord));
    } else {
        TableHelpers::removeTips(m_tableView);
    }
}

void Portfolio_HistoryOfferToPriceController::viewDidLoad() {
    // This page takes the engine's second delegate slot; the page of the user's alerts takes the
    // first, so both can listen at once.
    Portfolio_offerToPrice::defaultPortfolio_offerToPrice()->setDelegate2(m_listener);
}

void Portfolio_HistoryOfferToPriceController::onItemChangeWithStockCode() {
    const auto& history = Portfolio_offerToPrice::defaultPortfolio_offerToPrice()->historyPriceNoticS();
    // Only this pull ignores an empty list. Clearing reaches the page through
    // changedGetNewHistoryPriceNoticS.
    if (history.empty()) {
        return;
    }
    m_dataSource = history;
    if (m_tableView) {
        m_tableView->reloadData();
    }
    showEmptyWord();
}

void Portfolio_HistoryOfferToPriceController::changedGetNewHistoryPriceNoticS(
    const AppUserPreference::HistoryNotices& history) {
    // An empty list is accepted here: that is how the last row disappears and the empty word comes
    // up.
    m_dataSource = history;
    if (m_tableView) {
        m_tableView->reloadData();
    }
    showEmptyWord();
}

void Portfolio_HistoryOfferToPriceController::setButtonAction(int row) {
    if (row < 0 || static_cast<size_t>(row) >= m_dataSource.size()) {
        return;
    }
    PriceAlertNotifications::postShowAddOfferToPrice(m_dataSource[static_cast<size_t>(row)]->stockCode);
}

void Portfolio_HistoryOfferToPriceController::deleteButtonAction(int row) {
    if (row < 0 || static_cast<size_t>(row) >= m_dataSource.size()) {
        return;
    }
    // A copy: the engine's report replaces the rows while it deletes.
    const HistoryPriceNotic entry = *m_dataSource[static_cast<size_t>(row)];
    Portfolio_offerToPrice::defaultPortfolio_offerToPrice()->removeHistoryPriceNoticSingle(entry);
}

void Portfolio_HistoryOfferToPriceController::removeAllHistory() {
    Portfolio_offerToPrice::defaultPortfolio_offerToPrice()->removeAllHistoryOfferToPrice();
}

// Built at the first request and reused after that. The menu has no parent widget, so
// m_contentMenu alone owns it.
QMenu* Portfolio_HistoryOfferToPriceController::contentMenu() {
    if (!m_contentMenu) {
        m_contentMenu = std::make_unique<QMenu>();
        QAction* clear =
            m_contentMenu->addAction(QString::fromUtf8(kClearAllTitle.data(), kClearAllTitle.size()));
        QObject::connect(clear, &QAction::triggered, this, [this] { removeAllHistory(); });
    }
    return m_contentMenu.get();
}

void Portfolio_HistoryOfferToPriceController::rightMouseDown(const QPoint& at) {
    const AppUser& user = AppUser::defaultUser();
    // Both conditions must hold to suppress the menu: the special account gets it once
    // isOpenPurchase() is true.
    if (user.isMacAppStoreSpecialAccount() && !user.isOpenPurchase()) {
        return;
    }
    // popup() returns at once, while the menu is still open, so the menu has to be a member and
    // not a local.
    contentMenu()->popup(view()->mapToGlobal(at));
}

bool Portfolio_HistoryOfferToPriceController::eventFilter(QObject* watched, QEvent* event) {
    if (m_tableView && watched == m_tableView->viewport() && event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        // rightMouseDown expects view coordinates and maps them back to the screen. With the view
        // at (100, 50), a click at (130, 90) is passed as (30, 40) and the menu opens at (130,
        // 90).
        rightMouseDown(view()->mapFromGlobal(menu->globalPos()));
        // True ends the event here, so the viewport does not handle it as well.
        return true;
    }
    return ViewController::eventFilter(watched, event);
}

}  // namespace kq
