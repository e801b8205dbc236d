/*
 * Joins the headline line, the notice centre and the broker notice panel to the application's
 * shared services, mostly by filling their hooks with closures. A headline alert leaves as an
 * in-app notice or a desktop notification, each carrying the callback that opens it. The notice
 * centre is built anew at each press, inside a popover that is sized to whole columns of its
 * listed-stocks page. State that outlasts one press sits in a small shared record, which the
 * centre's hooks reach weakly.
 */
#include "app/AppHeadlines.h"

#include "app/AppDelegate.h"
#include "app/ClassOperations.h"
#include "app/ConfigLogic.h"
#include "app/MainViewController.h"
#include "features/ipo/ui/KQIPO_HK_MarketMoreAlrealyShowViewController.h"
#include "features/news/core/KQMSGNewsManager.h"
#include "features/news/ui/MarqueeViewController.h"
#include "features/notices/ui/BrokeNotifiIdView.h"
#include "features/notices/ui/KQAppNoticeViewController.h"
#include "features/notices/ui/KQNoticeCenterViewController.h"
#include "features/notices/ui/KQPollingModel.h"
#include "features/notices/ui/KQPollingView.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/core/PortfolioLogic.h"
#include "foundation/FileManager.h"
#include "foundation/KQAppHaveRead.h"
#include "foundation/UserNotification.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/Bundle.h"
#include "ui/Popover.h"
#include "ui/QuoteTableView.h"

#include <QPointer>
#include <QScrollBar>

#include <cmath>
#include <filesystem>

namespace kq {

namespace {

// The one headline store of the process, over its file in the cache folder.
KQMSGNewsManager& headlineStore() {
    // Built at the first call, not at program start, and returned by reference, so every headline
    // line works on the same store.
    static KQMSGNewsManager store(
        (std::filesystem::path(FileManager::cachePath()) / KQMSGNewsManager::kFileName).string());
    return store;
}

}  // namespace

std::unique_ptr<MarqueeViewController> makeHeadlineLine(const std::shared_ptr<KQRDSDataManager>& service) {
    auto line = std::make_unique<MarqueeViewController>(service, headlineStore());
    MarqueeViewController::Hooks hooks;
    hooks.addNotice = [](const HeadlineFeed::Alert& alert, std::function<void()> activate) {
        auto model = KQPollingModel::objectWithIdentifier(alert.identifier, KQPollingModel::kTypeHeadline);
        model->title = alert.source;
        model->stringValue = alert.headline;
        shell::KQAppNoticeViewController::shareInstance().addNoticeWithModel(
            model, [activate = std::move(activate)](const std::string&) { activate(); });
    };
    hooks.pushMessage = [](const HeadlineFeed::Alert& alert, std::function<void()> activate) {
        UserNotification notification = UserNotification::notificationWithTitle(alert.source, alert.headline);
        notification.identifier = alert.identifier;
        // The callback below compares these identifiers, so they must stay as they are in both
        // places; only the labels are translated.
        notification.additionalActions = {{"open", LocalizedString("查看")},
                                          {"close", LocalizedString("关闭")}};
        AppDelegate::scheduleNotification(
            notification, [activate = std::move(activate)](const std::optional<std::string>& action) {
                // A missing action counts as opening the alert; "close", or any identifier other
                // than "open", does nothing.
                if (!action || *action == "open") activate();
            });
    };
    hooks.isWatched = [](const std::string& code) {
        return PortfolioLogic(shell::JZVFavorContractService::shareInstance())
            .hasExistStockInPortfolioWithStockCode(code);
    };
    line->setHooks(std::move(hooks));
    return line;
}

namespace {

// Gives "name(code)" with "--" for each part that is missing: a code with neither a known name nor
// a display form becomes "--(--)".
std::string stockTitleOf(const StockBaseInfroManager& securities, const std::string& code) {
    const auto row = securities.searchStockByCode(code);
    const std::string name = row && !row->stockName.empty() ? row->stockName : "--";
    const std::string shown = ReportBase::getStockTypeWithCode(code);
    return name + "(" + (shown.empty() ? "--" : shown) + ")";
}

}  // namespace

std::unique_ptr<ViewController> makeNoticeCentreListedStocks(
    const StockBaseInfroManager& securities,
    std::function<void(const std::string& code, bool doubleClick)> select) {
    auto list = std::make_unique<KQIPO_HK_MarketMoreAlrealyShowViewController>(securities, true, false, true);
    list->selectStockCode = std::move(select);
    return list;
}

QSize noticeCentreSize(ViewController* listed) {
    constexpr int kUsualWidth = 360;
    constexpr int kMostWidth = 440;
    constexpr int kHeight = 260;
    // A null page and a page of another type both fail the cast and get the usual size.
    auto* list = dynamic_cast<KQIPO_HK_MarketMoreAlrealyShowViewController*>(listed);
    if (!list) return QSize(kUsualWidth, kHeight);
    QuoteTableView* table = list->tableView();
    // A page of rows is taller than the centre: the vertical scroller takes its share of the width.
    const int chrome = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    int width = 0;
    for (const TableColumn& column : table->columns()) {
        const int next = width + static_cast<int>(std::lround(column.width));
        // Stops at the first column that does not fit instead of trying narrower ones after it,
        // since the columns show in order. With a chrome of 16 and columns of 120, 100, 90, 110
        // and 80, the first four make 420 and 436 still fits; the fifth would make 516, so the
        // centre is 436 wide.
        if (next + chrome > kMostWidth) break;
        width = next;
    }
    // The width is zero when the table has no columns or the first one alone is too wide; the
    // usual width serves then.
    return width > 0 ? QSize(width + chrome, kHeight) : QSize(kUsualWidth, kHeight);
}

std::function<void(QWidget* button)> makeNoticeCentreOpener(std::shared_ptr<const ReferencePort> reference) {
    // One centre at a time, made anew at each opening; it lives as long as its popover.
    struct Opened {
        std::unique_ptr<KQNoticeCenterViewController> centre;
        QPointer<Popover> popover;
    };
    // Owned by the returned function and shared by all its presses, which is how a new press finds
    // the popover of the last one.
    const auto opened = std::make_shared<Opened>();
    return [reference = std::move(reference), opened](QWidget* button) {
        if (opened->popover) opened->popover->close();
        // The list hook below keeps a bare reference to this object, not a copy; the title hook,
        // stored beside it, holds `reference` itself.
        const StockBaseInfroManager& securities = reference->securities();
        KQNoticeCenterViewController::Hooks hooks;
        hooks.showStock = [](const std::string& code) {
            MainViewController::shareInstance().showStock(code);
        };
        hooks.stockTitle = [reference](const std::string& code) {
            return stockTitleOf(reference->securities(), code);
        };
        hooks.showNoticeText = [](const std::string& title, const std::string& text) {
            KQAppNoticeContentViewController::showNoticeTitle(title, text);
        };
        // The record owns the centre, and the centre takes these hooks: a strong pointer in them
        // would form a cycle that never frees either.
        const std::weak_ptr<Opened> weak = opened;
        hooks.close = [weak] {
            if (const auto alive = weak.lock(); alive && alive->popover) alive->popover->close();
        };
        hooks.makeListedStocks = [&securities, weak] {
            return makeNoticeCentreListedStocks(
                securities, [weak](const std::string& code, bool doubleClick) {
                    if (const auto alive = weak.lock(); alive && alive->centre) {
                        // The centre asked for this list, and a pick in it goes back to the
                        // centre, which decides what to do with it.
                        alive->centre->selectStockCode(code, doubleClick);
                    }
                });
        };
        opened->centre = std::make_unique<KQNoticeCenterViewController>(std::move(hooks));
        auto* shown = new Popover();  // deletes itself, and the centre's view, on close
        shown->setAttribute(Qt::WA_DeleteOnClose);
        // A centre that has no list page yet may pass null here and gets the usual size.
        opened->centre->view()->resize(noticeCentreSize(opened->centre->listedStocks()));
        shown->setContentView(opened->centre->view());
        opened->popover = shown;
        shown->showRelativeToRect(button->rect(), button, Popover::Edge::MaxY);
    };
}

void showBrokerNotice(const std::string& org, const std::string& notifiId, const std::string& text) {
    BrokeNotifiIdView::Options options;
    options.host = "https://" + ConfigLogic::cloudApiHost();
    options.org = org;
    options.notifiId = notifiId;
    options.text = text;
    BrokeNotifiIdView::showNoticeViewOfOrg(options, KQAppHaveRead::defaultRead());
}

}  // namespace kq
