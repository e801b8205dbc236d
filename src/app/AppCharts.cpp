/*
 * Adapts the chart and tick-list classes to the interfaces of the screens that embed them. Two
 * adapters wrap a chart controller as a card or grid cell, and the other makers return a small
 * struct of callbacks. Those callbacks hold bare pointers to the object handed over in the same
 * struct, so they are valid only while the receiver keeps it. Each maker holds the data manager by
 * shared_ptr and builds a new object at each call.
 */
#include "app/AppCharts.h"

#include "features/brokerqueue/ui/KQDalishiTransactionDetailsView.h"
#include "features/brokerqueue/ui/KQDalishiViewController.h"
#include "features/chart/ui/CorrectMiniKlineViewController.h"
#include "features/chart/ui/KQHisOLKlineView.h"
#include "features/chart/ui/KQHisOLKlineViewController.h"
#include "features/chart/ui/KlineView.h"
#include "features/chart/ui/MiniKlineViewController.h"
#include "features/marketlists/ui/MultipleColumnsMiniChart.h"
#include "features/radar/ui/KQStockAbnormalNoticeView.h"
#include "features/statusbar/ui/KQStateKlineShowView.h"
#include "features/stockdetail/core/DifferentStockTypeReponse.h"
#include "features/stockdetail/ui/DetailPanel.h"
#include "features/stockdetail/ui/KQHisOLTickDataView.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/Bundle.h"

namespace kq {

namespace {

// A small chart as a card of the stock page.
template <typename Chart>
class ChartCard : public DetailPanel {
public:
    // The template asks of `Chart` only the methods called below, so both mini chart controllers
    // fit without a common card interface. The card owns the chart, and with it the view that
    // panelView returns.
    ChartCard(std::unique_ptr<Chart> chart, const std::string& title) : m_chart(std::move(chart)) {
        m_chart->setTitle(title);
    }
    QWidget* panelView() override { return m_chart->view(); }
    double high() const override { return m_chart->high(); }
    void onItemChangeWithStockCode(const std::string& code) override {
        m_chart->onItemChangeWithStockCode(code);
    }
    // The page tracks its own visibility: the chart starts and stops at once.
    void _viewWillAppear() override { m_chart->_viewWillAppear(); }
    void _viewWillDisappear() override { m_chart->_viewWillDisappear(); }
    void setTitle(const std::string& title) override {
        // An empty title is ignored, so the one set at construction stays instead of leaving a
        // blank heading.
        if (!title.empty()) {
            m_chart->setTitle(title);
        }
    }

private:
    std::unique_ptr<Chart> m_chart;
};

// The grid cell's chart: no title, today's minutes under the quote strip.
class GridMiniChart : public MultipleColumnsMiniChart {
public:
    // No title is set here, unlike in ChartCard. The chart is a plain member, so it ends together
    // with the cell.
    explicit GridMiniChart(const std::shared_ptr<KQRDSDataManager>& manager) : m_chart(manager) {}
    QWidget* view() override { return m_chart.view(); }
    void onItemChangeWithStockCode(const std::string& code) override {
        m_chart.onItemChangeWithStockCode(code);
    }
    void clean() override { m_chart.clean(); }
    void onUpdateCmd() override { m_chart.onUpdateCmd(); }

private:
    CorrectMiniKlineViewController m_chart;
};

// The broker-queue panel's pinned chart: the day's time-sharing chart, drawn from the points the panel hands
// it with each tick update.
class PinnedDayChart : public ViewController {
public:
    explicit PinnedDayChart(std::shared_ptr<KQRDSDataManager> manager) : m_manager(std::move(manager)) {}
    // Asking for the view first makes loadView run if it has not yet, since `m_chart` is null
    // until then. Callers should come through here and not read the member directly.
    KQHisOLKlineView* chart() {
        view();
        return m_chart;
    }

protected:
    std::unique_ptr<QWidget> loadView() override {
        auto chart = std::make_unique<KQHisOLKlineView>(m_manager);
        // The bare pointer is kept because ownership of the widget leaves with the return value;
        // it is valid as long as the base class holds the view.
        m_chart = chart.get();
        return chart;
    }

private:
    std::shared_ptr<KQRDSDataManager> m_manager;
    KQHisOLKlineView* m_chart = nullptr;  // the view
};

}  // namespace

std::unique_ptr<MultipleColumnsMiniChart> makeGridMiniChart(
    const std::shared_ptr<KQRDSDataManager>& manager) {
    return std::make_unique<GridMiniChart>(manager);
}

StockDetailParts::ChartCardMaker makeChartCardMaker(const std::shared_ptr<KQRDSDataManager>& manager,
                                                    const AppUser& user, const AppSetting& setting) {
    // The user and the setting are captured as addresses, not copies, so both must outlive the
    // maker and the cards it builds. The manager is shared and needs no such care.
    return [manager, signedIn = &user,
            settings = &setting](std::string_view cardId) -> std::unique_ptr<DetailPanel> {
        // Compares the text of the id. Only the K-line card gets the chart that needs user and
        // setting; every other id falls through to the related-stock chart below, so a caller must
        // pass only ids that mean a chart card.
        if (cardId == DifferentStockTypeReponse::kKLineView) {
            return std::make_unique<ChartCard<MiniKlineViewController>>(
                std::make_unique<MiniKlineViewController>(manager, *signedIn, *settings),
                LocalizedString("迷你走势图"));
        }
        return std::make_unique<ChartCard<CorrectMiniKlineViewController>>(
            std::make_unique<CorrectMiniKlineViewController>(manager), LocalizedString("相关正股"));
    };
}

KQStateKlineShowView::ChartMaker makeHoverChartMaker(const std::shared_ptr<KQRDSDataManager>& manager) {
    return [manager] {
        auto chart = std::make_unique<CorrectMiniKlineViewController>(manager);
        // Taken before the controller is moved into `made`. The move hands over ownership without
        // relocating the object, so the callbacks still reach it.
        auto* raw = chart.get();
        KQStateKlineShowView::Chart made;
        made.controller = std::move(chart);
        made.showCode = [raw](const std::string& code) { raw->onItemChangeWithStockCode(code); };
        made.stop = [raw] { raw->stop(); };
        return made;
    };
}

// Built like the hover chart, but this struct is given no stop callback: the chart ends with its
// controller.
KQStockAbnormalNoticeView::ChartMaker makeRadarChartMaker(const std::shared_ptr<KQRDSDataManager>& manager) {
    return [manager] {
        auto chart = std::make_unique<CorrectMiniKlineViewController>(manager);
        auto* raw = chart.get();
        KQStockAbnormalNoticeView::Chart made;
        made.controller = std::move(chart);
        made.showCode = [raw](const std::string& code) { raw->onItemChangeWithStockCode(code); };
        return made;
    };
}

KQDalishiTransactionDetailsView::TickListMaker makeDalishiTickListMaker(
    const std::shared_ptr<KQRDSDataManager>& manager) {
    return [manager] {
        // Made without a parent and handed over as `list.view`; the callbacks below use the same
        // pointer and must not be called once the block has deleted the widget.
        auto* ticks = new KQHisOLTickDataView(manager->brokerNames());  // adopted by the tick block
        KQDalishiTransactionDetailsView::TickList list;
        list.view = ticks;
        list.showTickData = [ticks](const CStock::TickList& data, const std::string& code, float prevClose) {
            ticks->showTickData(data, code, prevClose);
        };
        list.clean = [ticks] { ticks->clean(); };
        return list;
    };
}

KQDalishiViewController::ChartMaker makeDalishiChartMaker(const std::shared_ptr<KQRDSDataManager>& manager,
                                                          std::function<void()> openLV2) {
    return [manager, openLV2] {
        auto chart = std::make_unique<PinnedDayChart>(manager);
        // Called before the move, while `chart` still owns the controller; it also forces the view
        // to be built, so `day` is not null.
        KQHisOLKlineView* day = chart->chart();
        // The purchase action of the inner K-line view leads to the same level-2 opener that the
        // panel's own hooks use.
        day->klineView()->setPurchaseAction(openLV2);
        KQDalishiViewController::Chart made;
        made.controller = std::move(chart);
        // A new security's points come with its ticks; until then the chart shows nothing of the old one.
        made.showCode = [day](const std::string&) { day->clean(); };
        // Set to an empty function and not left unset, so calling it is harmless. The panel pushes
        // the points in, so there is nothing to stop here.
        made.stop = [] {};
        // The only way data reaches this chart: each call passes the minutes together with the
        // code, previous close and date they belong to.
        made.setItemFSData = [day](const std::vector<DayBarDiao>& minutes, const std::string& code,
                                   float prevClose,
                                   int64_t date) { day->setItemFSData(minutes, code, prevClose, date); };
        return made;
    };
}

// Same adapter as for the broker-queue tick block, but filled into the viewer's own TickList type.
// The two structs are separate types, so a change to the callbacks has to be made in both makers.
KQHisOLKlineViewController::TickListMaker makeOneDayTickListMaker(
    const std::shared_ptr<KQRDSDataManager>& manager) {
    return [manager] {
        auto* ticks = new KQHisOLTickDataView(manager->brokerNames());  // adopted by the viewer
        KQHisOLKlineViewController::TickList list;
        list.view = ticks;
        list.showTickData = [ticks](const CStock::TickList& data, const std::string& code, float prevClose) {
            ticks->showTickData(data, code, prevClose);
        };
        list.clean = [ticks] { ticks->clean(); };
        return list;
    };
}

}  // namespace kq
