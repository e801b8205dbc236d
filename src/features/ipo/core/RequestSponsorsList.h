#pragma once

#include "http/Request.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// One page of the sponsors of a market. "page" is the JSON number given; the server pages by 20 whatever
// the caller asks (`countIZ` is kept, never sent). Without a page the body cannot be written, so such a
// request is not sent (`canBeSent`).
class RequestSponsorsList : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/SponsorsList";
    static constexpr int64_t kCount = 20;

    RequestSponsorsList(std::optional<std::string> market, std::optional<std::string> sponsor,
                        std::optional<int64_t> page, int64_t countIZ)
        : m_market(std::move(market)), m_sponsor(std::move(sponsor)), m_page(page), m_countIZ(countIZ) {}

    std::string requestUrl() const override;
    // Without a page: an empty object, which no sender posts.
    nlohmann::json requestParamsDic() const override;
    bool canBeSent() const { return m_page.has_value(); }

    const std::optional<std::string>& market() const { return m_market; }
    void setMarket(std::optional<std::string> value) { m_market = std::move(value); }
    const std::optional<std::string>& sponsor() const { return m_sponsor; }
    void setSponsor(std::optional<std::string> value) { m_sponsor = std::move(value); }
    std::optional<int64_t> page() const { return m_page; }
    void setPage(std::optional<int64_t> value) { m_page = value; }
    int64_t countIZ() const { return m_countIZ; }
    void setCountIZ(int64_t value) { m_countIZ = value; }

private:
    std::optional<std::string> m_market;
    std::optional<std::string> m_sponsor;
    std::optional<int64_t> m_page;
    int64_t m_countIZ = 0;
};

}  // namespace kq
