/*
 * Covers the whole area with an inner button and centres a spinner above it, while the outer
 * button paints nothing. startLoading() saves the inner title and blanks it, and stopLoading()
 * writes it back. The other start and stop variants run one of these two first and then apply
 * their own change.
 */
#include "ui/controls/XQWithLoadingButton.h"

#include "ui/QtOwnership.h"
#include "ui/controls/KQIndicatorView.h"

#include <QResizeEvent>

namespace kq {

XQWithLoadingButton::XQWithLoadingButton(std::unique_ptr<XQButton> button, QWidget* parent)
    : XQButton(parent) {
    setAttributedTitle(AttributedString());
    m_button = adoptByParent(std::move(button), static_cast<QWidget*>(this));
    loadingView();
    // Needs m_button, so it must come after the inner button is adopted.
    layoutSubViews();
}

// Creates the spinner on first use; later calls return the same one, owned by this widget.
KQIndicatorView* XQWithLoadingButton::loadingView() {
    if (!m_loadingView) {
        m_loadingView = adoptByParent(std::make_unique<KQIndicatorView>(), this);
        m_loadingView->setControlSize(KQIndicatorView::kSmallControlSize);
        m_loadingView->setDrawBackground(false);
        m_loadingView->resize(kSpinnerSide, kSpinnerSide);
    }
    return m_loadingView;
}

void XQWithLoadingButton::layoutSubViews() {
    m_button->setGeometry(rect());
    // In a 100 by 40 button the spinner sits at (34, 4).
    loadingView()->move((width() - kSpinnerSide) / 2, (height() - kSpinnerSide) / 2);
}

void XQWithLoadingButton::resizeEvent(QResizeEvent* event) {
    XQButton::resizeEvent(event);
    layoutSubViews();
}

void XQWithLoadingButton::startLoading() {
    const bool wasLoading = m_isloading;
    m_isloading = true;
    layoutSubViews();
    m_button->setEnabled(false);
    loadingView()->show();
    loadingView()->raise();
    // A second start while loading must not save again: the title is already blank or replaced,
    // and stopLoading() would restore that instead of the real one.
    if (!wasLoading) {
        m_oldTitle = m_button->attributedTitle().string();
    }
    m_button->updateAttributedTitle(QString(), std::nullopt);
    if (!loadingView()->isLoading()) {
        loadingView()->startLoading();
    }
}

void XQWithLoadingButton::stopLoading() {
    m_isloading = false;
    m_button->setEnabled(true);
    loadingView()->stopLoading();
    m_button->show();
    m_button->updateAttributedTitle(m_oldTitle, std::nullopt);
}

void XQWithLoadingButton::startLoadingWithTitle(const QString& title) {
    startLoading();
    m_button->updateAttributedTitle(title, std::nullopt);
}

void XQWithLoadingButton::stopLoadingWithTitle(const QString& title) {
    stopLoading();
    // Must follow stopLoading(), which has just put the old title back.
    m_button->updateAttributedTitle(title, std::nullopt);
}

void XQWithLoadingButton::startLoadingWithoutImage() {
    startLoading();
    m_button->hide();
}

void XQWithLoadingButton::stopLoadingWithSelected(bool selected) {
    stopLoading();
    m_button->setSelected(selected);
}

void XQWithLoadingButton::paintEvent(QPaintEvent*) {
    // The inner button draws everything.
}

}  // namespace kq
