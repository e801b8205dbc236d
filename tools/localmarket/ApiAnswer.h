#pragma once

#include "peers/HttpApiPeer.h"

#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace kq::localmarket {

// The HTTP API's envelope every desk answers in: {"result":…,"msg":"…","data":…}.
inline peers::HttpTestServer::Reply apiAnswer(int result, std::string_view msg, nlohmann::json data) {
    return peers::HttpApiPeer::json(
        nlohmann::json{{"result", result}, {"msg", std::string(msg)}, {"data", std::move(data)}}.dump());
}

// The terminal names its interface language in every request ("lang": "chs", "cht" or "en"): a desk whose
// answer carries texts answers an English request in English.
inline bool asksEnglish(const peers::HttpTestServer::Request& request) {
    return request.queryValue("lang") == "en";
}

inline bool asksTraditional(const peers::HttpTestServer::Request& request) {
    // The IPO pages name the interface language as "Lan", traditional Chinese as "Big".
    return request.queryValue("lang") == "cht" || request.queryValue("Lan") == "Big";
}

// A page the terminal shows in its web view whose address names no language ("lang=0", "lang=" or none):
// the web engine's Accept-Language, which the terminal sets to its interface language (the user's locale
// while it follows the system's), chooses English. The IPO pages' addresses name it as "Lan" ("EN", "CN",
// "Big").
inline bool pageAsksEnglish(const peers::HttpTestServer::Request& request) {
    const std::string lang = request.queryValue("lang");
    if (lang == "en") return true;
    if (lang == "chs" || lang == "cht") return false;
    const std::string interfaceLanguage = request.queryValue("Lan");
    if (interfaceLanguage == "EN") return true;
    if (interfaceLanguage == "CN" || interfaceLanguage == "Big") return false;
    const std::string accepted = request.header("Accept-Language");
    return accepted.size() >= 2 && (accepted[0] == 'e' || accepted[0] == 'E') &&
           (accepted[1] == 'n' || accepted[1] == 'N') &&
           (accepted.size() == 2 || !std::isalpha(static_cast<unsigned char>(accepted[2])));
}

// The desks write their Chinese in simplified characters. A route whose answers carry texts takes its
// handler through this, so that a request in traditional Chinese has every text of a JSON or HTML answer in
// traditional characters.
peers::HttpTestServer::Handler inAskedScript(peers::HttpTestServer::Handler handler);

// The desks' messages ("msg" of a JSON answer) are written in Chinese. A route whose refusals the terminal
// shows takes its handler through this, so that a request in English gets the English message of each.
peers::HttpTestServer::Handler messagesInAskedLanguage(peers::HttpTestServer::Handler handler);
// The English of one of the desks' messages; the message itself when it has none.
std::string_view englishMessage(std::string_view message);

}  // namespace kq::localmarket
