/*
 * Turns a broker's two JSON objects, one per user group, into sets of removal flags. The factory
 * builds both groups through the same inherited constructor, so they share member names and
 * parsing.
 */
#include "foundation/MarketServiceSwitch.h"

#include "foundation/JQWConfigValue.h"

namespace kq {

MarketServiceFlags::MarketServiceFlags(const nlohmann::json& dic) {
    using V = JQWConfigValue;
    // The strings must match the configuration letter for letter, odd spellings included.
    m_RemoveHKService = V::flag(V::member(dic, "RemoveHKService"));
    m_RemoveUSService = V::flag(V::member(dic, "RemoveUSService"));
    m_RemoveAService = V::flag(V::member(dic, "RemoveAService"));
    m_RemoveHGTService = V::flag(V::member(dic, "RemoveHGTService"));
    m_RemoveSGTervice = V::flag(V::member(dic, "RemoveSGTervice"));
    m_RemoveAHService = V::flag(V::member(dic, "RemoveAHService"));
    m_Remove_HS_Index_Service = V::flag(V::member(dic, "Remove_HS_Index_Service"));
}

std::shared_ptr<MarketServiceSwitch> MarketServiceSwitch::initWithDic1(const nlohmann::json& overSea,
                                                                       const nlohmann::json& mainLand) {
    // A switch made without this factory holds null for both groups until they are set.
    auto out = std::make_shared<MarketServiceSwitch>();
    out->setOverSea(std::make_shared<overSeaService>(overSea));
    out->setMainLand(std::make_shared<mainLandService>(mainLand));
    return out;
}

}  // namespace kq
