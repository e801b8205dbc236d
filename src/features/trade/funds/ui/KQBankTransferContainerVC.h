#pragma once

#include <QWidget>

#include <memory>

class QTabWidget;

namespace kq {

class FundsSession;
class ReferencePort;

// The bank-transfer form and its records side by side on two tabs ("存取款操作", "提款记录").
class KQBankTransferContainerVC : public QWidget {
public:
    // The records name securities from `reference`'s security master (required).
    KQBankTransferContainerVC(FundsSession& session, std::shared_ptr<const ReferencePort> reference,
                              QWidget* parent = nullptr);

    QTabWidget* tabView() const { return m_tabView; }

private:
    QTabWidget* m_tabView = nullptr;
};

}  // namespace kq
