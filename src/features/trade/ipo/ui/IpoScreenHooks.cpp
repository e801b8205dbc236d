/*
 * Builds the application's set of IPO hooks, each a lambda that runs one modal step and returns
 * when it is over. The page, question and panel hooks turn the user's choice into a bool. The two
 * window hooks take ownership of a window, host it in a panel and hold the caller until the
 * window's closeWindow ends the modal loop.
 */
#include "features/trade/ipo/ui/IpoScreenHooks.h"

#include "features/trade/ipo/ui/KQIPOApplyConfirmView.h"
#include "features/trade/ipo/ui/KQIPOApplyConfirmZQKView.h"
#include "features/trade/ipo/ui/KQIPOApplyViewController.h"
#include "features/trade/ipo/ui/KQIPODisclarmerViewController.h"
#include "features/trade/ipo/ui/PublicApplyStockViewController.h"
#include "foundation/Tools.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/controls/JZVConfirmView.h"

namespace kq {

IpoScreenHooks IpoScreenHooks::screens() {
    IpoScreenHooks hooks;
    hooks.riskWarning = [](const std::string& url) {
        // An empty url means there is no page to accept, so it counts as agreement: "" gives true
        // with nothing shown, while a real url gives true just for the result 1.
        return url.empty() || KQIPODisclarmerViewController::showRiskWarningUrl(url) == 1;
    };
    hooks.cancelQuestion = [] {
        // In the interface's language, as every other question of the IPO screens.
        const auto text = [](const char* key) { return localizedText(key).toStdString(); };
        return Tools::showAlertWithWarnMsg(text("确定取消吗？"), text("提示"), text("确定"), text("取消")) ==
               1;
    };
    hooks.openApplyWindow = [](std::unique_ptr<KQIPOApplyViewController> window) {
        auto panel = Panel::customPanelWithStyle(Panel::kControllerPanelStyle);
        // The raw pointer is taken before the move below empties `window`; the panel's content is
        // still reached through it for the title.
        auto* shown = window.get();
        panel->resize(shown->size());
        // Set before the loop starts, because run() holds this function until the loop stops. The
        // isRunning check makes a late or repeated close do nothing.
        shown->closeWindow = [] {
            if (ModalLoop::isRunning()) ModalLoop::stopModal();
        };
        panel->setContentView(std::move(window));
        shown->setTitle(localizedText("公开招股申请"));
        ModalLoop::run(panel.get());
        panel->close();
    };
    hooks.openPublicOfferWindow = [](std::unique_ptr<PublicApplyStockViewController> window) {
        auto panel = Panel::customPanelWithStyle(Panel::kControllerPanelStyle);
        panel->resize(window->size());
        window->closeWindow = [] {
            if (ModalLoop::isRunning()) ModalLoop::stopModal();
        };
        panel->setContentView(std::move(window));
        ModalLoop::run(panel.get());
        panel->close();
    };
    hooks.userConfirmation = [](const std::string& url) {
        return url.empty() || KQIPODisclarmerViewController::showUserConfirmationUrl(url) == 1;
    };
    hooks.confirmPanel = [](const KQDoveVideIPOApplyViewModel& model) {
        return KQIPOApplyConfirmView::showConfirmView(model);
    };
    hooks.zqkConfirmPanel = [](const KQDoveVideIPOApplyViewModel& model, bool inWUEWindow) {
        return KQIPOApplyConfirmZQKView::showConfirmView(model, inWUEWindow);
    };
    hooks.notice = [](const std::string& title, const std::string& text) {
        return JZVConfirmView::runModalWithTitle(localizedText(title), localizedText(text)) ==
               JZVConfirmView::kResponseOK;
    };
    return hooks;
}

}  // namespace kq
