#pragma once

#include "features/ipo/core/NewStocksZiXunLogic.h"
#include "features/ipo/ui/KQIPO_HK_InformationContentViewCell.h"
#include "ui/KQBaseViewController.h"
#include "ui/controls/KQIndicatorView.h"

#include <QPointer>
#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class AppSetting;

// The news tab of the Hong Kong IPO pane: the new stock's news and notices (up to 50) in the server's
// order, asked for again whenever the tab appears. A double click opens an article's H5 page in the web
// window (the desktop browser where pages do not show in place, without the session) or a notice's
// attachment, which must be an http or https address; any other is refused with a prompt. A reply for a
// code no longer shown is dropped. Main thread only.
class KQIPO_HK_InformationContentViewController : public KQBaseViewController {
public:
    static constexpr int kRowHeight = 40;
    static constexpr int kSpinnerSize = 60;
    static constexpr uint64_t kArticleShowType = 1;  // the page window with its title strip
    using ShowArticle = std::function<void(const std::string& url, const std::string& title)>;
    // True when the address was handed over.
    using OpenAddress = std::function<bool(const std::string& url)>;
    using ShowPrompt = std::function<void(const QString& message)>;

    // Its articles open in the skin of `setting`, which outlives it.
    explicit KQIPO_HK_InformationContentViewController(const AppSetting& setting);
    ~KQIPO_HK_InformationContentViewController() override;

    void onItemChangeWithStockCode(const std::string& code);
    void removeDataSource();
    void requestData();
    void startLoading();
    void stopLoading();
    bool isLoading() const;
    // Opens the row: an article's page or a notice's attachment.
    void tableViewAction(int row);
    void showMsgPanel(const std::string& title, const std::string& url);

    // Where an article shows (default: the shared web window, or the desktop browser without the session),
    // where a notice's attachment opens (default: the desktop) and how a refusal is told (default: a prompt).
    void setShowArticle(ShowArticle show) { m_showArticle = std::move(show); }
    void setOpenAttachment(OpenAddress open) { m_openAttachment = std::move(open); }
    void setShowPrompt(ShowPrompt prompt) { m_showPrompt = std::move(prompt); }

    const std::string& stockCode() const { return m_mStockCode; }
    const std::vector<NewNoticeListModel>& dataSource() const { return m_dataSource; }
    QTableWidget* tableView() const { return m_tableView; }
    KQIPO_HK_InformationContentViewCell* cellAt(int row) const;
    // The article address of a news item for the skin.
    static std::string articleAddressOf(const NewNoticeListModel& item, int64_t skinType);

protected:
    void addSubViews() override;
    void viewWillAppear() override;

private:
    void reloadData();

    const AppSetting& m_setting;
    std::string m_mStockCode;
    std::vector<NewNoticeListModel> m_dataSource;
    QPointer<QTableWidget> m_tableView;
    QPointer<KQIndicatorView> m_mProgressIndicator;
    ShowArticle m_showArticle;
    OpenAddress m_openAttachment;
    ShowPrompt m_showPrompt;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace kq
