/*
 * Builds a grid of launcher tiles from one constant table and sends each click to a controller or
 * callback of the Environment. viewDidLoad stores the tiles in m_buttons in table order, and
 * button and caption find them again by the numeric value of their Feature. buttonAction closes
 * the launcher before it switches a mode, tab or market, while the analysis and grey-market tiles
 * branch off earlier and do not close it here. The mode controller and the callbacks may be
 * missing and are checked before use.
 */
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
#include "ui/ImageUtils.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

#include <array>
#include <stdexcept>
#include <utility>

namespace kq {

namespace {

using Feature = KQNavgatorViewController::Feature;

// One tile's entry. The views point at string literals, which live as long as the program, so the
// table can be constexpr.
struct Button {
    Feature feature;
    // A key of the string tables.
    std::string_view caption;
    // The tile's picture, by asset name: the same in every skin.
    std::string_view image;
};

// The order counts twice: it is the order in the grid, and it has to match the numeric values of
// Feature, because button() uses the value as an index. An entry put in the wrong place would make
// lookups return another feature's tile.
constexpr std::array<Button, 15> kButtons = {{
    {Feature::Zixuan, "自选股", "launcher_watchlist"},
    {Feature::Xingutong, "新股通", "launcher_ipo"},
    {Feature::Dalishi, "大利市", "launcher_brokerqueue"},
    {Feature::Wolun, "窝轮", "launcher_warrants"},
    {Feature::Niuxiong, "牛熊证", "launcher_cbbc"},
    {Feature::Qizhi, "期指", "launcher_futures"},
    {Feature::Quanshangzhuizong, "券商追踪", "launcher_brokertracking"},
    {Feature::Jingjisousuo, "经纪搜索", "launcher_brokersearch"},
    {Feature::Tuijianxuangu, "推荐选股", "launcher_picks"},
    {Feature::Paihangbang, "排行榜", "launcher_rankings"},
    {Feature::Bankuai, "板块", "launcher_sectors"},
    {Feature::Zijinliuxiang, "资金流向", "launcher_moneyflow"},
    {Feature::AH, "A+H", "launcher_ah"},
    {Feature::VaroView, "分析", "launcher_analysis"},
    {Feature::TodayAnPan, "今日暗盘", "launcher_greymarket"},
}};

}  // namespace

KQNavgatorViewController::KQNavgatorViewController(Environment environment)
    : m_environment(std::move(environment)) {
    // Checked once here so that varoViewButtonAction can dereference both without a test. The
    // check reads the member because the parameter has already been moved from.
    if (!m_environment.user || !m_environment.setting) {
        throw std::invalid_argument("KQNavgatorViewController needs the signed-in user and the settings");
    }
}

KQNavgatorViewController::~KQNavgatorViewController() = default;

std::unique_ptr<QWidget> KQNavgatorViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    view->resize(kWidth, kHeight);
    return view;
}

void KQNavgatorViewController::viewDidLoad() {
    auto* grid = adoptByParent(std::make_unique<QGridLayout>(), view());
    view()->setLayout(grid);
    // Five tiles side by side fill the panel's width.
    grid->setContentsMargins(kGridMargin, kGridMargin, kGridMargin, kGridMargin);
    grid->setSpacing(0);
    const QColor captionColor = ThemeColors::colorWithName("g-appColor");
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const Button& entry = kButtons[i];
        // The whole tile takes the click: its picture with the caption under it. A caption may take two lines
        // (the English ones are longer than the tile is wide).
        XQButton* button = adoptByParent(XQButton::highlightButtonWithImage(QImage()), view());
        button->setFixedSize(kTileWidth, kTileHeight);
        // Created before the caption, because caption() takes the second label among the tile's
        // children.
        auto* picture = new QLabel(button);  // owned by the tile
        picture->setPixmap(QPixmap::fromImage(ImageUtils::imageNamed(entry.image)));
        picture->setAlignment(Qt::AlignCenter);
        picture->setGeometry(0, kTileImageTop, kTileWidth, kTileImageSide);
        auto* caption = new QLabel(QString::fromStdString(LocalizedString(entry.caption)), button);  // owned
        caption->setFont(Fonts::systemFontOfSize(12));
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption->setWordWrap(true);
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, captionColor);
        caption->setPalette(palette);
        caption->setGeometry(0, kTileCaptionTop, kTileWidth, kTileHeight - kTileCaptionTop);
        // Lets mouse events pass through the labels, so that the button itself gets hover and
        // press over its whole area.
        for (QLabel* part : {picture, caption})
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
        button->setToolTip(plainToolTip(caption->text()));
        // The index gives the cell: with five columns, tile 7 lands in row 1, column 2.
        grid->addWidget(button, static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns,
                        Qt::AlignCenter);
        const Feature feature = entry.feature;
        QObject::connect(button, &QAbstractButton::clicked, this, [this, feature] { buttonAction(feature); });
        m_buttons.emplace_back(button);
    }
    // Hidden but still created, so the later tiles keep their cells and their indexes in
    // m_buttons. This has to follow the loop, since button() returns null until the tile is
    // stored.
    button(Feature::Tuijianxuangu)->setVisible(m_environment.publicEdition);
}

// Null when the tile does not exist or does not hold exactly two labels; an extra label in a tile
// would therefore make this return null.
QLabel* KQNavgatorViewController::caption(Feature feature) const {
    QAbstractButton* tile = button(feature);
    const auto labels = tile ? tile->findChildren<QLabel*>() : QList<QLabel*>();
    return labels.size() == 2 ? labels[1] : nullptr;
}

QAbstractButton* KQNavgatorViewController::button(Feature feature) const {
    const auto index = static_cast<size_t>(feature);
    // Before viewDidLoad the list is empty, so any feature gives null.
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
    // The mode is switched first and the tab picked afterwards. Both calls use index 2 for the
    // specialty screen and have to change together if the modes are reordered.
    modes->changeSelectedWithTabIndex(2);
    // The cast gives null for a missing controller or one of another type; then only the mode
    // changes.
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
    // closeLauncher must leave this controller alive until the click is handled, because
    // m_environment is still read below.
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
        // Mode 1 is chosen before the market callback runs. Each is checked separately, so a
        // missing one does not hold up the other.
        if (modes) {
            modes->changeSelectedWithTabIndex(1);
        }
        if (m_environment.selectMarket) {
            m_environment.selectMarket(kA_HMarket);
        }
        break;
    // Both have returned above. They are listed, and there is no default, so that a compiler
    // warning on unhandled enumerators can point out a new Feature.
    case Feature::VaroView:
    case Feature::TodayAnPan:
        break;
    }
}

void KQNavgatorViewController::todayAnPanAction() {
    // Without a calendar source the pointer is null and the alert below appears. Without a market
    // date source 0 is passed, and codesOfToday then compares with the clock's date.
    const auto calendar = m_environment.darkPool ? m_environment.darkPool() : nullptr;
    const int32_t marketDate = m_environment.marketDate ? m_environment.marketDate() : 0;
    const auto codes = TodayGreyMarket::codesOfToday(calendar.get(), marketDate, MarketClock::today());
    // Only a missing calendar or one of another day leads to the message. A calendar of the right
    // day with no codes passes, and the loop below then opens nothing.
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
    const AppUser& user = *m_environment.user;
    // Collected on each click, so a skin or language changed since the last one is picked up.
    AnalysisPageAddress::Inputs inputs;
    inputs.host = m_environment.analysisHost;
    inputs.skinType = m_environment.setting->skinType();
    inputs.language = m_environment.setting->lang();
    inputs.org = user.org().value_or("");
    // Taken from the user, whereas the visibility of the recommendations tile depends on
    // m_environment.publicEdition.
    inputs.publicEdition = user.isLedrinox();
    inputs.passportID = user.UAPID().value_or("");
    const std::string address = AnalysisPageAddress::addressFor(inputs);
    // With an empty address or no callback the click ends here without a message.
    if (!address.empty() && m_environment.openWebPage) {
        m_environment.openWebPage(address, m_environment.analysisTitle);
    }
}

}  // namespace kq
