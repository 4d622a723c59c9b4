#pragma once
// The user-field rows of the record form: for each switched-on user field (settings section
// User) a label with the user's text and its drop-down list CB_User1 … 3, side by side on
// one line; switched-off rows are hidden and take no space.
#include <QWidget>

#include <array>

class CMyComboBox;
class QLabel;

class CUserFieldRows : public QWidget {
    Q_OBJECT
public:
    explicit CUserFieldRows(QWidget* parent = nullptr);
    // Labels, switches and widths anew from the settings (after "Globale Parameter").
    void applySettings();

    CMyComboBox* list(int row) const { return m_lists[static_cast<size_t>(row)]; }
    QLabel* label(int row) const { return m_labels[static_cast<size_t>(row)]; }
    // 32 when at least one row is shown (the form's splitter row grows by it), else 0.
    int extraHeight() const { return m_extraHeight; }

private:
    std::array<QLabel*, 3> m_labels {};
    std::array<CMyComboBox*, 3> m_lists {};
    int m_extraHeight = 0;
};
