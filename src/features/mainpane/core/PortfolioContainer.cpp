/*
 * Resolves a code or a quote row into a security, records its code as selected, and passes it to
 * the panes through tellPanes, the single point where they hear of a show. Shows by bare code, and
 * rows chosen in the left pane, drop the paging list first. Shows through changeStockWithSnapShot
 * keep it, which is how paging moves along a list without ending it.
 */
#include "features/mainpane/core/PortfolioContainer.h"

#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <utility>

namespace kq {

namespace {

// A null row yields an empty code, which changeStockWithSnapShot takes as nothing to show.
std::string codeOfRow(const PortfolioContainer::Row& row) {
    return row ? row->itemCode() : std::string();
}

}  // namespace

PortfolioContainer::PortfolioContainer(std::function<Security(std::string_view code)> lookup)
    : m_lookup(std::move(lookup)) {
    if (!m_lookup) {
        m_lookup = [](std::string_view) { return Security(); };
    }
}

PortfolioContainer::~PortfolioContainer() = default;

// A null security still reaches the panes, the left one as an empty code, but is not announced as
// viewed.
void PortfolioContainer::tellPanes(const Security& security, const Row& snapShot, Asker asker) {
    // Told before the panes, so that a showing recently viewed list already holds the code it is told of.
    if (security && asker == Asker::Screen && m_securityViewed) {
        m_securityViewed(security->stockCode);
    }
    if (m_panes.rightChangeStockItem) {
        m_panes.rightChangeStockItem(security);
    }
    if (m_panes.middleChangeStockItem) {
        m_panes.middleChangeStockItem(security, snapShot);
    }
    // A row the left pane chose itself: telling it back would move its selection under the user.
    if (asker != Asker::LeftPaneRow && m_panes.left) {
        m_panes.left->onItemChangeWithStockCode(security ? security->stockCode : std::string());
    }
}

void PortfolioContainer::changeStockWithStockCode(const std::string& code) {
    showStockCode(code, Asker::Screen);
}

// An unknown code still counts as a show: it ends paging, clears the selected code and tells the
// panes with a null security.
void PortfolioContainer::showStockCode(const std::string& code, Asker asker) {
    m_snapShotArray.reset();
    m_currentIndex = 0;
    const Security security = m_lookup(code);
    m_selectedCode = security ? std::optional<std::string>(security->stockCode) : std::nullopt;
    tellPanes(security, nullptr, asker);
}

// Leaves the paging list and index alone, because both paging functions show their rows through
// here. An empty code returns before the selection or any pane changes.
void PortfolioContainer::changeStockWithSnapShot(const std::string& code, const Row& snapShot) {
    if (code.empty()) {
        return;
    }
    const Security security = m_lookup(code);
    m_selectedCode = security ? std::optional<std::string>(security->stockCode) : std::nullopt;
    tellPanes(security, snapShot, Asker::Screen);
}

void PortfolioContainer::changeStockWithBaseInfo(const Security& security, const Row& snapShot) {
    if (!snapShot) {
        showStockCode(security ? security->stockCode : std::string(), Asker::LeftPaneCode);
        return;
    }
    m_snapShotArray.reset();
    m_currentIndex = 0;
    m_selectedCode = security ? std::optional<std::string>(security->stockCode) : std::nullopt;
    tellPanes(security, snapShot, Asker::LeftPaneRow);
}

void PortfolioContainer::selectRowForStockCode(const std::string& code) {
    if (code.empty()) {
        return;
    }
    showStockCode(code, Asker::LeftPaneCode);
}

// A code the lookup does not find changes nothing here, unlike the overload by code alone, which
// clears the selection.
void PortfolioContainer::selectRowForStockCode(const std::string& code, const Row& snapShot) {
    const Security security = m_lookup(code);
    if (!security) {
        return;
    }
    changeStockWithBaseInfo(security, snapShot);
}

void PortfolioContainer::changeStockWithSnapShotArray(const Rows& rows, int64_t index) {
    // Stored before the range check, so an index outside the list still replaces the list, while
    // m_currentIndex and the shown security stay as they were.
    m_snapShotArray = rows;
    if (index < 0 || index >= static_cast<int64_t>(rows.size())) {
        return;
    }
    m_currentIndex = index;
    const Row row = rows[static_cast<size_t>(index)];
    changeStockWithSnapShot(codeOfRow(row), row);
}

bool PortfolioContainer::canScrollWheelNext(bool forward) const {
    if (m_snapShotArray) {
        // Forward wraps round to the first row, so only stepping back has an end, at index 0.
        return forward || m_currentIndex > 0;
    }
    return m_panes.left ? m_panes.left->canScrollWheelNext(forward) : false;
}

void PortfolioContainer::onScrollWheelNext(bool forward) {
    if (!m_snapShotArray) {
        if (m_panes.left) {
            m_panes.left->onScrollWheelNext(forward);
        }
        return;
    }
    // A copy: showing a row may hand the container a new list.
    const Rows rows = *m_snapShotArray;
    const int64_t count = static_cast<int64_t>(rows.size());
    if (forward) {
        if (count == 0) {
            return;
        }
        // With three rows, index 1 goes to 2 and index 2 wraps to 0. An index beyond a shorter
        // list also restarts at 0.
        const int64_t next = m_currentIndex >= count - 1 || m_currentIndex < 0 ? 0 : m_currentIndex + 1;
        // Set before the show: a pane may hand over a new list meanwhile, and a later write would
        // overwrite that list's index.
        m_currentIndex = next;
        Row row = rows[static_cast<size_t>(next)];
        // A row without a code sends paging back to the first row. If that one has no code either,
        // nothing is shown and the index stays 0.
        if (codeOfRow(row).empty()) {
            m_currentIndex = 0;
            row = rows.front();
        }
        changeStockWithSnapShot(codeOfRow(row), row);
        return;
    }
    if (m_currentIndex <= 0 || count == 0) {
        return;
    }
    // An index left past the end of a shorter list steps back onto its last row rather than outside it.
    const int64_t previous = std::min(m_currentIndex - 1, count - 1);
    // Index 7 over a list of three rows gives min(6, 2) = 2. The index moves even when the row has
    // no code, so the next step back gets past it.
    m_currentIndex = previous;
    const Row row = rows[static_cast<size_t>(previous)];
    const std::string code = codeOfRow(row);
    if (!code.empty()) {
        changeStockWithSnapShot(code, row);
    }
}

void PortfolioContainer::refreshChildViewControllersExcept(Pane except) {
    // Pane::None matches no entry, so passing it refreshes all three panes.
    const std::pair<Pane, const std::function<void()>*> order[] = {
        {Pane::Left, &m_panes.leftRefresh},
        {Pane::Middle, &m_panes.middleRefresh},
        {Pane::Right, &m_panes.rightRefresh},
    };
    for (const auto& [pane, refresh] : order) {
        if (pane != except && *refresh) {
            (*refresh)();
        }
    }
}

void PortfolioContainer::insertNewline() {
    if (m_panes.middleInsertNewline) {
        m_panes.middleInsertNewline();
    }
}

void PortfolioContainer::currentSelectedStockBaseInforHandle(const Notification& notification,
                                                             NotificationCenter& center) {
    // The cast checks nothing: the notification must carry a StockBaseInfor or null.
    const auto* picked = static_cast<const StockBaseInfor*>(notification.object);
    if (!picked) {
        return;
    }
    // The poster keeps its record; the stock mode is asked for with a copy that names it.
    StockBaseInfor security = *picked;
    security.WindowIndex = kStockWindowIndex;
    // The posted object is a local that ends with this function, so an observer must copy whatever
    // it keeps.
    center.post(std::string(kNotificationCurrentSelectedMainMenu), &security,
                {{"stockCode", security.stockCode}, {"WindowIndex", security.WindowIndex}});
}

}  // namespace kq
