#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

// One notice of the notice centre: its kind, identity within the store, the bar's title without its colon,
// the bar's text, when it was raised, a security code (grey-market and stock notices) or the full text,
// and the producer's action.
struct KQNoticShowViewModel {
    using ActionHandle = std::function<void(const std::optional<std::string>& argument)>;

    static constexpr int16_t kTypeGreyMarket = -1;
    static constexpr int16_t kTypeStock = 0;
    static constexpr int16_t kTypeSystem = 1;
    static constexpr int16_t kTypeHeadline = 2;

    static std::shared_ptr<KQNoticShowViewModel> objectWithType(int16_t type, std::string noticeID);
    // Every field but the action.
    std::shared_ptr<KQNoticShowViewModel> copy() const;
    // The identity of a headline notice: the message number and the hash of its text, so that two texts
    // under one number stay apart.
    static std::string headlineIdentity(const std::string& identifier, const std::string& text);
    // The bar's title without its last character ("通知：" gives "通知").
    static std::string nameOfTitle(const std::string& title);

    int16_t ModelType = 0;
    std::string noticeID;
    std::string noticeName;
    std::string content;
    std::chrono::system_clock::time_point timeDate;
    std::optional<std::string> sctock;
    ActionHandle actionHandle;
};

}  // namespace kq
