/*
 * Sets one environment variable for Qt's X11 platform, unless already present.
 */
#include "ui/DisplayConnection.h"

#include <QtGlobal>

namespace kq {

void DisplayConnection::prepare() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
}

}  // namespace kq
