#pragma once

#include "features/trade/depth/core/QuoteSummaryValues.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kq {

class DrawnCaptions;
class NSRefreshButton;

// The trading window's quote summary: stock name and code, the refresh button for delayed quotes, last
// price, change, change in per cent and the time of the last refresh, then the day's high, open, low,
// previous close, volume and turnover as captions with values. The layout is chosen once, when the view is
// made: the English one (high, open, previous close over low, volume, turnover) for the English interface,
// the default one (high, open, turnover over low, previous close, volume) otherwise. Main thread only.
//
// The captions and values are drawn by the view itself, each as the label it was would draw it (its font,
// colour and rectangle, the text 4 points in from the left edge but for the name's): eighteen labels were
// most of making the summary.
class TradeDetailDataView : public QWidget {
public:
    static constexpr int kHeight = 84;

    // One of the drawn texts, read as its label's: its text, its rectangle in the view and whether it shows.
    class Caption {
    public:
        Caption(const TradeDetailDataView& view, size_t index, int inset)
            : m_view(&view), m_index(index), m_inset(inset) {}
        const QString& text() const;
        QRect geometry() const;
        int x() const { return geometry().x(); }
        int width() const { return geometry().width(); }
        bool isVisible() const;
        bool isHidden() const { return !isVisible(); }
        // As set on the label: the font before it is resolved against the view's, and the text's colour.
        const QFont& font() const;
        const QColor& color() const;

    private:
        friend class TradeDetailDataView;
        const TradeDetailDataView* m_view;
        size_t m_index;
        int m_inset;  // where the text starts, in from the rectangle's left edge
    };

    static constexpr double kSmallestCaption = 9;

    explicit TradeDetailDataView(QWidget* parent = nullptr);
    ~TradeDetailDataView() override;

    // The refresh button asks its owner for a fresh snapshot of the shown code.
    void setRefreshHandler(std::function<void()> handler) { m_onRefresh = std::move(handler); }

    void showValues(const QuoteSummaryValues& values);
    // Empties the name, the code and the nine values; captions, colours and the refresh time stay.
    void clean();
    void ShowRefreshTime();
    void clickBloueReflshButton();
    void refreshAction();

    bool isEnglishLayout() const { return m_english; }
    const Caption* stockNameTextField() const { return &m_name; }
    const Caption* labelcodetext() const { return &m_code; }
    const Caption* labenowpricetext() const { return &m_nominal; }
    const Caption* labezdetext() const { return &m_change; }
    const Caption* labezdbltext() const { return &m_percent; }
    const Caption* labelupdatetime() const { return &m_updateTime; }
    const Caption* labelhightprice() const { return &m_highCaption; }
    const Caption* labelhightpricetext() const { return &m_high; }
    const Caption* labelopenprice() const { return &m_openCaption; }
    const Caption* labelopenpricetext() const { return &m_open; }
    const Caption* labellowprice() const { return &m_lowCaption; }
    const Caption* labellowpricetext() const { return &m_low; }
    const Caption* labeyesprice() const { return &m_prevCloseCaption; }
    const Caption* labeyespricetext() const { return &m_prevClose; }
    const Caption* labelVol() const { return &m_volumeCaption; }
    const Caption* labelVoltext() const { return &m_volume; }
    const Caption* labelmoney() const { return &m_turnoverCaption; }
    const Caption* labelmoneytext() const { return &m_turnover; }
    NSRefreshButton* bloueReflshButton() const { return m_refreshButton; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Caption add(double fontSize, std::string_view colorKey, std::string_view captionKey = {}, int inset = 4);
    void setGeometry(const Caption& caption, int x, int y, int width, int height);
    void setText(const Caption& caption, const QString& text);
    void setColor(const Caption& caption, const QColor& color);
    // A caption wider than its place is drawn smaller until it fits (down to kSmallestCaption), so that the
    // places stay where they are and no caption is cut.
    void fitCaptions();
    void layoutSubViews();
    void layoutSubViews_english();
    void layoutHeader();

    bool m_english = false;
    std::unique_ptr<DrawnCaptions> m_texts;
    Caption m_highCaption;
    Caption m_openCaption;
    Caption m_turnoverCaption;
    Caption m_lowCaption;
    Caption m_prevCloseCaption;
    Caption m_volumeCaption;
    Caption m_name;
    Caption m_code;
    Caption m_nominal;
    Caption m_percent;
    Caption m_change;
    Caption m_high;
    Caption m_open;
    Caption m_turnover;
    Caption m_low;
    Caption m_prevClose;
    Caption m_volume;
    Caption m_updateTime;
    NSRefreshButton* m_refreshButton = nullptr;
    std::function<void()> m_onRefresh;
};

}  // namespace kq
