#pragma once

#include <QLabel>
#include <QWidget>

namespace kq {

class KQIndicatorView;
class NSTrackingButton;
class XQButton;
class XQTextField;

// The captcha dialog's view, 180 × 148: close button, the picture on its band, the refresh link and the
// input.
class KQGraphicCodeView : public QWidget {
public:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 148;
    static inline const QColor kBandColor{215, 228, 246};

    explicit KQGraphicCodeView(QWidget* parent = nullptr);

    QLabel* imageView() const { return m_imageView; }
    NSTrackingButton* button() const { return m_button; }
    XQTextField* textField() const { return m_textField; }
    XQButton* closeButton() const { return m_closeButton; }
    KQIndicatorView* loadingView() const { return m_loadingView; }

    // Spinner in place of the picture, and back.
    void startLoading();
    void stopLoading();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutSubViews();

    QLabel* m_imageView = nullptr;
    NSTrackingButton* m_button = nullptr;
    XQTextField* m_textField = nullptr;
    XQButton* m_closeButton = nullptr;
    KQIndicatorView* m_loadingView = nullptr;
};

}  // namespace kq
