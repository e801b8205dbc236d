#pragma once

#include "localmarket/BrokerDesk.h"
#include "localmarket/BrokerMoney.h"
#include "localmarket/SecurityUniverse.h"
#include "trade/messages/ReqPlaceOrder.h"

#include <memory>
#include <string>

namespace kq::test {

// A Hong Kong security of the local broker whose lot is cheap, with a limit far below the market, so that
// the simulation never fills an order at it: only the trades a test gives do.
struct CheapSecurity {
    size_t index = 0;
    std::string code;
    int64_t lot = 1;
    int64_t limit = 0;

    static CheapSecurity pick(localmarket::BrokerDesk& desk) {
        const auto& universe = desk.book().universe();
        const auto list = universe.ofExchange(localmarket::SecurityUniverse::Exchange::HongKong);
        for (size_t i = 10; i < list.size(); ++i) {
            const size_t index = static_cast<size_t>(list[i] - universe.securities().data());
            const int64_t last = desk.book().lastPrice(index);
            if (last * list[i]->lot > 5000'0000 || last < 1000) {
                continue;
            }
            return {index, list[i]->bareCode(), list[i]->lot, last / 2 / 10 * 10};
        }
        return {};
    }

    // A one-lot limit buy of the demo account.
    std::shared_ptr<ReqPlaceOrder> buy(localmarket::BrokerDesk& desk) const {
        auto order = std::make_shared<ReqPlaceOrder>();
        order->setUser_id(desk.settings().account);
        order->setPassword(desk.settings().password);
        order->setMarket_code("HKG");
        order->setStock_code(code);
        order->setOrder_side("1");
        order->setTrade_type("2");
        order->setOrder_price(localmarket::BrokerMoney::format(limit));
        order->setOrder_qty(std::to_string(lot));
        return order;
    }

    // A trade through the limit of one lot.
    void fillOne(localmarket::BrokerDesk& desk) const {
        desk.onTrade(index, static_cast<double>(limit) / 10000, lot);
    }
};

}  // namespace kq::test
