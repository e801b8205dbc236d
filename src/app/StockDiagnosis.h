#pragma once

#include <QSize>

#include <functional>
#include <string>

namespace kq {

// What the diagnosis link asks of the application shell.
struct StockDiagnosisShell {
    std::function<void()> openLV2;
    std::function<void(const std::string& url, const std::string& title, QSize size, bool modal)> showWebPage;
    // The operator's web host; empty when the build sets none.
    std::string webHost;
};

// The stock-diagnosis link of the bid/ask ladder: a user without real-time Hong Kong quotes is offered the
// level-2 purchase page first; the others get the security's diagnosis page on the operator's web host.
void openStockDiagnosis(const StockDiagnosisShell& shell, const std::string& stockCode);
// The page's address, empty while no web host is configured.
std::string stockDiagnosisUrl(const std::string& webHost, const std::string& stockCode);

}  // namespace kq
