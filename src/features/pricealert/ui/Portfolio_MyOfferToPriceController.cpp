/*
 * Shows the alerts the user has set, as rows of varying height under a tip label. The engine's
 * list comes in by a pull in onItemChangeWithStockCode or by a report through the Listener, and
 * both pass through changedGetNewPriceNoticS, which replaces m_dataSource and reloads the table.
 * Painting, heights, tips and buttons are callbacks that index m_dataSource when they run. The
 * names are looked up in the reference port's securities at each filling of the shared cell.
 * Buttons never change the rows directly: one posts a notification, the other asks the engine.
 */
#include "features/pricealert/ui/Portfolio_MyOfferToPriceController.h"

#include "features/pricealert/core/PriceAlertNotifications.h"
#include "features/pricealert/ui/PriceAlertRowList.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QLabel>
#include <QResizeEvent>

namespace kq {

// Refers to the controller without owning it, so no report may come through it after the
// controller is gone.
class Portfolio_MyOfferToPriceController::Listener : public PriceNoticSetingDelegate {
public:
    explicit Listener(Portfolio_MyOfferToPriceController& owner) : m_owner(owner) {}
    void changedGetNewPriceNoticS(const AppUserPreference::PriceNotices& alerts) override {
        m_owner.changedGetNewPriceNoticS(alerts);
    }

private:
    Portfolio_MyOfferToPriceController& m_owner;
};

// The tip band on top, the table under it ending 4 points above the bottom.
class Portfolio_MyOfferToPriceController::View : public QWidget {
public:
    // Both stay null until loadView sets them, and become null again if the widget is destroyed,
    // so resizeEvent tests each.
    QPointer<QLabel> tip;
    QPointer<PriceAlertRowList> table;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (tip) {
            tip->setGeometry(0, kTipTop, width(), kTipHeight);
        }
        if (table) {
            // The table starts at 6 + 50 = 56 and is 60 shorter than the view. In a view 300 high
            // it is 240 high and ends at 296. Below a height of 60 it gets height 0 and not a
            // negative one.
            table->setGeometry(0, kTipTop + kTipHeight, width(), std::max(0, height() - 60));
        }
    }
};

Portfolio_MyOfferToPriceController::Portfolio_MyOfferToPriceController(
    std::shared_ptr<const ReferencePort> reference)
    : m_reference(requirePort(std::move(reference), "Portfolio_MyOfferToPriceController")),
      m_listener(std::make_shared<Listener>(*this)) {}

Portfolio_MyOfferToPriceController::~Portfolio_MyOfferToPriceController() = default;

// The view has no layout: the label and the table get their places from View::resizeEvent, through
// the two pointers set on it here.
std::unique_ptr<QWidget> Portfolio_MyOfferToPriceController::loadView() {
    auto view = std::make_unique<View>();
    auto* label = adoptByParent(std::make_unique<QLabel>(localizedText("myOffer")), view.get());
    label->setFont(Fonts::labelFontOfSize(11));
    label->setWordWrap(true);
    // Without this the label would not paint the Window colour set in the palette below.
    label->setAutoFillBackground(true);
    label->setContentsMargins(6, 0, 6, 0);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("kline-powerDataBG"));
    label->setPalette(palette);
    m_tipsTextFiled = label;
    view->tip = label;

    PriceAlertRowList::Rows rows;
    rows.count = [this] { return static_cast<int>(m_dataSource.size()); };
    // Asked per row, because an alert with two or more thresholds takes a higher row than the
    // others.
    rows.height = [this](int row) { return heightOfRow(row); };
    rows.paint = [this](QPainter& painter, const QRect& rect, int row) {
        if (row < 0 || static_cast<size_t>(row) >= m_dataSource.size()) {
            return;
        }
        // The securities are read at each painting, so a name that has changed there shows at the
        // next repaint.
        m_cell.showDataCell(*m_dataSource[static_cast<size_t>(row)], m_reference->securities());
        m_cell.draw(painter, rect);
    };
    rows.buttonsTop = Portfolio_MyOfferToPriceControllerCell::kButtonsTop;
    rows.setAction = [this](int row) { setButtonAction(row); };
    rows.deleteAction = [this](int row) { deleteButtonAction(row); };
    rows.toolTip = [this](int row, const QRect& rect, QPoint at) {
        if (row < 0 || static_cast<size_t>(row) >= m_dataSource.size()) {
            return QString();
        }
        // nameRect starts after the width of the code, so the cell must hold this very row before
        // the pointer is tested against it.
        m_cell.showDataCell(*m_dataSource[static_cast<size_t>(row)], m_reference->securities());
        return m_cell.nameRect(rect).contains(at) ? m_cell.nameTip(rect) : QString();
    };
    m_tableView = adoptByParent(std::make_unique<PriceAlertRowList>(std::move(rows)), view.get());
    view->table = m_tableView;
    return view;
}

void Portfolio_MyOfferToPriceController::viewDidLoad() {
    ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName("g-background1"));
    // The first delegate slot of the engine; the history page registers in the second.
    Portfolio_offerToPrice::defaultPortfolio_offerToPrice()->setDelegate1(m_listener);
}

int Portfolio_MyOfferToPriceController::heightOfRow(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= m_dataSource.size()) {
        // A row outside the list gets the height of a one-line row.
        return 60;
    }
    return Portfolio_MyOfferToPriceControllerCell::heightOfRow(*m_dataSource[static_cast<size_t>(row)]);
}

void Portfolio_MyOfferToPriceController::onItemChangeWithStockCode() {
    const auto& alerts = Portfolio_offerToPrice::defaultPortfolio_offerToPrice()->priceNoticS();
    // An empty pull keeps the rows shown; a report with an empty list does clear them.
    if (alerts.empty()) {
        return;
    }
    changedGetNewPriceNoticS(alerts);
}

void Portfolio_MyOfferToPriceController::changedGetNewPriceNoticS(
    const AppUserPreference::PriceNotices& alerts) {
    // The list is stored even when there is no table yet; the callbacks will find it once the
    // table is built.
    m_dataSource = alerts;
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

void Portfolio_MyOfferToPriceController::setButtonAction(int row) {
    if (row < 0 || static_cast<size_t>(row) >= m_dataSource.size()) {
        return;
    }
    // The pane observes this notification and opens the add form with the code.
    PriceAlertNotifications::postShowAddOfferToPrice(m_dataSource[static_cast<size_t>(row)]->stockCode);
}

void Portfolio_MyOfferToPriceController::deleteButtonAction(int row) {
    if (row < 0 || static_cast<size_t>(row) >= m_dataSource.size()) {
        return;
    }
    // The engine reports the new list during the call, so the row is gone when the click ends.
    const auto alert = m_dataSource[static_cast<size_t>(row)];
    // `alert` is a copy of the list's element. The report replaces m_dataSource during this call,
    // and a reference into the old list would then be left dangling.
    Portfolio_offerToPrice::defaultPortfolio_offerToPrice()->removePriceNoticSingle(alert);
}

}  // namespace kq
