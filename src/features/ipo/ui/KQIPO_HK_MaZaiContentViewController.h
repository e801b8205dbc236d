#pragma once

#include "features/ipo/core/MarginDynamicModel.h"
#include "features/ipo/core/ResponseMaZhanInfo.h"
#include "features/ipo/ui/KQIPOMarginUpdateGraphView.h"
#include "features/ipo/ui/KQIPO_HK_MaZaiPieView.h"
#include "features/ipo/ui/KQIPO_HK_MaZaiShowBlokerView.h"
#include "ui/ViewController.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/XQButton.h"
#include "ui/quotes/BlockStocksTable.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>

#include <memory>
#include <string>

namespace kq {

class AppSetting;
class ReferencePort;
class KQIPO_A_MarketContentViewController;

// The margin tab of the Hong Kong IPO pane: the brokers' margin of the code shown as a pie and a table,
// the margin history graph, the statistics, the contact line and the disclaimer, in one scrolling
// document. It loads when it appears and when the code changes while it is on screen; replies of another
// code than the one shown are dropped, and a code change while hidden empties it, so another stock's
// figures never stand under the pane's title. Main thread only.
class KQIPO_HK_MaZaiContentViewController : public ViewController {
public:
    static constexpr int kBandHeight = 22;
    static constexpr int kPieLeft = 106;
    static constexpr int kPieSide = 108;
    static constexpr int kFirstTableHeight = 60;
    static constexpr int kGraphHeight = 252;
    static constexpr int kStatisticsHeight = 88;
    static constexpr int kSpinnerSize = 60;
    static constexpr std::string_view kDefaultContactPhone = "(852) 3100 0000";
    static constexpr std::string_view kDefaultContactMail = "ipo@kq-terminal.example";

    // Its tables open windows over the tables of `reference`; its disclaimer and header follow `setting`;
    // both outlive it. `blockStocks` makes the table of an industry's stocks; none: no industry panel opens.
    KQIPO_HK_MaZaiContentViewController(const ReferencePort& reference, const AppSetting& setting,
                                        BlockStocksTableMaker blockStocks = {});
    ~KQIPO_HK_MaZaiContentViewController() override;

    void removeDataSource() {}
    void onItemChangeWithStockCode(const std::string& code);
    // The whole document, for the share picture.
    QWidget* shareView();
    void clean();
    // The operator's business contact: a phone number and a mail address.
    void setBusinessContact(std::string phone, std::string mail);

    void requestData(bool cleanOnFailure);
    void requestDynamic(const std::optional<std::string>& raisemoney);
    void reflshMGIPO_HK_MaZaiShowBlokerViewWithNumber(size_t rows);
    void wenhaoButtonAction();

    const std::string& stockCode() const { return m_mStockCode; }
    QString tipsText() const;
    int brokerTableHeight() const { return m_tableHeight; }
    KQIPO_HK_MaZaiPieView* pieView() const { return m_pie; }
    KQIPO_HK_MaZaiShowBlokerView* brokerTable() const { return m_blokers; }
    KQIPOMarginUpdateGraphView* marginGraphView() const { return m_graph; }
    KQIPO_A_MarketContentViewController& statistics() { return *m_mazaiView; }
    QLabel* emailLabel() const { return m_emailLabel; }
    XQButton* wenhaoButton() const { return m_wenhaoButton; }
    QScrollArea* scrollView() const { return m_scrollView; }
    bool isLoading() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMargin(const std::shared_ptr<ResponseMaZhanInfo>& reply);
    void placeDocument();
    void updateContactLine();

    const AppSetting& m_setting;
    std::string m_mStockCode;
    std::unique_ptr<KQIPO_A_MarketContentViewController> m_mazaiView;
    QPointer<QScrollArea> m_scrollView;
    QPointer<QWidget> m_document;
    QPointer<QWidget> m_mLine;
    QPointer<QWidget> m_bandA;
    QPointer<QLabel> m_tipsTextFiled;
    QPointer<KQIPO_HK_MaZaiPieView> m_pie;
    QPointer<KQIPO_HK_MaZaiShowBlokerView> m_blokers;
    QPointer<QWidget> m_bandB;
    QPointer<QLabel> m_titleB;
    QPointer<KQIPOMarginUpdateGraphView> m_graph;
    QPointer<QWidget> m_bandC;
    QPointer<QLabel> m_titleC;
    QPointer<KQIndicatorView> m_mProgressIndicator1;
    QPointer<QLabel> m_emailLabel;
    QPointer<XQButton> m_wenhaoButton;
    QPointer<QLabel> m_ipoDesclarmLabel;
    int m_tableHeight = kFirstTableHeight;
    std::string m_contactPhone{kDefaultContactPhone};
    std::string m_contactMail{kDefaultContactMail};
    // Replies hold only a weak link: a tab that has gone takes none.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace kq
