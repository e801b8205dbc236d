#pragma once

#include "features/marketoverview/core/RankingQuery.h"
#include "ui/KQBaseViewController.h"
#include "ui/OwnerTimers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLabel;

namespace kq {

class KQRankingListView_OfSonView;
class MarketDataPort;
class RankingBatch;

// One ranking of the ranking screen: a bold title over the rows of the last reply. It asks when told to
// (reloadData), when it comes on screen and then every 5 s while the market of its group trades; a reply to
// any other request than the last is dropped, and the rows stay until an answer to the last one arrives. Off
// screen it neither asks nor hears. Main thread only.
class KQRankingListView_OfSonViewController : public KQBaseViewController {
public:
    static constexpr double kRefreshInterval = 5.0;
    static constexpr double kTitleFontSize = 12;
    static constexpr int kTitleTop = 2;
    static constexpr int kTableTop = 2;
    static constexpr std::string_view kPanelBackgroundKey = "g-background3";

    struct Environment {
        // The market data the panel asks; required.
        std::shared_ptr<MarketDataPort> port;
        // Whether the market of an index trades now; unset: the judgement of the market data the panel asks.
        std::function<bool(const std::string& code)> isOpenMarket;
        // Shows a security on the stock screen.
        std::function<void(const std::string& code)> openStock;
        // Sends the panel's asks with those of the screen's other panels; unset: each alone.
        std::shared_ptr<RankingBatch> together;
    };

    explicit KQRankingListView_OfSonViewController(Environment environment);
    ~KQRankingListView_OfSonViewController() override;

    uint8_t groupCode() const { return m_groupCode; }
    void setGroupCode(uint8_t value) { m_groupCode = value; }
    int32_t securityType() const { return m_securityType; }
    void setSecurityType(int32_t value) { m_securityType = value; }
    int32_t sortingType() const { return m_sortingType; }
    void setSortingType(int32_t value) { m_sortingType = value; }
    int32_t tagId() const { return m_tagId; }
    void setTagId(int32_t value) { m_tagId = value; }

    QLabel* nameTextField();
    KQRankingListView_OfSonView* tableView();
    const RankingQuery& query() const { return m_query; }
    bool isTimerRunning() const { return m_timer != 0; }

    // Points the panel at its ranking (the values set before) and asks for it.
    void reloadData();
    // Leaves the panel without a ranking: it asks for nothing until the next reloadData().
    void clean() override;
    void requestData();
    void onTimer();
    void play() override;
    void stop() override;
    void onUpdateCmd() override { requestData(); }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void setBackgroundColor() override;
    void addSubViews() override;

private:
    class Sender;
    void startTimer();
    void stopTimer();

    Environment m_environment;
    uint8_t m_groupCode = 0;
    int32_t m_securityType = 0;
    int32_t m_sortingType = 0;
    int32_t m_tagId = 0;
    bool m_hasRanking = false;
    QLabel* m_nameTextField = nullptr;               // a child of the view
    KQRankingListView_OfSonView* m_table = nullptr;  // a child of the view
    OwnerTimers::Id m_timer = 0;
    RankingQuery m_query;
    std::shared_ptr<Sender> m_sender;
};

}  // namespace kq
