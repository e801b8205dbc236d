#include "features/navigation/ui/KQNavgatorViewController.h"

#include "features/navigation/core/AnalysisPageAddress.h"
#include "features/navigation/core/SpecialtyTabs.h"
#include "features/navigation/core/TodayGreyMarket.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/navigation/ui/VQSepcialtyTabViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/Tools.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "platform/Bundle.h"
#include "platform/MarketClock.h"
#include "ui/Fonts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQButton.h"

#include <QGridLayout>

#include <array>
#include <utility>

namespace kq {

namespace {

using Feature = KQNavgatorViewController::Feature;

struct Button {
    Feature feature;
    // A key of the string tables.
    std::string_view caption;
};

constexpr std::array<Button, 15> kButtons = {{
    {Feature::Zixuan, "自选股"},
    {Feature::Xingutong, "新股通"},
    {Feature::Dalishi, "大利市"},
    {Feature::Wolun, "窝轮"},
    {Feature::Niuxiong, "牛熊证"},
    {Feature::Qizhi, "期指"},
    {Feature::Quanshangzhuizong, "券商追踪"},
    {Feature::Jingjisousuo, "经纪搜索"},
    {Feature::Tuijianxuangu, "推荐选股"},
    {Feature::Paihangbang, "排行榜"},
    {Feature::Bankuai, "板块"},
    {Feature::Zijinliuxiang, "资金流向"},
    {Feature::AH, "A+H"},
    {Feature::VaroView, "分析"},
    {Feature::TodayAnPan, "今日暗盘"},
}};

}  // namespace

KQNavgatorViewController::KQNavgatorViewController(Environment environment)
    : m_environment(std::move(environment)) {}

KQNavgatorViewController::~KQNavgatorViewController() = default;

std::unique_ptr<QWidget> KQNavgatorViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    view->resize(kWidth, kHeight);
    return view;
}

void KQNavgatorViewController::viewDidLoad() {
    auto* grid = adoptByParent(std::make_unique<QGridLayout>(), view());
    view()->setLayout(grid);
    const TextAttributes attributes{Fonts::systemFontOfSize(12), ThemeColors::colorWithName("g-appColor")};
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const Button& entry = kButtons[i];
        auto made = XQButton::highlightButtonWithTitle(QString::fromStdString(LocalizedString(entry.caption)),
                                                       std::nullopt, attributes);
        XQButton* button = adoptByParent(std::move(made), view());
        grid->addWidget(button, static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns);
        const Feature feature = entry.feature;
        QObject::connect(button, &QAbstractButton::clicked, this, [this, feature] { buttonAction(feature); });
        m_buttons.emplace_back(button);
    }
    button(Feature::Tuijianxuangu)->setVisible(m_environment.publicEdition);
}

QAbstractButton* KQNavgatorViewController::button(Feature feature) const {
    const auto index = static_cast<size_t>(feature);
    return index < m_buttons.size() ? m_buttons[index].data() : nullptr;
}

void KQNavgatorViewController::didClickButton() {
    if (m_environment.closeLauncher) {
        m_environment.closeLauncher();
    }
}

void KQNavgatorViewController::selectSpecialtyTab(std::string_view identifier) {
    ModeNavigationViewController* modes = m_environment.modes;
    if (!modes) {
        return;
    }
    modes->changeSelectedWithTabIndex(2);
    if (auto* specialty = dynamic_cast<VQSepcialtyTabViewController*>(modes->viewControllerAtIndex(2))) {
        specialty->selectTabWithIdentifier(identifier);
    }
}

void KQNavgatorViewController::buttonAction(Feature feature) {
    if (feature == Feature::VaroView) {
        varoViewButtonAction();
        return;
    }
    if (feature == Feature::TodayAnPan) {
        todayAnPanAction();
        return;
    }
    didClickButton();
    ModeNavigationViewController* modes = m_environment.modes;
    switch (feature) {
    case Feature::Zixuan:
        if (modes) {
            modes->changeSelectedWithTabIndex(0);
        }
        break;
    case Feature::Xingutong:
        if (modes) {
            modes->changeSelectedWithIdentifier(ModeNavigationViewController::kIdentifierIPO);
        }
        break;
    case Feature::Dalishi:
        if (m_environment.openDalishi) {
            m_environment.openDalishi();
        }
        break;
    case Feature::Wolun:
        selectSpecialtyTab(SpecialtyTabs::kWarrant);
        break;
    case Feature::Niuxiong:
        selectSpecialtyTab(SpecialtyTabs::kBullbear);
        break;
    case Feature::Qizhi:
        selectSpecialtyTab(SpecialtyTabs::kQizhi);
        break;
    case Feature::Quanshangzhuizong:
        selectSpecialtyTab(SpecialtyTabs::kBroker);
        break;
    case Feature::Jingjisousuo:
        selectSpecialtyTab(SpecialtyTabs::kBrokerSearch);
        break;
    case Feature::Tuijianxuangu:
        selectSpecialtyTab(SpecialtyTabs::kRecommends);
        break;
    case Feature::Paihangbang:
        selectSpecialtyTab(SpecialtyTabs::kRanking);
        break;
    case Feature::Bankuai:
        selectSpecialtyTab(SpecialtyTabs::kPlate);
        break;
    case Feature::Zijinliuxiang:
        selectSpecialtyTab(SpecialtyTabs::kMoneyFlow);
        break;
    case Feature::AH:
        if (modes) {
            modes->changeSelectedWithTabIndex(1);
        }
        if (m_environment.selectMarket) {
            m_environment.selectMarket(kA_HMarket);
        }
        break;
    case Feature::VaroView:
    case Feature::TodayAnPan:
        break;
    }
}

void KQNavgatorViewController::todayAnPanAction() {
    const auto calendar = m_environment.darkPool ? m_environment.darkPool() : nullptr;
    const int32_t marketDate = m_environment.marketDate ? m_environment.marketDate() : 0;
    const auto codes = TodayGreyMarket::codesOfToday(calendar.get(), marketDate, MarketClock::today());
    if (!codes) {
        const std::string message = LocalizedString("今日无暗盘报价信息");
        if (m_environment.showAlert) {
            m_environment.showAlert(message);
        } else {
            Tools::showAlertWithErrorMsg(message, LocalizedString("提示"), LocalizedString("确定"));
        }
        return;
    }
    for (const auto& code : *codes) {
        if (m_environment.openDalishiWithStockCode) m_environment.openDalishiWithStockCode(code);
    }
}

void KQNavgatorViewController::varoViewButtonAction() {
    const AppUser& user = AppUser::defaultUser();
    AnalysisPageAddress::Inputs inputs;
    inputs.host = m_environment.analysisHost;
    inputs.skinType = AppSetting::defaultSetting().skinType();
    inputs.language = AppSetting::defaultSetting().lang();
    inputs.org = user.org().value_or("");
    inputs.publicEdition = user.isLedrinox();
    inputs.passportID = user.UAPID().value_or("");
    const std::string address = AnalysisPageAddress::addressFor(inputs);
    if (!address.empty() && m_environment.openWebPage) {
        m_environment.openWebPage(address, m_environment.analysisTitle);
    }
}

}  // namespace kq
