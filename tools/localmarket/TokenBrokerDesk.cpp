#include "localmarket/TokenBrokerDesk.h"

#include "localmarket/BrokerDesk.h"
#include "localmarket/JqwPhoneDesk.h"
#include "peers/HttpApiPeer.h"
#include "peers/HttpTestServer.h"

#include <string>

namespace kq::localmarket {

bool TokenBrokerDesk::serves(const BrokerDesk& desk) {
    return desk.settings().org != kOrg;
}

nlohmann::json TokenBrokerDesk::supportedBroker() {
    return {{"org", kOrg}, {"centerCode", kCeNumber}, {"cn_name", kName}, {"cht_name", kNameHant}};
}

nlohmann::json TokenBrokerDesk::directoryRow() {
    return {{"ceref", kCeNumber},
            {"Name", kNameEnglish},
            {"Name_CHS", kName},
            {"Name_CHT", kNameHant},
            {"NamePinYin", "bendi yanshi quanshang lingpai"},
            {"NameLetter", "BDYSQSLP"},
            {"NameStartLetter", "B"},
            {"Ratype", 1}};
}

void TokenBrokerDesk::addRoutes(peers::HttpTestServer& server, const BrokerDesk& desk) {
    if (!serves(desk)) return;
    server.route("GET", JqwPhoneDesk::tradeConfigPath(desk.settings(), kOrg),
                 [&desk](const peers::HttpTestServer::Request&) {
                     return peers::HttpApiPeer::json(desk.tradeConfig().dump());
                 });
}

}  // namespace kq::localmarket
