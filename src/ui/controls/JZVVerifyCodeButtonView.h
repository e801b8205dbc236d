#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>

class QAbstractButton;
class QLabel;
class QTimer;

namespace kq {

class KQIndicatorView;

// Told of a get-code button view's countdown; both operations are optional.
class JZVVerifyCodeButtonViewDelegate {
public:
    virtual ~JZVVerifyCodeButtonViewDelegate() = default;
    virtual void timerCountTo(int64_t /*count*/) {}
    virtual void didFinishedCount() {}
};

// The get-code button of the SMS-code forms: a button over the whole view, a spinner while the code is asked
// for, then a countdown label in the button's place until a new code may be asked for. Main thread only.
class JZVVerifyCodeButtonView : public QWidget {
public:
    static constexpr int64_t kDefaultCount = 60;
    static constexpr int kTickMilliseconds = 1000;

    explicit JZVVerifyCodeButtonView(QWidget* parent = nullptr);
    ~JZVVerifyCodeButtonView() override;

    // Made on first use by createButton().
    QAbstractButton* button();
    QLabel* label() const { return m_label; }
    KQIndicatorView* spinner() const { return m_spinner; }

    // The delegate is held weakly: it must be a QObject or outlive the view.
    void setDelegate(JZVVerifyCodeButtonViewDelegate* delegate) { m_delegate = delegate; }
    // Seconds of a countdown; 0 or less means 60.
    int64_t count() const { return m_count; }
    void setCount(int64_t count) { m_count = count; }
    int64_t runningCount() const { return m_running; }

    void startLoading();
    void stopLoading();
    bool isLoading() const;
    void startTimer();
    void stopTimer();
    bool isCounting() const;
    void clean();
    // One tick of the countdown (the timer's; tests call it to skip the waiting).
    void tick();

protected:
    // Broker forms give their own button.
    virtual std::unique_ptr<QAbstractButton> createButton();
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubViews();
    int64_t fullCount() const { return m_count > 0 ? m_count : kDefaultCount; }

    QAbstractButton* m_button = nullptr;
    QLabel* m_label = nullptr;
    KQIndicatorView* m_spinner = nullptr;
    QTimer* m_timer = nullptr;
    JZVVerifyCodeButtonViewDelegate* m_delegate = nullptr;
    int64_t m_count = 0;
    int64_t m_running = kDefaultCount;
    bool m_firstTick = true;
};

}  // namespace kq
