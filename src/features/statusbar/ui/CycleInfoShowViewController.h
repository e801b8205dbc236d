#pragma once

#include "features/statusbar/core/IndexTickerModel.h"
#include "features/statusbar/ui/CycleInfoShowView.h"
#include "features/statusbar/ui/KQStateKlineShowView.h"
#include "ui/KQBaseViewController.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class AppSetting;
class QuotesPort;
class SecurityQuoteFeed;

// The status bar's index ticker: the user's one to three indices live side by side. While shown it asks
// for their snapshot page and keeps their push channels open (the index future brings the Hang Seng index
// along for its premium); a click opens the stock screen on the index, and resting on an index for 0.8 s
// shows the mini chart above the bar. Main thread only.
class CycleInfoShowViewController : public KQBaseViewController {
public:
    static constexpr double kKlineDelaySeconds = 0.8;

    // Over the market-data port (required), the row drawn under `setting` (the settings, which outlive the
    // ticker); `chart` makes the mini chart (none: no chart shows).
    CycleInfoShowViewController(std::shared_ptr<QuotesPort> port, const AppSetting& setting,
                                KQStateKlineShowView::ChartMaker chart = {});
    ~CycleInfoShowViewController() override;

    // Replaces the chosen indices: the channels close at once; the new ones are asked for while shown.
    void setStockIndexCodes(std::vector<std::string> codes);
    const std::vector<std::string>& indexCodes() const { return m_model.indexCodes(); }
    // Opens the stock screen on a code (the application's navigation).
    void setStockOpener(std::function<void(const std::string& code)> opener) { m_opener = std::move(opener); }

    CycleInfoShowView* showView();
    KQStateKlineShowView* klineView();
    const IndexTickerModel& model() const { return m_model; }
    // New figures of a code, as the quote cache holds them; redraws.
    void applyQuote(const std::string& code, const IndexQuote& quote);
    // The codes whose channels are open now.
    std::vector<std::string> subscribeItemCodes() const;

    void onUpdateCmd() override;
    void closeChannel() override;
    void setBackgroundColor() override {}

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void mouseChoosed(const CycleInfoItem& item, QPoint location);
    void mouseExit();
    void refreshView();

    std::shared_ptr<SecurityQuoteFeed> m_feed;
    IndexTickerModel m_model;
    QPointer<CycleInfoShowView> m_showView;
    // Lies over the window once shown, which then owns it.
    QPointer<KQStateKlineShowView> m_klineView;
    KQStateKlineShowView::ChartMaker m_chartMaker;
    const AppSetting& m_setting;
    std::function<void(const std::string&)> m_opener;
    bool m_mouseIn = false;
};

}  // namespace kq
