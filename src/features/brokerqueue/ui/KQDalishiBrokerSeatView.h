#pragma once

#include "features/brokerqueue/core/EconomySeatsArrangement.h"

#include <QWidget>

namespace kq {

class EconomySeatsView;

// The bottom section of a broker-queue panel: the broker-seat queue view under a one-point separator.
class KQDalishiBrokerSeatView : public QWidget {
public:
    explicit KQDalishiBrokerSeatView(EconomySeatsView* seats, QWidget* parent = nullptr);

    void LoadViewBlockStock(const EconomySeatsArrangement::SideList& bid,
                            const EconomySeatsArrangement::SideList& ask);
    void clean();
    EconomySeatsView* mEconomySeatsView() const { return m_seats; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    EconomySeatsView* m_seats;
};

}  // namespace kq
