// The order family's replies as the receive path reads them: a full day's order list parsed, then the
// order pushes that follow merged into it; beside it, building the same document, for scale.
#include <benchmark/benchmark.h>

#include "trade/messages/ResQueryTodayOrder.h"
#include "trade/messages/TradeXml.h"
#include "trade/messages/TradeXmlElement.h"

#include <string>
#include <vector>

namespace {

// Builds a 500-row order reply and 100 order pushes as XML text, then times two things: producing
// the reply, and reading it back with the pushes applied. The row builder and the push builder
// agree only through their order numbering, which both start at 10000001. In the reading benchmark
// the texts are made before the timed loop, so just parsing and merging are measured.
constexpr int kRows = 500;
constexpr int kPushes = 100;

// A today's-orders reply of `kRows` rows with every attribute a row carries, as a server would write it.
kq::TradeXmlElement todayOrders() {
    kq::TradeXmlElement root{"today_order_response"};
    root.addAttribute("msgnum", "120");
    root.addChild(kq::TradeXmlElement{"result", "1"});
    root.addChild(kq::TradeXmlElement{"err_msg"});
    kq::TradeXmlElement records{"records"};
    records.reserveChildren(kRows);
    for (int i = 0; i < kRows; ++i) {
        kq::TradeXmlElement row{"row"};
        // Ids run from 10000001 to 10000500. The pushes compute theirs from the same base, so both
        // must change together.
        const std::string id = std::to_string(10000001 + i);
        for (const auto& [name, value] : std::vector<std::pair<const char*, std::string>>{
                 {"order_id", id},
                 {"market_code", i % 3 ? "HKG" : "USA"},
                 {"stock_code", i % 3 ? std::to_string(1 + i) : "AAPL"},
                 {"order_side", i % 2 ? "1" : "2"},
                 {"order_price", "123.450"},
                 {"order_qty", "1000"},
                 {"order_date", "2026/12/18"},
                 {"order_time", "09:31:02"},
                 {"order_status", std::to_string(1 + i % 4)},
                 {"order_status_name", "部分成交"},
                 {"origin_status", i % 5 ? "" : "E"},
                 {"filled_qty", "400"},
                 {"filled_price", "123.450"},
                 {"trade_type", "2"},
                 {"terminal", "KQ"},
                 {"ccy_code", "HKD"},
                 {"stop_price", ""},
                 {"seat_no", ""}}) {
            row.addAttribute(name, value);
        }
        records.addChild(std::move(row));
    }
    root.addChild(std::move(records));
    return root;
}

// Pushes for orders of the list (every fifth one new), spread over it.
std::vector<std::string> pushes() {
    std::vector<std::string> documents;
    for (int i = 0; i < kPushes; ++i) {
        kq::TradeXmlElement push{"today_order_notify"};
        // Multiples of five land past the list: i = 0 gives order 500, id 10000501, one after the
        // last row. The others wrap inside it: i = 14 gives 518 % 500 = 18, id 10000019. As 37
        // shares no factor with 500, no listed order is pushed twice.
        const int order = i % 5 ? (i * 37) % kRows : kRows + i;
        push.addChild(kq::TradeXmlElement{"order_id", std::to_string(10000001 + order)});
        push.addChild(kq::TradeXmlElement{"stock_code", "700"});
        push.addChild(kq::TradeXmlElement{"market_code", "HKG"});
        // Date and time travel in one value here, while a list row splits them into two
        // attributes.
        push.addChild(kq::TradeXmlElement{"order_time", "2026-12-18 10:00:00"});
        push.addChild(kq::TradeXmlElement{"order_status", "2"});
        push.addChild(kq::TradeXmlElement{"filled_qty", "600"});
        documents.push_back(kq::TradeXml::serialize(push));
    }
    return documents;
}

void BM_BuildTodayOrders(benchmark::State& state) {
    for (auto _ : state) {
        const std::string text = kq::TradeXml::serialize(todayOrders());
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_BuildTodayOrders)->Unit(benchmark::kMillisecond);

void BM_ParseTodayOrdersAndMergePushes(benchmark::State& state) {
    const std::string reply = kq::TradeXml::serialize(todayOrders());
    const std::vector<std::string> documents = pushes();
    for (auto _ : state) {
        // A fresh object each pass, otherwise the orders added by one pass would already be there
        // in the next.
        kq::ResQueryTodayOrder orders;
        orders.parseXmlData(*kq::TradeXml::parse(reply));
        for (const auto& document : documents) {
            orders.parsePushXmlData(*kq::TradeXml::parse(document));
        }
        benchmark::DoNotOptimize(orders.records()->size());
    }
    state.counters["rows"] = static_cast<double>(kRows);
}
BENCHMARK(BM_ParseTodayOrdersAndMergePushes)->Unit(benchmark::kMillisecond);

}  // namespace
