/*
 * Turns on both guards by calling their own installers.
 */
#include "ui/ScreenGuards.h"

#include "ui/PlainLabels.h"
#include "ui/WindowPlacement.h"

namespace kq {

void ScreenGuards::install() {
    PlainLabels::install();
    WindowPlacement::install();
}

}  // namespace kq
