#pragma once

#include "features/stockdetail/core/VCM_CASStrip.h"
#include "features/stockdetail/ui/DetailPanel.h"
#include "ui/KQBaseViewController.h"

#include <memory>

namespace kq {

class KQAfterHourTradeInfoView;
class KQCAS_View;
class KQIEPV_View;
class KQPOS_View;
class KQVCM_View;

// The page's auction and volatility strip ("VCM"): the four Hong Kong panels stacked IEP, CAS/POS, VCM,
// and the after-hours panel over them, laid out by the strip's data (VCM_CASStrip); every assignment of
// its height reaches the page through highDidChange().
class KQVCM_CASViewController : public KQBaseViewController,
                                public DetailPanel,
                                private VCM_CASStrip::Listener {
public:
    // For `user`, the signed-in one, which outlives the strip.
    KQVCM_CASViewController(std::shared_ptr<MarketDataPort> port, const AppUser& user);
    // A strip over the environment a test gives.
    explicit KQVCM_CASViewController(VCM_CASStrip::Environment environment);
    ~KQVCM_CASViewController() override;

    QWidget* panelView() override { return view(); }
    double high() const override { return m_strip->high(); }
    void onItemChangeWithStockCode(const std::string& code) override {
        m_strip->onItemChangeWithStockCode(code);
    }

    VCM_CASStrip& strip() { return *m_strip; }
    KQIEPV_View* mKQIEPV_View() const { return m_iep; }
    KQCAS_View* mKQCAS_View() const { return m_cas; }
    KQPOS_View* mKQPOS_View() const { return m_pos; }
    KQVCM_View* mKQVCM_View() const { return m_vcm; }
    KQAfterHourTradeInfoView* mAfterTradeInfo_View() const { return m_afterHours; }

    void serverDidReLogin() override { m_strip->serverDidReLogin(isDisplayInScreen()); }
    void serverDidDisConnected() override { m_strip->serverDidDisConnected(); }
    void willResetSystem() override { m_strip->willResetSystem(); }
    void didResetSystem() override { m_strip->didResetSystem(isDisplayInScreen()); }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void highDidChange(int high) override;
    void panelHeightsDidChange() override { layoutPanels(); }
    void showCAS(const VCM_CASStrip::SessionRows& rows) override;
    void showPOS(const VCM_CASStrip::SessionRows& rows) override;
    void showVCM(const std::array<std::string, 4>& rows) override;
    void showIEP(const std::string& text, float price, float previousClose) override;
    void removeData() override;
    void showAfterHours(const std::array<std::string, 6>& values) override;
    void afterHoursDidChange(bool shown) override;
    void layoutPanels();

    std::shared_ptr<VCM_CASStrip> m_strip;
    KQIEPV_View* m_iep = nullptr;
    KQCAS_View* m_cas = nullptr;
    KQPOS_View* m_pos = nullptr;
    KQVCM_View* m_vcm = nullptr;
    KQAfterHourTradeInfoView* m_afterHours = nullptr;
};

}  // namespace kq
