#pragma once

#include "features/warrant/core/VQWarrantSearchModel.h"
#include "features/warrant/core/WarrantSearchConditions.h"
#include "features/warrant/core/WarrantSearchQuery.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace kq {

class KQRDSDataManagerProtocol;
class KQWindowFrameView;
class VQWarrantSearchTableView;

// The warrant search dialog: an underlying, an issuer, call or put, an expiry bucket, moneyness and seven
// ranges; confirm sends one search and the answer for the chosen underlying hands the warrants found to the
// owner and closes the dialog. The owner keeps one dialog for every opening, so choices and typed bounds
// carry over.
class VQSearchCorrectStockViewController : public QWidget {
public:
    static constexpr int kTableWidth = 210;
    static constexpr int kRowHeight = 22;
    static constexpr int kRangeCount = 7;

    VQSearchCorrectStockViewController(std::shared_ptr<KQRDSDataManagerProtocol> manager,
                                       std::vector<std::string> issuers, QWidget* parent = nullptr);
    ~VQSearchCorrectStockViewController() override;

    // The underlyings to choose from; the last one is chosen to begin with.
    void addItems(std::vector<VQWarrantSearchModel> items);
    void setCallBack(WarrantSearchQuery::CallBack callBack);
    // Closes the dialog's window; set by whoever shows it.
    void setClose(std::function<void()> close) { m_close = std::move(close); }
    KQWindowFrameView* windowFrameView() const { return m_windowFrameView; }

    void confirmAction();
    void cancelAction();
    void didSelectedModel(const VQWarrantSearchModel& model);

    QPushButton* zichanButton() const { return m_zichanButton; }
    QComboBox* faxingshangButton() const { return m_faxingshangButton; }
    QComboBox* rengourenguButton() const { return m_rengourenguButton; }
    QComboBox* julidaoqiriButton() const { return m_julidaoqiriButton; }
    QComboBox* jianeijiawaiButton() const { return m_jianeijiawaiButton; }
    // The range fields, from and to, in the order of WarrantSearchConditions::Range.
    QLineEdit* rangeField(WarrantSearchConditions::Range range, bool upper) const;
    QPushButton* confirmButton() const { return m_confirmButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    VQWarrantSearchTableView* weakTableView() const { return m_weakTableView; }
    const WarrantSearchQuery& query() const { return *m_query; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void readTextFiledValue();
    void jianeijiawaiAction(int index);

    std::shared_ptr<WarrantSearchQuery> m_query;
    WarrantSearchQuery::CallBack m_callBack;
    std::function<void()> m_close;
    KQWindowFrameView* m_windowFrameView;
    QPushButton* m_zichanButton;
    QComboBox* m_faxingshangButton;
    QComboBox* m_rengourenguButton;
    QComboBox* m_julidaoqiriButton;
    QComboBox* m_jianeijiawaiButton;
    std::array<QLineEdit*, 2 * kRangeCount> m_rangeFields{};
    QPushButton* m_confirmButton;
    QPushButton* m_cancelButton;
    std::unique_ptr<QMenu> m_customMenu;
    VQWarrantSearchTableView* m_weakTableView = nullptr;
};

}  // namespace kq
