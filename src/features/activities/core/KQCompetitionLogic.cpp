#include "features/activities/core/KQCompetitionLogic.h"

#include "features/activities/core/ActivitiesExchange.h"
#include "features/activities/core/RequestApplyCompetition.h"
#include "features/activities/core/RequestCurrentMatchList.h"

namespace kq {

void KQCompetitionLogic::requestCurrentMatchListWithScuccess(MatchListBlock success, MatchListBlock failure) {
    postActivitiesRequest<ResponseCurrentMatchList>(std::make_shared<const RequestCurrentMatchList>(),
                                                    std::move(success), std::move(failure));
}

void KQCompetitionLogic::applyCompetitionWithMatchNo(const std::optional<std::string>& matchNo,
                                                     ApplyBlock success, ApplyBlock failure) {
    auto request = std::make_shared<const RequestApplyCompetition>(
        RequestApplyCompetition::requestWithMatchNO(matchNo, std::string()));
    postActivitiesRequest<ResponseApplyCompetition>(std::move(request), std::move(success),
                                                    std::move(failure));
}

}  // namespace kq
