#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace kq {

class ViewController;

// The floating mini chart over the main window, centred on a point with its lower edge there: the index
// ticker shows it above the status bar while the pointer rests on an index. The chart itself comes from the
// chart screens through the maker its owner hands in; without one nothing is shown.
class KQStateKlineShowView : public QWidget {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 230;

    struct Chart {
        std::unique_ptr<ViewController> controller;  // its view fills the frame
        std::function<void(const std::string& code)> showCode;
        std::function<void()> stop;
    };
    using ChartMaker = std::function<Chart()>;

    explicit KQStateKlineShowView(ChartMaker chartMaker, QWidget* parent = nullptr);
    ~KQStateKlineShowView() override;

    // `location`: in the window's coordinates; `host`: the window's content, which the chart lies over.
    void showViewInLocation(QPoint location, const std::string& stockCode, QWidget* host);
    void updateViewInLocation(QPoint location, const std::string& stockCode);
    void removeView();
    bool isShown() const { return m_shown; }
    const std::string& stockCode() const { return m_stockCode; }

private:
    void place(QPoint location);
    void ensureChart();

    ChartMaker m_chartMaker;
    Chart m_chart;
    bool m_made = false;
    bool m_shown = false;
    std::string m_stockCode;
};

}  // namespace kq
