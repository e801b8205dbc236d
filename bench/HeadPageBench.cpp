#include "features/marketoverview/core/ResponseMarketHeadPage.h"
#include "foundation/JsonValue.h"
#include "localmarket/HeadPageDesk.h"
#include "localmarket/LocalMarketSettings.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>

// A head-page reply of about 200 KB parsed into its models, against a plain parse of the same body: the
// local market's Hong Kong page with its rankings, pairs and hot blocks repeated until the body is that
// large, as a page with long lists would be.

namespace {

using nlohmann::json;

constexpr size_t kBodyBytes = 200 * 1024;

const std::string& body() {
    static const std::string text = [] {
        const kq::localmarket::HeadPageDesk desk(kq::localmarket::LocalMarketSettings::kDefaultSeed,
                                                 std::make_shared<const kq::localmarket::MarketHours>());
        json page = desk.headPage("mkt_hk");
        const json sections = page["data"]["sections"];
        // Every section type but the upper-case CBBC one, so that each copy stays among the kept sections.
        while (page.dump().size() < kBodyBytes) {
            for (const json& section : sections) {
                if (section["type"] != "LK_CBBC") page["data"]["sections"].push_back(section);
            }
        }
        return page.dump();
    }();
    return text;
}

void BM_PlainParse(benchmark::State& state) {
    const std::string& text = body();
    for (auto _ : state) {
        json parsed = json::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["body_kb"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);

void BM_ParseIntoModels(benchmark::State& state) {
    const std::string& text = body();
    size_t rows = 0;
    for (auto _ : state) {
        // As the service reads it: the parsed reply is given up to the page.
        auto reply = kq::ResponseMarketHeadPage::objectWithReply(json::parse(text));
        rows = reply->m_index().size() + reply->m_hotBlocks().size() + reply->m_blocksSort().size();
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["records"] = static_cast<double>(rows);
}
BENCHMARK(BM_ParseIntoModels)->Unit(benchmark::kMillisecond);

void BM_ServiceParseIntoModels(benchmark::State& state) {
    const std::string& text = body();
    for (auto _ : state) {
        // The service's whole read: the checked parse of every outside body, then the models.
        auto parsed = kq::JsonValue::parse(text);
        if (!parsed) {
            state.SkipWithError("the body did not parse");
            break;
        }
        auto reply = kq::ResponseMarketHeadPage::objectWithReply(std::move(*parsed));
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ServiceParseIntoModels)->Unit(benchmark::kMillisecond);

}  // namespace
