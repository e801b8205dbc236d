#pragma once

#include <QWidget>

#include <array>
#include <string>

namespace kq {

class AllTickDataModel;
class NSLabel;

// An older cell of the full-day tick table: time, price, volume and turnover side by side under the table's
// header strip, without a side mark. It takes a column model and shows nothing of it: it stays blank.
class All_tickDataCellView : public QWidget {
public:
    static constexpr int kHeight = 24;
    // Left edge and width of each label, as the header strip spans them.
    static constexpr std::array<int, 4> kLefts{0, 52, 120, 188};
    static constexpr std::array<int, 4> kWidths{52, 68, 68, 62};

    explicit All_tickDataCellView(QWidget* parent = nullptr);

    // Accepts the row and changes nothing.
    void showVal(const AllTickDataModel* model, const std::string& type, const std::string& stockCode);

    NSLabel* timeNSLabel() const { return m_labels[0]; }
    NSLabel* priceNSLabel() const { return m_labels[1]; }
    NSLabel* volumeNSLabel() const { return m_labels[2]; }
    NSLabel* ENSLabel() const { return m_labels[3]; }

private:
    std::array<NSLabel*, 4> m_labels{};
};

}  // namespace kq
