#include "localmarket/JqwPhoneDesk.h"

#include "localmarket/BrokerDesk.h"
#include "localmarket/BrokerDocuments.h"
#include "peers/HttpApiPeer.h"
#include "peers/HttpTestServer.h"
#include "platform/Log.h"

namespace kq::localmarket {
namespace {

using Element = peers::TradeXmlElement;

bool isDemoPhone(const Element& request) {
    return extraValue(request, "areaCode") == JqwPhoneDesk::kDemoAreaCode &&
           extraValue(request, "phoneNumber") == JqwPhoneDesk::kDemoPhone;
}

// The demo account a phone login stands for; empty for any other number.
std::string accountOfPhoneLogin(const Element& request, const BrokerSettings& settings) {
    const std::string phone = extraValue(request, "phoneNumber");
    if (extraValue(request, "areaCode") != JqwPhoneDesk::kDemoAreaCode ||
        request.childText("user_id") != phone) {
        return {};
    }
    return JqwPhoneDesk::accountOfPhone(phone, settings);
}

}  // namespace

std::string JqwPhoneDesk::accountOfPhone(std::string_view phone, const BrokerSettings& settings) {
    if (phone == kDemoPhone) {
        return settings.account;
    }
    const auto routed = [&settings](BrokerSettings::LoginRoute wanted) {
        for (const auto& [account, route] : settings.accounts()) {
            if (route == wanted) return account;
        }
        return std::string();
    };
    if (phone == kDemoPhoneForcedChange) return routed(BrokerSettings::LoginRoute::ForcedChange);
    if (phone == kDemoPhoneNoTradePassword) return routed(BrokerSettings::LoginRoute::NoTradePassword);
    return {};
}

Element JqwPhoneDesk::mapLogin(const Element& request, const BrokerSettings& settings) {
    const std::string account = accountOfPhoneLogin(request, settings);
    if (account.empty()) {
        return request;
    }
    Element mapped = request;
    if (auto* user = mapped.child("user_id")) {
        user->text = account;
    }
    return mapped;
}

std::optional<Element> JqwPhoneDesk::verifycode(const Element& request) {
    if (extraValue(request, "verify_type") != kVerifyTypeReset) {
        return std::nullopt;
    }
    if (!isDemoPhone(request)) {
        return brokerReply(request, "0", "该手机号码未开通交易账户");
    }
    KQ_LOG_INFO("local broker: reset code sent to the demo phone");
    Element document = brokerReply(request, "1", "");
    document.add("interval_time", "60").add("sms_serialno", "10000001");
    return document;
}

DemoAccounts JqwPhoneDesk::withMarketAccounts(DemoAccounts accounts, const BrokerSettings& settings) {
    const std::string prefix = std::string(kOrg) + ".";
    const auto demos = accounts.accounts();
    for (const auto& demo : demos) {
        accounts.add(DemoAccount{prefix + demo.name, demo.password, demo.delayedHK});
    }
    for (const auto phone : {kDemoPhone, kDemoPhoneForcedChange, kDemoPhoneNoTradePassword}) {
        accounts.add(DemoAccount{prefix + std::string(phone), settings.password, false});
    }
    accounts.add(DemoAccount{prefix + std::string(kVisitorAccount), std::string(kVisitorPassword), true});
    return accounts;
}

std::string JqwPhoneDesk::tradeConfigPath(const BrokerSettings& settings, std::string_view org) {
    return "/qel_mac/" + std::string(org) + "/AppCast/" + settings.envWord() + "/appcast.json";
}

nlohmann::json JqwPhoneDesk::tradeConfig(const BrokerDesk& desk) {
    nlohmann::json config = desk.tradeConfig();
    config["data"]["PasswordTips"] = {{"zh-Hans", {{"loginPass", "请输入6至16位登录密码"}}},
                                      {"zh-Hant", {{"loginPass", "請輸入6至16位登錄密碼"}}},
                                      {"en", {{"loginPass", "6 to 16 characters"}}}};
    return config;
}

nlohmann::json JqwPhoneDesk::cashPages(const std::string& base) {
    const std::string page = base + std::string(kCashPagePath);
    return {{"depositURL", page + "?kind=deposit&token=%@&password=%@"},
            {"withdrawlURL", page + "?kind=withdrawal&token=%@&password=%@"},
            {"capitalFlowURL", page + "?kind=flow&token=%@&password=%@"}};
}

void JqwPhoneDesk::addRoutes(peers::HttpTestServer& server, const BrokerDesk& desk) {
    // The pages only say which one was asked for: the parameters stay in the address, never on the page.
    server.route("GET", std::string(kCashPagePath), [](const peers::HttpTestServer::Request& request) {
        const std::string kind = request.queryValue("kind");
        const char* title = kind == "deposit" ? "入金" : kind == "withdrawal" ? "提取资金" : "资金流水";
        return peers::HttpApiPeer::html(std::string("<html><head><meta charset=\"utf-8\"><title>") + title +
                                        "</title></head><body><h3>" + title +
                                        "</h3><p>本地演示券商的资金页面</p></body></html>");
    });
    server.route("GET", tradeConfigPath(desk.settings(), kWithdrawnOrg),
                 [&desk](const peers::HttpTestServer::Request&) {
                     nlohmann::json config = tradeConfig(desk);
                     config["data"]["Permission"]["offline"] = true;
                     config["data"]["CMS_Servers"] = nlohmann::json::array();
                     return peers::HttpApiPeer::json(config.dump());
                 });
    if (desk.settings().org == kOrg) {
        return;  // the broker's own route serves it
    }
    server.route("GET", tradeConfigPath(desk.settings()),
                 [&desk, &server](const peers::HttpTestServer::Request&) {
                     nlohmann::json config = tradeConfig(desk);
                     config["data"]["Extra"] = cashPages(server.baseUrl());
                     return peers::HttpApiPeer::json(config.dump());
                 });
}

}  // namespace kq::localmarket
