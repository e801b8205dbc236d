#pragma once

namespace kq {

// How the application talks to the display, said before the QApplication exists.
class DisplayConnection {
public:
    // On X11, Qt's shared-memory image puts make every repaint wait for the X server's answer before the
    // buffer is used again: a round trip, and a sleep of the main thread, per repaint, twenty a second for
    // the headline row alone. The screens repaint small regions, which plain image requests carry without a
    // wait. A value the user set is kept.
    static void prepare();
};

}  // namespace kq
