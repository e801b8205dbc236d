#include "features/stockdetail/ui/KQVCM_CASViewController.h"

#include "features/stockdetail/ui/DetailCardViewController.h"
#include "features/stockdetail/ui/KQAfterHourTradeInfoView.h"
#include "features/stockdetail/ui/KQCAS_View.h"
#include "features/stockdetail/ui/KQIEPV_View.h"
#include "features/stockdetail/ui/KQPOS_View.h"
#include "features/stockdetail/ui/KQVCM_View.h"
#include "ui/QtOwnership.h"

namespace kq {

namespace {

VCM_CASStrip::Environment environmentOf(std::shared_ptr<MarketDataPort> port, const AppUser& user) {
    VCM_CASStrip::Environment environment;
    environment.port = std::move(port);
    environment.user = &user;
    return environment;
}

}  // namespace

KQVCM_CASViewController::KQVCM_CASViewController(std::shared_ptr<MarketDataPort> port, const AppUser& user)
    : KQVCM_CASViewController(environmentOf(std::move(port), user)) {}

KQVCM_CASViewController::KQVCM_CASViewController(VCM_CASStrip::Environment environment)
    : m_strip(VCM_CASStrip::create(std::move(environment))) {
    m_strip->setListener(this);
    view();
    // The strip hears reconnects and resets from its creation on.
    addNotification();
}

KQVCM_CASViewController::~KQVCM_CASViewController() {
    m_strip->setListener(nullptr);
}

void KQVCM_CASViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    QWidget* root = view();
    root->setAutoFillBackground(true);
    // Later panels lie above earlier ones where they overlap.
    m_vcm = adoptByParent(std::make_unique<KQVCM_View>(), root);
    m_cas = adoptByParent(std::make_unique<KQCAS_View>(), root);
    m_pos = adoptByParent(std::make_unique<KQPOS_View>(), root);
    m_iep = adoptByParent(std::make_unique<KQIEPV_View>(), root);
    m_afterHours = adoptByParent(std::make_unique<KQAfterHourTradeInfoView>(), root);
    m_afterHours->hide();
    auto* strip = static_cast<DetailCardView*>(root);
    strip->setLayoutRule([this](QWidget&) { layoutPanels(); });
}

std::unique_ptr<QWidget> KQVCM_CASViewController::loadView() {
    return std::make_unique<DetailCardView>();
}

void KQVCM_CASViewController::layoutPanels() {
    if (!m_vcm) {
        return;
    }
    const int width = view()->width();
    const auto place = [&](QWidget* panel, VCM_CASStrip::Panel which) {
        panel->setGeometry(0, m_strip->panelTop(which), width, m_strip->shownHeight(which));
    };
    place(m_iep, VCM_CASStrip::IEP);
    place(m_cas, VCM_CASStrip::CAS);
    place(m_pos, VCM_CASStrip::POS);
    place(m_vcm, VCM_CASStrip::VCM);
    m_afterHours->setGeometry(view()->rect());
}

void KQVCM_CASViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    m_strip->viewWillAppear();
}

void KQVCM_CASViewController::viewWillDisappear() {
    KQBaseViewController::viewWillDisappear();
    m_strip->viewWillDisappear();
}

void KQVCM_CASViewController::highDidChange(int /*high*/) {
    DetailPanel::highDidChange();
}

void KQVCM_CASViewController::showCAS(const VCM_CASStrip::SessionRows& rows) {
    m_cas->showData(rows);
}

void KQVCM_CASViewController::showPOS(const VCM_CASStrip::SessionRows& rows) {
    m_pos->showPOSData(rows);
}

void KQVCM_CASViewController::showVCM(const std::array<std::string, 4>& rows) {
    m_vcm->showData(rows);
}

void KQVCM_CASViewController::showIEP(const std::string& text, float price, float previousClose) {
    m_iep->showData(text, price, previousClose);
}

void KQVCM_CASViewController::removeData() {
    for (AuctionRowsPanel* panel :
         {static_cast<AuctionRowsPanel*>(m_vcm), static_cast<AuctionRowsPanel*>(m_cas),
          static_cast<AuctionRowsPanel*>(m_pos), static_cast<AuctionRowsPanel*>(m_iep)}) {
        panel->removData();
    }
}

void KQVCM_CASViewController::showAfterHours(const std::array<std::string, 6>& values) {
    m_afterHours->showData(values);
}

void KQVCM_CASViewController::afterHoursDidChange(bool shown) {
    if (!shown) {
        m_afterHours->removData();
    }
    m_afterHours->setIsShown(shown);
    m_afterHours->setVisible(shown);
    if (shown) {
        m_afterHours->raise();
    }
}

}  // namespace kq
