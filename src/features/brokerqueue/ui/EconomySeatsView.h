#pragma once

#include "features/brokerqueue/core/EconomySeatFilters.h"
#include "features/brokerqueue/core/EconomySeatsArrangement.h"
#include "features/brokerqueue/core/EconomySeatsClicks.h"
#include "features/brokerqueue/core/EconomySeatsMenus.h"
#include "features/brokerqueue/ui/EconomySeatsCompanYCell.h"
#include "platform/NotificationCenter.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;

namespace kq {

class AppSetting;
class AppUser;
class EconomySeatsTable;
class KQEconomySeatMaskView;
class MarketDataPort;
struct QuoteSnapshot;

// The broker queue of one security: the bid side's seats on the left, the ask side's on the right, ten rows
// of four each, under the side titles and best prices; a button switches the show type (kept per user), a
// second one is the settings entry its host wires. The user's seat filters mark every seat; a right click
// adds or removes filters, a double click opens broker tracking; users with delayed data see a sample
// queue under covers. The hosts feed it broker lists and quotes; it subscribes to nothing itself.
class EconomySeatsView : public QWidget, public EconomySeatsCompanYCellDelegate {
public:
    static constexpr int kTitleWidth = 60;
    static constexpr int kTitleHeight = 20;
    static constexpr std::string_view kShowTypeKey = "kBrokerSeatShowType";

    // What the view reaches outside itself; every member has a default but the two hooks, the user and the
    // settings.
    struct Environment {
        // Required (std::invalid_argument): the signed-in user the cells, the covers and the defaults below
        // read, and the settings of the covers' skin and the broker names' language; both outlive the view.
        const AppUser* user = nullptr;
        const AppSetting* setting = nullptr;
        // Unset: the broker table of `port`, then required.
        std::function<std::optional<std::string>(int32_t seat, bool anpan)> brokerName;
        std::function<std::optional<EconomySeatFilters::Filters>()> storedFilters;
        // Stores and saves the list, before any notice of the change goes out.
        std::function<void(const EconomySeatFilters::Filters&)> storeFilters;
        std::function<std::optional<std::string>()> storedShowType;
        std::function<void(int16_t)> storeShowType;
        // Whether the user may see this security's data (the best prices are emptied otherwise); unset: the
        // user's rights over `port`, then required.
        std::function<bool(const std::string& code)> hasPermission;
        std::shared_ptr<const MarketDataPort> port;
        // Shows a menu at a screen point and returns the chosen item, or null.
        std::function<QAction*(QMenu& menu, const QPoint& at)> popUp;
        NotificationCenter* center = nullptr;
        std::function<void(const EconomySeatsClicks::Jump&)> openTracking;
        std::function<void()> openLV2;
    };

    explicit EconomySeatsView(Environment environment, QWidget* parent = nullptr);
    ~EconomySeatsView() override;

    // Each side that holds exactly 40 values is rewritten and only its table reloads.
    void LoadViewBlockStock(const EconomySeatsArrangement::SideList& bid,
                            const EconomySeatsArrangement::SideList& sell);
    // The best prices of the quote above the tables; empty texts without the right to see them.
    void loadBestPrices(const QuoteSnapshot* quote, const std::string& stockCode);
    void clearAllViewData();
    void ReloadData();

    const std::string& stockCode() const { return m_stockCode; }
    void setStockCode(std::string code) { m_stockCode = std::move(code); }
    bool anpan() const { return m_anpan; }
    void setAnpan(bool anpan) { m_anpan = anpan; }
    int16_t showType() const { return m_iFalg; }
    bool hasPermission(const std::string& code) const { return m_env.hasPermission(code); }

    void setFilterArray(std::optional<EconomySeatFilters::Filters> filters);
    void storeFilters(const EconomySeatFilters::Filters& filters) { m_env.storeFilters(filters); }
    void reloadStoredFilters() { setFilterArray(m_env.storedFilters()); }
    // Tells the other views and the forms that the stored list changed as a whole.
    void announceStoredChange();
    const EconomySeatFilters& filters() const { return m_filters; }

    void addMaskView();
    void removeMaskView();
    bool isMasked() const;

    QAbstractButton* settingButton() const { return m_settingButton; }
    QAbstractButton* switchButton() const { return m_switchButton; }
    void SetButtonClicked();

    // For the hosts' tests and the screenshots: the sides as they stand.
    const EconomySeatsArrangement::Rows& dataSource() const { return m_dataSource; }
    const EconomySeatsArrangement::Rows& dataSellSource() const { return m_dataSellSource; }
    EconomySeatsTable* tableView() const { return m_tableView; }
    EconomySeatsTable* tableSellView() const { return m_tableSellView; }
    QLabel* buyPriceLabel() const { return m_buyPrice; }
    QLabel* sellPriceLabel() const { return m_sellPrice; }
    KQEconomySeatMaskView* maskViewAsk() const { return m_maskViewAsk; }
    KQEconomySeatMaskView* maskViewBid() const { return m_maskViewBid; }

    // The cell's clicks.
    void didClickedItem(const std::optional<std::string>& broker, const std::string& seat) override;
    void rightMouseDown(const QPoint& globalPos, const std::optional<std::string>& broker,
                        const std::string& seat, bool hidden) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutSubviews();
    void filterDatasource();
    void addFilter(const Notification& notification);
    void AkeyToTrack(int16_t type);
    void cancelAkeyToTrack();
    void announce(nlohmann::json userInfo);
    void makeupData();
    void fillDefaults();

    Environment m_env;
    EconomySeatsArrangement::Rows m_dataSource;
    EconomySeatsArrangement::Rows m_dataSellSource;
    EconomySeatFilters m_filters;
    int16_t m_iFalg = 0;
    bool m_anpan = false;
    std::string m_stockCode;
    // What the open (or last) menu acts on.
    EconomySeatsMenus::Removal m_indexSet;
    std::shared_ptr<KQBrokerSeatSettingModel> m_tempModel;

    QLabel* m_buyTitle = nullptr;
    QLabel* m_buyPrice = nullptr;
    QLabel* m_sellTitle = nullptr;
    QLabel* m_sellPrice = nullptr;
    QAbstractButton* m_switchButton = nullptr;
    QAbstractButton* m_settingButton = nullptr;
    EconomySeatsTable* m_tableView = nullptr;
    EconomySeatsTable* m_tableSellView = nullptr;
    KQEconomySeatMaskView* m_maskViewAsk = nullptr;
    KQEconomySeatMaskView* m_maskViewBid = nullptr;
    ObserverToken m_akeyTrack;
};

}  // namespace kq
