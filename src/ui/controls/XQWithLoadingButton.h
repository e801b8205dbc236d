#pragma once

#include "ui/controls/XQButton.h"

#include <memory>

namespace kq {

class KQIndicatorView;

// A themed button that lays a spinner over its centre while a slow action runs: the owner calls
// startLoading() when the request leaves and stopLoading() when the answer arrives; meanwhile the inner
// button is disabled and its title hidden or replaced. Button settings pass on to the inner button, which
// carries the title, colours, images and action. Main thread only.
class XQWithLoadingButton : public XQButton {
public:
    static constexpr int kSpinnerSide = 32;

    explicit XQWithLoadingButton(std::unique_ptr<XQButton> button, QWidget* parent = nullptr);

    XQButton* button() const { return m_button; }
    KQIndicatorView* loadingView();
    bool isloading() const { return m_isloading; }

    void addTarget(std::function<void()> action) { m_button->addTarget(std::move(action)); }
    void setEnabled(bool enabled) { m_button->setEnabled(enabled); }
    bool isEnabled() const { return m_button->isEnabled(); }
    void setToolTip(const QString& tip) { m_button->setToolTip(tip); }
    void updateAttributedTitle(const std::optional<QString>& title, const std::optional<TextAttributes>& a) {
        m_button->updateAttributedTitle(title, a);
    }
    void setImage(const QImage& image) { m_button->setImage(image); }
    void setSelectedImage(const QImage& image) { m_button->setSelectedImage(image); }
    void setSelected(bool selected) { m_button->setSelected(selected); }
    bool isSelected() const { return m_button->isSelected(); }
    void updateNormalBackgroundColor(const std::optional<QColor>& color) {
        m_button->updateNormalBackgroundColor(color);
    }

    void startLoading();
    void stopLoading();
    void startLoadingWithTitle(const QString& title);
    void stopLoadingWithTitle(const QString& title);
    // Only the spinner shows.
    void startLoadingWithoutImage();
    void stopLoadingWithSelected(bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubViews();

    XQButton* m_button = nullptr;
    KQIndicatorView* m_loadingView = nullptr;
    bool m_isloading = false;
    QString m_oldTitle;
};

}  // namespace kq
