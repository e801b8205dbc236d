#pragma once

#include "features/activities/core/PriceInMatch.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// One trading competition. Texts are absent when their member (or its nested object) is missing or null;
// the two status codes are read by their integer value and the user's sign-up as a flag, whatever form the
// server sends them in. `selected` and `selectedTitle` are this run's own.
class MatchInList {
public:
    using Text = std::optional<std::string>;

    static std::shared_ptr<MatchInList> initWithDic(const nlohmann::json& dic);

    Text matchno, name, simp, picurl;
    Text matchtime_start, matchtime_end, registtime_start, registtime_end;
    Text cooperator, desc, sharepicurl, invitationurl, stockpooldesc;
    bool showpool = false;
    std::vector<std::shared_ptr<const PriceInMatch>> prize;
    Text matchstatus_registstatus, matchstatus_gamestatus;
    // As sent: a number or text.
    nlohmann::json match_registcode, match_gamecode;
    Text user_matchno, user_ranking;
    // As sent: a flag, a number or text.
    nlohmann::json user_registstatus;
    Text lockchargecapital, paymentcurrency;
    bool selected = false;
    std::string selectedTitle;

    // 0 when missing.
    int64_t registCode() const;
    int64_t gameCode() const;
    bool userSignedUp() const;
};

}  // namespace kq
