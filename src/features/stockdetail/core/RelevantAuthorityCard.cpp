/*
 * Keeps a table of related codes fresh by asking for a snapshot of the codes the table last
 * reported. Codes arrive through changeShowTableView_itemCodes(), pass the gate in onUpdateCmd()
 * and leave as one request. The reply comes back through handleResponse(), is matched against
 * m_requestArray as it stands at that moment, and reaches the show handler as rows.
 */
#include "features/stockdetail/core/RelevantAuthorityCard.h"

#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"

#include <algorithm>
#include <limits>

namespace kq {

std::shared_ptr<RelevantAuthorityCard> RelevantAuthorityCard::create(Environment environment) {
    return std::shared_ptr<RelevantAuthorityCard>(new RelevantAuthorityCard(std::move(environment)));
}

// The order matters: clean() drops the old security's codes before the new code is stored, and the
// code must be stored before m_onCode runs, because the table calls back into
// changeShowTableView_itemCodes(), whose gate reads mStockCode().
void RelevantAuthorityCard::changeStockCode(const std::string& code) {
    closeChannel();
    clean();
    storeStockCode(code);
    // The table reports its first range at once, which asks while shown; the gate below asks again.
    if (m_onCode) {
        m_onCode(code);
    }
    onUpdateCmd();
}

void RelevantAuthorityCard::changeShowTableView_itemCodes(std::optional<std::vector<std::string>> codes) {
    m_requestArray = std::move(codes);
    onUpdateCmd();
}

void RelevantAuthorityCard::onUpdateCmd() {
    if (mStockCode().empty() || !is_DisplayInScreen()) {
        return;
    }
    setShowData(true);
    requestFromServer();
    openChannel();
}

void RelevantAuthorityCard::requestFromServer() {
    if (mStockCode().empty() || !m_requestArray || m_requestArray->empty()) {
        return;
    }
    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    // The cap keeps the cast from wrapping: 40000 codes give a page count of 32767, not a negative
    // number.
    request->setPageCount(static_cast<int16_t>(
        std::min<size_t>(m_requestArray->size(), static_cast<size_t>(std::numeric_limits<int16_t>::max()))));
    request->setItemCodes(*m_requestArray);
    sendListRequest(std::move(request));
}

void RelevantAuthorityCard::clean() {
    m_requestArray.reset();
    if (m_onClean) {
        m_onClean();
    }
}

std::vector<int16_t> RelevantAuthorityCard::messageKinds() const {
    return {VEZQueryPageSnapShotResponse::kTypePlain};
}

void RelevantAuthorityCard::handleResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    const auto page = std::dynamic_pointer_cast<const VEZQueryPageSnapShotResponse>(response);
    if (page && page->type() == VEZQueryPageSnapShotResponse::kTypePlain) {
        onReceiveVEZQueryPageSnapShotResponse(*page);
    }
}

void RelevantAuthorityCard::onReceiveVEZQueryPageSnapShotResponse(const VEZQueryPageSnapShotResponse& reply) {
    // The length check also drops replies that arrive after clean() or after the table reported a
    // range of another size.
    if (!reply.snapShots() || reply.snapShots()->empty() || !m_requestArray ||
        reply.itemCodes().size() != m_requestArray->size()) {
        return;
    }
    const auto models = change_SnapShotInternet_TO_RelevantAuthorityCardModel(reply);
    if (!models.empty() && m_show) {
        m_show(models);
    }
}

std::vector<RelevantAuthorityCardModel>
RelevantAuthorityCard::change_SnapShotInternet_TO_RelevantAuthorityCardModel(
    const VEZQueryPageSnapShotResponse& reply) const {
    std::vector<RelevantAuthorityCardModel> models;
    if (!reply.snapShots() || !m_requestArray) {
        return models;
    }
    for (const auto& snap : *reply.snapShots()) {
        if (snap && std::find(m_requestArray->begin(), m_requestArray->end(), snap->itemCode()) !=
                        m_requestArray->end()) {
            models.push_back({snap->itemCode(), snap->zdf(), snap->turnover()});
        }
    }
    return models;
}

}  // namespace kq
