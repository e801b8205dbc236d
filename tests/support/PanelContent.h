#pragma once

#include "ui/Panel.h"
#include "ui/PanelTitleBar.h"

#include <QMargins>
#include <QSize>

namespace kq::test {

// The size a panel gives its content: the panel less the title bar it draws itself where no window manager
// draws one (the offscreen platform draws none).
inline QSize panelContentSize(const Panel& panel) {
    return panel.size().shrunkBy(QMargins(0, panel.ownTitleBar() ? PanelTitleBar::kHeight : 0, 0, 0));
}

}  // namespace kq::test
