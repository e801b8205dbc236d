#pragma once

#include "marketdata/reference/StockBaseInfroManager.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include <QLineEdit>
#include <QListWidget>

namespace kq {

class ReferencePort;

// The desktop ticker's search: a field over a list of at most ten securities the master finds for the typed
// text, the first selected at once. Return or a click hands the chosen security's code to the delegate and
// clears the view. The view's height follows the list: 26 points for the field alone, 22 more per row.
// Main thread only.
class KQStatusSearchStockView : public QWidget {
public:
    static constexpr int kWidth = 220;

    // Searches `reference`'s security master (required).
    explicit KQStatusSearchStockView(std::shared_ptr<const ReferencePort> reference,
                                     QWidget* parent = nullptr);

    void setDelegate(std::function<void(const std::string& code)> didSelectItem) {
        m_didSelectItem = std::move(didSelectItem);
    }
    QLineEdit* searchField() const { return m_searchField; }
    QListWidget* tableView() const { return m_tableView; }
    const StockBaseInfroManager::Rows& dataSource() const { return m_dataSource; }

    void controlTextDidChange(const QString& text);
    void setListDatas(StockBaseInfroManager::Rows rows);
    void didSelectedAtRow(int64_t row);
    void insertNewline();
    void clean();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setViewHeight(int height);

    QPointer<QLineEdit> m_searchField;
    QPointer<QListWidget> m_tableView;
    std::shared_ptr<const ReferencePort> m_reference;
    StockBaseInfroManager::Rows m_dataSource;
    std::function<void(const std::string&)> m_didSelectItem;
};

}  // namespace kq
