#pragma once

#include <QPointer>
#include <QWidget>

#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kq {

// Told when the stop button of a progress panel is pressed.
class KQProgressOfViewDelegate {
public:
    virtual ~KQProgressOfViewDelegate() = default;
    virtual void clieckStopAction() {}
};

// A small progress panel for long local work such as unpacking downloaded files: an icon, the action in
// progress, a bar, a status line and a stop button that reports to the delegate.
class KQProgressOfView : public QWidget {
public:
    static constexpr double kInitialProgress = 0.5;
    static constexpr std::string_view kInitialAction = "正在解压...";
    static constexpr std::string_view kInitialStatus = "-------------";
    static constexpr std::string_view kStopImage = "shanchu";

    KQProgressOfView();

    // Non-owning: the delegate outlives the view or is cleared first.
    void setDelegate(KQProgressOfViewDelegate* delegate) { m_delegate = delegate; }
    KQProgressOfViewDelegate* delegate() const { return m_delegate; }

    QLabel* leftImageView() const { return m_leftImageView; }
    QLabel* actionTextField() const { return m_actionTextField; }
    QProgressBar* showProgressIndicator() const { return m_showProgressIndicator; }
    QLabel* showTestField() const { return m_showTestField; }
    QPushButton* stopButton() const { return m_stopButton; }
    // The bar's value, 0 to 1.
    double progressValue() const;

    // An empty text or key changes nothing.
    void showActionName(const std::string& name);
    void showProgressIndicatorV(double value);
    void showTestTimeIndicatorV(const std::string& text);
    void showLeftImage(const std::string& imageKey);
    void stopAction();

private:
    KQProgressOfViewDelegate* m_delegate = nullptr;
    QLabel* m_leftImageView = nullptr;
    QLabel* m_actionTextField = nullptr;
    QProgressBar* m_showProgressIndicator = nullptr;
    QLabel* m_showTestField = nullptr;
    QPushButton* m_stopButton = nullptr;
};

}  // namespace kq
