#pragma once

namespace kq {
class KQUndoManager;
}

// The process's objects that the design names by their class operations, kept under those names for the shell
// alone: this header is in the shell's target, so a feature, a screen or a core that calls one does not
// compile. The owner (AppServices) makes each once as it starts, hands it to the screens that use it, and
// frees it in its stop (freeClassObjects()). Main thread only.
namespace kq::shell {

// One back history for the whole window: the navigation's back action undoes the newest step of whichever
// screen registered it.
struct KQUndoManager {
    static kq::KQUndoManager& manager();
};

// Frees what the class operations made, once the screens that used it and every thread are gone; a call
// after it makes the object anew (a later run in the same process: tests).
void freeClassObjects();

}  // namespace kq::shell
