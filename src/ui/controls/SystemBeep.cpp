/*
 * Hands the request to Qt, which sounds the desktop's own alert.
 */
#include "ui/controls/SystemBeep.h"

#include <QApplication>

namespace kq {

void SystemBeep::beep() {
    QApplication::beep();
}

}  // namespace kq
