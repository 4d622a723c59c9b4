#pragma once
// The row scope of a bulk dialog: "all displayed rows" or "all marked rows", each with its
// count, in one of the two wordings of the program.
#include <QGroupBox>

class QRadioButton;

class RowScopeBox : public QGroupBox {
    Q_OBJECT
public:
    enum class Wording { Alle, InAllen }; // strings 319/320, or 425/426

    explicit RowScopeBox(Wording wording, QWidget* parent = nullptr);

    void setCounts(int displayedRows, int selectedRows);
    bool markedRowsOnly() const;
    QRadioButton* allRowsButton() const { return m_all; }
    QRadioButton* markedRowsButton() const { return m_marked; }

private:
    Wording m_wording;
    QRadioButton* m_all;
    QRadioButton* m_marked;
};
