#pragma once

#include "features/marketoverview/core/BlockPageQuery.h"
#include "ui/quotes/BlockStocksTable.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QLabel;

namespace kq {

class BlockLayer;
class KQIndicatorView;
class KQWindowFrameView;
class MarketDataPort;
class SnapShotInternet;

// The sortable quote table of the stocks of one block: one row per member, an empty row until its page
// arrives, the rows in view asked for from the server, sorted there, when the block is chosen, 0.3 s after
// scrolling settles, on a header click and every 15 s while Hong Kong trades. A reply to any other page than
// the last is dropped. A double click opens the row's stock with the table's rows as the paging list, Return
// opens it alone. Asks and hears only while on screen. Main thread only.
class KQStockIndustryViewController : public KQBaseTableViewController, public BlockStocksTable {
public:
    using Rows = std::vector<std::shared_ptr<SnapShotInternet>>;

    static constexpr double kRefreshInterval = 15;
    static constexpr double kElasticity = 30;
    static constexpr std::string_view kDefaultSortColumn = "column5";
    static constexpr std::string_view kHongKongIndex = "EHSI";
    static constexpr int kWindowFrameHeight = 22;
    static constexpr int kSpinnerSize = 60;
    // The note along the table's bottom while US members' figures are withheld.
    static constexpr int kRightsNoteHeight = 20;
    static constexpr double kRightsNoteFontSize = 11;
    static constexpr std::string_view kUSComplianceKey = "USComplianceString";
    static constexpr std::string_view kUSLimitKey = "USLimit";
    static constexpr std::string_view kRightsNoteBackgroundKey = "kline-powerDataBG";
    static constexpr std::string_view kRightsNoteTextKey = "g-appColor";

    struct Hooks {
        std::function<void(const Rows& rows, int64_t index)> openStock;
        std::function<void(const std::string& code)> openStockCode;
        // Whether the market of the code trades now; unset: the judgement of the market data the table asks.
        std::function<bool(const std::string& code)> isOpenMarket;
        // Whether the user may see the code's live figures; unset: the user's market-data rights.
        std::function<bool(const std::string& code)> hasChannelPermission;
    };

    explicit KQStockIndustryViewController(std::shared_ptr<MarketDataPort> port);
    ~KQStockIndustryViewController() override;
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    int16_t byType() const { return m_byType; }
    void setByType(int16_t value) { m_byType = value; }
    void setClassName(std::string value) { m_ClassName = std::move(value); }
    void setGroupName(std::string value) { m_GroupName = std::move(value); }
    void setM_cMarket(uint8_t value) { m_cMarket = value; }
    void setM_cSecurityType(uint8_t value) { m_cSecurityType = value; }
    // 0 reads as 20.
    int64_t pageNmuber();
    void setPageNmuber(int64_t value) override { m_pageNmuber = value; }
    int64_t startIndex() const { return m_startIndex; }
    void setStartIndex(int64_t value) override { m_startIndex = value; }
    // Shown as the content of a panel of its own, with a title frame above the table; set before the view is
    // first needed.
    bool isWindow() const { return m_isWindow; }
    void setIsWindow(bool value) override { m_isWindow = value; }
    // The title frame of panel mode, made on first use.
    KQWindowFrameView* windowFrameView() override;
    // Centred on the table; nothing turns it.
    KQIndicatorView* progressIndicator() const { return m_progressIndicator; }
    // Shown while a member is a US security the user may not see the figures of, saying why.
    QLabel* rightsNote() const { return m_rightsNote; }
    const std::vector<std::string>& saveArray() const { return m_saveArray; }
    const Rows& rows() const { return m_rows; }
    const BlockPageQuery& query() const { return m_query; }

    // Shows the stocks of a sector; one without members changes nothing.
    void onItemBlockLayer(const std::shared_ptr<BlockLayer>& block) override;
    KQBaseTableViewController& tableController() override { return *this; }
    // Shows the stocks of the class and group set before.
    void reloadDataWhenHadBytype();
    void removeDataSource();
    void requestASnapshotData();
    // On screen: asks for the page and keeps the refresh timer; the link's loss stops the timer, a re-login
    // on screen starts it again.
    void play() override;
    void stop() override;

    struct CellText {
        QString text;
        int64_t alignment = 0;  // 0 left, 1 right, 2 centre
        QColor color;           // invalid: the cell's own colour
    };
    CellText cellText(const std::string& identifier, int64_t row) const;
    // The refresh timer's tick, as it fires.
    void onTimerForTesting() { onTimer(); }

protected:
    void initialize() override;
    void viewDidLoad() override;
    void addSubViews() override;
    void layoutSubViews() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    QString tableColumnConfigWithIdentifier(const std::string& identifier, TableColumn& column) override;
    void sortWithTableColumnIdentifier(const std::string& identifier, bool asc) override;
    void tableViewSelectionDidChangeAtRow(int64_t row) override { m_selectRow = row; }
    void tableViewDoubleActionAtRow(int64_t row) override;
    void onReturnKeyDownOfRow(int64_t row) override;
    void startRequest() override;
    void onTimer() override;
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;

private:
    class Sender;
    void reflashXuNiData();
    void onReceivePage(const Rows& rows);
    void reloadTable();
    void updateRightsNote();

    // The whole port, for the members' rights, the sector tree and the market clock beside the quotes the
    // base table asks for.
    const std::shared_ptr<MarketDataPort> m_port;
    Hooks m_hooks;
    bool m_isWindow = false;
    KQWindowFrameView* m_windowFrameView = nullptr;  // a child of the view
    KQIndicatorView* m_progressIndicator = nullptr;  // a child of the table
    QLabel* m_rightsNote = nullptr;                  // a child of the table
    int16_t m_byType = 0;
    std::shared_ptr<BlockLayer> m_blockLayer;
    std::string m_ClassName;
    std::string m_GroupName;
    bool m_hasClassAndGroup = false;
    uint8_t m_cMarket = 0;
    uint8_t m_cSecurityType = 0;
    std::vector<std::string> m_saveArray;
    int64_t m_startIndex = 0;
    int64_t m_pageNmuber = 0;
    int32_t m_sortID = 16;
    bool m_isASC = false;
    int64_t m_selectRow = 0;
    Rows m_rows;
    BlockPageQuery m_query;
    int64_t m_requestStart = 0;
    std::shared_ptr<Sender> m_sender;
};

}  // namespace kq
