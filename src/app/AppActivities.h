#pragma once

#include "features/activities/ui/CompetitionBindingRoad.h"

#include <memory>

namespace kq {

class ActivityPictureCache;

// The popular-activities window, run modally, its pictures through `pictures`.
void openPopularActivities(std::shared_ptr<ActivityPictureCache> pictures);
// The shell's competition entry: fetches the current matches and opens the panel of the first one; a
// failure or an empty list opens nothing.
void openCurrentCompetition(std::shared_ptr<ActivityPictureCache> pictures);
// The account screens' road from "请先绑定手机号再报名" through the phone binding to "马上报名".
CompetitionBindingRoad competitionBindingRoad();

}  // namespace kq
