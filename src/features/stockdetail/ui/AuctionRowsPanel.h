#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace kq {

// A panel of the auction and volatility strip: fixed 20-point rows from the top, each a localized title
// 6 points in from the left and a value field 160 wide ending 6 points from the right, both in bold
// 12-point "g-appColor". Rows below the panel's height are cut off, so the strip's height for the panel
// decides how many are seen. Values start empty; a row written as unset keeps its text.
class AuctionRowsPanel : public QWidget {
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kFieldWidth = 160;
    static constexpr int kInset = 6;

    explicit AuctionRowsPanel(std::vector<std::string> titleKeys, QWidget* parent = nullptr);

    const QString& title(size_t row) const { return m_titles.at(row); }
    const QString& value(size_t row) const { return m_values.at(row); }
    size_t rowCount() const { return m_titles.size(); }
    // Empties every value; colours stay.
    void removData();

protected:
    void setValue(size_t row, const std::optional<std::string>& text);
    void setValueColor(QColor color);
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QString> m_titles;
    std::vector<QString> m_values;
    QColor m_valueColor;
};

}  // namespace kq
