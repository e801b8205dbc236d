#pragma once

#include "features/chart/core/KlineItemFS.h"
#include "marketdata/model/records/DayBarDiao.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace kq {

class KlineView;
class ReferencePort;

// The time-sharing chart of one past day (or today) of the one-day viewer: a full-size chart view with the
// symmetric price range, the day's own sessions (grey-market session included) and volume below.
class KQHisOLKlineView : public QWidget {
public:
    explicit KQHisOLKlineView(std::shared_ptr<ReferencePort> manager, QWidget* parent = nullptr);

    // An empty code leaves the chart shown.
    void setItemFSData(const std::vector<DayBarDiao>& minutes, const std::string& itemCode, float prevClose,
                       int64_t date);
    void clean();
    KlineView* klineView() const { return m_klineView; }
    const std::shared_ptr<KlineItemFS>& item() const { return m_item; }

protected:
    // Keys and clicks on the view itself go no further.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::shared_ptr<ReferencePort> m_manager;
    KlineView* m_klineView;
    std::shared_ptr<KlineItemFS> m_item;
    bool m_symmetricFigure = true;
};

}  // namespace kq
