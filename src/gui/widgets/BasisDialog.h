#pragma once
// CBasisDialog: the base of the program's dialogs and tool windows. Tooltips come from the
// controls' own tooltips; edit fields keep a white background on every style and light
// palette (a dark colour scheme keeps its dark edits).
#include <QDialog>

class CBasisDialog : public QDialog {
    Q_OBJECT
public:
    explicit CBasisDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // The edit background (white, as in every dialog of the program).
    static QColor editBackground() { return Qt::white; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QPalette editPalette() const;
    void applyEditColours();
};
