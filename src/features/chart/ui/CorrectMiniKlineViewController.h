#pragma once

#include "features/chart/core/KlineItemFS.h"
#include "features/chart/ui/KQMiniChartController.h"

#include <memory>

namespace kq {

class VQReportTitleView;

// A small chart of today's time-sharing under a one-line quote strip, optionally under a title bar: the
// detail page's underlying stock card ("相关正股"), each cell of the market lists' grid and the status bar's
// hover chart. It knows only today's minutes, applies no user chart setting and keeps the strip current
// from the quote.
class CorrectMiniKlineViewController : public KQMiniChartController {
    Q_OBJECT

public:
    explicit CorrectMiniKlineViewController(std::shared_ptr<MarketDataPort> manager,
                                            ViewController* parentVC = nullptr);
    ~CorrectMiniKlineViewController() override;

    void onUpdateCmd() override;
    void requestFS();
    void cleanContext();
    // Closes the channel, clears the chart and the strip and forgets the code.
    void clean();
    VQReportTitleView* reportView() const { return m_reportView; }
    const std::shared_ptr<KlineItemFS>& item() const { return m_item; }

protected:
    QWidget* makeStrip(QWidget* parent) override;
    int stripHeight() const override;
    void refreshLive() override;

private:
    void applyDay(const TimeSharingViewController::Day& day);
    void updateStrip();

    VQReportTitleView* m_reportView = nullptr;
    std::shared_ptr<KlineItemFS> m_item;
};

}  // namespace kq
