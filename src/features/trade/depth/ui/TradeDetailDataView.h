#pragma once

#include "features/trade/depth/core/QuoteSummaryValues.h"

#include <QLabel>
#include <QWidget>

#include <functional>
#include <string>

namespace kq {

class NSRefreshButton;

// The trading window's quote summary: stock name and code, the refresh button for delayed quotes, last
// price, change, change in per cent and the time of the last refresh, then the day's high, open, low,
// previous close, volume and turnover as captions with values. The layout is chosen once, when the view is
// made: the English one (high, open, previous close over low, volume, turnover) for the English interface,
// the default one (high, open, turnover over low, previous close, volume) otherwise. Main thread only.
class TradeDetailDataView : public QWidget {
public:
    static constexpr int kHeight = 84;

    explicit TradeDetailDataView(QWidget* parent = nullptr);

    // The refresh button asks its owner for a fresh snapshot of the shown code.
    void setRefreshHandler(std::function<void()> handler) { m_onRefresh = std::move(handler); }

    void showValues(const QuoteSummaryValues& values);
    // Empties the name, the code and the nine values; captions, colours and the refresh time stay.
    void clean();
    void ShowRefreshTime();
    void clickBloueReflshButton();
    void refreshAction();

    bool isEnglishLayout() const { return m_english; }
    QLabel* stockNameTextField() const { return m_name; }
    QLabel* labelcodetext() const { return m_code; }
    QLabel* labenowpricetext() const { return m_nominal; }
    QLabel* labezdetext() const { return m_change; }
    QLabel* labezdbltext() const { return m_percent; }
    QLabel* labelupdatetime() const { return m_updateTime; }
    QLabel* labelhightprice() const { return m_highCaption; }
    QLabel* labelhightpricetext() const { return m_high; }
    QLabel* labelopenpricetext() const { return m_open; }
    QLabel* labellowpricetext() const { return m_low; }
    QLabel* labeyesprice() const { return m_prevCloseCaption; }
    QLabel* labeyespricetext() const { return m_prevClose; }
    QLabel* labelVol() const { return m_volumeCaption; }
    QLabel* labelVoltext() const { return m_volume; }
    QLabel* labelmoney() const { return m_turnoverCaption; }
    QLabel* labelmoneytext() const { return m_turnover; }
    NSRefreshButton* bloueReflshButton() const { return m_refreshButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubViews();
    void layoutSubViews_english();
    void layoutHeader();

    bool m_english = false;
    QLabel* m_highCaption = nullptr;
    QLabel* m_openCaption = nullptr;
    QLabel* m_turnoverCaption = nullptr;
    QLabel* m_lowCaption = nullptr;
    QLabel* m_prevCloseCaption = nullptr;
    QLabel* m_volumeCaption = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_code = nullptr;
    QLabel* m_nominal = nullptr;
    QLabel* m_percent = nullptr;
    QLabel* m_change = nullptr;
    QLabel* m_high = nullptr;
    QLabel* m_open = nullptr;
    QLabel* m_turnover = nullptr;
    QLabel* m_low = nullptr;
    QLabel* m_prevClose = nullptr;
    QLabel* m_volume = nullptr;
    QLabel* m_updateTime = nullptr;
    NSRefreshButton* m_refreshButton = nullptr;
    std::function<void()> m_onRefresh;
};

}  // namespace kq
