#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The advertisements configured for one kind (a data-type code) at one picture resolution. It names no
// user. The body's "org" is the organisation code without its "org_" and "_mob" pieces; the query keeps it
// whole.
class RequestAdvertisementList : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/ConfigService/QueryAdvertisementList";
    // What the new-stock pages ask for.
    static constexpr std::string_view kNewStockDataType = "16";
    static constexpr std::string_view kNewStockResolution = "2x";

    RequestAdvertisementList(std::optional<std::string> dataType, std::optional<std::string> resolution,
                             std::optional<std::string> resourceType = std::nullopt,
                             std::optional<std::string> resource = std::nullopt);

    std::string requestUrl() const override;
    // "datatype", "resolution", "resourcetype", "resource" and "org", all text.
    nlohmann::json requestParamsDic() const override;

    const std::optional<std::string>& m_dataType() const { return m_dataTypeValue; }
    void setM_dataType(std::optional<std::string> v) { m_dataTypeValue = std::move(v); }
    const std::optional<std::string>& m_resolution() const { return m_resolutionValue; }
    void setM_resolution(std::optional<std::string> v) { m_resolutionValue = std::move(v); }
    const std::optional<std::string>& resourcetype() const { return m_resourcetypeValue; }
    void setResourcetype(std::optional<std::string> v) { m_resourcetypeValue = std::move(v); }
    const std::optional<std::string>& resource() const { return m_resourceValue; }
    void setResource(std::optional<std::string> v) { m_resourceValue = std::move(v); }

    // `org` with every "org_" and then every "_mob" removed.
    static std::string strippedOrg(std::string org);

private:
    std::optional<std::string> m_dataTypeValue;
    std::optional<std::string> m_resolutionValue;
    std::optional<std::string> m_resourcetypeValue;
    std::optional<std::string> m_resourceValue;
};

}  // namespace kq
