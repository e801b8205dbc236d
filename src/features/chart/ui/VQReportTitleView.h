#pragma once

#include <QWidget>

#include <optional>
#include <string>

class QLabel;

namespace kq {

class StockBaseInfroManager;

// A one-line quote strip: the name with its display code on the left, price, change and change percent in
// the rise or fall colour on the right. When the strip is too narrow the name gives way first.
class VQReportTitleView : public QWidget {
public:
    static constexpr int kHeight = 22;

    explicit VQReportTitleView(QWidget* parent = nullptr);

    // `title` null keeps the name shown.
    void updateWithTitle(const std::optional<std::string>& title, const std::string& stockCode, float nominal,
                         float prevClose);
    // The name from `securities`; a code it lacks keeps the name shown.
    void updateWithStockCode(const StockBaseInfroManager& securities, const std::string& stockCode,
                             float nominal, float prevClose);
    void clean();

    QLabel* titleTextField() const { return m_titleTextField; }
    QLabel* valueTextField() const { return m_valueTextField; }
    // The figures' text as "price        change        percent".
    static std::string valueText(const std::string& stockCode, float nominal, float prevClose);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_titleTextField;
    QLabel* m_valueTextField;
};

}  // namespace kq
