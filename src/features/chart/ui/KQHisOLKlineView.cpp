/*
 * Shows the minutes of one given date in a full chart that fills the widget. Each setItemFSData()
 * call builds a fresh KlineItemFS, attaches it to the chart and then fills it, so nothing carries
 * over from the previous date; clean() detaches it again. The widget makes no request for minutes
 * itself: the caller supplies them with the previous close.
 */
#include "features/chart/ui/KQHisOLKlineView.h"

#include "features/chart/ui/KlineView.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace kq {

namespace {
constexpr double kScaleViewDelay = 0.1;
}

KQHisOLKlineView::KQHisOLKlineView(std::shared_ptr<ReferencePort> manager, QWidget* parent)
    : QWidget(parent),
      m_manager(requirePort(std::move(manager), "KQHisOLKlineView")),
      m_klineView(new KlineView(KlineItem::kModeFull, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_klineView);
}

void KQHisOLKlineView::setItemFSData(const std::vector<DayBarDiao>& minutes, const std::string& itemCode,
                                     float prevClose, int64_t date) {
    // An empty code leaves the chart that is showing in place.
    if (itemCode.empty()) {
        return;
    }
    m_item = std::make_shared<KlineItemFS>(itemCode, KlineItem::kModeFull);
    m_item->setSymmetricFigure(m_symmetricFigure);
    m_item->setJszbType(1);
    m_klineView->setKlineItem(m_item);
    if (m_manager) {
        m_item->setOpenCloseTime(m_manager->sessionsOn(itemCode, date, true));
    }
    m_item->setPrevClose(prevClose);
    auto points = std::make_shared<KlineItemFS::Points>();
    points->reserve(minutes.size());
    for (const auto& minute : minutes) {
        // Only the VQMinutesData part of each record is passed on.
        points->push_back(static_cast<const VQMinutesData&>(minute));
    }
    m_item->setFsData(std::move(points));
    // The item was attached to the chart before it had data, so it is marked dirty before the
    // repaint is asked for.
    m_item->setDirty(true);
    m_klineView->update();
    m_klineView->showScaleViewAfter(kScaleViewDelay);
}

void KQHisOLKlineView::clean() {
    if (m_item) {
        m_item->cleanContext();
    }
    m_item.reset();
    m_klineView->setKlineItem(nullptr);
    m_klineView->hiddenScaleView();
    m_klineView->update();
}

// Accepting key and mouse presses here keeps Qt from passing them on to the parent widget.
void KQHisOLKlineView::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

void KQHisOLKlineView::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace kq
