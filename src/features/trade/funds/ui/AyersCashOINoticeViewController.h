#pragma once

#include "features/trade/funds/core/AyersCashOINoticeModel.h"
#include "features/trade/funds/ui/CashOINoticeFormView.h"

class QGridLayout;
class QLabel;

namespace kq {

// The Ayers-family deposit and withdrawal notice form of the tab "存取款通知": the deposit page with its
// voucher picture (chosen, then uploaded to the broker's file server) and the withdraw page. The rules are
// AyersCashOINoticeModel's. Main thread only.
class AyersCashOINoticeViewController : public CashOINoticeFormView<AyersCashOINoticeModel> {
public:
    explicit AyersCashOINoticeViewController(QWidget* parent, AyersQVBNoticeLink::SessionSource source,
                                             AyersQVBNoticeForm::SettingsSource settings = {});

    void changed() override;

private:
    void buildDeposit(QGridLayout* grid) override;
    void buildWithdraw() override;

    QLabel* m_inNotice = nullptr;
    QLabel* m_outNotice = nullptr;
};

}  // namespace kq
