#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string_view>

class QKeyEvent;
class QLabel;

namespace kq {

class XQButton;

// The application's own modal question and alert panel: 300 points wide, a title, a centred message, a thin
// separator and Cancel (left) and OK (right) with a vertical separator between them, or OK alone in the
// alert form. The class operations build the panel, run the modal loop on it and answer 1 for OK (Return)
// and 0 for Cancel (Escape, or closing the panel). The panel does not grow with the message: its font
// shrinks instead. Main thread only; the caller waits in the nested loop.
class JZVConfirmView : public QWidget {
public:
    static constexpr int kWidth = 300;
    static constexpr int kShortHeight = 140;
    static constexpr int kTallHeight = 180;
    static constexpr int kShortContentLength = 20;
    static constexpr int kMargin = 16;
    static constexpr double kTitleFontSize = 16;
    static constexpr double kButtonFontSize = 16;
    static constexpr int kResponseOK = 1;
    static constexpr int kResponseCancel = 0;
    static constexpr std::string_view kCancelKey = "取消";
    static constexpr std::string_view kOKKey = "确认";
    static constexpr std::string_view kBackgroundKey = "g-background1";
    static constexpr std::string_view kTextKey = "g-appColor";
    static constexpr std::string_view kCancelTitleKey = "g-appSecondColor";
    static constexpr std::string_view kOKTitleKey = "g-blue";
    // The desktop's plain grey, for the separators.
    static inline const QColor kSeparatorColor{128, 128, 128};

    // From the anchor's screen point and the panel's size to the panel's top-left corner.
    using PositionAdjuster = std::function<QPoint(QPoint anchor, QSize panelSize)>;

    static int runModalWithTitle(const std::optional<QString>& title, const std::optional<QString>& content);
    static int runModalWithTitle(const std::optional<QString>& title, const std::optional<QString>& content,
                                 const std::optional<QString>& cancelButton,
                                 const std::optional<QString>& okButton);
    static int runAlertWithTitle(const std::optional<QString>& title, const std::optional<QString>& content);
    // The alert form when `cancelButton` is absent, else the confirm form with both titles.
    static int runAlertWithTitle(const std::optional<QString>& title, const std::optional<QString>& content,
                                 const std::optional<QString>& cancelButton,
                                 const std::optional<QString>& okButton);
    // What every operation comes to. With a view, the panel's top-left corner goes to `anchor` (in the
    // coordinates of the view's parent) on the screen, or where the adjuster puts it; without one the panel
    // shows centred on the screen.
    // `opened` gets the view as its loop starts, for a caller that changes its text while it shows; the
    // view is gone when the call returns.
    static int runModalWithTitle(const std::optional<QString>& title, const std::optional<QString>& content,
                                 bool alert, const std::optional<QString>& cancelButton,
                                 const std::optional<QString>& okButton, QWidget* parentView, QPoint anchor,
                                 const PositionAdjuster& handlePosition,
                                 const std::function<void(JZVConfirmView*)>& opened = nullptr);

    // The same panel without a loop of its own: it shows centred over `over` (the screen without one) and
    // leaves every window usable meanwhile. `answered` gets the answer once, as the panel closes; the panel
    // then goes. Null when there is no application.
    static QPointer<JZVConfirmView> showWithTitle(const std::optional<QString>& title,
                                                  const std::optional<QString>& content, bool alert,
                                                  const std::optional<QString>& cancelButton,
                                                  const std::optional<QString>& okButton, QWidget* over,
                                                  std::function<void(int)> answered);

    // The panel's height for a message of `length` UTF-16 units.
    static int panelHeightForLength(qsizetype length);
    // The message's font size for a message of `length` UTF-16 units.
    static double contentFontSizeForLength(qsizetype length);

    explicit JZVConfirmView(const QRect& frame, bool alert = false);

    const QString& title() const { return m_title; }
    void setTitle(const std::optional<QString>& title);
    const QString& contentString() const { return m_contentString; }
    void setContentString(const std::optional<QString>& content);
    bool isAlert() const { return m_alert; }
    // From now on the alert form: OK alone in the middle, with no separator left beside a hidden Cancel.
    void becomeAlert();
    // The panel's height from now on, its centre kept where it is.
    void setPanelHeight(int height);

    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* contentLabel() const { return m_contentLabel; }
    XQButton* cancelButton() const { return m_cancelButton; }
    XQButton* OKButton() const { return m_OKButton; }

    // From now on Return and Enter answer Cancel: for a question whose OK does what cannot be undone, which
    // only a click on OK says yes to.
    void setReturnCancels(bool cancels) { m_returnCancels = cancels; }

    // Close the panel and stop the modal loop with 1 or 0.
    void OKButtonAction();
    void cancelButtonAction();
    // Return or Enter (OK) and Escape (Cancel), pressed and released on the panel: answers as the stroke
    // comes up. True when the event was one of those keys (taken, whatever it answered).
    bool answerKey(QKeyEvent* event);
    // The horizontal separator's rectangle (y down, in the view).
    QRect horizontalSeparator() const;
    QRect verticalSeparator() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void addSubViews();
    void layoutSubViews();
    void answer(int code);

    bool m_alert;
    // The answer key that went down on the panel and has not come up yet; 0 for none.
    int m_strokeKey = 0;
    bool m_returnCancels = false;
    // The modeless panel's answer, until given; the modal one stops its loop instead.
    bool m_modeless = false;
    std::function<void(int)> m_answered;
    QString m_title;
    QString m_contentString;
    QLabel* m_titleLabel = nullptr;      // owned as a child
    QLabel* m_contentLabel = nullptr;    // owned as a child
    XQButton* m_cancelButton = nullptr;  // owned as a child; hidden in the alert form
    XQButton* m_OKButton = nullptr;      // owned as a child
};

}  // namespace kq
