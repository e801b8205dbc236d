#pragma once

namespace kq {

// The application-wide guards every screen of the terminal is shown under: labels show their texts as they
// stand (PlainLabels) and windows open inside their screen (WindowPlacement). The terminal and the screen
// tests install them alike, so that a screen is tested as it ships.
class ScreenGuards {
public:
    // Call on the GUI thread once the QApplication exists; later calls do nothing.
    static void install();
};

}  // namespace kq
