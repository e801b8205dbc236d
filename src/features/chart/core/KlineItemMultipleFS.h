#pragma once

#include "features/chart/core/KlineItemFS.h"

#include <functional>
#include <memory>
#include <vector>

namespace kq {

// The time-sharing chart of several trading days side by side: each day in an equal slot of the price pane on
// its own day's sessions, one price line with its fill and one average line per day, the dates under the
// slots and the session ends of the latest day. It draws only while every day has its own session axis, so
// two days that carry the same date (a repeated reply) draw nothing rather than a misplaced day.
class KlineItemMultipleFS : public KlineItemFS {
public:
    using Days = std::vector<Points>;
    // The sessions (HHmmss) the security traded on `date`.
    using HistorySessions = std::function<FSTimeObject::SessionList(int32_t date)>;

    KlineItemMultipleFS() : KlineItemMultipleFS(std::string(), kModeFull) {}
    KlineItemMultipleFS(std::string stockCode, int32_t mode) : KlineItemFS(std::move(stockCode), mode) {}

    const std::shared_ptr<const Days>& fsDatas() const { return m_fsDatas; }
    // An empty or absent list changes nothing.
    void setFsDatas(std::shared_ptr<const Days> days);
    const Points& allFSDatas() const { return m_allFSDatas; }
    void setHistorySessions(HistorySessions lookUp) { m_historySessions = std::move(lookUp); }
    // Builds one session axis per day from its first point's date, through the history look-up.
    void setOpenCloseTime();
    const std::vector<FSTimeObject>& timeObjects() const { return m_timeObjects; }
    void setTimeObjects(std::vector<FSTimeObject> objects);

    bool calculateData() override;
    // Its axes follow several days' sessions: drawn afresh every pass.
    std::optional<std::vector<double>> staticLayerKey() const override { return std::nullopt; }
    void calculateMaxAndMinValue() override;
    void calculateMaxAndMinValue1() override;
    float getXPositonByTime(int32_t time, int32_t day) const;
    std::optional<VQMinutesData> getShowDataWithX(float x) const override;
    std::optional<VQMinutesData> getOL_UnitWithTime(int32_t time, int32_t day) const;
    std::vector<DateAndLocationObject> getTimeAndLocation(ChartCanvas& canvas) const override;
    bool moveLeft() override;
    bool moveRight() override;

    // The multi-day chart carries no marker.
    MarkerPlacement markerPlacement() const override { return {}; }
    void cleanContext() override;
    void drawBusinessGraph(ChartCanvas& canvas) override;

    double slotWidth() const;

protected:
    bool hasPoints() const override { return m_fsDatas && !m_fsDatas->empty(); }

private:
    double columnWidth(size_t day) const;
    std::vector<double> positionsOfDay(const Points& points, size_t day) const;
    bool drawable() const { return hasPoints() && m_timeObjects.size() == m_fsDatas->size(); }
    // What a frame draws from, made again only when the days, their axes or the pane's width move.
    struct Geometry {
        uint64_t version = 0;
        double left = 0;
        double width = 0;
        std::vector<Points> days;  // prices and averages carried forward over the minutes without a trade
        std::vector<std::vector<double>> xs;
        double highestVolume = 0;
    };
    const Geometry& geometry();
    // The lines, outlines and bars a frame draws from the geometry, made again only when the geometry, the
    // price range, the panes' heights, the previous close or the pixels per point move: a repaint that
    // changes none of them (the cross-hair following the mouse) folds no minute again.
    struct StrokesKey {
        uint64_t version = 0;
        double left = 0;
        double width = 0;
        double top = 0;
        double height = 0;
        double volumeBottom = 0;
        double volumeHeight = 0;
        double scale = 0;
        float hi = 0;
        float lo = 0;
        float prevClose = 0;
        bool operator==(const StrokesKey&) const = default;
    };
    struct Strokes {
        StrokesKey key;
        std::vector<PriceRun> prices;
        std::vector<AvgRun> averages;
        std::vector<VolumeBars> volumes;
    };
    const Strokes& strokes(double scale);

    std::shared_ptr<const Days> m_fsDatas;
    // Counts changes of the days and their axes, so the frame geometry knows when it is stale.
    uint64_t m_version = 1;
    Geometry m_geometry;
    Strokes m_strokes;
    Points m_allFSDatas;
    std::vector<FSTimeObject> m_timeObjects;
    HistorySessions m_historySessions;
};

}  // namespace kq
