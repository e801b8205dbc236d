#include "features/ipo/ui/KQIPOAnalysisVC.h"

#include "features/ipo/ui/DishRoadViewKit.h"
#include "foundation/AppSetting.h"
#include "ui/Fonts.h"
#include "ui/KQMyScroller.h"
#include "ui/LocalizedText.h"
#include "ui/ViewHelpers.h"

#include <QFrame>

namespace kq {

KQIPOAnalysisVC::KQIPOAnalysisVC(const ReferencePort& reference, const AppSetting& setting,
                                 BlockStocksTableMaker blockStocks)
    : m_setting(setting),
      m_dishRoadVC(std::make_unique<KQHKIPODishRoadVC>(setting)),
      m_financeVC(std::make_unique<KQFinanceAnalyseViewController>(reference, std::move(blockStocks))) {}

// The sections' views live in this tab's page: they go first, while the page still stands.
KQIPOAnalysisVC::~KQIPOAnalysisVC() {
    m_dishRoadVC.reset();
    m_financeVC.reset();
}

void KQIPOAnalysisVC::addSubViews() {
    m_scrollView = new QScrollArea(view());
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollView->setWidgetResizable(true);
    m_scrollView->viewport()->setAutoFillBackground(false);
    // The skin is read once, here: the black and dark skins get the light knob, the white one the default.
    if (m_setting.skinType() > AppSetting::kSkinWhite) {
        auto* scroller = new KQMyScroller(Qt::Vertical);
        scroller->setLightKnob(true);
        m_scrollView->setVerticalScrollBar(scroller);
    }
    ViewHelpers::addFullSubview(view(), m_scrollView);

    // The page is as high as its content: a short page leaves the rest of the tab empty below the
    // disclaimer instead of stretching it.
    m_document = new QWidget;
    m_document->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_stackView = new QVBoxLayout(m_document);
    m_stackView->setContentsMargins(0, 0, 0, 0);
    m_stackView->setSpacing(0);
    m_stackView->addWidget(m_dishRoadVC->view());
    m_stackView->addWidget(m_financeVC->view());

    m_disclaimerView = new QWidget(m_document);
    auto* inset = new QVBoxLayout(m_disclaimerView);
    inset->setContentsMargins(kDisclaimerInset, kDisclaimerInset, kDisclaimerInset, kDisclaimerBottom);
    m_disclaimerLabel = dishroadkit::plainLabel(m_disclaimerView, Fonts::labelFontOfSize(kDisclaimerFontSize),
                                                "g-appSecondColor");
    m_disclaimerLabel->setWordWrap(true);
    m_disclaimerLabel->setText(localizedText("ipo_analysise_disclaimer"));
    inset->addWidget(m_disclaimerLabel);
    m_stackView->addWidget(m_disclaimerView);
    m_scrollView->setWidget(m_document);
}

void KQIPOAnalysisVC::onItemChangeWithStockCode(const std::string& code) {
    view();
    m_financeVC->onItemChangeWithStockCode(code);
}

void KQIPOAnalysisVC::clean() {
    m_dishRoadVC->clean();
}

void KQIPOAnalysisVC::onBrifeResponseHandle(const std::shared_ptr<ResponseNewStockBrief>& reply) {
    m_dishRoadVC->onBrifeResponseHandle(reply);
    m_financeVC->onBrifeResponseHandle(reply);
}

}  // namespace kq
