#include "app/AppPersonalCentre.h"

#include "features/account/core/AccountPictureFetch.h"
#include "features/account/core/HeadImageCache.h"
#include "features/account/core/RequestUserHeadImg.h"
#include "features/account/ui/AccountPictures.h"
#include "features/account/ui/KQPersonalCentreWindow.h"
#include "features/login/core/KQApplyLv2Ruler.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "http/RequestManager.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>

namespace kq {

AppPersonalCentre::AppPersonalCentre(ModeNavigationViewController& navigation, std::function<void()> openLV2)
    : m_navigation(navigation), m_openLV2(std::move(openLV2)) {
    RequestManager::setJpegEncoder(&AccountPictures::jpegPicture);
    m_navigation.setImageViewAction([this] { open(); });
    const auto uid = AppUser::defaultUser().uid();
    if (QLabel* head = m_navigation.imageView(); head && uid && !uid->empty())
        showKeptHeadPicture(*head, *uid);
    loadServerHeadPicture();
}

void AppPersonalCentre::showKeptHeadPicture(QLabel& head, const std::string& uid) {
    // The picture of an earlier upload or fetch, until the server's comes; read and decoded on workers.
    DispatchQueue::blocking()->async([head = QPointer<QLabel>(&head), uid, serverShown = m_serverHeadShown] {
        auto bytes = HeadImageCache::read(uid);
        if (!bytes) return;
        Bytes kept = *bytes;
        AccountPictures::decodeAsync(
            nullptr, std::move(*bytes),
            [head, uid, serverShown, kept = std::move(kept)](std::optional<QImage> image) mutable {
                if (!image) {
                    // Refused now, refused at every later log-in: it goes.
                    KQ_LOG_WARN("the kept head picture was refused and is dropped");
                    HeadImageCache::removeAsync(uid, std::move(kept));
                    return;
                }
                if (head && !*serverShown) ModeNavigationViewController::showHeadImage(*head, *image);
            });
    });
}

void AppPersonalCentre::loadServerHeadPicture() {
    QPointer<QLabel> head(m_navigation.imageView());
    if (!head) return;
    const std::string uid = AppUser::defaultUser().uid().value_or(std::string());
    AccountPictureFetch::fetchPictureAsync(
        RequestUserHeadImg::headURLForScale(head->devicePixelRatioF()),
        [head, uid, serverShown = m_serverHeadShown](std::optional<Bytes> bytes) {
            // No picture, or one that does not decode, leaves the one shown.
            if (!bytes || !head) return;
            AccountPictures::decodeAsync(
                head, *bytes, [head, uid, serverShown, bytes = *bytes](std::optional<QImage> image) {
                    if (!image) return;
                    *serverShown = true;
                    ModeNavigationViewController::showHeadImage(*head, *image);
                    if (!uid.empty()) HeadImageCache::writeAsync(uid, bytes);
                });
        });
}

AppPersonalCentre::~AppPersonalCentre() {
    m_navigation.setImageViewAction(nullptr);
    RequestManager::setJpegEncoder(nullptr);
}

void AppPersonalCentre::open() {
    QLabel* head = m_navigation.imageView();
    if (!m_window) {
        KQMyInfoViewController::Hooks hooks;
        hooks.user = &AppUser::defaultUser();
        hooks.setting = &AppSetting::defaultSetting();
        hooks.openLV2 = m_openLV2;
        hooks.daylive = [] { return KQApplyLv2Ruler::defaultRuler().daylive(); };
        hooks.observeDaylive = [](std::function<void()> changed) {
            return KQApplyLv2Ruler::defaultRuler().addDayliveObserver(std::move(changed));
        };
        QPointer<QLabel> target(head);
        hooks.completionSetHeadImage = [target](const QImage& image) {
            if (target) ModeNavigationViewController::showHeadImage(*target, image);
        };
        m_window = std::make_unique<KQPersonalCentreWindow>(std::move(hooks));
    }
    m_window->show(head ? ModeNavigationViewController::headImageOf(*head) : QImage());
}

}  // namespace kq
