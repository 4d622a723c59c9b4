#pragma once
// A check box that shows a fact about the file (the tag's MCDI or UFID frame): it looks like
// any check box, but clicks and the space bar do not change it.
#include <QCheckBox>

class CFixedCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};
