#pragma once

#include <QIcon>

namespace kq {

// What ties the running terminal to its installed desktop entry: the entry's name, by which the desktop
// matches windows and notifications to it, and the icon the entry names.
class AppDesktopEntry {
public:
    // The desktop file's name without ".desktop"; also the name of its icon in the hicolor theme.
    static constexpr const char* kName = "org.kqterminal.KQTerminal";
    // The image the icon theme's icon is made from, among the resources: the icon where none is installed.
    static constexpr const char* kBundledIconImage = "images/AppIcon.png";

    // The installed icon theme's icon, else the bundled image.
    static QIcon applicationIcon();
    // Names the desktop entry and gives every top-level window the application's icon, once for all.
    static void install();
};

}  // namespace kq
