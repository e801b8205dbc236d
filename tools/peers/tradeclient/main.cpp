// kqtradeclient: another device of the same account, for trying a running terminal by hand: logs in to a
// broker's trade server over the terminal's own trade link, places one limit order and prints its reply.
//
//   kqtradeclient --to HOST:PORT --modulus HEX --org ORG --account ACCOUNT --password PASSWORD
//                 --code CODE --price PRICE --qty QTY [--side 1|2] [--market HKG]

#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "net/KQSecurityContext.h"
#include "platform/MainQueue.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeOrderLedger.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqLogin.h"
#include "trade/messages/ReqPlaceOrder.h"
#include "trade/messages/ResPlaceOrder.h"

#include <charconv>
#include <iostream>
#include <map>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    std::map<std::string, std::string> options = {{"--side", "1"}, {"--market", "HKG"}};
    for (int i = 1; i + 1 < argc; i += 2)
        options[argv[i]] = argv[i + 1];
    for (const char* needed :
         {"--to", "--modulus", "--org", "--account", "--password", "--code", "--price", "--qty"}) {
        if (options[needed].empty()) {
            std::cerr << "kqtradeclient: " << needed << " is needed\n";
            return 2;
        }
    }
    const std::string& to = options["--to"];
    const auto colon = to.rfind(':');
    uint16_t port = 0;
    if (colon == std::string::npos ||
        std::from_chars(to.data() + colon + 1, to.data() + to.size(), port).ec != std::errc()) {
        std::cerr << "kqtradeclient: --to takes HOST:PORT\n";
        return 2;
    }
    kq::KQSecurityContext::Settings keys;
    keys.modulusHex = options["--modulus"];
    kq::KQSecurityContext::setDefaultSettings(keys);

    // Reachable: a process of its own has no network watcher to say so.
    kq::AppUser::defaultUser().setStatus(2);
    const std::string& org = options["--org"];
    kq::TradeInstancetype device(std::make_shared<kq::TradeOrderLedger>());
    std::string message;
    if (!device.creatTradeProxyForOrg(org, *kq::ServerHost::serverWithHost(to.substr(0, colon), port),
                                      &message)) {
        std::cerr << "kqtradeclient: no link: " << message << "\n";
        return 1;
    }
    const auto link = device.getTradeComObject(org);
    auto login = std::make_shared<kq::ReqLogin>();
    login->setUser_id(options["--account"]);
    login->setPassword(options["--password"]);
    login->setLanguage("CHS");
    login->setTerminal_type("MAC");
    if (!link || !link->tradeLogins(login)) {
        std::cerr << "kqtradeclient: the login was refused\n";
        return 1;
    }
    std::cout << "logged in" << std::endl;

    auto order = std::make_shared<kq::ReqPlaceOrder>();
    order->setUser_id(options["--account"]);
    order->setPassword(options["--password"]);
    order->setMarket_code(options["--market"]);
    order->setStock_code(options["--code"]);
    order->setOrder_side(options["--side"]);
    order->setTrade_type("2");
    order->setOrder_price(options["--price"]);
    order->setOrder_qty(options["--qty"]);
    std::shared_ptr<kq::ResPlaceOrder> reply;
    bool answered = false;
    link->tradequeryPlaceOrder(order, [&](std::shared_ptr<kq::ResPlaceOrder> answer) {
        reply = std::move(answer);
        answered = true;
    });
    if (!kq::MainQueue::shared().runUntil([&] { return answered; }, std::chrono::seconds(30)) || !reply ||
        reply->timeout()) {
        std::cerr << "kqtradeclient: no reply to the order\n";
        device.disconnectAllTradeServers();
        return 1;
    }
    std::cout << "result " << reply->result() << " order " << reply->order_id().value_or("") << std::endl;
    device.disconnectAllTradeServers();
    return reply->result() == 1 ? 0 : 1;
}
