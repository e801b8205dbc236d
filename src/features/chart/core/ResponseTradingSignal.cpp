/*
 * Turns the reply's "data" array into typed signals. Each row passes through two tolerant readers,
 * one for whole numbers and one for text, and a row with an unreadable item is dropped while the
 * rest keep their order.
 */
#include "features/chart/core/ResponseTradingSignal.h"
#include "foundation/JsonNumber.h"

#include "platform/CheckedInteger.h"

#include <charconv>

namespace kq {

namespace {

// A whole number, or a string that holds one (the server sends numbers either way); nothing when it does not
// fit.
template <class T>
std::optional<T> integerOf(const nlohmann::json& value) {
    if (value.is_number()) {
        return JsonNumber::of<T>(value);
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        T number{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole string must be consumed: "12" is read, while "12a", an empty string or a value
        // too large for T gives nothing.
        if (error == std::errc() && end == text.data() + text.size()) {
            return number;
        }
    }
    return std::nullopt;
}

std::optional<std::string> textOf(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number()) {
        // A price sent as the number 12.5 becomes the text "12.5", the same as if it had come as a
        // string.
        return value.dump();
    }
    return std::nullopt;
}

}  // namespace

std::optional<TradingSignalInList> TradingSignalInList::initWithArray(const nlohmann::json& row) {
    if (!row.is_array() || row.size() < 4) {
        return std::nullopt;
    }
    const auto date = integerOf<int64_t>(row[0]);
    const auto type = textOf(row[1]);
    const auto price = textOf(row[2]);
    const auto num = integerOf<int32_t>(row[3]);
    if (!date || !type || !price || !num) {
        return std::nullopt;
    }
    return TradingSignalInList{*date, *type, *price, *num};
}

void ResponseTradingSignal::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    // Cleared before the checks below, so a reply without usable data leaves an empty list and not
    // the signals of an earlier one.
    m_signals.clear();
    if (!dic.is_object()) {
        return;
    }
    const auto data = dic.find("data");
    if (data == dic.end() || !data->is_array()) {
        return;
    }
    for (const auto& row : *data) {
        if (auto signal = TradingSignalInList::initWithArray(row)) {
            m_signals.push_back(std::move(*signal));
        }
    }
}

}  // namespace kq
