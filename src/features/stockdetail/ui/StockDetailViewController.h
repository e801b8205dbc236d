#pragma once

#include "features/stockdetail/ui/StockDetailParts.h"
#include "platform/NotificationCenter.h"
#include "ui/ViewController.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class DetailPanel;
class DetailPlaceholderPanel;
class KQVCM_CASViewController;
class KQStockDetailOf_AH_ViewController;
class StockDetailOfFastTransactionViewController;
class KQLineView;
class MarketDataPort;
class StockDetailDataSourceDelegate;
class StockDetailOfIndicatorsViewController;
class StockDetailOfNominalPriceViewController;
class StockDetailTableView;
struct KQNameValueObject;
struct StockBaseInfor;

// The single-stock detail page: from the top the quote header, the indicators grid, the A/H strip, the
// quick-trade bar, the volatility-control strip and the scrolling list of cards that the security's type
// and the user's card settings choose. A change of security reaches every panel once, in that order after
// the card list; each panel's height is kept in the layout as it changes. A page whose host shows the chart
// beside it (`hiddenKline`) lists no chart card and ignores the stock-switch notification of the A/H
// controls. Main thread only.
class PackageOfferStrip;

class StockDetailViewController : public ViewController {
public:
    static constexpr std::string_view kNotificationChangeStock = "ChangePorfolioStockDetailWithFan";
    static constexpr std::string_view kNotificationRefreshTable = "StockDetailReflshTableViewData";
    static constexpr int kHeaderHeight = 90;
    static constexpr int kHeaderHeightUS = 110;
    static constexpr int kBannerHeight = 25;
    static constexpr int kDarkPoolRowHeight = 25;
    // The package offers of the banner.
    enum class PackageOffer { none, applyHK, buyHK, buyUS };
    // The grey-market venues of a code on its grey-market day (name: the venue, value: the code there);
    // empty on any other day.
    using DarkPoolVenues = std::function<std::vector<KQNameValueObject>(const std::string& code)>;
    // Makes the panel of one venue; without one (or when it makes nothing) the rows are placeholders.
    using DarkPoolPanelMaker = StockDetailParts::DarkPoolPanelMaker;

    // Over the market-data port, for the parts' user and settings (all required, std::invalid_argument);
    // `parts` go to the panels that use them.
    StockDetailViewController(bool hiddenKline, std::shared_ptr<MarketDataPort> port,
                              StockDetailParts parts = {});
    ~StockDetailViewController() override;

    // Shows the security with that code; a code the security master lacks shows under the name "--". An
    // empty code is ignored.
    void setStock(const std::string& code) { changeStockCode(code); }
    void changeStockCode(const std::string& code);
    // Shows that security; the one already shown changes nothing.
    void changeStockItem(std::shared_ptr<const StockBaseInfor> record);

    bool hiddenKline() const { return m_hiddenKline; }
    int32_t stockType() const { return m_stockType; }
    const std::shared_ptr<const StockBaseInfor>& stockBaseInfo() const { return m_stockBaseInfor; }

    void refreshIndicatorsView();
    void refreshViewController();
    void refreshAction();
    void bludeReflshDataAction();
    // Asked of the host when the page refreshes: refresh every other pane.
    void setRefreshOthers(std::function<void()> refresh) { m_refreshOthers = std::move(refresh); }

    // The package banner: decided for a code from the user's market-data rights. The shell hands the maker of
    // its offer strip, as no feature includes another's; without one (or when it makes nothing) the banner is
    // a titled card.
    void setOfferStripMaker(std::function<std::unique_ptr<PackageOfferStrip>()> maker) {
        m_offerStripMaker = std::move(maker);
    }
    PackageOffer packageOfferForStockCode(const std::string& code) const;
    void applyPkgChanged(const std::string& code);
    void authorityChanged();
    bool showApplyView() const { return m_showApplyView; }
    PackageOffer packageOffer() const { return m_packageOffer; }
    // The banner when the shell's maker made it; null before the banner or for the titled card.
    PackageOfferStrip* offerStrip() const { return m_offerStrip; }
    // The grey-market venue rows and the header's grey-market line.
    void setDarkPoolVenues(DarkPoolVenues venues);
    void loadDarkPool(const std::string& code);
    void didResetSystem();
    int16_t showDarkPoolView() const { return m_showDarkPoolView; }
    DetailPanel* darkPoolRow(size_t index);

    StockDetailOfNominalPriceViewController* quoteHeader() { return m_header.get(); }
    StockDetailDataSourceDelegate* dataSourceDelelegate() { return m_cards.get(); }
    StockDetailOfIndicatorsViewController* indicatorsPanel() { return m_indicators.get(); }
    KQStockDetailOf_AH_ViewController* ahPanel() { return m_ah.get(); }
    // Where another security asked for goes when this page is the main stock screen's right-hand pane: the
    // host switches the main screen to it. Elsewhere the page switches itself.
    void setOpenInMainScreen(std::function<void(const std::string& code)> open) {
        m_openInMainScreen = std::move(open);
    }
    // The A/H strip's partner: the main screen's right-hand pane hands it to the host, any other page
    // announces it to every page that is not.
    void askForOtherStock(const std::string& code);
    // A grey-market venue row's code: the main screen's right-hand pane hands it to the host, any other page
    // shows it itself.
    void showVenueCode(const std::string& code);
    // The quick-trade bar; the host sets its hooks (counts, alerts, trade and alert windows).
    StockDetailOfFastTransactionViewController* fastTransactionPanel() { return m_fastTransaction.get(); }
    KQVCM_CASViewController* vcmPanel() { return m_vcm.get(); }
    StockDetailTableView* tableview() { return m_table; }
    // The containers' geometry, for the layout's tests.
    QWidget* currentPriceView() { return m_currentPriceView; }
    QWidget* indicatorsView() { return m_indicatorsView; }
    QWidget* stockDetailOf_AH_View() { return m_ahView; }
    QWidget* fastTransactionView() { return m_fastTransactionView; }
    QWidget* mVCM_CAS_View() { return m_vcmView; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeStrip(QWidget* parent, DetailPanel& panel, bool bordered);
    void layoutPage();
    void startRightsObservation();

    const bool m_hiddenKline;
    AppUser& m_user;
    const AppSetting& m_setting;
    std::shared_ptr<MarketDataPort> m_port;
    DarkPoolPanelMaker m_darkPoolPanelMaker;
    std::shared_ptr<const StockBaseInfor> m_stockBaseInfor;
    int32_t m_stockType = -1;
    int m_headerHeight = kHeaderHeight;
    bool m_heightsKnown = false;

    std::unique_ptr<StockDetailOfNominalPriceViewController> m_header;
    std::unique_ptr<StockDetailOfIndicatorsViewController> m_indicators;
    std::unique_ptr<KQStockDetailOf_AH_ViewController> m_ah;
    std::function<void(const std::string&)> m_openInMainScreen;
    std::unique_ptr<StockDetailOfFastTransactionViewController> m_fastTransaction;
    std::unique_ptr<KQVCM_CASViewController> m_vcm;
    std::unique_ptr<StockDetailDataSourceDelegate> m_cards;

    QWidget* m_currentPriceView = nullptr;
    QWidget* m_indicatorsView = nullptr;
    QWidget* m_ahView = nullptr;
    QWidget* m_fastTransactionView = nullptr;
    QWidget* m_vcmView = nullptr;
    StockDetailTableView* m_table = nullptr;
    KQLineView* m_lineView = nullptr;

    std::function<void()> m_refreshOthers;
    ObserverToken m_changeStockObserver;
    ObserverToken m_refreshObserver;
    ObserverToken m_resetObserver;
    ObserverToken m_hkAuthorityObserver;
    ObserverToken m_applyPkgObserver;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    // The package banner, made on first use: the shell's offer strip, or a titled card without one.
    std::function<std::unique_ptr<PackageOfferStrip>()> m_offerStripMaker;
    std::unique_ptr<ViewController> m_applyPkgVC;
    PackageOfferStrip* m_offerStrip = nullptr;  // m_applyPkgVC when it is the strip
    bool m_showApplyView = false;
    PackageOffer m_packageOffer = PackageOffer::none;
    // Venue rows by "item<i>", made on first use and kept.
    std::map<std::string, std::unique_ptr<DetailPanel>> m_darkPoolVCMap;
    int16_t m_showDarkPoolView = 0;
    DarkPoolVenues m_darkPoolVenues;
};

}  // namespace kq
