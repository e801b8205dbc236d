#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <string>

namespace kq {

// The after-hours fixed-price panel of a STAR-board stock, over the whole strip: three rows of two
// name/value pairs (price and status, bid and offer volume, traded volume and turnover), the right-hand
// pairs from 6 points right of the centre.
class KQAfterHourTradeInfoView : public QWidget {
public:
    static constexpr int kGap = 6;

    explicit KQAfterHourTradeInfoView(QWidget* parent = nullptr);

    // Price, status, bid and offer volume, traded volume, turnover.
    void showData(const std::array<std::string, 6>& values);
    // Every value "--".
    void removData();
    const QString& value(size_t index) const { return m_values.at(index); }
    const QString& name(size_t index) const { return m_names.at(index); }

    bool isShown() const { return m_isShown; }
    void setIsShown(bool shown) { m_isShown = shown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<QString, 6> m_names;
    std::array<QString, 6> m_values;
    bool m_isShown = false;
};

}  // namespace kq
