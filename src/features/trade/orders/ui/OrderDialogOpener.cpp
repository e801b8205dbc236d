#include "features/trade/orders/ui/OrderDialogOpener.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>

#include "features/trade/orders/core/OrderListSession.h"
#include "features/trade/orders/core/TradeListQueries.h"
#include "trade/messages/TradeStuctData.h"
#include "ui/LocalizedText.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/XQPromptView.h"

namespace kq {

namespace {

constexpr std::string_view kNotLoggedIn = "未登录交易账户";

QString describe(const TradeStuctData& order) {
    return QStringLiteral("%1 %2  %3 × %4")
        .arg(QString::fromStdString(order.order_id().value_or("")),
             QString::fromStdString(order.stock_code().value_or("")),
             QString::fromStdString(order.order_price().value_or("")),
             QString::fromStdString(order.order_qty().value_or("")));
}

void reportFailure(int32_t result, const std::string& message, std::string_view fallback) {
    if (result == 1) {
        XQPromptView::showSuccess(localizedText("提交成功"));
        return;
    }
    XQPromptView::showError(message.empty() ? localizedText(fallback) : QString::fromStdString(message));
}

// The default: the shared confirmation panel, then the request over the trading broker's link.
class DefaultOrderDialogOpener final : public OrderDialogOpener {
public:
    void QueryCanclePlaceOrder(const std::shared_ptr<TradeStuctData>& order, QWidget*) override {
        auto& session = OrderListSession::app();
        const std::string org = session.currTradeOrg();
        if (!session.tradeAccount(org)) {
            XQPromptView::showError(localizedText(kNotLoggedIn));
            return;
        }
        if (!session.link(org) || !order) {
            return;
        }
        if (JZVConfirmView::runModalWithTitle(localizedText("撤单确认"), describe(*order)) !=
            JZVConfirmView::kResponseOK) {
            return;
        }
        OrderActions::cancelOrder(*order, [](int32_t result, const std::string& message) {
            reportFailure(result, message, "撤单失败");
        });
    }

    void QueryModifyPlaceOrder(const std::shared_ptr<TradeStuctData>& order, QWidget* parent) override {
        auto& session = OrderListSession::app();
        const std::string org = session.currTradeOrg();
        if (!session.link(org) || !session.tradeAccount(org)) {
            XQPromptView::showError(localizedText(kNotLoggedIn));
            return;
        }
        if (!order) {
            return;
        }
        QDialog dialog(parent);
        dialog.setWindowTitle(localizedText("改单确认"));
        auto* form = new QFormLayout(&dialog);
        auto* price = new QLineEdit(QString::fromStdString(order->order_price().value_or("")), &dialog);
        price->setValidator(new QDoubleValidator(0, 1e9, 4, price));
        auto* quantity = new QLineEdit(QString::fromStdString(order->order_qty().value_or("")), &dialog);
        quantity->setValidator(new QIntValidator(1, 100'000'000, quantity));
        form->addRow(localizedText("委托价格"), price);
        form->addRow(localizedText("委托数量"), quantity);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        form->addRow(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        if (dialog.exec() != QDialog::Accepted || !price->hasAcceptableInput() ||
            !quantity->hasAcceptableInput()) {
            return;
        }
        const QString content =
            QStringLiteral("%1 → %2 × %3").arg(describe(*order), price->text(), quantity->text());
        if (JZVConfirmView::runModalWithTitle(localizedText("改单确认"), content) !=
            JZVConfirmView::kResponseOK) {
            return;
        }
        OrderActions::modifyOrder(
            *order, price->text().toStdString(), quantity->text().toStdString(),
            [](int32_t result, const std::string& message) { reportFailure(result, message, "改单失败"); });
    }
};

std::unique_ptr<OrderDialogOpener>& installed() {
    static std::unique_ptr<OrderDialogOpener> opener;
    return opener;
}

}  // namespace

OrderDialogOpener& OrderDialogOpener::current() {
    static DefaultOrderDialogOpener fallback;
    return installed() ? *installed() : fallback;
}

void OrderDialogOpener::install(std::unique_ptr<OrderDialogOpener> opener) {
    installed() = std::move(opener);
}

}  // namespace kq
