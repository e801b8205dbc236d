#pragma once

#include <memory>
#include <string>

namespace kq {

class KQRDSDataManager;

// Asks the server for the day's ticks of `code` that the cache does not hold yet (all of them when it holds
// none): the ticks held go with the request, so that the answer brings only those after them. Nothing
// without a manager or a code.
void requestMissingTodayTicks(const std::shared_ptr<KQRDSDataManager>& manager, const std::string& code,
                              std::weak_ptr<void> sender);

}  // namespace kq
