// The order ledger's file: every intent the terminal still needs across a restart, as one JSON document.
#include "trade/link/TradeOrderLedger.h"

#include "foundation/JsonNumber.h"

#include <nlohmann/json.hpp>

namespace kq::TradeOrderLedgerFile {
namespace {

constexpr int kVersion = 1;

const char* kindName(TradeOrderIntent::Kind kind) {
    switch (kind) {
    case TradeOrderIntent::Kind::Place:
        return "place";
    case TradeOrderIntent::Kind::Modify:
        return "modify";
    case TradeOrderIntent::Kind::Cancel:
        return "cancel";
    }
    return "place";
}

const char* stateName(TradeOrderIntent::State state) {
    switch (state) {
    case TradeOrderIntent::State::Sent:
        return "sent";
    case TradeOrderIntent::State::Accepted:
        return "accepted";
    case TradeOrderIntent::State::Refused:
        return "refused";
    case TradeOrderIntent::State::Unknown:
        return "unknown";
    }
    return "unknown";
}

std::optional<TradeOrderIntent::Kind> kindNamed(const std::string& name) {
    for (const auto kind :
         {TradeOrderIntent::Kind::Place, TradeOrderIntent::Kind::Modify, TradeOrderIntent::Kind::Cancel}) {
        if (name == kindName(kind)) return kind;
    }
    return std::nullopt;
}

std::optional<TradeOrderIntent::State> stateNamed(const std::string& name) {
    for (const auto state : {TradeOrderIntent::State::Sent, TradeOrderIntent::State::Accepted,
                             TradeOrderIntent::State::Refused, TradeOrderIntent::State::Unknown}) {
        if (name == stateName(state)) return state;
    }
    return std::nullopt;
}

int64_t millisOf(MarketClock::WallTime at) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

MarketClock::WallTime atMillis(int64_t ms) {
    return MarketClock::WallTime(
        std::chrono::duration_cast<MarketClock::WallTime::duration>(std::chrono::milliseconds(ms)));
}

}  // namespace

std::string write(const std::vector<TradeOrderIntent>& intents, const std::vector<Login>& logins,
                  const std::vector<ClockOffset>& offsets) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& intent : intents) {
        list.push_back({
            {"kind", kindName(intent.kind)},
            {"state", stateName(intent.state)},
            {"org", intent.org},
            {"account", intent.account},
            {"market", intent.marketCode},
            {"stock", intent.stockCode},
            {"side", intent.side},
            {"price", intent.price},
            {"quantity", intent.quantity},
            {"order_id", intent.orderId},
            {"msgnum", intent.msgnum},
            {"sent_ms", millisOf(intent.sentAt)},
            {"accepted_late", intent.acceptedLate},
            {"prior_ids", intent.priorIds},
            {"dismissed", intent.dismissed},
            {"lookalike_id", intent.lookalikeId},
        });
    }
    nlohmann::json loginList = nlohmann::json::array();
    for (const auto& login : logins) {
        loginList.push_back({{"org", login.org},
                             {"account", login.account},
                             {"at_ms", millisOf(login.at)},
                             {"sent_ms", millisOf(login.sentAt)},
                             {"ip", login.ip},
                             {"device", login.device}});
    }
    nlohmann::json offsetList = nlohmann::json::array();
    for (const auto& offset : offsets) {
        offsetList.push_back(
            {{"org", offset.org}, {"low_ms", offset.low.count()}, {"high_ms", offset.high.count()}});
    }
    return nlohmann::json{{"version", kVersion},
                          {"intents", std::move(list)},
                          {"logins", std::move(loginList)},
                          {"clock_offsets", std::move(offsetList)}}
        .dump();
}

std::optional<std::vector<TradeOrderIntent>> read(std::string_view text) {
    auto contents = readAll(text);
    if (!contents) return std::nullopt;
    return std::move(contents->intents);
}

std::optional<Contents> readAll(std::string_view text) {
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return std::nullopt;
    }
    Contents contents;
    auto& intents = contents.intents;
    // A file edited or cut short by hand reads as no ledger at all, whatever it holds where.
    try {
        if (JsonNumber::of<int>(document.at("version"), JsonNumber::Text::kRefused) != kVersion)
            return std::nullopt;
        for (const auto& item : document.at("intents")) {
            const auto kind = kindNamed(item.at("kind").get<std::string>());
            const auto state = stateNamed(item.at("state").get<std::string>());
            if (!kind || !state) return std::nullopt;
            TradeOrderIntent intent;
            intent.kind = *kind;
            intent.state = *state;
            intent.org = item.at("org").get<std::string>();
            intent.account = item.at("account").get<std::string>();
            intent.marketCode = item.at("market").get<std::string>();
            intent.stockCode = item.at("stock").get<std::string>();
            intent.side = item.at("side").get<std::string>();
            intent.price = item.at("price").get<std::string>();
            intent.quantity = item.at("quantity").get<std::string>();
            intent.orderId = item.at("order_id").get<std::string>();
            const auto msgnum = JsonNumber::of<int32_t>(item.at("msgnum"), JsonNumber::Text::kRefused);
            const auto sentMs = JsonNumber::of<int64_t>(item.at("sent_ms"), JsonNumber::Text::kRefused);
            if (!msgnum || !sentMs) return std::nullopt;
            intent.msgnum = *msgnum;
            intent.sentAt = atMillis(*sentMs);
            intent.acceptedLate = item.at("accepted_late").get<bool>();
            intent.priorIds = item.at("prior_ids").get<std::vector<std::string>>();
            intent.dismissed = item.at("dismissed").get<bool>();
            // Written by later versions only.
            if (item.contains("lookalike_id"))
                intent.lookalikeId = item.at("lookalike_id").get<std::string>();
            intents.push_back(std::move(intent));
        }
        if (document.contains("logins")) {
            for (const auto& item : document.at("logins")) {
                const auto at = JsonNumber::of<int64_t>(item.at("at_ms"), JsonNumber::Text::kRefused);
                if (!at) return std::nullopt;
                Login login{item.at("org").get<std::string>(), item.at("account").get<std::string>(),
                            atMillis(*at), atMillis(*at)};
                // Written by later versions only: an older login went when its reply came, as far as it says.
                if (item.contains("sent_ms")) {
                    const auto sent = JsonNumber::of<int64_t>(item.at("sent_ms"), JsonNumber::Text::kRefused);
                    if (!sent) return std::nullopt;
                    login.sentAt = atMillis(*sent);
                }
                if (item.contains("ip")) login.ip = item.at("ip").get<std::string>();
                if (item.contains("device")) login.device = item.at("device").get<std::string>();
                contents.logins.push_back(std::move(login));
            }
        }
        // Written by later versions only: none kept, none known.
        if (document.contains("clock_offsets")) {
            for (const auto& item : document.at("clock_offsets")) {
                const auto low = JsonNumber::of<int64_t>(item.at("low_ms"), JsonNumber::Text::kRefused);
                const auto high = JsonNumber::of<int64_t>(item.at("high_ms"), JsonNumber::Text::kRefused);
                if (!low || !high) return std::nullopt;
                contents.offsets.push_back({item.at("org").get<std::string>(),
                                            std::chrono::milliseconds(*low),
                                            std::chrono::milliseconds(*high)});
            }
        }
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return contents;
}

}  // namespace kq::TradeOrderLedgerFile
