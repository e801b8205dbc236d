#pragma once

#include "features/activities/core/ResponseApplyCompetition.h"
#include "features/activities/core/ResponseCurrentMatchList.h"
#include "http/BaseLogic.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

// The match list and the sign-up: exactly one block runs, once, on the main queue (success for result 1).
class KQCompetitionLogic : public BaseLogic {
public:
    using MatchListBlock = std::function<void(std::shared_ptr<ResponseCurrentMatchList>)>;
    using ApplyBlock = std::function<void(std::shared_ptr<ResponseApplyCompetition>)>;

    static void requestCurrentMatchListWithScuccess(MatchListBlock success, MatchListBlock failure);
    // Sends the empty text as the mobile number: the server knows the bound one.
    static void applyCompetitionWithMatchNo(const std::optional<std::string>& matchNo, ApplyBlock success,
                                            ApplyBlock failure);
};

}  // namespace kq
