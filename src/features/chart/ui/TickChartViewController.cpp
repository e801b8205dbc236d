/*
 * Loads a security's trade ticks on a background queue and hands them to a chart item on the main
 * thread. setStock() builds a new item, puts it into the view and starts a read; refresh() starts
 * another into the same item. Both end in applyTicks(), which also reports the count. A load
 * generation, raised by each setStock(), ties a read to the stock it was started for.
 */
#include "features/chart/ui/TickChartViewController.h"

#include "features/chart/ui/ChartUserSetting.h"
#include "foundation/KlineSetting.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/reference/CBnFile.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <QPointer>

namespace kq {

TickChartViewController::TickChartViewController(std::shared_ptr<MarketDataPort> manager,
                                                 ViewController* parentVC)
    : FullChartViewController(parentVC),
      m_manager(requirePort(std::move(manager), "TickChartViewController")) {}

TickChartViewController::~TickChartViewController() = default;

void TickChartViewController::setStock(const std::string& code) {
    m_stockCode = code;
    const auto setting = userChartSetting();
    m_item = std::make_shared<KQKlineItemTick>(code, KlineItem::kModeFull);
    m_item->setKlineZBType(setting->tickZBType());
    m_item->setJszbType(setting->tickJSZBType());
    // The item can be shared out through item(), so its handler holds the port weakly: it does not
    // keep the port alive, and once the port is gone a broker has no name.
    m_item->setBrokerNameHandler([weak = std::weak_ptr<MarketDataPort>(m_manager)](
                                     int32_t broker, bool anpan) -> std::optional<std::string> {
        const auto port = weak.lock();
        return port ? port->brokerNames().brokerNameOfCode(broker, anpan) : std::nullopt;
    });
    KlineView* host = klineView();
    host->setKlineItem(m_item);
    host->reset();
    host->update();
    ++m_loadGeneration;
    read(false);
}

void TickChartViewController::refresh() {
    read(true);
}

void TickChartViewController::read(bool update) {
    if (!m_manager || m_stockCode.empty()) {
        return;
    }
    DispatchQueue::global()->async([self = QPointer<TickChartViewController>(this), code = m_stockCode,
                                    generation = m_loadGeneration, update, manager = m_manager] {
        auto ticks = std::make_shared<KQKlineItemTick::Ticks>();
        if (auto list = manager->tradeTicks(code)) {
            // Without a list the ticks stay empty and are still applied, so the signal reports 0.
            ticks->assign(list->begin(), list->end());
        }
        const auto quote = manager->quote(code);
        const float prevClose = quote ? quote->value(QuoteSnapshot::kPrevClose) : 0;
        MainQueue::shared().async([self, ticks, prevClose, generation, update] {
            if (!self || self->m_loadGeneration != generation) {
                return;  // another stock was chosen meanwhile
            }
            self->applyTicks(ticks, prevClose, update);
        });
    });
}

void TickChartViewController::applyTicks(std::shared_ptr<const KQKlineItemTick::Ticks> ticks, float prevClose,
                                         bool update) {
    if (!m_item) {
        return;
    }
    // Counted first, because the pointer is moved into the item before the signal is sent.
    const int count = ticks ? static_cast<int>(ticks->size()) : 0;
    m_item->setPrevClose(prevClose);
    m_item->setTickDataWithData(std::move(ticks), update);
    klineView()->update();
    emit ticksLoaded(count);
}

}  // namespace kq
