#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

namespace kq {

// The statistics window's pie: outer, inner and neutral volume as slices in per mille of their total, each
// labelled with its share. An empty list hides it.
class KQAllPricePointPieView : public QWidget {
public:
    static constexpr int kSide = 108;
    static constexpr int kRadius = 44;

    explicit KQAllPricePointPieView(QWidget* parent = nullptr);

    void showPieChartData(const std::vector<double>& values);
    const std::vector<int32_t>& slices() const { return m_slices; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<int32_t> m_slices;
};

}  // namespace kq
