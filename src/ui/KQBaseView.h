#pragma once

#include "platform/Clock.h"
#include "ui/FlashAnimation.h"
#include "ui/MotionBeat.h"
#include "ui/OwnerTimers.h"

#include <QColor>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <string_view>

namespace kq {

// A view that knows the rise and fall colours of the user's convention and flashes a colour behind a price
// or volume that changed: the order-book ladder, tick views and the quote tables' cells use it.
//
// A flash lives in a FlashAnimation the caller keeps (one per flashing spot); while any runs the view
// repaints itself at kFrameInterval on the screens' clock, and paints read the flash's colour at the clock's
// time. Every view's flash frames come on one shared beat, so flashes that overlap cost one window repaint
// and one wake-up a frame, not one of each per view. Main thread only.
class KQBaseView : public QWidget {
public:
    // The white skin's fixed flash colours; the dark skins take the theme's at kDarkSkinFlashAlpha.
    static inline const QColor kLightGreenFlash{180, 235, 179};
    static inline const QColor kLightRedFlash{246, 202, 206};
    static constexpr float kDarkSkinFlashAlpha = 0.3f;
    static constexpr std::string_view kLevelFlashKey = "stocks-TickTableCell-Flsh_Ping";
    static constexpr float kLevelFlashAlpha = 0.4f;
    // The headline row's beat: a flash's frames land in the passes its steps repaint anyway, one wake-up a
    // beat for all the motion on screen, and 16 frames still fade a 0.8 s flash smoothly.
    static constexpr Clock::Duration kFrameInterval = MotionBeat::kBeat;

    explicit KQBaseView(QWidget* parent = nullptr);
    ~KQBaseView() override;

    // Taken anew on every call, so a change of convention or skin reaches the next flash.
    static QColor riseColor();
    static QColor fallColor();
    // The flash colour of a direction: rise for 1, fall for -1, the level colour for anything else.
    static QColor flashColorForValue(int16_t value);

    // `area`: where the flash shows, which is all its frames repaint; empty: the whole view.
    void startFlashByValue(int16_t value, FlashAnimation& layer, const QRect& area = {});
    void startFlashByRise(bool rise, FlashAnimation& layer, const QRect& area = {});
    // Starts `layer` from `from` to `to` (a running flash starts over) and repaints `area` (empty: the whole
    // view) until it is over.
    void addAnimationForLayer(FlashAnimation& layer, const QColor& from, const QColor& to,
                              const QRect& area = {});
    // What the running flashes' frames repaint.
    const QRegion& flashArea() const { return m_flashArea; }

    // The screens' clock's time: what paints read flashes at.
    static Clock::TimePoint now() { return OwnerTimers::clock()->now(); }

private:
    void keepRepainting(Clock::TimePoint until);

    Clock::TimePoint m_repaintUntil{};
    QRegion m_flashArea;  // empty while no flash runs
    MotionBeat::Id m_frameTimer = 0;
};

}  // namespace kq
