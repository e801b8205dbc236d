#pragma once

#include "features/stockdetail/core/DetailCardFrame.h"
#include "features/stockdetail/core/StockContributionModel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class SnapShotInternet;
class VEZQueryPageSnapShotResponse;
class VEZ_QueryIndexContribution_Ext_Response;

// The index-contribution card's data ("EHSI" and "EHSCEI"): every refresh is two steps, the contribution
// query (12122 → 12123: the constituents and their points), then one page snapshot of exactly those codes
// (18001 → 18002: their prices). A shown card with a code always asks, without data rule or permission,
// and asks again every 15 s while shown.
//
// Page-snapshot replies carry no request id and other screens' replies reach every subscriber, so a reply
// is taken only when it holds as many rows as the card has constituents, and merged by code: rows it lacks
// keep their prices.
class ContributionCard : public DetailCardFrame {
public:
    static constexpr double kHigh = 274;
    using ShowHandler = std::function<void(const StockContributionRows& rows)>;
    // The constituent's name as the security master lists it; empty for a code it lacks.
    using NameLookup = std::function<std::string(const std::string& code)>;

    static std::shared_ptr<ContributionCard> create(Environment environment, NameLookup names = nullptr);

    void setShowHandler(ShowHandler handler) { m_show = std::move(handler); }
    void setCleanHandler(std::function<void()> handler) { m_onClean = std::move(handler); }

    // The rows of the latest accepted contribution reply, in its order.
    const StockContributionRows& dataSoure() const { return m_dataSoure; }

    void onUpdateCmd() override;
    void requestFromServer() override;
    void openChannel() override;
    void clean() override;

    void onReceiveVEZ_QueryIndexContribution_Ext_Response(
        const VEZ_QueryIndexContribution_Ext_Response& reply);
    void onReceiveVEZQueryPageSnapShotResponse(const VEZQueryPageSnapShotResponse& reply);

    // The rows with the prices of the snapshots of their codes (a later snapshot of a code wins), in the
    // rows' order; empty when either list is empty or the counts differ.
    static StockContributionRows StockContributionModelDataSoure(
        const StockContributionRows& rows, const std::vector<std::shared_ptr<SnapShotInternet>>& snapShots);

private:
    ContributionCard(Environment environment, NameLookup names);
    std::vector<int16_t> messageKinds() const override;
    void handleResponse(const std::shared_ptr<const VEZBaseResponse>& response) override;

    NameLookup m_names;
    StockContributionRows m_dataSoure;
    ShowHandler m_show;
    std::function<void()> m_onClean;
};

}  // namespace kq
