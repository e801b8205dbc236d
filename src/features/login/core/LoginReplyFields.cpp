#include "features/login/core/LoginReplyFields.h"

#include "http/Response.h"

namespace kq {

namespace {

// A nested object on a field's path; anything else (missing, null, an array, text) hides what is below.
const nlohmann::json* objectAt(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    if (found == object.end() || !found->is_object()) {
        return nullptr;
    }
    return &*found;
}

}  // namespace

LoginReplyFields::Text LoginReplyFields::textAt(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto found = object.find(key);
    if (found == object.end()) {
        return std::nullopt;
    }
    return Response::stringValue(*found);
}

int32_t LoginReplyFields::intAt(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) {
        return 0;
    }
    const auto found = object.find(key);
    if (found == object.end()) {
        return 0;
    }
    return Response::intValue(*found);
}

LoginReplyFields LoginReplyFields::fromData(const nlohmann::json& data) {
    LoginReplyFields fields;
    if (!data.is_object()) {
        return fields;
    }
    fields.session = textAt(data, "session");
    fields.userId = textAt(data, "uid");
    if (const auto* profile = objectAt(data, "profile")) {
        fields.unn = textAt(*profile, "unn");
        fields.head_url = textAt(*profile, "head_url");
    }
    const auto* passport = objectAt(data, "passport");
    if (!passport) {
        return fields;
    }
    fields.mobileNumber = textAt(*passport, "ph");
    fields.mobileVerified = intAt(*passport, "ph_verified");
    fields.mail = textAt(*passport, "mail");
    fields.mailVerified = intAt(*passport, "mail_verified");
    fields.un = textAt(*passport, "un");
    fields.hasPass = intAt(*passport, "has_pass");
    const auto* bound = objectAt(*passport, "_3rd_bind");
    if (!bound) {
        return fields;
    }
    // Each kind fills its own pair: a null entry (nothing bound) leaves the pair unset.
    const std::pair<const char*, Bound*> kinds[] = {
        {"wb", &fields.wb}, {"fb", &fields.fb}, {"txz", &fields.txz}, {"trade", &fields.trade},
        {"qq", &fields.qq}, {"wx", &fields.wx}, {"hq", &fields.hq},   {"simulatetrade", &fields.simulatetrade},
    };
    for (const auto& [key, pair] : kinds) {
        if (const auto* entry = objectAt(*bound, key)) {
            pair->uid = textAt(*entry, "uid");
            pair->nick = textAt(*entry, "unn");
        }
    }
    return fields;
}

}  // namespace kq
