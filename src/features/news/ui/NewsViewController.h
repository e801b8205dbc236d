#pragma once

#include "features/news/core/KQStockNewsAndNoticeBaseObject.h"
#include "features/news/ui/LastUpdateLabel.h"
#include "ui/ViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QTableWidget;
class QTimer;

namespace kq {

class ReferencePort;

// The news or the announcements of one security: a header with the list's title and the time of the last
// update over a one-column list that loads its first page each time it comes on screen, appends a page when
// scrolled to its end (one request per 0.3 s burst), reloads on "刷新" and opens the reader on "查看" or a
// double click. What it lists is its loader's.
class NewsViewController : public ViewController {
public:
    static constexpr int kRowHeight = 30;
    static constexpr int kHeaderHeight = 22;
    static constexpr int kPagingDelayMs = 300;
    static constexpr int kEndSlack = 5;
    static constexpr const char* kLastUpdateFormat = " MM/dd HH:mm:ss";

    // Opens the reader; the default runs it in a modal panel.
    using ReaderOpener = std::function<void(const std::string& title, std::vector<StockListItem> items,
                                            int64_t index, int16_t type, const std::string& stockCode)>;

    // `reference` (required) names the security of a list opened without its name.
    explicit NewsViewController(std::shared_ptr<const ReferencePort> reference);
    ~NewsViewController() override;

    void setLogic(std::shared_ptr<KQStockNewsAndNoticeBaseObject> logic) { m_logic = std::move(logic); }
    KQStockNewsAndNoticeBaseObject* logic() const { return m_logic.get(); }
    void setReaderOpener(ReaderOpener opener) { m_readerOpener = std::move(opener); }

    // An empty code is ignored; the same code again empties the list and loads it anew.
    void changeStockItem(const std::string& stockCode, const std::string& stockName);
    void clean();
    void refreshData(int32_t page);
    void refreshNews();
    void lookNews();
    void showNewsContentAtIndex(int64_t index);
    // Loads the next page when the list is scrolled to within kEndSlack of its end.
    void startRequest();

    int32_t page() const { return m_page; }
    const std::string& stockCode() const { return m_stockCode; }
    const std::vector<StockListItem>& dataSource() const { return m_dataSource; }
    QTableWidget* tableView() const { return m_tableView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    LastUpdateLabel* lastUpdateTimeLabel() const { return m_lastUpdateTimeLabel; }
    QMenu* contextMenu() const { return m_menu; }
    // The row of the last context-menu click; -1 below the rows.
    int64_t clickedRow() const { return m_clickedRow; }
    // The text "最后更新" followed by the current time in `format`.
    static QString strLastDateWithFormat(const QString& format);

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void onRows(int32_t page, const std::string& code, std::vector<StockListItem> rows);
    void onFailed(int32_t page, const std::shared_ptr<const Response>& reply);
    void fillRows(size_t from);
    void scheduleStartRequest();
    void openContextMenu(const QPoint& position);

    std::shared_ptr<const ReferencePort> m_reference;
    std::shared_ptr<KQStockNewsAndNoticeBaseObject> m_logic;
    ReaderOpener m_readerOpener;
    int32_t m_page = 1;
    std::string m_stockCode;
    std::string m_stockName;
    std::vector<StockListItem> m_dataSource;
    QLabel* m_imageView = nullptr;
    QLabel* m_titleLabel = nullptr;
    LastUpdateLabel* m_lastUpdateTimeLabel = nullptr;
    QTableWidget* m_tableView = nullptr;
    QMenu* m_menu = nullptr;
    QTimer* m_pagingTimer = nullptr;
    int64_t m_clickedRow = -1;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kq
