#pragma once

#include "features/brokerqueue/core/DalishiGrid.h"
#include "features/brokerqueue/ui/KQDalishiViewController.h"
#include "ui/KQBaseViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class AppSetting;
class AppUser;
class MarketDataPort;

// The content of the broker-queue window: up to nine panels side by side (DalishiGrid), made one at a time,
// each new security going to the first empty panel. The window grows by a column or a row for a new panel
// and is centred again, as long as it stays smaller than the visible area of the screen it is on.
class KQMultipleDalishiViewController : public KQBaseViewController {
public:
    // The visible area the window must stay inside; that of the window's screen unless set.
    using VisibleArea = std::function<DalishiGrid::Size(QWidget* window)>;

    // Its panels are for `user` in `setting`, which outlive the window.
    KQMultipleDalishiViewController(std::shared_ptr<MarketDataPort> port, AppUser& user,
                                    const AppSetting& setting, KQDalishiViewController::Hooks hooks,
                                    VisibleArea visibleArea = {});
    ~KQMultipleDalishiViewController() override;

    // One more empty panel, the window grown for it; false, and nothing changed, when it does not fit.
    bool addMoreView();
    // The code to the first empty panel, unless a panel shows it already.
    void onItemChangeWithStockCode(const std::string& code);

    const std::vector<KQDalishiViewController*>& vcArray() const { return m_panels; }
    const DalishiGrid& grid() const { return m_grid; }
    DalishiGrid::Size frame() const { return m_grid.frame(); }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void setBackgroundColor() override;
    void addSubViews() override;

private:
    void addOneMoreView();
    void expandWindowFrame();
    DalishiGrid::Size visibleArea();

    std::shared_ptr<MarketDataPort> m_port;
    AppUser& m_user;
    const AppSetting& m_setting;
    KQDalishiViewController::Hooks m_hooks;
    VisibleArea m_visibleArea;
    DalishiGrid m_grid;
    std::vector<KQDalishiViewController*> m_panels;
};

}  // namespace kq
