#pragma once

#include "features/news/core/KQStockNewsAndNoticeBaseObject.h"
#include "ui/ViewController.h"
#include "ui/WebPage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QTableWidget;

namespace kq {

// The article reader: a short list of the security's headlines over the chosen item's page (a news item's
// H5 article, an announcement's attachment). It fetches the list again, 50 items, when it opened on 30 or
// fewer. Where pages do not show in place they open in the desktop's browser and the reader keeps only its
// list.
class NewContentViewController : public ViewController, private WebPageClient {
public:
    static constexpr int32_t kPageSize = 50;
    static constexpr size_t kReloadAtMost = 30;
    static constexpr int kListHeight = 130;
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    NewContentViewController(std::vector<StockListItem> items, int64_t index, int16_t type,
                             std::unique_ptr<WebPage> page = nullptr);
    ~NewContentViewController() override;

    static void runInModalPanel(const std::string& title, std::vector<StockListItem> items, int64_t index,
                                int16_t type, const std::string& stockCode);

    void setStockCode(std::string code) { m_stockCode = std::move(code); }
    QLabel* titleLabel();
    void refreshData(int32_t page);
    // Shows the item of `row` when it is not the one shown.
    void selectRow(int64_t row);

    // The skin's text, ground and link colours, for the pages that set none.
    static std::string articleStyleSheet();

    int64_t currentIndex() const { return m_currentIndex; }
    const std::vector<StockListItem>& dataSource() const { return m_dataSource; }
    QTableWidget* tableView() const { return m_tableView; }
    QProgressBar* progressView() const { return m_progressView; }
    // The page's view, shown once its first page has loaded; null where pages open outside.
    QWidget* pageView() const { return m_webView->view(); }
    // The addresses handed to the page or the desktop's browser, in order.
    const std::vector<std::string>& shownAddresses() const { return m_shownAddresses; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void showItem(size_t index);
    void fillRows();
    void runAlert(const std::string&, std::function<void()> completion) override { completion(); }
    void runConfirm(const std::string&, std::function<void(bool)> completion) override { completion(false); }
    void didReceiveScriptMessage(const std::string&, const std::string&, const nlohmann::json&) override {}
    void estimatedProgressChanged(double progress) override;
    void didFinishNavigation() override;

    std::vector<StockListItem> m_dataSource;
    int64_t m_currentIndex;
    int16_t m_ndatatype;
    std::string m_stockCode;
    std::unique_ptr<WebPage> m_webView;
    QLabel* m_titleLabel = nullptr;
    QTableWidget* m_tableView = nullptr;
    QProgressBar* m_progressView = nullptr;
    std::vector<std::string> m_shownAddresses;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kq
