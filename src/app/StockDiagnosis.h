#pragma once

#include <string>

namespace kq {

// The stock-diagnosis link of the bid/ask ladder: a user without real-time Hong Kong quotes is offered the
// level-2 purchase page first; the others get the security's diagnosis page on the operator's web host.
void openStockDiagnosis(const std::string& stockCode);
// The page's address, empty while no web host is configured.
std::string stockDiagnosisUrl(const std::string& webHost, const std::string& stockCode);

}  // namespace kq
