#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "features/trade/ipo/core/IpoSession.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

struct IpoScreenHooks;
class PublicApplyStockView;

// The public-offer application window: a thin frame bar over the form. It hands the offer and the session's
// detail and cash to the form, checks and sends the application on OK and shows the broker's answer. Main
// thread.
class PublicApplyStockViewController : public QWidget {
public:
    static constexpr int kFrameBarHeight = 22;
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 560;

    // The outcome's prompt goes through `hooks`.
    PublicApplyStockViewController(IpoSession& session, std::shared_ptr<IpoScreenHooks> hooks,
                                   QWidget* parent = nullptr);

    void SetPubApplystockInfor(std::shared_ptr<TradeStuctData> record);
    // Checks and hands the application to the session; false when nothing was sent.
    bool EIPOPlaceOrder();

    PublicApplyStockView* mPublicApplyStockView() const { return m_form; }
    // Ends the window (the opener stops its modal loop).
    std::function<void()> closeWindow;

private:
    void fitForm();

    IpoSession& m_session;
    std::shared_ptr<IpoScreenHooks> m_hooks;
    PublicApplyStockView* m_form = nullptr;
};

}  // namespace kq
