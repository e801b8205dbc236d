#pragma once

#include "features/activities/core/MatchInList.h"

#include <string_view>

namespace kq {

// The sign-up button's title table: the match's game code, its sign-up code and whether this user has
// signed up give the title now and the title once signed up. Only kSignUp leads anywhere.
class CompetitionTitles {
public:
    static constexpr std::string_view kSignUp = "马上报名";
    static constexpr std::string_view kViewMatch = "查看比赛";
    static constexpr std::string_view kTradeNow = "马上交易";
    static constexpr std::string_view kApplyNow = "立即报名";

    struct Titles {
        std::string_view now;
        std::string_view afterSignUp;
    };

    static Titles titlesFor(int64_t gameCode, int64_t registCode, bool signedUp);
    static Titles titlesFor(const MatchInList& match) {
        return titlesFor(match.gameCode(), match.registCode(), match.userSignedUp());
    }
};

}  // namespace kq
