/*
 * Turns the chosen tab, the day count and the stock code into the chart of the small card. Tab
 * clicks and reloading zooms end in changeTabItem, which gets a plan from Cycle and carries out
 * its steps in order. The request methods install an empty chart item in the view before they
 * load, and the answers fill whichever item the view holds by then, through putDay or putBars.
 * refreshLive uses the same two methods but keeps the current item and shows no spinner.
 */
#include "features/chart/ui/MiniKlineViewController.h"

#include "features/chart/core/ChartSeries.h"
#include "features/chart/core/KlineItemMultipleFS.h"
#include "features/chart/core/KlineItemPeriod.h"
#include "features/chart/ui/MiniKlineTabView.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/CItem.h"
#include "marketdata/reference/StockBaseInfroManager.h"

namespace kq {

using Cycle = MiniKlineCycle;
using Step = MiniKlineCycle::Step;

// The base class is initialised first and gets a copy of the pointer, so moving it into
// defaultRights afterwards is fine. The rights keep the address of the user, who must outlive
// them.
MiniKlineViewController::MiniKlineViewController(std::shared_ptr<MarketDataPort> manager, const AppUser& user,
                                                 const AppSetting& setting, ViewController* parentVC)
    : KQMiniChartController(manager, parentVC),
      m_setting(setting),
      m_rights(defaultRights(std::move(manager), user)) {}

MiniKlineViewController::~MiniKlineViewController() = default;

// Both checks look up the stock and the user's state at each call, so a change in either counts
// from the next changeTabItem. The captured pointers keep the market data port alive.
MiniKlineViewController::Rights MiniKlineViewController::defaultRights(
    std::shared_ptr<const MarketDataPort> port, const AppUser& user) {
    Rights rights;
    const AppUser* signedIn = &user;
    rights.hasPermission = [port, signedIn](const std::string& code) {
        const auto row = port->securities().searchStockByCode(code);
        return MarketDataRights(*signedIn, port).hasChannelPermission(code, row ? row->SecurityType : "");
    };
    // Moves the port, so it has to come after hasPermission has taken its copy.
    rights.isRemovedAShare = [port = std::move(port), signedIn](const std::string& code) {
        const auto row = port->securities().searchStockByCode(code);
        // A code without a row in the securities table does not count as removed.
        if (!row) {
            return false;
        }
        const int type = ReportBase::typeOfStockWithStockCode(code, static_cast<char>(row->cSecurityType));
        return Cycle::isRemovedAShare(type, port->blockTree().isTongWithStockCode(code) != 0,
                                      signedIn->isRemoveAService());
    };
    return rights;
}

QWidget* MiniKlineViewController::makeStrip(QWidget* parent) {
    m_tabView = new MiniKlineTabView(m_setting, parent);
    m_tabView->addTarget([this](int tag) { tabBarAction(tag); });
    // Only marks the tab; the action is not called, so creating the strip starts no load.
    m_tabView->setDefaultTab(static_cast<int>(m_currentSelectTab));
    return m_tabView;
}

int MiniKlineViewController::stripHeight() const {
    return MiniKlineTabView::kHeight;
}

const std::shared_ptr<KlineItem>& MiniKlineViewController::item() {
    return klineView()->klineItem();
}

void MiniKlineViewController::onUpdateCmd() {
    if (m_stockCode.empty()) {
        return;
    }
    changeTabItem();
}

void MiniKlineViewController::tabBarAction(int tag) {
    if (tag >= Cycle::kTabFS && tag <= Cycle::kTabYK) {
        // Stored before changeTabItem, which reads it. A click on the tab already selected passes
        // through here too and loads again.
        m_currentSelectTab = tag;
        changeTabItem();
    } else if (tag == Cycle::kZoomOutTag) {
        zoomOutClicked();
    } else if (tag == Cycle::kZoomInTag) {
        zoomInClicked();
    }
}

// A zoom either changes what is loaded or scales the bars in place. The new day count is stored
// first because changeTabItem builds its plan from it. The cast gives null for a minute chart or
// an empty view, and then nothing is scaled; a repaint follows only if zoomInWithRate reports
// true.
void MiniKlineViewController::zoomInClicked() {
    const auto zoom = Cycle::zoom(m_currentSelectTab, m_fsDays, true);
    m_fsDays = zoom.fsDays;
    if (zoom.reload) {
        changeTabItem();
    } else if (auto* bars = dynamic_cast<KlineItemKline*>(klineView()->klineItem().get());
               zoom.barZoom && bars && bars->zoomInWithRate(Cycle::kBarZoomRate)) {
        klineView()->update();
    }
}

// Mirrors zoomInClicked, with the same order and the same conditions.
void MiniKlineViewController::zoomOutClicked() {
    const auto zoom = Cycle::zoom(m_currentSelectTab, m_fsDays, false);
    m_fsDays = zoom.fsDays;
    if (zoom.reload) {
        changeTabItem();
    } else if (auto* bars = dynamic_cast<KlineItemKline*>(klineView()->klineItem().get());
               zoom.barZoom && bars && bars->zoomOutWithRate(Cycle::kBarZoomRate)) {
        klineView()->update();
    }
}

void MiniKlineViewController::changeTabItem() {
    if (m_stockCode.empty()) {
        return;
    }
    // A right that has no function set does not block: the stock counts as permitted and as not
    // removed. The removed check is asked only for a permitted stock.
    const bool permitted = !m_rights.hasPermission || m_rights.hasPermission(m_stockCode);
    const bool removed = permitted && m_rights.isRemovedAShare && m_rights.isRemovedAShare(m_stockCode);
    const auto plan = Cycle::changeTabItem(m_currentSelectTab, m_fsDays, permitted, removed);
    m_lastSteps = plan.steps;
    for (const Step step : plan.steps) {
        switch (step) {
        case Step::ClearWithoutRights:
            clearChart(true);
            break;
        case Step::Clear:
            clearChart(false);
            // clearChart hides the badge and the sign, so whatever this puts up has to come after
            // it.
            showDarkPoolSign();
            break;
        case Step::CloseChannel:
            closeChannel();
            break;
        case Step::LoadFS:
            requestFS(plan.fsDayCount);
            break;
        case Step::LoadBars:
            requestBars(plan.chartingType);
            break;
        case Step::OpenChannel:
            openChannel();
            break;
        }
    }
}

// Empties the view for the next chart. The old item cleans its context while the view still holds
// it, before it is replaced by null. Badge, prompt and spinner go too, so nothing of the previous
// stock remains; the sign stays up only when rights are missing.
void MiniKlineViewController::clearChart(bool withoutRights) {
    KlineView* host = klineView();
    nextLoad();  // an answer still on its way belongs to the chart cleared here
    if (const auto& current = host->klineItem()) {
        current->cleanContext();
    }
    host->setKlineItem(nullptr);
    host->hiddenScaleView();
    host->showAnPan(false, std::nullopt, std::nullopt);
    host->showAnPanSign(withoutRights);
    host->reset();
    host->hidErrorView();
    host->stopLoading();
    host->update();
}

void MiniKlineViewController::requestFS(int32_t days) {
    std::shared_ptr<KlineItemFS> item =
        days > 1 ? std::make_shared<KlineItemMultipleFS>(m_stockCode, KlineItem::kModeSmall)
                 : std::make_shared<KlineItemFS>(m_stockCode, KlineItem::kModeSmall);
    item->setJszbType(1);
    // Installed before the load starts, because putDay writes into the item it finds in the view.
    klineView()->setKlineItem(item);
    startLoading();
    loadFS(days, [this](const TimeSharingViewController::Day& day) {
        stopLoading();
        putDay(day);
        // Counts as empty when there are no minutes and the list of days is missing or starts with
        // an empty day. A badge on screen takes the place of the prompt.
        const bool empty = day.minutes.empty() && (day.days.empty() || day.days.front().empty());
        if (empty && !klineView()->isAnPanShown()) {
            klineView()->showNothingView();
        }
        emit loaded();
    });
}

void MiniKlineViewController::putDay(const TimeSharingViewController::Day& day) {
    auto* item = dynamic_cast<KlineItemFS*>(klineView()->klineItem().get());
    // An answer that meets a bar chart or an empty view is dropped.
    if (!item) {
        return;
    }
    const bool oneDay = TimeSharingViewController::putDay(*item, day);
    klineView()->redrawChanged();
    if (oneDay) {
        klineView()->showScaleViewAfter(kScaleViewDelay);
    }
}

void MiniKlineViewController::requestBars(int64_t chartingType) {
    std::shared_ptr<KlineItemKline> item;
    switch (chartingType) {
    case Cycle::kTabWK:
        item = std::make_shared<KlineItemWK>(m_stockCode, KlineItem::kModeSmall);
        break;
    case Cycle::kTabMK:
        item = std::make_shared<KlineItemMK>(m_stockCode, KlineItem::kModeSmall);
        break;
    case Cycle::kTabYK:
        item = std::make_shared<KlineItemYK>(m_stockCode, KlineItem::kModeSmall);
        break;
    // The day tab lands here, as does any type without a case of its own.
    default:
        item = std::make_shared<KlineItemRK>(m_stockCode, KlineItem::kModeSmall);
        // The day chart marks the grey-market bar.
        if (manager()) {
            if (const auto group = manager()->groupFile()) {
                // The date is set only when the manager, the group file and the stock's record all
                // exist; otherwise the item goes without it.
                if (const auto record = group->FindItem2(m_stockCode)) {
                    item->setAnpanDate(record->listingDate());
                }
            }
        }
        break;
    }
    item->setType(chartingType);
    item->setKlineWindow(klineView()->klineWindow());
    item->setJszbType(1);
    item->setKlineZBType(0);
    klineView()->setKlineItem(item);
    startLoading();
    loadBars(chartingType, [this](const std::vector<DayBarDiao>& bars) {
        stopLoading();
        // A first load passes false and the live refresh true, the one difference between the two
        // in how the bars are handed on.
        putBars(bars, false);
        emit loaded();
    });
}

void MiniKlineViewController::putBars(const std::vector<DayBarDiao>& bars, bool update) {
    auto* item = dynamic_cast<KlineItemKline*>(klineView()->klineItem().get());
    if (!item) {
        return;
    }
    // An empty answer leaves bars already drawn alone; the prompt appears only if the item has
    // none. A live refresh that brings nothing thus does not blank the chart.
    if (bars.empty()) {
        if (!item->kline_data() || item->kline_data()->isEmpty()) {
            klineView()->showNothingView();
        }
        return;
    }
    // An earlier empty answer may have left its prompt up, which would otherwise cover the new
    // bars.
    klineView()->hidErrorView();
    item->setKlineDataWithData(ChartSeries::make(bars), update);
    klineView()->update();
}

// Covers the minute and day tabs; week, month and year charts stay as loaded. The stored day count
// is one less than the number requested, so 0 asks for one day. Unlike the first load, it does not
// emit loaded.
void MiniKlineViewController::refreshLive() {
    if (m_currentSelectTab == Cycle::kTabFS) {
        loadFS(
            static_cast<int>(m_fsDays + 1),
            [this](const TimeSharingViewController::Day& day) { putDay(day); }, false);
    } else if (m_currentSelectTab == Cycle::kTabRK) {
        loadBars(Cycle::kTabRK, [this](const std::vector<DayBarDiao>& bars) { putBars(bars, true); });
    }
}

}  // namespace kq
