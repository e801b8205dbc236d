#pragma once

#include "ui/KQBaseViewController.h"

#include <QIcon>
#include <QString>

#include <string>

namespace kq {

// One pane of the preferences window: its identifier, and the image and label of its toolbar item. The
// window's title is the label of the pane shown.
class KQPreferencePane : public KQBaseViewController {
public:
    virtual std::string viewIdentifier() const = 0;
    virtual QIcon toolbarItemImage() const = 0;
    virtual QString toolbarItemLabel() const = 0;
};

}  // namespace kq
