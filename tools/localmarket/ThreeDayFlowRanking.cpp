#include "localmarket/ThreeDayFlowRanking.h"

#include "localmarket/MoneyFlowRankings.h"
#include "localmarket/Wire.h"
#include "localmarket/WireCodes.h"
#include "peers/FrameBuilder.h"

#include <algorithm>
#include <cmath>

namespace kq::localmarket {
namespace {

constexpr size_t kSortOffset = 6;
constexpr size_t kDirectionOffset = 10;
constexpr size_t kFirstOffset = 13;
constexpr size_t kCountOffset = 15;
// The head's bytes between the reply type and the row count, which no reader takes.
constexpr size_t kHeadPadding = 9;
constexpr int kPeriodDays = 3;

struct Figures {
    const SecurityUniverse::Security* security = nullptr;
    int16_t inflowDays = 0;
    float inflow = 0, outflow = 0, net = 0, amount = 0, netPer = 0, phaseChange = 0, price = 0, change = 0;
};

}  // namespace

std::vector<Bytes> ThreeDayFlowRanking::answer(const SecurityUniverse& universe, const MoneyFlowDesk& flows,
                                               const MarketSimulation& simulation, ByteView frame) {
    const int32_t sortField = Wire::int32At(frame, kSortOffset);
    const auto direction = Wire::at<int8_t>(frame, kDirectionOffset);
    const bool ascending = direction == 1 || direction == '1';
    const int16_t first = std::max<int16_t>(Wire::int16At(frame, kFirstOffset), 0);
    const int16_t count = std::clamp<int16_t>(Wire::int16At(frame, kCountOffset), 0, kMaxRows);

    std::vector<Figures> rows;
    const auto& securities = universe.securities();
    for (size_t i = 0; i < securities.size(); ++i) {
        const auto& security = securities[i];
        // Listings only, as the money-flow rankings of the API: a grey-market copy is the same stock.
        if (security.exchange != SecurityUniverse::Exchange::HongKong || security.type != 'A' ||
            security.bareCode().size() != 5)
            continue;
        const auto history = flows.historyRows(i);
        if (history.empty()) continue;
        Figures f;
        f.security = &security;
        for (size_t k = 0; k < 4; ++k) {
            f.inflow += history[0].inflow[k];
            f.outflow += history[0].outflow[k];
        }
        f.net = f.inflow - f.outflow;
        f.amount = f.inflow + f.outflow;
        f.netPer = f.amount > 0 ? f.net / f.amount * 100 : 0;
        // A day of net inflow is one whose rows of today and the two days before add up to more in than out:
        // the 3-day total holds today's, so a net inflow over the period has at least one such day.
        const auto today = flows.dayRows(i);
        float todayNet = 0;
        for (const auto& row : today) {
            for (size_t k = 0; k < 4; ++k)
                todayNet += row.inflow[k] - row.outflow[k];
        }
        f.inflowDays = static_cast<int16_t>((todayNet > 0 ? 1 : 0) + (f.net - todayNet > 0 ? 1 : 0));
        const auto quote = simulation.quote(i);
        f.price = quote.last > 0 ? quote.last : quote.previousClose;
        f.change = quote.previousClose > 0 ? (f.price / quote.previousClose - 1) * 100 : 0;
        f.phaseChange = static_cast<float>(MoneyFlowRankings::periodChange(security.code, kPeriodDays));
        rows.push_back(f);
    }
    const auto key = [sortField](const Figures& f) {
        switch (sortField) {
        case kSortInflow:
            return f.inflow;
        case kSortOutflow:
            return f.outflow;
        case kSortAmount:
            return f.amount;
        case kSortNetInflowPer:
            return f.netPer;
        case kSortChange:
            return f.change;
        default:
            return f.net;
        }
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Figures& a, const Figures& b) {
        return ascending ? key(a) < key(b) : key(a) > key(b);
    });
    const size_t begin = std::min(rows.size(), static_cast<size_t>(first));
    const size_t end = std::min(rows.size(), begin + static_cast<size_t>(count));

    peers::FrameBuilder reply(kTypeReply);
    reply.bytes(Bytes(kHeadPadding, 0)).i16(static_cast<int16_t>(end - begin));
    for (size_t r = begin; r < end; ++r) {
        const Figures& f = rows[r];
        reply.fixedText(f.security->code, kCodeWidth)
            .i16(kPeriodDays)
            .i16(f.inflowDays)
            .f32(f.inflow)
            .f32(f.outflow)
            .f32(f.net)
            .f32(f.amount)
            .f32(f.netPer)
            .f32(f.phaseChange)
            .f32(0)
            .f32(f.price)
            .f32(f.change);
    }
    return {reply.build()};
}

}  // namespace kq::localmarket
