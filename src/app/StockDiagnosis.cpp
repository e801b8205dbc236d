/*
 * Decides what a click on the diagnosis link opens: a prompt leading to the level-2 page when the
 * user's hkAuthority is not zero, otherwise the diagnosis web page, whose address is put together
 * here.
 */
#include "app/StockDiagnosis.h"

#include "foundation/AppUser.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace kq {

namespace {

constexpr int kPageWidth = 760;
constexpr int kPageMaxHeight = 800;

}  // namespace

std::string stockDiagnosisUrl(const std::string& webHost, const std::string& stockCode) {
    if (webHost.empty()) {
        return {};
    }
    // Letters and digits pass unchanged, while a character such as & becomes %26 and cannot start
    // a new query parameter.
    const QByteArray code = QByteArray::fromStdString(stockCode).toPercentEncoding();
    return "https://" + webHost + "/MutualStock/StockDiagnose?requestcode=" + code.toStdString() +
           "&from=web&isappinstalled=1";
}

void openStockDiagnosis(const StockDiagnosisShell& shell, const std::string& stockCode) {
    const AppUser& user = AppUser::defaultUser();
    if (user.hkAuthority() != 0) {
        const int confirmed = Tools::showAlertWithWarnMsg(std::nullopt, LocalizedString("diagnoseTips"),
                                                          LocalizedString("确定"), LocalizedString("取消"));
        if (confirmed == 1 && !(user.isMacAppStoreSpecialAccount() && !user.isOpenPurchase()) &&
            shell.openLV2) {
            shell.openLV2();
        }
        // Declining, or having no page to open, also ends here: this branch does not go on to the
        // diagnosis page.
        return;
    }
    if (!shell.showWebPage) {
        return;
    }
    int height = kPageMaxHeight;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // A screen with 768 usable rows gives a height of 768, one with 1040 keeps 800; with no
        // screen 800 stands.
        height = std::min(height, screen->availableGeometry().height());
    }
    shell.showWebPage(stockDiagnosisUrl(shell.webHost, stockCode), LocalizedString("个股诊断"),
                      QSize(kPageWidth, height), true);
}

}  // namespace kq
