#include "features/activities/core/MatchInList.h"

#include "foundation/JsonValue.h"

namespace kq {
namespace {

using MatchText = std::optional<std::string>;

MatchText matchText(const nlohmann::json& dic, const char* key) {
    return PriceInMatch::optionalText(dic, key);
}

nlohmann::json matchMember(const nlohmann::json& dic, const char* key) {
    return JsonValue::member(dic, key);
}

}  // namespace

std::shared_ptr<MatchInList> MatchInList::initWithDic(const nlohmann::json& dic) {
    auto match = std::make_shared<MatchInList>();
    if (!dic.is_object()) return match;
    match->matchno = matchText(dic, "matchno");
    match->name = matchText(dic, "name");
    match->simp = matchText(dic, "simp");
    match->picurl = matchText(dic, "picurl");
    match->cooperator = matchText(dic, "cooperator");
    match->desc = matchText(dic, "description");
    if (!match->desc) match->desc = matchText(dic, "desc");
    match->showpool = JsonValue::boolValue(JsonValue::member(dic, "showpool"));
    match->sharepicurl = matchText(dic, "sharepicurl");
    match->invitationurl = matchText(dic, "invitationurl");
    match->stockpooldesc = matchText(dic, "stockpooldesc");
    match->lockchargecapital = matchText(dic, "lockchargecapital");
    match->paymentcurrency = matchText(dic, "paymentcurrency");

    const auto& matchtime = JsonValue::member(dic, "matchtime");
    match->matchtime_start = matchText(matchtime, "start");
    match->matchtime_end = matchText(matchtime, "end");
    const auto& registtime = JsonValue::member(dic, "registtime");
    match->registtime_start = matchText(registtime, "start");
    match->registtime_end = matchText(registtime, "end");
    const auto& status = JsonValue::member(dic, "matchstatus");
    match->matchstatus_registstatus = matchText(status, "registstatus");
    match->matchstatus_gamestatus = matchText(status, "gamestatus");
    match->match_registcode = matchMember(status, "registcode");
    match->match_gamecode = matchMember(status, "gamecode");
    const auto& user = JsonValue::member(dic, "usermatchstatus");
    match->user_matchno = matchText(user, "matchno");
    match->user_registstatus = matchMember(user, "registstatus");
    match->user_ranking = matchText(user, "ranking");

    const auto& prizes = JsonValue::member(dic, "prize");
    if (prizes.is_array()) {
        for (const auto& element : prizes) {
            if (element.is_object()) match->prize.push_back(PriceInMatch::initWithDic(element));
        }
    }
    return match;
}

int64_t MatchInList::registCode() const {
    return JsonValue::intValue(match_registcode);
}

int64_t MatchInList::gameCode() const {
    return JsonValue::intValue(match_gamecode);
}

bool MatchInList::userSignedUp() const {
    return JsonValue::boolValue(user_registstatus);
}

}  // namespace kq
