#pragma once

#include <memory>

#include <nlohmann/json.hpp>

namespace kq {

// The market services a broker removes for one group of users; true removes the service.
class MarketServiceFlags {
public:
    MarketServiceFlags() = default;
    // Reads the members of the same names; other members and values that are no flag are ignored.
    explicit MarketServiceFlags(const nlohmann::json& dic);

    bool RemoveHKService() const { return m_RemoveHKService; }
    void setRemoveHKService(bool value) { m_RemoveHKService = value; }
    bool RemoveUSService() const { return m_RemoveUSService; }
    void setRemoveUSService(bool value) { m_RemoveUSService = value; }
    bool RemoveAService() const { return m_RemoveAService; }
    void setRemoveAService(bool value) { m_RemoveAService = value; }
    bool RemoveHGTService() const { return m_RemoveHGTService; }
    void setRemoveHGTService(bool value) { m_RemoveHGTService = value; }
    // Spelt as the broker configuration spells it.
    bool RemoveSGTervice() const { return m_RemoveSGTervice; }
    void setRemoveSGTervice(bool value) { m_RemoveSGTervice = value; }
    bool RemoveAHService() const { return m_RemoveAHService; }
    void setRemoveAHService(bool value) { m_RemoveAHService = value; }
    bool Remove_HS_Index_Service() const { return m_Remove_HS_Index_Service; }
    void setRemove_HS_Index_Service(bool value) { m_Remove_HS_Index_Service = value; }

private:
    bool m_RemoveHKService = false;
    bool m_RemoveUSService = false;
    bool m_RemoveAService = false;
    bool m_RemoveHGTService = false;
    bool m_RemoveSGTervice = false;
    bool m_RemoveAHService = false;
    bool m_Remove_HS_Index_Service = false;
};

// Removals for users outside mainland China.
class overSeaService : public MarketServiceFlags {
public:
    using MarketServiceFlags::MarketServiceFlags;
};
// Removals for users in mainland China.
class mainLandService : public MarketServiceFlags {
public:
    using MarketServiceFlags::MarketServiceFlags;
};

// A broker's market-service removals, one set per user group.
class MarketServiceSwitch {
public:
    // Both groups from the "overSea" and "mainLand" objects; each exists even when its object does not.
    static std::shared_ptr<MarketServiceSwitch> initWithDic1(const nlohmann::json& overSea,
                                                             const nlohmann::json& mainLand);

    std::shared_ptr<overSeaService> overSea() const { return m_overSea; }
    void setOverSea(std::shared_ptr<overSeaService> value) { m_overSea = std::move(value); }
    std::shared_ptr<mainLandService> mainLand() const { return m_mainLand; }
    void setMainLand(std::shared_ptr<mainLandService> value) { m_mainLand = std::move(value); }

private:
    std::shared_ptr<overSeaService> m_overSea;
    std::shared_ptr<mainLandService> m_mainLand;
};

}  // namespace kq
