#pragma once

#include "http/Request.h"

#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

namespace kq {

// Sends the requests of the IPO analysis screens off the main thread and hands the reply map back on the
// main queue, whatever its result: the screens read "result" themselves. Nothing is cancelled.
class KQIPOAnalysisLogic {
public:
    // The reply when it was a JSON object, else none (no answer, a time-out, no JSON, another JSON kind).
    using Completion = std::function<void(const std::optional<nlohmann::json>&)>;

    // Posts the request's parameters as its JSON body; without a completion the request still goes out.
    static void GetDishRoadAnalysisData(std::shared_ptr<const Request> request, Completion complection);
    // Sends the request as a GET: its own parameters travel in the query with the common ones.
    static void GetStockAnalysisData(std::shared_ptr<const Request> request, Completion complection);
};

}  // namespace kq
