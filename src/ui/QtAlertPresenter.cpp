/*
 * Puts the core's alerts on screen with Qt widgets. An Alert becomes a QMessageBox whose buttons
 * each carry their position in the alert; the blocking runModal() and the asynchronous
 * beginSheet() both show such a box and read that position back to report the choice. The titled
 * alerts go to JZVConfirmView instead, and showError() builds a box of its own that closes by
 * itself. The presenter has no state, so an alert's outcome lives only in its box.
 */
#include "ui/QtAlertPresenter.h"

#include "ui/ImageUtils.h"
#include "ui/PlainTexts.h"
#include "ui/TextMeasure.h"
#include "ui/controls/JZVConfirmView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace kq {

namespace {

constexpr const char* kButtonIndexProperty = "kqButtonIndex";

QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

// An absent text stays absent instead of becoming an empty string, so the receiver can still tell
// the two apart.
std::optional<QString> toQString(const std::optional<std::string>& text) {
    return text ? std::optional<QString>(toQString(*text)) : std::nullopt;
}

}  // namespace

void QtAlertPresenter::install() {
    AlertPresenter::setShared(std::make_shared<QtAlertPresenter>());
}

std::unique_ptr<QMessageBox> QtAlertPresenter::messageBoxForAlert(const Alert& alert, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setText(toQString(alert.messageText));
    box->setInformativeText(toQString(alert.informativeText));
    showPlainTexts(*box);
    box->setIcon(alert.style == Style::Warning ? QMessageBox::Warning : QMessageBox::Information);
    if (alert.icon) {
        const QImage icon = ImageUtils::imageWithName(*alert.icon);
        // A name that yields no image leaves the style's standard icon, set above, in place.
        if (!icon.isNull()) {
            box->setIconPixmap(QPixmap::fromImage(icon));
        }
    }
    for (size_t i = 0; i < alert.buttons.size(); ++i) {
        // The first button confirms; the desktop's button order places the others.
        QPushButton* button = box->addButton(toQString(alert.buttons[i]),
                                             i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        // The role cannot identify the button: in an alert of three, buttons 1 and 2 both have
        // RejectRole, and the layout may reorder them. The stored index is independent of both.
        button->setProperty(kButtonIndexProperty, static_cast<int>(i));
        if (i == 0) {
            box->setDefaultButton(button);
        }
        // A single button is both the default and the escape button, so Escape then reports 0;
        // with three buttons it reports 2.
        if (i + 1 == alert.buttons.size()) {
            box->setEscapeButton(button);
        }
    }
    return box;
}

int QtAlertPresenter::pressedButtonIndex(const QMessageBox& box) {
    const QAbstractButton* button = box.clickedButton();
    if (!button) {
        return -1;
    }
    // A button the alert did not add, such as the OK that QMessageBox supplies to a box with none,
    // lacks the property and counts as -1.
    const QVariant index = button->property(kButtonIndexProperty);
    return index.isValid() ? index.toInt() : -1;
}

int QtAlertPresenter::attachedScreenCount() {
    return static_cast<int>(QGuiApplication::screens().size());
}

double QtAlertPresenter::mainScreenVisibleWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : 0;
}

AlertPresenter::TextSize QtAlertPresenter::sizeOfText(std::string_view text, double fontSize, TextSize bound,
                                                      double lineSpace) {
    // A string_view need not end in a null character, so its length is passed along with its data.
    const QSizeF size =
        TextMeasure::sizeOfFontSize(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                                    fontSize, QSizeF(bound.width, bound.height), lineSpace);
    return TextSize{size.width(), size.height()};
}

int QtAlertPresenter::runAlertWithTitle(const std::string& title, const std::string& content,
                                        const std::optional<std::string>& cancelButton,
                                        const std::optional<std::string>& okButton) {
    return JZVConfirmView::runAlertWithTitle(toQString(title), toQString(content), toQString(cancelButton),
                                             toQString(okButton));
}

int QtAlertPresenter::runCautiousAlertWithTitle(const std::string& title, const std::string& content,
                                                const std::string& cancelButton,
                                                const std::string& okButton) {
    return JZVConfirmView::runModalWithTitle(
        toQString(title), toQString(content), false, toQString(cancelButton), toQString(okButton), nullptr,
        QPoint(), nullptr, [](JZVConfirmView* view) { view->setReturnCancels(true); });
}

int QtAlertPresenter::runModal(const Alert& alert) {
    const auto box = messageBoxForAlert(alert, QApplication::activeWindow());
    // exec() runs an event loop of its own: timers and posted events are still handled, and may
    // call back into the application, before the result is read.
    box->exec();
    return pressedButtonIndex(*box);
}

void QtAlertPresenter::beginSheet(void* window, const Alert& alert,
                                  std::function<void(int buttonIndex)> done) {
    // The cast checks nothing, so the pointer must have been passed as a QWidget*. Null is
    // allowed: the box then has no parent and blocks the whole application instead of one window.
    auto* parent = static_cast<QWidget*>(window);
    auto owned = messageBoxForAlert(alert, parent);
    // Qt deletes the box once it has closed; until then its parent (or nobody, for a free box) holds it.
    owned->setAttribute(Qt::WA_DeleteOnClose);
    owned->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    QMessageBox* box = owned.release();
    // The code that finished() passes is ignored, because for custom buttons it is not the alert's
    // index. The box is still alive while it emits the signal, so its clicked button can be read
    // here.
    QObject::connect(box, &QMessageBox::finished, box, [box, done = std::move(done)](int) {
        if (done) {
            done(pressedButtonIndex(*box));
        }
    });
    // Returns at once; the caller learns the choice only through the callback.
    box->open();
}

void QtAlertPresenter::showError(const std::string& text, const std::string& title) {
    auto owned = std::make_unique<QMessageBox>(QMessageBox::Critical, toQString(title), toQString(text),
                                               QMessageBox::NoButton, QApplication::activeWindow());
    showPlainTexts(*owned);
    owned->setAttribute(Qt::WA_DeleteOnClose);
    owned->setWindowModality(Qt::NonModal);
    QMessageBox* box = owned.release();
    // The box is also the timer's context: if the user closes it within the three seconds and it
    // is deleted, the pending call is dropped instead of reaching a dead object.
    QTimer::singleShot(kErrorPromptDuration, box, &QWidget::close);
    box->show();
}

}  // namespace kq
