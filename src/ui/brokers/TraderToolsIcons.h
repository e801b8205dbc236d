#pragma once

#include <QImage>

#include <string>

class QAction;
class QLabel;

namespace kq {

// The broker icons of the login forms and the broker menus: the application's own image of the
// organisation where it has one, else the icon on the configuration server. Main thread.
class TraderToolsIcons {
public:
    static constexpr const char* kPlaceholderImage = "brokerIconPalcehold";
    static constexpr int kMenuIconPoints = 16;

    // The bundled image named as the organisation at once; else the server's icon, with the placeholder until
    // it has come (and when it cannot).
    static void brokerIconForOrg(const std::string& org, QLabel* imageView);
    // Broker menus: the server's icon into the view, and a 16 × 16 copy onto the menu item once it has come
    // (an empty 16 × 16 image when it cannot).
    static void brokerIconForOrg(const std::string& org, QAction* itemMenu, QLabel* imageView);
    // `icon` drawn scaled into a new 16 × 16 point image.
    static QImage p_drawImageWithIcon(const QImage& icon);
};

}  // namespace kq
