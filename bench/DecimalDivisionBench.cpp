/*
 * Times division and text formatting in matching pairs, one benchmark for each library. Operands
 * are parsed before the timed loop, and for formatting the quotients are computed there too, so
 * only the operation itself is measured. Items are single operations, eight per pass, which makes
 * the rates of a pair directly comparable.
 */
#include "platform/Decimal.h"

#include <benchmark/benchmark.h>

// The configuration comes first: the functions header takes its parameter lists from it.
#include <bid_conf.h>
#include <bid_functions.h>

#include <array>
#include <string>
#include <vector>

// Division and formatting of `Decimal` next to Intel's decimal library (BID128, 34 digits) on the same
// operands. The library is the baseline only: the terminal never links it.

namespace {

// Operands as quotes and positions meet them: prices, amounts, ratios and full-width values.
constexpr std::array<std::pair<const char*, const char*>, 8> kOperands = {{
    {"1234567.89", "3.7"},
    {"98765.4321", "123.456"},
    {"1", "3"},
    {"22.5", "7"},
    {"1234567890123456789012345678901234", "98765432109876543"},
    {"3.14159265358979323846264338327950", "2.71828182845904523536028747135266"},
    {"99999999999999999999999999999999", "1.000000000000000000000000000000001"},
    {"0.000000012345", "987654321987654321"},
}};

void BM_DecimalDivide(benchmark::State& state) {
    std::vector<std::pair<kq::Decimal, kq::Decimal>> operands;
    // Each library parses the same decimal text itself, so no operand passes through a binary
    // double and loses digits on the way.
    for (const auto& [a, b] : kOperands) {
        operands.emplace_back(kq::Decimal::fromString(a), kq::Decimal::fromString(b));
    }
    for (auto _ : state) {
        for (const auto& [a, b] : operands) {
            benchmark::DoNotOptimize(a / b);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(operands.size()));
}
BENCHMARK(BM_DecimalDivide);

void BM_Bid128Divide(benchmark::State& state) {
    std::vector<std::pair<BID_UINT128, BID_UINT128>> operands;
    // The library adds its status bits here and does not clear them; 1 / 3 alone sets the inexact
    // bit. Nothing below reads them.
    _IDEC_flags flags = 0;
    for (const auto& [a, b] : kOperands) {
        // Writable copies, because the parser takes a non-const char pointer.
        std::string x = a;
        std::string y = b;
        operands.emplace_back(bid128_from_string(x.data(), BID_ROUNDING_TO_NEAREST, &flags),
                              bid128_from_string(y.data(), BID_ROUNDING_TO_NEAREST, &flags));
    }
    for (auto _ : state) {
        for (const auto& [a, b] : operands) {
            benchmark::DoNotOptimize(bid128_div(a, b, BID_ROUNDING_TO_NEAREST, &flags));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(operands.size()));
}
BENCHMARK(BM_Bid128Divide);

void BM_DecimalToString(benchmark::State& state) {
    std::vector<kq::Decimal> values;
    for (const auto& [a, b] : kOperands) {
        // Quotients make longer text than most operands: 1 / 3 never ends, so it fills the
        // available precision, while 22.5 has three digits.
        values.push_back(kq::Decimal::fromString(a) / kq::Decimal::fromString(b));
    }
    for (auto _ : state) {
        for (const auto& value : values) {
            benchmark::DoNotOptimize(value.toString());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_DecimalToString);

void BM_Bid128ToString(benchmark::State& state) {
    std::vector<BID_UINT128> values;
    _IDEC_flags flags = 0;
    for (const auto& [a, b] : kOperands) {
        std::string x = a;
        std::string y = b;
        values.push_back(bid128_div(bid128_from_string(x.data(), BID_ROUNDING_TO_NEAREST, &flags),
                                    bid128_from_string(y.data(), BID_ROUNDING_TO_NEAREST, &flags),
                                    BID_ROUNDING_TO_NEAREST, &flags));
    }
    // Room enough for the longest finite result: sign, 34 digits, E, exponent sign, four exponent
    // digits and the terminator make 42 characters.
    std::array<char, 64> text{};
    for (auto _ : state) {
        for (const auto& value : values) {
            bid128_to_string(text.data(), value, &flags);
            // Building a string makes the baseline pay for more than filling a reused buffer.
            benchmark::DoNotOptimize(std::string(text.data()));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_Bid128ToString);

}  // namespace
