#include "app/ClassOperations.h"

#include "foundation/KQUndoManager.h"

#include <memory>

namespace kq::shell {
namespace {

// What the class operations answer, between the owner's start and its stop.
struct ClassObjects {
    std::unique_ptr<kq::KQUndoManager> undoManager;
};

ClassObjects g_objects;

}  // namespace

kq::KQUndoManager& KQUndoManager::manager() {
    if (!g_objects.undoManager) {
        g_objects.undoManager = std::make_unique<kq::KQUndoManager>();
    }
    return *g_objects.undoManager;
}

void freeClassObjects() {
    // The undo steps keep their screens' targets alive: they go once the screens have.
    g_objects.undoManager.reset();
}

}  // namespace kq::shell
