/*
 * Holds one page of activities beside the totals the server reported. The totals are stored as
 * sent and are not derived from the list, so the count can differ from the number of activities
 * held.
 */
#pragma once

#include "features/activities/core/ActiveDetailData.h"
#include "http/Response.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kq {

// One page of activities with the list's totals; the activities in reply order, never absent.
class ResponseActivePageList : public Response {
public:
    using Activities = std::vector<std::shared_ptr<const ActiveDetailData>>;

    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    int32_t m_count() const { return m_countValue; }
    void setM_count(int32_t v) { m_countValue = v; }
    int32_t m_pageCount() const { return m_pageCountValue; }
    void setM_pageCount(int32_t v) { m_pageCountValue = v; }
    const Activities& m_activeArr() const { return m_activeArrValue; }
    // Replaces the list only; both totals keep their values.
    void setM_activeArr(Activities v) { m_activeArrValue = std::move(v); }

private:
    int32_t m_countValue = 0;
    // Zero until a reply is read.
    int32_t m_pageCountValue = 0;
    Activities m_activeArrValue;
};

}  // namespace kq
