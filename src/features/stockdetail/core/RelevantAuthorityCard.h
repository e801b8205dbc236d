#pragma once

#include "features/stockdetail/core/DetailCardFrame.h"
#include "features/stockdetail/core/RelevantAuthorityRows.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class VEZQueryPageSnapShotResponse;

// The related-warrants card's data: the table reports the codes of the rows in view, the card asks one
// "custom" page snapshot of exactly those codes (page count = the number of codes) and hands back, as rows,
// the snapshots of those codes. No push channel, no polling, no data rule: it asks when it comes on screen,
// on a change of security and when the table's scroll settles.
//
// Every subscriber hears every page-snapshot reply, so a reply is taken only when its code list is as
// long as the request's, and only its snapshots of requested codes count.
class RelevantAuthorityCard : public DetailCardFrame {
public:
    static constexpr double kHigh = 270;
    using ShowHandler = std::function<void(const std::vector<RelevantAuthorityCardModel>& rows)>;
    // The table's rebuild for a new security; it reports its first range through
    // changeShowTableView_itemCodes().
    using CodeHandler = std::function<void(const std::string& code)>;

    static std::shared_ptr<RelevantAuthorityCard> create(Environment environment);

    void setShowHandler(ShowHandler handler) { m_show = std::move(handler); }
    void setCodeHandler(CodeHandler handler) { m_onCode = std::move(handler); }
    void setCleanHandler(std::function<void()> handler) { m_onClean = std::move(handler); }

    // The codes the table last reported; unset at first and after clean().
    const std::optional<std::vector<std::string>>& requestArray() const { return m_requestArray; }
    // From the table: the codes of its range to refresh (unset when the range no longer fits its rows).
    void changeShowTableView_itemCodes(std::optional<std::vector<std::string>> codes);

    void onUpdateCmd() override;
    void requestFromServer() override;
    void openChannel() override {}
    void clean() override;

    void onReceiveVEZQueryPageSnapShotResponse(const VEZQueryPageSnapShotResponse& reply);
    // The snapshots of requested codes, in reply order.
    std::vector<RelevantAuthorityCardModel> change_SnapShotInternet_TO_RelevantAuthorityCardModel(
        const VEZQueryPageSnapShotResponse& reply) const;

private:
    explicit RelevantAuthorityCard(Environment environment) : DetailCardFrame(std::move(environment)) {}
    void changeStockCode(const std::string& code) override;
    std::vector<int16_t> messageKinds() const override;
    void handleResponse(const std::shared_ptr<const VEZBaseResponse>& response) override;

    std::optional<std::vector<std::string>> m_requestArray;
    ShowHandler m_show;
    CodeHandler m_onCode;
    std::function<void()> m_onClean;
};

}  // namespace kq
