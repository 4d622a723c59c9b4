#pragma once
// CIntEdit: an edit that takes only the digits 0 to 9 (and Backspace) from the keyboard; any
// other character is refused with a beep. Pasted text is not filtered.
#include <QLineEdit>

class CIntEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CIntEdit(QWidget* parent = nullptr);

    // How many characters were refused so far (tests and diagnostics).
    int refusedCount() const { return m_refused; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_refused = 0;
};
