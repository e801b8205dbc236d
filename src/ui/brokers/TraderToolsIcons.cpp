/*
 * Finds a broker's icon and puts it on a label or a menu item. The label form tries the bundled
 * image first and falls back to the server with a placeholder; the menu form goes straight to the
 * server and finishes in a callback.
 */
#include "ui/brokers/TraderToolsIcons.h"

#include "trade/brokers/TraderTools.h"
#include "ui/ImageUtils.h"
#include "ui/ImageViewHelpers.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

namespace kq {

void TraderToolsIcons::brokerIconForOrg(const std::string& org, QLabel* imageView) {
    if (!imageView) {
        return;
    }
    const QImage bundled = ImageUtils::imageNamed(org);
    if (!bundled.isNull()) {
        imageView->setPixmap(QPixmap::fromImage(bundled));
        return;
    }
    // Serves both ways out below: it stays for good when there is no address, and until the
    // download otherwise.
    const QImage placeholder = ImageUtils::imageNamed(kPlaceholderImage);
    const std::optional<std::string> url = TraderTools::p_imageUrlForOrg(org);
    if (!url) {
        imageView->setPixmap(QPixmap::fromImage(placeholder));
        return;
    }
    // The cached copy shows at once and the server's answer replaces it, so a changed icon is picked up.
    ImageViewHelpers::xq_setImageWithURL(imageView, *url, placeholder);
}

void TraderToolsIcons::brokerIconForOrg(const std::string& org, QAction* itemMenu, QLabel* imageView) {
    const std::optional<std::string> url = TraderTools::p_imageUrlForOrg(org);
    // The answer may come after the menu or the view is gone; the guarded pointers are then null
    // and that half is skipped.
    const QPointer<QAction> item(itemMenu);
    const QPointer<QLabel> view(imageView);
    const auto finish = [item, view](const QImage& image) {
        if (view && !image.isNull()) {
            view->setPixmap(QPixmap::fromImage(image));
        }
        if (item) {
            item->setIcon(QIcon(QPixmap::fromImage(p_drawImageWithIcon(image))));
        }
    };
    // Without an address the item still gets its icon, an empty one, and the view keeps what it
    // shows.
    if (!url) {
        finish(QImage());
        return;
    }
    ImageViewHelpers::requestHeadImageFromHttpWithURL(
        *url, ImageViewHelpers::cacheFileNameForURL(*url),
        [finish](QImage image, std::optional<Error>) { finish(image); });
}

QImage TraderToolsIcons::p_drawImageWithIcon(const QImage& icon) {
    QImage out(kMenuIconPoints, kMenuIconPoints, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared even when no icon is drawn.
    out.fill(Qt::transparent);
    if (!icon.isNull()) {
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, kMenuIconPoints, kMenuIconPoints), icon);
    }
    return out;
}

}  // namespace kq
