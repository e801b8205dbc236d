/*
 * Shows the signed-in user's details and lets them change the head picture and the nickname.
 * setUserInfomation() is the central refresh: it reads the user, fills the labels, updates the
 * phone and active-days rows and then lays everything out; the user observers call it or one of
 * its parts. A new picture goes from the chooser to a file read on a worker, then to decoding,
 * upload and, on success, display and cache. A nickname is shown at once, sent to the server and
 * put back if that fails. While the screen is shown, an application-wide event filter ends
 * nickname editing at a click outside the field.
 */
#include "features/account/ui/KQMyInfoViewController.h"

#include "features/account/core/BottomStateBarNetWorkModel.h"
#include "features/account/core/HeadImageCache.h"
#include "features/account/core/KQPersonalCenterLogic.h"
#include "features/account/ui/AccountLayout.h"
#include "features/account/ui/AccountPictures.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/OBCConvertor.h"
#include "foundation/StringUtils.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "platform/PickedFile.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/NSActionImageView.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"
#include "ui/controls/XQTextField.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>

#include <fmt/format.h>

#include <stdexcept>

namespace kq {
namespace {

constexpr int kLeft = 30;
constexpr int kCaptionLeft = 110;
constexpr int kRowHeight = 22;
constexpr int kValueWidth = 134;
constexpr int kBuyButtonSide = 24;

bool isEnglish(const AppSetting& setting) {
    return setting.lang() == StringUtils::kLanguageEnglish;
}

bool isTraditional(const AppSetting& setting) {
    return setting.lang() == StringUtils::kLanguageTraditionalChinese;
}

std::string dashedWhenEmpty(const std::optional<std::string>& text) {
    return text && !text->empty() ? *text : std::string("--");
}

// Only Traditional Chinese is converted, from Simplified; for other languages the text passes
// unchanged.
QString forLanguage(const AppSetting& setting, const std::string& text) {
    return QString::fromStdString(isTraditional(setting) ? OBCConvertor::getInstance().s2t(text) : text);
}

// Runs inside the constructor's initializer list, so a missing user or setting throws before
// either pointer is dereferenced.
KQMyInfoViewController::Hooks required(KQMyInfoViewController::Hooks hooks) {
    if (!hooks.user || !hooks.setting) {
        throw std::invalid_argument("KQMyInfoViewController needs the signed-in user and the settings");
    }
    return hooks;
}

}  // namespace

KQMyInfoViewController::KQMyInfoViewController(Hooks hooks)
    : m_hooks(required(std::move(hooks))), m_user(*m_hooks.user), m_setting(*m_hooks.setting) {}

KQMyInfoViewController::~KQMyInfoViewController() {
    // Covers a screen destroyed while still shown, when viewWillDisappear() has not taken the
    // filter off.
    if (m_monitoring) qApp->removeEventFilter(this);
}

// May be called before the view is made: the title is kept and addSubViews() uses it for the
// label.
void KQMyInfoViewController::setTitle(const QString& title) {
    m_title = title;
    if (m_windowTitleLabel) m_windowTitleLabel->setText(title);
}

QLabel* KQMyInfoViewController::makeLabel(std::string_view colorKey, const QString& text) {
    auto* label = new QLabel(text, view());
    label->setFont(Fonts::labelFontOfSize(13));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(colorKey));
    label->setPalette(palette);
    return label;
}

void KQMyInfoViewController::viewDidLoad() {
    // The size is set ahead of the base step because layoutSubViews() derives its right-hand edges
    // and centring from the view's width.
    view()->resize(kWidth, kHeight);
    KQBaseViewController::viewDidLoad();
    // Each observation recomposes what it touches; the tokens end with the screen.
    AppUser& user = m_user;
    QPointer<KQMyInfoViewController> guard(this);
    // A changed number touches only the phone row, so the full refresh is not run for it.
    m_userObservers.push_back(
        user.addObserver(std::string(AppUser::kKeyMobilePhone), [guard](const Notification&) {
            if (guard) guard->setBindMobileState();
        }));
    // These two decide the service caption, the package list and the buy button, which can also
    // change the height of the rows, so they need the full refresh.
    for (const auto key : {AppUser::kKeyHkAuthority, AppUser::kKeyTrialServicePkg}) {
        m_userObservers.push_back(user.addObserver(std::string(key), [guard](const Notification&) {
            if (guard) guard->setUserInfomation();
        }));
    }
    if (m_hooks.observeDaylive) {
        m_userObservers.push_back(m_hooks.observeDaylive([guard] {
            if (guard) guard->setDaylive();
        }));
    }
}

void KQMyInfoViewController::addSubViews() {
    QWidget* root = view();
    m_windowTitleLabel = makeLabel("g-appColor", m_title);
    m_headImageView = new NSActionImageView(root);
    m_headImageView->setTrackImage(AccountPictures::imageNamed("user_portrait", kHeadSide));
    m_headImageView->addTarget([this] { openPictureTaker(); });
    m_loadingView = new KQIndicatorView(root, KQIndicatorView::kSmallControlSize);
    m_loadingView->hide();
    m_userNameLabel2 = makeLabel("g-appSecondColor", localizedText("用  户  名:"));
    m_userNameLabel = makeLabel("g-appColor");
    m_setNickNameButton =
        XQButton::highlightButtonWithImage(AccountPictures::imageNamed("edit", 12)).release();
    m_setNickNameButton->setParent(root);
    // The cast holds because highlightButtonWithImage() has just made this object an XQButton.
    static_cast<XQButton*>(m_setNickNameButton)->addTarget([this] { setUserNickNameAction(); });
    m_editorNickNameTextField = XQTextField::textField().release();
    m_editorNickNameTextField->setParent(root);
    m_editorNickNameTextField->hide();
    // Qt emits editingFinished for Return and for loss of focus, so the handler has to cope with
    // more than one call for the same edit.
    QObject::connect(m_editorNickNameTextField, &QLineEdit::editingFinished, this,
                     [this] { controlTextDidEndEditing(); });
    m_passportLabel2 =
        makeLabel("g-appSecondColor", localizedText(m_user.isLedrinox() ? "凯拓汇号:" : "通行证ID:"));
    m_passportLabel = makeLabel("g-appColor");
    m_passportLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_phoneNumberLabel2 = makeLabel("g-appSecondColor", localizedText("手机号码："));
    m_phoneNumberLabel = makeLabel("g-appColor");
    m_phoneNumberLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_notBindLabel = makeLabel("g-appColor", localizedText("未认证"));
    m_notBindMobileButton =
        NSTrackingButton::buttonWithTitle(localizedText("认证手机号"), kBindButtonColor, 13).release();
    m_notBindMobileButton->setParent(root);
    m_notBindMobileButton->addTarget([this] { notBindMobileButtonAction(); });
    m_serviceLabel2 = makeLabel("g-appSecondColor");
    m_serviceLabel = makeLabel("g-appColor");
    m_serviceLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_serviceLabel->setWordWrap(true);
    m_BMPLabel = makeLabel("g-appColor");
    m_buyButton =
        XQButton::highlightButtonWithImage(AccountPictures::imageNamed("gou", kBuyButtonSide)).release();
    m_buyButton->setParent(root);
    m_buyButton->setToolTip(localizedText("购买行情"));
    m_buyButton->addTarget([this] { buyLv2Action(); });
    m_dayLiveLabel = makeLabel("g-appSecondColor", localizedText("活跃天数:"));
    m_dayLiveValueLabel = makeLabel("g-appColor");
    m_wenhaoImageView = new QLabel(root);
    m_wenhaoImageView->setPixmap(QPixmap::fromImage(AccountPictures::imageNamed("wenhao", 10)));
    m_wenhaoImageView->setScaledContents(true);
    m_wenhaoImageView->setToolTip(localizedText("applyForLv2Rule"));
    // Stands in until setHeadImage() or a successful upload supplies a picture.
    showHead(AccountPictures::placeholderHead(kHeadSide));
}

void KQMyInfoViewController::layoutSubViews() {
    // Nothing to place before addSubViews() has run.
    if (!m_windowTitleLabel) return;
    const int w = view()->width();
    m_windowTitleLabel->adjustSize();
    m_windowTitleLabel->move((w - m_windowTitleLabel->width()) / 2, 8);
    m_headImageView->setGeometry(kLeft, 40, kHeadSide, kHeadSide);
    m_loadingView->setGeometry(QRect(m_headImageView->geometry().center() - QPoint(8, 8), QSize(16, 16)));
    int top = 40;
    // Places a caption at the current top, moves top down one row (40, 70, 100 and so on) and
    // returns where the value starts. A caption 60 wide gives 110 + 60 + 10 = 180. Callers must
    // save top beforehand, as it already points at the next row afterwards.
    const auto row = [&](QLabel* caption) {
        caption->adjustSize();
        caption->move(kCaptionLeft, top);
        const int valueLeft = kCaptionLeft + caption->width() + 10;
        top += kRowHeight + 8;
        return valueLeft;
    };
    const int nameTop = top;
    const int nameLeft = row(m_userNameLabel2);
    m_userNameLabel->adjustSize();
    // The name is cut at kValueWidth so that the edit button, placed after its right edge, stays
    // within reach.
    m_userNameLabel->setGeometry(nameLeft, nameTop, std::min(kValueWidth, m_userNameLabel->width()),
                                 m_userNameLabel2->height());
    m_setNickNameButton->setGeometry(m_userNameLabel->geometry().right() + 1 + 12,
                                     nameTop + (m_userNameLabel2->height() - 12) / 2, 12, 12);
    // The editor is taller than the caption, so it is centred on the row, and it starts 4 to the
    // left of the name it covers.
    m_editorNickNameTextField->setGeometry(nameLeft - 4, nameTop + (m_userNameLabel2->height() - 22) / 2, 150,
                                           22);
    const int passportTop = top;
    const int passportLeft = row(m_passportLabel2);
    m_passportLabel->setGeometry(passportLeft, passportTop, w - passportLeft - 10,
                                 m_passportLabel2->height());
    // Without a phone row top does not advance, and the service row moves up: it starts at 100
    // instead of 130.
    if (!m_phoneNumberLabel2->isHidden() || m_user.isLedrinox()) {
        const int phoneTop = top;
        const int phoneLeft = row(m_phoneNumberLabel2);
        m_phoneNumberLabel->setGeometry(phoneLeft, phoneTop, w - phoneLeft - 10,
                                        m_phoneNumberLabel2->height());
        m_notBindLabel->adjustSize();
        // The "not verified" text shares its position with the number; setBindMobileState() shows
        // only one of the two.
        m_notBindLabel->move(phoneLeft, phoneTop);
        fitTitleButton(m_notBindMobileButton, localizedText("认证手机号"));
        m_notBindMobileButton->move(
            m_notBindLabel->geometry().right() + 1 + 8,
            phoneTop + (m_notBindLabel->height() - m_notBindMobileButton->height()) / 2);
    }
    const int serviceTop = top;
    const int serviceLeft = row(m_serviceLabel2);
    m_BMPLabel->adjustSize();
    m_BMPLabel->move(serviceLeft, serviceTop);
    // isHidden() reports the label's own state, whereas isVisible() would also be false while the
    // window is not yet on screen, and the packages would then be laid over the label.
    const int packagesLeft = m_BMPLabel->isHidden() ? serviceLeft : m_BMPLabel->geometry().right() + 8;
    const int packagesWidth = w - packagesLeft - kBuyButtonSide - 20;
    // The package list wraps, so its height follows from the width left between the label and the
    // buy button, and is at least one caption high.
    const int packagesHeight =
        std::max(m_serviceLabel->heightForWidth(packagesWidth), m_serviceLabel2->height());
    m_serviceLabel->setGeometry(packagesLeft, serviceTop, packagesWidth, packagesHeight);
    m_buyButton->setGeometry(w - kBuyButtonSide - 12, serviceTop, kBuyButtonSide, kBuyButtonSide);
    // row() has already moved top by 30. A list 60 high pushes the next row to serviceTop + 68,
    // while one 16 high would need only 24 and leaves top as it is.
    top = std::max(top, serviceTop + packagesHeight + 8);
    m_dayLiveLabel->adjustSize();
    m_dayLiveLabel->move(kCaptionLeft, top);
    m_dayLiveValueLabel->setGeometry(m_dayLiveLabel->geometry().right() + 1 + 10, top,
                                     isEnglish(m_setting) ? 55 : 36, m_dayLiveLabel->height());
    m_wenhaoImageView->setGeometry(
        m_dayLiveValueLabel->geometry().right() + 1 + (isEnglish(m_setting) ? 10 : 6), top - 2 + 4, 10, 10);
}

void KQMyInfoViewController::initialize() {
    setUserInfomation();
}

// Refreshes the whole screen from the user object. It can be repeated at any time and is also how
// a rejected nickname is undone.
void KQMyInfoViewController::setUserInfomation() {
    // An observer or a caller may come before the labels exist.
    if (!m_userNameLabel) return;
    const AppUser& user = m_user;
    const auto uid = user.uid();
    const std::string name = dashedWhenEmpty(user.getAccountName());
    // The user's uid comes first; UAPID() is used only when uid is absent, and "--" when the
    // chosen one is absent or empty.
    const std::string id = dashedWhenEmpty(uid ? uid : user.UAPID());
    // Both conditions are needed: authority 2 with isUSBMP() gives the quote-rights layout with
    // the delay label, while authority 2 without it gives the subscription layout.
    const bool bmp = (user.hkAuthority() == 1 || user.hkAuthority() == 2) && user.isUSBMP();
    BottomStateBarNetWorkModel model;
    model.setAccountName(name);
    model.setUAPID(id);
    model.setBMP(bmp);
    model.setPackages(user.servicePackages().value_or(AppUser::ServicePackages()));
    m_userNameLabel->setText(forLanguage(m_setting, model.accountName()));
    m_passportLabel->setText(forLanguage(m_setting, uid ? *uid : model.UAPID()));
    if (bmp) {
        m_serviceLabel2->setText(localizedText("行情权限："));
        m_buyImageName = QStringLiteral("gou");
        m_buyButton->setVisible(user.isOpenPurchase());
        m_BMPLabel->setVisible(true);
        const int64_t authority = user.hkAuthority();
        m_BMPLabel->setText(authority == 1 ? QStringLiteral("BMP")
                            : authority == 2
                                ? (isEnglish(m_setting) ? QStringLiteral("Delay") : QStringLiteral("延时"))
                                : QString());
    } else {
        m_serviceLabel2->setText(localizedText("订阅服务："));
        m_buyImageName = QStringLiteral("xu");
        m_BMPLabel->setVisible(false);
        // In the subscription layout an open purchase is not enough: the model, filled above, must
        // also call for the renewal button.
        m_buyButton->setVisible(user.isOpenPurchase() && model.showXu());
    }
    m_buyButton->setImage(AccountPictures::imageNamed(m_buyImageName.toStdString(), kBuyButtonSide));
    m_serviceLabel->setText(forLanguage(m_setting, model.strPackage(m_setting.lang())));
    setBindMobileState();
    setDaylive();
    // Comes last, because the texts and visibilities set above decide the widths and which rows
    // take up space.
    layoutSubViews();
}

// Keeps the phone row in one of three states: hidden as a whole for accounts that are not
// Ledrinox, the number when one is bound, or the "not verified" text with its button. An empty
// number counts as not bound.
void KQMyInfoViewController::setBindMobileState() {
    if (!m_phoneNumberLabel) return;
    const AppUser& user = m_user;
    if (!user.isLedrinox()) {
        for (QWidget* widget : std::initializer_list<QWidget*>{m_phoneNumberLabel, m_phoneNumberLabel2,
                                                               m_notBindLabel, m_notBindMobileButton}) {
            widget->hide();
        }
        return;
    }
    m_phoneNumberLabel2->show();
    const auto phone = user.mobilePhone();
    const bool bound = phone && !phone->empty();
    m_phoneNumberLabel->setVisible(bound);
    m_phoneNumberLabel->setText(bound ? QString::fromStdString(*phone) : QString());
    m_notBindLabel->setVisible(!bound);
    m_notBindMobileButton->setVisible(!bound);
}

void KQMyInfoViewController::setDaylive() {
    if (!m_dayLiveValueLabel) return;
    // Without the hook the count is 0. Three days read "3" in English and "3天" otherwise.
    const int32_t days = m_hooks.daylive ? m_hooks.daylive() : 0;
    // The English caption already names the unit: "Active days: 1 days" read it twice, and wrongly for one.
    m_dayLiveValueLabel->setText(isEnglish(m_setting) ? QString::number(days)
                                                      : QString::fromStdString(fmt::format("{}天", days)));
}

void KQMyInfoViewController::setHeadImage(const QImage& image) {
    // Loads the view first, as showHead() writes to m_headImageView without a check.
    view();
    showHead(image.isNull() ? AccountPictures::placeholderHead(kHeadSide) : image);
}

void KQMyInfoViewController::showHead(const QImage& image) {
    // The picture is kept as given; only the displayed copy is rounded, at twice the side of the
    // frame.
    m_headImage = image;
    m_headImageView->setImage(AccountPictures::roundImage(image, kHeadSide * 2));
}

QString KQMyInfoViewController::pictureFileFilter() {
    // Qt takes the patterns from the parentheses at the end, so the translated name must stay in
    // front of them.
    return localizedText(kPictureFilesName) + QStringLiteral(" (*.jpg *.jpeg *.png)");
}

void KQMyInfoViewController::openPictureTaker() {
    // One picture at a time: m_loading stays set from the file read until the upload is answered
    // or a step fails.
    if (m_loading) return;
    std::optional<QString> path;
    if (m_hooks.choosePicture) {
        path = m_hooks.choosePicture(view());
    } else {
        const QString chosen =
            QFileDialog::getOpenFileName(view(), localizedText("选择头像"), QString(), pictureFileFilter());
        if (!chosen.isEmpty()) path = chosen;
    }
    // The chooser was cancelled: nothing has been started, so there is nothing to undo.
    if (!path) return;
    // Whatever the name stands for (a FIFO, a device, a folder, a link to one) is looked at off the main
    // thread, without waiting on it, and read only when it is a regular file within the bound.
    startLoading();
    DispatchQueue::blocking()->async(
        [guard = QPointer<KQMyInfoViewController>(this), path = QFile::encodeName(*path).toStdString()] {
            auto read = PickedFile::read(path, kMaxPictureFileBytes);
            MainQueue::shared().async([guard, read = std::move(read)]() mutable {
                if (!guard) return;
                // The result holds either the file's bytes or a reason for refusal; each refusal
                // gets the same message.
                if (Bytes* bytes = std::get_if<Bytes>(&read)) {
                    // The loading state is not ended here: uploadPicture() carries it on to the
                    // next step.
                    guard->uploadPicture(*bytes);
                    return;
                }
                guard->stopLoading();
                XQPromptView::showError(localizedText(kMsgBadPicture), guard->view());
            });
        });
}

void KQMyInfoViewController::uploadPicture(const Bytes& bytes) {
    // A photograph takes a while to decode: on a worker, the screen waiting under its loading sign.
    startLoading();
    // The bytes are copied into the callback because the upload sends the file as chosen; the
    // decoded image proves that it is a picture and serves for display.
    AccountPictures::decodeChosenAsync(this, bytes, [this, bytes](std::optional<QImage> image) {
        if (!image) {
            stopLoading();
            XQPromptView::showError(localizedText(kMsgBadPicture), view());
            return;
        }
        sendPicture(bytes, *image);
    });
}

// Sends the chosen bytes and changes the shown head only after the server has accepted them, so a
// failed upload leaves the old picture in place.
void KQMyInfoViewController::sendPicture(const Bytes& bytes, const QImage& picture) {
    QPointer<KQMyInfoViewController> guard(this);
    KQPersonalCenterLogic::setPersonalHeadIcon(
        bytes,
        [guard, picture](std::shared_ptr<Response>) {
            if (!guard) return;
            guard->stopLoading();
            guard->showHead(picture);
            if (guard->m_hooks.completionSetHeadImage) guard->m_hooks.completionSetHeadImage(picture);
            const auto uid = guard->m_user.uid();
            // The cached file is named by uid, so nothing is written for a user without one. The
            // worker gets copies of the uid and the picture and does not need the screen to be
            // alive.
            if (uid && !uid->empty()) {
                // Encoded where the file is written: a photograph's encoding would hold the main thread.
                DispatchQueue::blocking()->async([uid = *uid, picture] {
                    if (const auto kept = AccountPictures::encodeJpeg(picture, 0.9))
                        HeadImageCache::write(uid, *kept);
                });
            }
        },
        [guard](std::shared_ptr<Response> reply) {
            if (!guard) return;
            guard->stopLoading();
            // The server's own message is preferred; the general one covers a missing reply or an
            // empty message.
            const std::string msg =
                reply && !reply->msg().empty() ? reply->msg() : std::string(kMsgUploadFailed);
            XQPromptView::showError(localizedText(msg), guard->view());
        });
}

// Swaps the name and its edit button for the editor. The editor starts with the shown name, which
// lets the end of editing tell whether anything was changed.
void KQMyInfoViewController::setUserNickNameAction() {
    m_setNickNameButton->hide();
    m_userNameLabel->hide();
    m_editorNickNameTextField->show();
    m_editorNickNameTextField->raise();
    m_editorNickNameTextField->setText(m_userNameLabel->text());
    m_editorNickNameTextField->setFocus();
}

void KQMyInfoViewController::controlTextDidEndEditing() {
    // Return, loss of focus and a click outside can each report the end of the same edit. Once the
    // editor is hidden and the name is back, later calls stop here.
    if (m_editorNickNameTextField->isHidden() && m_userNameLabel->isVisible()) return;
    m_editorNickNameTextField->hide();
    m_userNameLabel->show();
    m_setNickNameButton->show();
    const QString text = m_editorNickNameTextField->text();
    // An empty or unchanged name is dropped and the old one stays. As the label takes the new text
    // before sending, a repeated call finds both equal and does not send twice.
    if (!text.isEmpty() && text != m_userNameLabel->text()) {
        m_userNameLabel->setText(text);
        layoutSubViews();
        synNickNameToServer(text);
    }
}

void KQMyInfoViewController::synNickNameToServer(const QString& name) {
    const auto uid = m_user.uid();
    if (!uid || uid->empty()) {
        // Nothing can be saved for a user without an id: say so rather than show a name that is not kept.
        initialize();
        XQPromptView::showError(localizedText(kMsgNickFailed), view());
        return;
    }
    QPointer<KQMyInfoViewController> guard(this);
    KQPersonalCenterLogic::setNickWithOldName(
        m_user.getAccountName(), name.toStdString(), [](std::shared_ptr<Response>) {},
        [guard](std::shared_ptr<Response> reply) {
            if (!guard) return;
            guard->initialize();
            const std::string msg =
                reply && !reply->msg().empty() ? reply->msg() : std::string(kMsgNickFailed);
            XQPromptView::showError(localizedText(msg), guard->view());
        });
}

void KQMyInfoViewController::notBindMobileButtonAction() {
    if (m_bindMobileAction) m_bindMobileAction();
}

void KQMyInfoViewController::buyLv2Action() {
    if (m_hooks.openLV2) m_hooks.openLV2();
    // Recorded whether or not a purchase hook is set, and saved at once.
    if (auto preference = AppUserPreference::defaultPreference()) {
        preference->setNotFirstTime(true);
        preference->save();
    }
}

// May be called again while already loading, as uploadPicture() does after the file read: there is
// no count, so a single stopLoading() ends it.
void KQMyInfoViewController::startLoading() {
    m_loading = true;
    // Blocks clicks on the head picture as well; stopLoading() must run on each way out, or the
    // picture could not be changed again.
    m_headImageView->setEnabled(false);
    m_loadingView->show();
    m_loadingView->raise();
    m_loadingView->startLoading();
}

void KQMyInfoViewController::stopLoading() {
    m_loading = false;
    m_headImageView->setEnabled(true);
    m_loadingView->stopLoading();
    m_loadingView->hide();
}

void KQMyInfoViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    // The flag keeps installing and removing in pairs, even if the appear or disappear call is
    // repeated.
    if (!m_monitoring) {
        qApp->installEventFilter(this);
        m_monitoring = true;
    }
}

void KQMyInfoViewController::viewWillDisappear() {
    KQBaseViewController::viewWillDisappear();
    if (m_monitoring) {
        qApp->removeEventFilter(this);
        m_monitoring = false;
    }
}

// Sees the events of the whole application, so it acts only on a mouse press while the nickname
// editor is visible.
bool KQMyInfoViewController::eventFilter(QObject* watched, QEvent* event) {
    if (m_monitoring && event->type() == QEvent::MouseButtonPress && m_editorNickNameTextField &&
        m_editorNickNameTextField->isVisible()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // The press may belong to another widget, so its position is taken in global coordinates
        // and mapped to the editor.
        const QPoint at = m_editorNickNameTextField->mapFromGlobal(press->globalPosition().toPoint());
        if (!m_editorNickNameTextField->rect().contains(at)) controlTextDidEndEditing();
    }
    // The press is passed on, so the click that ends editing still reaches the control under it.
    return KQBaseViewController::eventFilter(watched, event);
}

}  // namespace kq
