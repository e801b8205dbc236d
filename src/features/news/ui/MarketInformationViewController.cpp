/*
 * Shows a security's news and announcements side by side, using two controllers of the same class
 * that differ only in the loader they are given. The constructor creates both and sets their
 * loaders, viewDidLoad places their views around a separator, and later calls are passed on to
 * both. The halves are positioned by hand in a resize handler instead of by a layout.
 */
#include "features/news/ui/MarketInformationViewController.h"

#include "features/news/core/KQStockNewsAndNoticeBaseObject.h"
#include "features/news/ui/NewsViewController.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"

#include <QHBoxLayout>

namespace kq {

namespace {

// The two halves, the news list at exactly half the width, and the separator between them below the titles.
class InformationHalves : public QWidget {
public:
    // All three must be set before the first resize, which uses them without a null test.
    QWidget* left = nullptr;
    QWidget* line = nullptr;
    QWidget* right = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // At a width of 401 the left half gets 200, the line sits at 200, and the right half
        // starts at 201 with the remaining 200.
        const int half = width() / 2;
        left->setGeometry(0, 0, half, height());
        line->setGeometry(half, MarketInformationViewController::kSeparatorTop, 1,
                          std::max(0, height() - MarketInformationViewController::kSeparatorTop));
        // The clamp matters at width 0, where the remainder would be -1.
        right->setGeometry(half + 1, 0, std::max(0, width() - half - 1), height());
    }
};

}  // namespace

MarketInformationViewController::MarketInformationViewController(
    std::shared_ptr<const ReferencePort> reference) {
    auto news = std::make_unique<NewsViewController>(reference);
    auto notices = std::make_unique<NewsViewController>(std::move(reference));
    // The plain pointers are taken before ownership moves to the child list, and they are valid
    // only while the children stay there.
    m_news = news.get();
    m_notices = notices.get();
    addChildViewController(std::move(news));
    addChildViewController(std::move(notices));
    // No gate is passed, so each loader has its own and the two lists can load at the same time.
    m_news->setLogic(KQStockNewsAndNoticeBaseObject::objectWithTitle<KQStockNewsObject>(
        "新闻", "news", KQStockNewsAndNoticeBaseObject::kTypeNews));
    m_notices->setLogic(KQStockNewsAndNoticeBaseObject::objectWithTitle<KQStockNoticeObject>(
        "公告", "gonggao", KQStockNewsAndNoticeBaseObject::kTypeNotice));
}

MarketInformationViewController::~MarketInformationViewController() = default;

void MarketInformationViewController::viewDidLoad() {
    QWidget* root = view();
    // Without this Qt would not fill the widget with the palette's Window colour set below.
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("jjdl-background"));
    root->setPalette(palette);
    auto* halves = new InformationHalves();
    halves->setParent(root);
    halves->left = m_news->view();
    halves->left->setParent(halves);
    halves->line = new KQLineView(halves);
    halves->right = m_notices->view();
    halves->right->setParent(halves);
    for (QWidget* child : {halves->left, halves->line, halves->right})
        child->show();
    auto* layout = new QHBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    // Added last, once the three children are in place, since the layout is what resizes the
    // halves.
    layout->addWidget(halves);
}

void MarketInformationViewController::changeStockItem(const std::string& stockCode,
                                                      const std::string& stockName) {
    // An empty code changes nothing: both lists stay on the security they had.
    if (stockCode.empty()) return;
    m_news->changeStockItem(stockCode, stockName);
    m_notices->changeStockItem(stockCode, stockName);
}

void MarketInformationViewController::clean() {
    m_news->clean();
    m_notices->clean();
}

}  // namespace kq
