#include "app/KQGuidePageViewController.h"

#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>

namespace kq {

KQGuidePageViewController::KQGuidePageViewController() = default;

KQGuidePageViewController::~KQGuidePageViewController() = default;

std::unique_ptr<QWidget> KQGuidePageViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    view->resize(kImageWidth, kImageHeight + kButtonBarHeight);
    return view;
}

void KQGuidePageViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    indexChanged();  // the states of the first page
}

void KQGuidePageViewController::addSubViews() {
    QWidget* root = view();
    m_imageView = adoptByParent(std::make_unique<QLabel>(), root);
    m_imageView->setScaledContents(true);
    m_leftButton = adoptByParent(std::make_unique<QPushButton>(localizedText("上一页")), root);
    m_rightButton = adoptByParent(std::make_unique<QPushButton>(localizedText("下一页")), root);
    QObject::connect(m_leftButton, &QPushButton::clicked, this, [this] { prevAction(); });
    QObject::connect(m_rightButton, &QPushButton::clicked, this, [this] { nextAction(); });
    m_transition = adoptByParent(std::make_unique<QPropertyAnimation>(m_imageView, "pos"), root);
    m_transition->setDuration(kTransitionMilliseconds);
}

void KQGuidePageViewController::layoutSubViews() {
    m_imageView->setGeometry(0, 0, kImageWidth, kImageHeight);
    const int buttonY = kImageHeight + (kButtonBarHeight - m_leftButton->sizeHint().height()) / 2;
    const int gap = 12;
    const int middle = kImageWidth / 2;
    m_leftButton->move(middle - gap / 2 - m_leftButton->sizeHint().width(), buttonY);
    m_rightButton->move(middle + gap / 2, buttonY);
    m_leftButton->resize(m_leftButton->sizeHint());
    m_rightButton->resize(m_rightButton->sizeHint());
}

void KQGuidePageViewController::initialize() {
    m_imageView->setPixmap(QPixmap::fromImage(ImageUtils::imageNamed(shownImageName())));
}

void KQGuidePageViewController::setIndex(int64_t index) {
    m_index = index;
    indexChanged();
}

void KQGuidePageViewController::indexChanged() {
    const auto last = static_cast<int64_t>(kImageNames.size()) - 1;
    if (m_index == 0) {
        m_leftButton->setEnabled(false);
    } else if (m_index == last) {
        m_rightButton->setEnabled(false);
    } else {
        m_leftButton->setEnabled(true);
        m_rightButton->setEnabled(true);
    }
}

void KQGuidePageViewController::prevAction() {
    if (m_index == 0) {
        return;
    }
    transitionAnimation(true);
    setIndex(m_index - 1);
    initialize();
}

void KQGuidePageViewController::nextAction() {
    if (m_index >= static_cast<int64_t>(kImageNames.size()) - 1) {
        return;
    }
    transitionAnimation(false);
    setIndex(m_index + 1);
    initialize();
}

void KQGuidePageViewController::transitionAnimation(bool fromLeft) {
    ++m_transitionCount;
    m_lastTransitionFromLeft = fromLeft;
    // The new page pushes in from its side; a new transition replaces one still running.
    m_transition->stop();
    m_transition->setStartValue(QPoint(fromLeft ? -kImageWidth : kImageWidth, 0));
    m_transition->setEndValue(QPoint(0, 0));
    m_transition->start();
}

}  // namespace kq
