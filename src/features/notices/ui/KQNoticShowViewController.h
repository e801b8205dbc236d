#pragma once

#include "features/notices/ui/KQNoticShowView.h"
#include "ui/ViewController.h"

#include <QPointer>

namespace kq {

// Hosts one notice list, scrolled when it is longer than the page.
class KQNoticShowViewController : public ViewController {
public:
    KQNoticShowView* mKQNoticShowView();

protected:
    std::unique_ptr<QWidget> loadView() override;

private:
    QPointer<KQNoticShowView> m_list;
};

}  // namespace kq
