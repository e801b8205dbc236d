#pragma once

#include "features/news/ui/MarqueeModel.h"
#include "ui/MotionBeat.h"

#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace kq {

class KQMSG;

// The scrolling row of headlines: right to left one point per tick, paused under the pointer, a pressed
// headline reported on release. A new list waits for the end of the current pass unless it is to show at
// once. Main thread only.
class MarqueeView : public QWidget {
public:
    using Records = std::vector<std::shared_ptr<KQMSG>>;
    // A point each beat of the screens' motion: 20 points a second.
    static constexpr double kTickSeconds = MotionBeat::kBeatSeconds;
    static constexpr float kRestartGap = 10.0f;
    static constexpr double kFontSize = 13.0;
    static constexpr const char* kColorKey = "g-appColor";

    explicit MarqueeView(QWidget* parent = nullptr);
    ~MarqueeView() override;

    void setDatas(const Records& datas, bool modify);
    void collectionShowDatas();
    // "HH:mm [source] headline" and two tabs.
    static QString itemText(const KQMSG& record);

    // No timer while no user is signed in; made paused, and resumed by startTimer().
    void createTimer();
    void startTimer();
    void stopTimer();
    void destroyTimer();
    void onTimer();

    void setSelectedHandler(std::function<void(const std::shared_ptr<KQMSG>&)> handler) {
        m_selected = std::move(handler);
    }

    float x() const { return m_x; }
    double totalWidth() const { return m_totalWidth; }
    const std::vector<MarqueeModel>& showDatas() const { return m_showDatas; }
    bool isRunning() const { return m_running; }
    bool hasTimer() const { return m_hasTimer; }
    // Whether the ticks run now: only while running with headlines to move, on screen.
    bool isTicking() const { return m_timer != 0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The row is drawn once into tiles of this width (in the row's own points, from its first headline) and
    // a step scrolls the shown pixels by a point, so a tick draws one new column from a tile instead of
    // shaping and drawing every headline on screen again.
    static constexpr int kTileWidth = 512;

    void paintItems(QPainter& painter, double position, const QRectF& area) const;
    const QPixmap& tile(int index);
    void dropTiles();
    void resume();
    void pause();
    // Starts or stops the ticks as the running state, the headlines and the view's showing allow: a row with
    // nothing to move, or off screen, costs no wake-ups.
    void syncTicks();

    Records m_datas;
    std::vector<MarqueeModel> m_showDatas;
    std::function<void(const std::shared_ptr<KQMSG>&)> m_selected;
    float m_x = std::numeric_limits<float>::max();
    double m_totalWidth = -1;
    QPointF m_oldLocation;
    bool m_needUpdate = false;
    bool m_hasTimer = false;
    bool m_running = false;
    MotionBeat::Id m_timer = 0;
    std::map<int, QPixmap> m_tiles;
};

}  // namespace kq
