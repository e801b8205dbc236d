#pragma once

#include "http/Response.h"

#include <optional>
#include <string>
#include <vector>

namespace kq {

// One point of a new stock's margin history: the actual and predicted oversubscription multiples, the total
// margin in 亿 and the time, as the server writes it (year first).
struct MarginDynamicNode {
    double subscriptionMultiplier = 0;
    double predictedMultiplier = 0;
    double marginFund = 0;
    std::string dateStr;

    // A missing, unreadable or non-finite number reads as 0, a missing time as the empty text.
    static MarginDynamicNode fromJson(const nlohmann::json& object);
};

// The margin history of one new stock, in the server's order, with the dates of its first and last point.
// An element that is no object reads as a point of zeros. The reply names the code it was asked for.
class MarginDynamicModel : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;
    // The name the margin logic reads the reply with.
    void initWithDict(const nlohmann::json& dic) { initWithDic(dic); }

    const std::vector<MarginDynamicNode>& nodes() const { return m_nodes; }
    void setNodes(std::vector<MarginDynamicNode> nodes) { m_nodes = std::move(nodes); }
    const std::optional<std::string>& startDate() const { return m_startDate; }
    void setStartDate(std::optional<std::string> value) { m_startDate = std::move(value); }
    const std::optional<std::string>& endDate() const { return m_endDate; }
    void setEndDate(std::optional<std::string> value) { m_endDate = std::move(value); }

    const std::string& askedCode() const { return m_askedCode; }
    void setAskedCode(std::string code) { m_askedCode = std::move(code); }

private:
    std::vector<MarginDynamicNode> m_nodes;
    std::optional<std::string> m_startDate;
    std::optional<std::string> m_endDate;
    std::string m_askedCode;
};

}  // namespace kq
