#pragma once

#include "features/ipo/core/ResponseNewStockBrief.h"
#include "features/ipo/ui/KQFinanceAnalyseViewController.h"
#include "features/ipo/ui/KQHKIPODishRoadVC.h"
#include "ui/KQBaseViewController.h"
#include "ui/quotes/BlockStocksTable.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>
#include <string>

namespace kq {

class AppSetting;
class ReferencePort;
// The analysis tab of the Hong Kong IPO pane: one page that scrolls, the new-listing performance and the
// financial analysis over the disclaimer, which stays last with 26 points below it however far the sections
// open. It loads nothing itself: it hands the code, the brief and the emptying on to its sections. Main
// thread only.
class KQIPOAnalysisVC : public KQBaseViewController {
public:
    static constexpr int kDisclaimerInset = 13;
    static constexpr int kDisclaimerBottom = 26;
    static constexpr int kDisclaimerFontSize = 11;

    // The industry window of the financial analysis reads the sector tree of `reference`; the scroll bar
    // follows the skin of `setting`; both outlive it. `blockStocks` makes the table of an industry's stocks;
    // none: no industry panel opens.
    KQIPOAnalysisVC(const ReferencePort& reference, const AppSetting& setting,
                    BlockStocksTableMaker blockStocks = {});
    ~KQIPOAnalysisVC() override;

    // Hands the code to the financial analysis, which empties itself for a new one.
    void onItemChangeWithStockCode(const std::string& code);
    // Empties the performance section only.
    void clean() override;
    void onBrifeResponseHandle(const std::shared_ptr<ResponseNewStockBrief>& reply);

    KQHKIPODishRoadVC& dishRoadVC() { return *m_dishRoadVC; }
    KQFinanceAnalyseViewController& financeVC() { return *m_financeVC; }
    QScrollArea* scrollView() const { return m_scrollView; }
    QWidget* documentView() const { return m_document; }
    QWidget* disclaimerView() const { return m_disclaimerView; }
    QLabel* disclaimerLabel() const { return m_disclaimerLabel; }

protected:
    void addSubViews() override;

private:
    const AppSetting& m_setting;
    std::unique_ptr<KQHKIPODishRoadVC> m_dishRoadVC;
    std::unique_ptr<KQFinanceAnalyseViewController> m_financeVC;
    QPointer<QScrollArea> m_scrollView;
    QPointer<QWidget> m_document;
    QPointer<QVBoxLayout> m_stackView;
    QPointer<QWidget> m_disclaimerView;
    QPointer<QLabel> m_disclaimerLabel;
};

}  // namespace kq
