#pragma once

#include "features/warrant/core/VQWarrantSearchModel.h"
#include "features/warrant/core/WarrantSearchConditions.h"
#include "features/warrant/core/WarrantSearchQuery.h"

#include <QWidget>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace kq {

class KQWindowFrameView;
class QuotesPort;
class VQWarrantSearchTableView;

// The warrant search dialog (type 0): an underlying, an issuer, call or put, an expiry bucket, moneyness and
// seven ranges; on a CBBC page (type 1) bull or bear and the moneyness, premium, call-price, distance and
// gearing ranges. Confirm sends one search and the answer for the chosen underlying hands the contracts found
// to the owner and closes the dialog; a search that gets no answer in time gives Confirm back with a tip. The
// owner keeps one dialog for every opening, so choices and typed bounds carry over.
class VQSearchCorrectStockViewController : public QWidget {
public:
    static constexpr int kRowHeight = 22;
    static constexpr int kWarrantType = 0;
    static constexpr int kBullBearType = 1;
    static constexpr std::chrono::milliseconds kDefaultSearchTimeout{10000};
    static constexpr const char* kTimeoutTipKey = "请求超时";

    VQSearchCorrectStockViewController(std::shared_ptr<QuotesPort> port, std::vector<std::string> issuers,
                                       QWidget* parent = nullptr, int type = kWarrantType);
    ~VQSearchCorrectStockViewController() override;

    // The underlyings to choose from; the last one is chosen to begin with.
    void addItems(std::vector<VQWarrantSearchModel> items);
    void setCallBack(WarrantSearchQuery::CallBack callBack);
    // Closes the dialog's window; set by whoever shows it.
    void setClose(std::function<void()> close) { m_close = std::move(close); }
    KQWindowFrameView* windowFrameView() const { return m_windowFrameView; }
    // How long a search may go unanswered before Confirm comes back.
    void setSearchTimeout(std::chrono::milliseconds timeout);
    int type() const { return m_type; }

    void confirmAction();
    void cancelAction();
    void didSelectedModel(const VQWarrantSearchModel& model);

    QPushButton* zichanButton() const { return m_zichanButton; }
    QComboBox* faxingshangButton() const { return m_faxingshangButton; }
    QComboBox* rengourenguButton() const { return m_rengourenguButton; }
    QComboBox* julidaoqiriButton() const { return m_julidaoqiriButton; }
    QComboBox* jianeijiawaiButton() const { return m_jianeijiawaiButton; }
    // The range fields, from and to, in the order of WarrantSearchConditions::Range; null for a range the
    // dialog's type does not offer.
    QLineEdit* rangeField(WarrantSearchConditions::Range range, bool upper) const;
    QLabel* tipLabel() const { return m_tipLabel; }
    QPushButton* confirmButton() const { return m_confirmButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    VQWarrantSearchTableView* weakTableView() const { return m_weakTableView; }
    const WarrantSearchQuery& query() const { return *m_query; }

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void readTextFiledValue();
    void jianeijiawaiAction(int index);
    void searchTimedOut();

    int m_type;
    std::vector<WarrantSearchConditions::Range> m_ranges;
    std::shared_ptr<WarrantSearchQuery> m_query;
    WarrantSearchQuery::CallBack m_callBack;
    std::function<void()> m_close;
    KQWindowFrameView* m_windowFrameView;
    QPushButton* m_zichanButton;
    QComboBox* m_faxingshangButton;
    QComboBox* m_rengourenguButton;
    QComboBox* m_julidaoqiriButton;
    QComboBox* m_jianeijiawaiButton;
    std::array<QLineEdit*, 2 * WarrantSearchConditions::kRangeCount> m_rangeFields{};
    QLabel* m_tipLabel = nullptr;
    QTimer* m_timeout = nullptr;
    QPushButton* m_confirmButton;
    QPushButton* m_cancelButton;
    std::unique_ptr<QMenu> m_customMenu;
    VQWarrantSearchTableView* m_weakTableView = nullptr;
};

}  // namespace kq
