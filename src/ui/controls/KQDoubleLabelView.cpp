#include "ui/controls/KQDoubleLabelView.h"

#include "ui/Fonts.h"
#include "ui/QtOwnership.h"

#include <QHBoxLayout>
#include <QLabel>

#include <memory>

namespace kq {

namespace {

std::unique_ptr<QLabel> createCommTextField(Qt::Alignment alignment) {
    auto label = std::make_unique<QLabel>();
    label->setTextFormat(Qt::PlainText);
    label->setFont(Fonts::labelFontOfSize(KQDoubleLabelView::kFontSize));
    label->setAlignment(alignment | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, KQDoubleLabelView::kTextColor);
    label->setPalette(palette);
    return label;
}

}  // namespace

KQDoubleLabelView::KQDoubleLabelView(QWidget* parent) : QWidget(parent) {
    m_leftLabel = adoptByParent(createCommTextField(Qt::AlignLeft), this);
    m_rightLabel = adoptByParent(createCommTextField(Qt::AlignRight), this);
    // A layout, so that new texts take their room without the owner laying the row out again.
    auto row = std::make_unique<QHBoxLayout>();
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_leftLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_rightLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
    setLayout(row.release());  // the view owns its layout
}

}  // namespace kq
