#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// The identity part of a successful log-in reply ("data" of the account and outside-account log-ins): the
// session, the passport user id, the profile, the passport and the bound outside accounts. Text fields keep
// "absent" (the key was missing) apart from "" (the key was null); integers read a missing key as 0 and a
// null as the 32-bit minimum, so that the user object learns exactly what the server said.
struct LoginReplyFields {
    using Text = std::optional<std::string>;
    struct Bound {
        Text uid;
        Text nick;
        friend bool operator==(const Bound&, const Bound&) = default;
    };

    Text session;
    Text userId;
    Text unn;
    Text head_url;
    Text mobileNumber;
    int32_t mobileVerified = 0;
    Text mail;
    int32_t mailVerified = 0;
    Text un;
    int32_t hasPass = 0;
    Bound wb;
    Bound fb;
    Bound txz;
    Bound trade;
    Bound qq;
    Bound wx;
    Bound hq;
    Bound simulatetrade;

    // Reads the fields below `data`; a `data` that is not an object leaves every field unset.
    static LoginReplyFields fromData(const nlohmann::json& data);

    // A text leaf: missing → unset, null → "", text as it stands, other values as their JSON text.
    static Text textAt(const nlohmann::json& object, const char* key);
    // An integer leaf: missing → 0, null → the 32-bit minimum, else the number or the text's leading number.
    static int32_t intAt(const nlohmann::json& object, const char* key);

    friend bool operator==(const LoginReplyFields&, const LoginReplyFields&) = default;
};

}  // namespace kq
