#include "features/stockdetail/ui/StockDetailOfFoudFlowViewController.h"

#include "features/stockdetail/ui/DetailCardTitleView.h"
#include "features/stockdetail/ui/StockDetailOfFoudFlowView.h"
#include "platform/Bundle.h"
#include "ui/QtOwnership.h"

#include <QResizeEvent>

namespace kq {

namespace {

// The card's view: the title bar across the top (1 point past either edge, so its side borders fall
// outside) and the chart below it.
class FoudFlowCardView : public QWidget {
public:
    void place(QWidget* title, QWidget* chart) {
        m_title = title;
        m_chart = chart;
        layoutChildren();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        layoutChildren();
    }

private:
    void layoutChildren() {
        if (m_title && m_chart) {
            const int titleHeight = StockDetailOfFoudFlowViewController::kTitleHeight;
            m_title->setGeometry(-1, 0, width() + 2, titleHeight);
            m_chart->setGeometry(0, titleHeight, width(), height() - titleHeight);
        }
    }
    QWidget* m_title = nullptr;
    QWidget* m_chart = nullptr;
};

}  // namespace

StockDetailOfFoudFlowViewController::StockDetailOfFoudFlowViewController(
    std::shared_ptr<KQRDSDataManagerProtocol> manager)
    : DetailCardViewController(kHigh), m_card(FoudFlowCard::create(cardEnvironment(std::move(manager)))) {
    m_card->setShowHandler([this](const FoudFlowSeries& series) {
        view();
        m_chart->showViewData(series);
    });
    m_card->setCleanHandler([this] {
        view();
        m_chart->removeDataSource();
    });
    m_card->setCodeHandler([this](const std::string& code) {
        view();
        m_chart->changeStockItem(code);
    });
}

StockDetailOfFoudFlowViewController::~StockDetailOfFoudFlowViewController() {
    m_card->setShowHandler(nullptr);
    m_card->setCleanHandler(nullptr);
    m_card->setCodeHandler(nullptr);
}

std::unique_ptr<QWidget> StockDetailOfFoudFlowViewController::loadView() {
    return std::make_unique<FoudFlowCardView>();
}

void StockDetailOfFoudFlowViewController::viewDidLoad() {
    DetailCardViewController::viewDidLoad();
    auto* cardView = static_cast<FoudFlowCardView*>(view());
    m_chart = adoptByParent(std::make_unique<StockDetailOfFoudFlowView>(m_card->mStockCode()), cardView);
    m_title = adoptByParent(
        std::make_unique<DetailCardTitleView>(QString::fromStdString(LocalizedString("资金流向"))), cardView);
    cardView->place(m_title, m_chart);
    cardView->resize(cardView->width(), static_cast<int>(kHigh));
    addNotification();
}

}  // namespace kq
