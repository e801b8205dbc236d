#include "app/AppHeadlines.h"

#include "app/AppDelegate.h"
#include "features/news/core/KQMSGNewsManager.h"
#include "features/news/ui/MarqueeViewController.h"
#include "features/notices/ui/KQAppNoticeViewController.h"
#include "features/notices/ui/KQPollingModel.h"
#include "features/watchlist/core/PortfolioLogic.h"
#include "foundation/UserNotification.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/Bundle.h"

namespace kq {

std::unique_ptr<MarqueeViewController> makeHeadlineLine() {
    auto line = std::make_unique<MarqueeViewController>(KQRDSDataManager::defaultManager(),
                                                        KQMSGNewsManager::defaultManager());
    MarqueeViewController::Hooks hooks;
    hooks.addNotice = [](const HeadlineFeed::Alert& alert, std::function<void()> activate) {
        auto model = KQPollingModel::objectWithIdentifier(alert.identifier, KQPollingModel::kTypeHeadline);
        model->title = alert.source;
        model->stringValue = alert.headline;
        KQAppNoticeViewController::shareInstance().addNoticeWithModel(
            model, [activate = std::move(activate)](const std::string&) { activate(); });
    };
    hooks.pushMessage = [](const HeadlineFeed::Alert& alert, std::function<void()> activate) {
        UserNotification notification = UserNotification::notificationWithTitle(alert.source, alert.headline);
        notification.identifier = alert.identifier;
        notification.additionalActions = {{"open", LocalizedString("查看")},
                                          {"close", LocalizedString("关闭")}};
        AppDelegate::scheduleNotification(
            notification, [activate = std::move(activate)](const std::optional<std::string>& action) {
                if (!action || *action == "open") activate();
            });
    };
    hooks.isWatched = [](const std::string& code) {
        return PortfolioLogic::hasExistStockInPortfolioWithStockCode(code);
    };
    line->setHooks(std::move(hooks));
    return line;
}

}  // namespace kq
