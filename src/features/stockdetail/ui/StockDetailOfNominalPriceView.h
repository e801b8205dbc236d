#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace kq {

class ItemReport;
class NSSelectedButton;
struct StockBaseInfor;

// The quote header's drawing: name and display code, the last price with its change and change in percent
// in the colour of the change, the trading status and the time of the last quote. US-withheld prices show
// "--". Texts are cleared by removeDataSource(); a new security resets the name line.
class StockDetailOfNominalPriceView : public QWidget {
public:
    explicit StockDetailOfNominalPriceView(QWidget* parent = nullptr);
    ~StockDetailOfNominalPriceView() override;

    // The card settings button; selected while the settings panel is open.
    NSSelectedButton* buttonViewSetting() const { return m_buttonViewSetting; }
    void setSettingAction(std::function<void()> action);

    void changeStockItem(const StockBaseInfor* record, const std::string& code);
    void showData(const ItemReport& report, bool withheld);
    void removeDataSource();

    const QString& nameText() const { return m_name; }
    const QString& codeText() const { return m_code; }
    const QString& priceText() const { return m_price; }
    const QString& changeText() const { return m_change; }
    const QString& percentText() const { return m_percent; }
    const QString& timeText() const { return m_time; }
    // The colour key of the price line: "g-riseColor", "g-fallColor" or "g-appColor".
    const std::string& priceColorKey() const { return m_priceColorKey; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_name;
    QString m_code;
    QString m_price;
    QString m_change;
    QString m_percent;
    QString m_status;
    QString m_time;
    std::string m_priceColorKey = "g-appColor";
    NSSelectedButton* m_buttonViewSetting = nullptr;
};

}  // namespace kq
