#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/TradeStuctData.h"

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace kq {

// What the apply window knows of its form, whichever broker's it is: the row and the offer's terms go in,
// the filled view-model comes back on confirm. Main thread.
class KQIPOApplyFormView : public QWidget {
public:
    using QWidget::QWidget;

    std::function<void(KQDoveVideIPOApplyViewModel&)> confirmButtonClick;
    std::function<void()> cancelButtonClick;

    virtual KQDoveVideIPOApplyViewModel& viewModel() = 0;
    // The offer row, or an application to change (`isEIPO`).
    virtual void setItemData(std::shared_ptr<TradeStuctData> row) = 0;
    // `cash`: the session's cash record of the offer's currency; none before a cash reply.
    virtual void setEIPODetailItemData(const ResEIpoDetailList& detail, const TradeStuctData* cash) = 0;
    virtual void startLoading() = 0;
    virtual void stopLoading() = 0;

    // For the window and tests: picks quantity tier `row`.
    virtual void selectTier(int row) = 0;
    virtual QTableWidget* tableView() const = 0;
    virtual QCheckBox* loanApplyCheckButton() const = 0;
    virtual QPushButton* confirmButton() const = 0;
};

}  // namespace kq
