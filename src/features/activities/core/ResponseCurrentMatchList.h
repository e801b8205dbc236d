#pragma once

#include "features/activities/core/MatchInList.h"
#include "http/Response.h"

#include <memory>
#include <optional>
#include <vector>

namespace kq {

// The current matches in reply order: absent without "data", empty for a null one. Elements that are not
// objects are left out, as nobody could sign up for them.
class ResponseCurrentMatchList : public Response {
public:
    using Matches = std::vector<std::shared_ptr<MatchInList>>;

    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::optional<Matches>& matchLists() const { return m_matchLists; }
    void setMatchLists(std::optional<Matches> v) { m_matchLists = std::move(v); }

private:
    std::optional<Matches> m_matchLists;
};

}  // namespace kq
