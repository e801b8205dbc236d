#include "features/activities/core/CompetitionTitles.h"

namespace kq {

CompetitionTitles::Titles CompetitionTitles::titlesFor(int64_t gameCode, int64_t registCode, bool signedUp) {
    if (gameCode == 1 && registCode == 2)
        return signedUp ? Titles{kViewMatch, kViewMatch} : Titles{kSignUp, kViewMatch};
    if (gameCode == 2 && signedUp) return {kTradeNow, kTradeNow};
    if (gameCode == 2 && registCode == 2) return {kSignUp, kTradeNow};
    return {kViewMatch, kViewMatch};
}

}  // namespace kq
