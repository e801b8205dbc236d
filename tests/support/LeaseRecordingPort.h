#pragma once

#include "support/QuietPort.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq::test {

// A port that records each subscription as a lease ("+code/channel" when taken, "-code/channel" when it
// ends; "+code" and "-code" for a subscription that holds no channel), hands push() to the live
// subscriptions of the update's kind and code, and answers the quote records and today's ticks a test sets.
class LeaseRecordingPort : public QuietPort {
public:
    KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) override {
        auto held = std::make_shared<Held>(Held{std::move(interest), std::move(handler)});
        m_held.push_back(held);
        note('+', held->interest);
        return KQSubscription([this, held] {
            std::erase(m_held, held);
            note('-', held->interest);
        });
    }

    // Delivers `update` as the service would: to every live subscription of its kind and code, in order.
    void push(const QuoteUpdate& update) {
        const auto held = m_held;  // a handler may end or take subscriptions
        for (const auto& one : held) {
            const auto& codes = one->interest.codes;
            const auto& kinds = one->interest.kinds;
            const bool code = std::find(codes.begin(), codes.end(), update.code) != codes.end();
            const bool kind = std::find(kinds.begin(), kinds.end(), update.kind) != kinds.end();
            if (code && kind && one->handler &&
                std::find(m_held.begin(), m_held.end(), one) != m_held.end()) {
                one->handler(update);
            }
        }
    }
    void push(int16_t kind, const std::string& code) {
        QuoteUpdate update;
        update.kind = kind;
        update.code = code;
        push(update);
    }

    std::vector<std::string> takeLeases() { return std::exchange(m_leases, {}); }
    size_t liveCount() const { return m_held.size(); }

    std::shared_ptr<const QuoteReport> quoteReport(const std::string& code) const override {
        const auto found = reports.find(code);
        return found == reports.end() ? nullptr : found->second;
    }
    std::optional<CStock::TickList> tradeTicks(const std::string& code) const override {
        const auto found = ticks.find(code);
        return found == ticks.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<std::vector<DayBarDiao>> timeSharing(const std::string& code) const override {
        const auto found = minutes.find(code);
        return found == minutes.end() ? std::nullopt : std::optional(found->second);
    }

    std::map<std::string, std::shared_ptr<const QuoteReport>> reports;
    std::map<std::string, CStock::TickList> ticks;
    std::map<std::string, std::vector<DayBarDiao>> minutes;

private:
    struct Held {
        QuoteInterest interest;
        QuoteHandler handler;
    };
    void note(char sign, const QuoteInterest& interest) {
        for (const auto& code : interest.codes) {
            if (interest.channels.empty()) {
                m_leases.push_back(sign + code);
            }
            for (const int16_t channel : interest.channels) {
                m_leases.push_back(sign + code + "/" + std::to_string(channel));
            }
        }
    }

    std::vector<std::shared_ptr<Held>> m_held;
    std::vector<std::string> m_leases;
};

}  // namespace kq::test
