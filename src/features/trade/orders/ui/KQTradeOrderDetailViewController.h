#pragma once

#include <QDialog>

#include <vector>

#include "features/trade/orders/core/KQTradeOrderDetailModel.h"

class QTableWidget;

namespace kq {

class KQWindowFrameView;

// The trade detail sheet: one trade record as 13 labelled rows in a framed, white panel.
class KQTradeOrderDetailViewController : public QDialog {
public:
    explicit KQTradeOrderDetailViewController(QWidget* parent = nullptr);

    void setDataSource(std::vector<KQTradeOrderDetailModel> rows);
    const std::vector<KQTradeOrderDetailModel>& dataSource() const { return m_dataSource; }
    void setTitle(const QString& title);
    QTableWidget* tableView() const { return m_tableView; }

    // Shows the record modally, titled "订单详情".
    static void showUserConfirmation(const std::shared_ptr<TradeStuctData>& record, std::string_view org,
                                     const std::optional<std::string>& tradeAccount,
                                     const TradeNameLookup& names, QWidget* parent);
    // Non-modal, for screenshots and tests: the sheet made and shown, owned by `parent`.
    static KQTradeOrderDetailViewController* makeSheet(const TradeStuctData& record, std::string_view org,
                                                       const std::optional<std::string>& tradeAccount,
                                                       const TradeNameLookup& names, QWidget* parent);

private:
    std::vector<KQTradeOrderDetailModel> m_dataSource;
    KQWindowFrameView* m_windowFrameView = nullptr;
    QTableWidget* m_tableView = nullptr;
};

}  // namespace kq
