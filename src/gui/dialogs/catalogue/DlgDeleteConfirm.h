#pragma once
// CDlgDeleteConfirm, "Löschen": asks whether the marked rows leave the project, and whether
// their files are deleted from the disk too (to the trash when that box is ticked). While
// files are to be deleted the question is red and shows the warning icon. There is no close
// button; ESC answers "Nein".
#include "core/document/DocPorts.h"
#include "gui/widgets/BasisDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

class CDlgDeleteConfirm : public CBasisDialog {
    Q_OBJECT
public:
    // `quickDelete`: setting Allgemein/QuickDelete; files are then deleted unless unticked,
    // and "Ja" is the default button.
    CDlgDeleteConfirm(int count, const QString& projectTitle, bool quickDelete, QWidget* parent = nullptr);

    // After exec(): "Ja" or "Nein" and the two boxes.
    rh::DeleteChoice choice() const;

    QLabel* iconLabel() const { return m_icon; }
    QLabel* textLabel() const { return m_text; }
    QCheckBox* deleteFilesBox() const { return m_deleteFiles; }
    QCheckBox* trashBox() const { return m_trash; }
    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }

    static QColor warningColour() { return {250, 0, 0}; }

private:
    void showState();

    int m_count;
    QString m_projectTitle;
    QLabel* m_icon;
    QLabel* m_text;
    QCheckBox* m_deleteFiles;
    QCheckBox* m_trash;
    QPushButton* m_yes;
    QPushButton* m_no;
};
