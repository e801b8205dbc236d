#include "features/ipo/core/MarginDynamicModel.h"

#include "features/ipo/core/IpoJsonFields.h"

#include <cmath>

namespace kq {
namespace {

double marginNodeNumber(const nlohmann::json& object, std::string_view key) {
    const double value = IpoJsonFields::number(object, key).value_or(0);
    return std::isfinite(value) ? value : 0;
}

}  // namespace

MarginDynamicNode MarginDynamicNode::fromJson(const nlohmann::json& object) {
    MarginDynamicNode node;
    node.marginFund = marginNodeNumber(object, "latedmargin");
    node.dateStr = IpoJsonFields::text(object, "CreateTime").value_or(std::string());
    node.subscriptionMultiplier = marginNodeNumber(object, "rate");
    node.predictedMultiplier = marginNodeNumber(object, "RateForcast");
    return node;
}

void MarginDynamicModel::reinit() {
    Response::reinit();
    m_nodes.clear();
    m_startDate.reset();
    m_endDate.reset();
}

void MarginDynamicModel::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    const auto* data = IpoJsonFields::find(dic, kKeyData);
    if (!data) return;
    m_nodes = IpoJsonFields::list<MarginDynamicNode>(*data, "margininfo").value_or(m_nodes);
    m_startDate = IpoJsonFields::text(*data, "StartDate");
    m_endDate = IpoJsonFields::text(*data, "EndDate");
}

}  // namespace kq
