#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace kq {

// The grid a list switches to: four securities, two lines by two columns, one of them current. Clicking a
// cell makes it current, a double click or Return opens it; the list hears each through the callbacks.
// Main thread.
class KQStockDtailWithMultipleColumnsView : public QWidget {
public:
    static constexpr int kLines = 2;
    static constexpr int kColumns = 2;
    static constexpr size_t kCellCount = kLines * kColumns;

    explicit KQStockDtailWithMultipleColumnsView(QWidget* parent = nullptr);

    // Shows these codes (at most four, in reading order) with the first one current.
    void reFlashNewStockArray(std::vector<std::string> codes);
    const std::vector<std::string>& stockCodes() const { return m_codes; }
    size_t currentIndex() const { return m_current; }

    std::function<void(const std::string& code)> returnNowSelectStockCode;
    std::function<void(const std::string& code)> returnDoubleSelectStockCode;
    std::function<void(const std::string& code)> returnKeyDownSelectStockCode;
    // The name shown under a code; none: the code alone.
    std::function<std::string(const std::string& code)> nameOfStockCode;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect cellRect(size_t index) const;
    // The cell under a point; kCellCount for none.
    size_t cellAt(const QPoint& point) const;

    std::vector<std::string> m_codes;
    size_t m_current = 0;
};

}  // namespace kq
