#pragma once

namespace kq {

// Where the broker-queue window puts its panels and how it grows: panels of 592 × 410 with 6-point gaps, at
// most three columns and three rows, filled in the order of the table below. A panel is added only while the
// grown window stays smaller, in both directions, than the visible area of the screen the window is on.
//
//   panel   1  2  3  4  5  6  7  8  9
//   column  1  2  1  2  3  3  1  2  3
//   row     1  1  2  2  1  2  3  3  3
class DalishiGrid {
public:
    static constexpr double kPanelWidth = 592;
    static constexpr double kPanelHeight = 410;
    static constexpr double kGap = 6;
    static constexpr int kMaxPanels = 9;

    struct Size {
        double width = 0;
        double height = 0;
        bool operator==(const Size&) const = default;
    };
    struct Place {
        double x = 0;  // from the window's left edge
        double y = 0;  // from the window's top edge
        bool operator==(const Place&) const = default;
    };

    // The window size of the first panel.
    static Size firstFrame() { return {kPanelWidth, kPanelHeight}; }
    // The window `current` once panel `n` is added: wider for panels 2 and 5, taller for 3 and 7.
    static Size grownFrame(Size current, int n);
    // Whether one more panel may join `count` panels in a window of `current` on a screen whose visible area
    // is `visible`.
    static bool canExpand(Size current, int count, Size visible);
    // The place of panel `n` (from 1) in a window `windowWidth` wide. Panel 6 keeps to the window's right
    // edge, the others to their neighbours.
    static Place placeOf(int n, double windowWidth);

    // The window's panels and size as they grow.
    int count() const { return m_count; }
    Size frame() const { return m_frame; }
    // One more panel when it fits `visible`: true, with count and frame grown; false leaves both unchanged.
    bool addPanel(Size visible);

private:
    int m_count = 1;
    Size m_frame = firstFrame();
};

}  // namespace kq
