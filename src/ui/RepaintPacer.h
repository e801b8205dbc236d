#pragma once

#include <QObject>

#include <chrono>
#include <cstdint>
#include <unordered_map>

namespace kq {

// At most two repaint passes in any two frames for each window, one a frame while repaints keep coming. Qt
// repaints a window once per pass of the event loop that has updates, so prices arriving eighty times a
// second repaint it eighty times; this holds a window's repaint that comes less than a frame after its last
// one, when the pass before that was less than two frames ago too, until the earlier of the two is over;
// everything marked dirty meanwhile is drawn in that one pass. A lone repaint right after another (a clock's
// tick a few milliseconds from the headline row's step) is not held: holding it would save no pass and cost
// the main thread a wake-up of its own. While the screens' motion beat runs (the headline row steps, a price
// flashes), which wakes the main thread and repaints every tick anyway, a window has one pass a tick
// instead: the first repaint after a tick is drawn at once (it carries the tick's motion), later ones wait
// for the next tick, where passes of their own between the ticks would each cost a wake-up and a flush.
// Synchronous repaints, grabs and exposes are not held. Main thread only.
class RepaintPacer : public QObject {
public:
    static constexpr std::chrono::milliseconds kFrame{16};

    // Call on the GUI thread once the QApplication exists; later calls do nothing. Lives as long as the
    // application object.
    static void install();
    // How many of the window's repaint passes have been held so far (each costs a timer's wake-up).
    static int heldPasses(const QObject* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Window {
        std::chrono::steady_clock::time_point lastPass{};
        std::chrono::steady_clock::time_point passBefore{};  // the pass before lastPass
        bool held = false;
        int holds = 0;
        uint64_t passTick = 0;  // the beat's tick its last pass came after
    };

    explicit RepaintPacer(QObject* application);
    void releaseLater(QObject* window, std::chrono::steady_clock::duration wait);
    // While the beat runs: lets the first pass after each tick through and holds the rest until the next.
    // False when no beat runs to wait for.
    bool paceByBeat(Window& state, bool* pass);
    void releaseOnBeat();

    std::unordered_map<QObject*, Window> m_windows;
    uint64_t m_beatMember = 0;  // its membership of the beat while it holds a pass, else 0
};

}  // namespace kq
