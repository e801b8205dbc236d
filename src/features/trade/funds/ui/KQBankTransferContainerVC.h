#pragma once

#include <QWidget>

class QTabWidget;

namespace kq {

class FundsSession;

// The bank-transfer form and its records side by side on two tabs ("存取款操作", "提款记录").
class KQBankTransferContainerVC : public QWidget {
public:
    explicit KQBankTransferContainerVC(FundsSession& session, QWidget* parent = nullptr);

    QTabWidget* tabView() const { return m_tabView; }

private:
    QTabWidget* m_tabView = nullptr;
};

}  // namespace kq
