#pragma once

#include "features/chart/core/KlineItemKline.h"
#include "features/chart/core/MiniKlineCycle.h"
#include "features/chart/ui/KQMiniChartController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class AppSetting;
class AppUser;
class MiniKlineTabView;

// The small chart card ("迷你走势图" on the stock page): today's time-sharing or that of 2 to 5 days, or
// day, week, month or year bars, with zoom buttons that change the day count on time-sharing and the bar
// width on bars. Compact layout, fixed indicators (volume; moving averages on bars), no user chart setting.
// Every load checks the rights first; a removed A-share loads nothing; week, month and year bars close the
// channel before they load and do not follow the market.
class MiniKlineViewController : public KQMiniChartController {
    Q_OBJECT

public:
    // The rights are those of `user`, the tabs in the language of `setting`; both outlive the card.
    MiniKlineViewController(std::shared_ptr<MarketDataPort> manager, const AppUser& user,
                            const AppSetting& setting, ViewController* parentVC = nullptr);
    ~MiniKlineViewController() override;

    void onUpdateCmd() override;
    void changeTabItem();
    void tabBarAction(int tag);
    void zoomInClicked();
    void zoomOutClicked();

    int64_t currentSelectTab() const { return m_currentSelectTab; }
    int64_t fsDays() const { return m_fsDays; }
    MiniKlineTabView* tabView() const { return m_tabView; }
    const std::shared_ptr<KlineItem>& item();
    // The steps of the last load, for the screen's tests.
    const std::vector<MiniKlineCycle::Step>& lastSteps() const { return m_lastSteps; }

    // The rights rules the card asks before a load; tests install their own.
    struct Rights {
        std::function<bool(const std::string& code)> hasPermission;
        std::function<bool(const std::string& code)> isRemovedAShare;
    };
    void setRights(Rights rights) { m_rights = std::move(rights); }
    // The rights of `user` (which outlives them), the live-data rule asking `port` which securities are
    // grey.
    static Rights defaultRights(std::shared_ptr<const MarketDataPort> port, const AppUser& user);

protected:
    QWidget* makeStrip(QWidget* parent) override;
    int stripHeight() const override;
    void refreshLive() override;

private:
    void clearChart(bool withoutRights);
    void requestFS(int32_t days);
    void requestBars(int64_t chartingType);
    void putBars(const std::vector<DayBarDiao>& bars, bool update);
    void putDay(const TimeSharingViewController::Day& day);

    const AppSetting& m_setting;
    MiniKlineTabView* m_tabView = nullptr;
    int64_t m_currentSelectTab = MiniKlineCycle::kTabFS;
    int64_t m_fsDays = 0;
    std::vector<MiniKlineCycle::Step> m_lastSteps;
    Rights m_rights;
};

}  // namespace kq
