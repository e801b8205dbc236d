#pragma once

#include "features/pricealert/core/Portfolio_offerToPrice.h"
#include "features/pricealert/ui/Portfolio_MyOfferToPriceControllerCell.h"
#include "ui/ViewController.h"

#include <QPointer>

#include <memory>

class QLabel;

namespace kq {

class PriceAlertRowList;
class ReferencePort;

// The user's alerts page of the price-alert pane: a fixed tip band over one row per alerted security, in the
// engine's order (the newest first, 30 at most). Set opens the add form on the row's security; delete removes
// the alert at once. The rows are always the list the engine last reported. Main thread only.
class Portfolio_MyOfferToPriceController : public ViewController {
public:
    static constexpr int kTipTop = 6;
    static constexpr int kTipHeight = 50;

    // The rows are named from `reference`'s security master (required).
    explicit Portfolio_MyOfferToPriceController(std::shared_ptr<const ReferencePort> reference);
    ~Portfolio_MyOfferToPriceController() override;

    // Reloads from the engine's alerts; none leaves the rows as they are.
    void onItemChangeWithStockCode();
    void changedGetNewPriceNoticS(const AppUserPreference::PriceNotices& alerts);

    void setButtonAction(int row);
    void deleteButtonAction(int row);
    int heightOfRow(int row) const;

    const AppUserPreference::PriceNotices& dataSource() const { return m_dataSource; }
    PriceAlertRowList* tableView() const { return m_tableView; }
    QLabel* tipsTextFiled() const { return m_tipsTextFiled; }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    class Listener;
    class View;

    std::shared_ptr<const ReferencePort> m_reference;
    AppUserPreference::PriceNotices m_dataSource;
    Portfolio_MyOfferToPriceControllerCell m_cell;
    std::shared_ptr<Listener> m_listener;
    QPointer<PriceAlertRowList> m_tableView;
    QPointer<QLabel> m_tipsTextFiled;
};

}  // namespace kq
