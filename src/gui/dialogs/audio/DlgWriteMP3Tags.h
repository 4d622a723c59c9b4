#pragma once
// CDlgWriteMP3Tags, "Schreiben von Audio-Metadaten (MP3-Tags)" (dialog 174): writes the ticked
// fields of the rows in scope into their MP3 files, and one picture (with a preview, its size
// and dimension, and the reduction dialog). The writing itself is core's (TagWriteRun.h);
// files that could not be written are listed at the end (357).
#include "core/tagwrite/TagFieldChoice.h"
#include "gui/dialogs/fileops/FileOpsRows.h"
#include "gui/widgets/BasisDialog.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class RowScopeBox;
class PicturePreview;

namespace rh {
class ErrorListPort;
}

class CDlgWriteMP3Tags : public CBasisDialog {
    Q_OBJECT
public:
    CDlgWriteMP3Tags(rh::FileOpsRows rows, rh::ErrorListPort& errors, QWidget* parent = nullptr);

    // Whether a run wrote any file (the project is then modified, also after a cancel).
    bool wroteAny() const { return m_wroteAny; }

    QCheckBox* fieldBox(rh::TagWriteField f) const { return m_fields[static_cast<size_t>(f)]; }
    QCheckBox* stripBox() const { return m_strip; }
    QCheckBox* removePicturesBox() const { return m_removePictures; }
    QLineEdit* pictureField() const { return m_picture; }
    QLineEdit* descriptionField() const { return m_description; }
    QLineEdit* sizeField() const { return m_size; }
    QLineEdit* dimensionField() const { return m_dimension; }
    QPushButton* reduceButton() const { return m_reduce; }
    QPushButton* writeButton() const { return m_write; }
    QCheckBox* autoCloseBox() const { return m_autoClose; }
    RowScopeBox* scopeBox() const { return m_scope; }

    // Takes a picture file (as typing, choosing or dropping it does) and refreshes the preview.
    void setPictureFile(const QString& path);
    // "Schreiben".
    void write();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    QWidget* buildPictureGroup();
    void loadSettings();
    void showPicture();
    void choosePicture();
    void reducePicture();
    void removePicturesToggled(bool on);
    rh::TagWriteChoice choiceFromControls() const;

    rh::FileOpsRows m_rows;
    rh::ErrorListPort& m_errors;
    bool m_wroteAny = false;

    RowScopeBox* m_scope = nullptr;
    std::array<QCheckBox*, rh::kTagWriteFieldCount> m_fields {};
    QCheckBox* m_strip = nullptr;
    QCheckBox* m_removePictures = nullptr;
    QLineEdit* m_picture = nullptr;
    QPushButton* m_browse = nullptr;
    QLineEdit* m_description = nullptr;
    QPushButton* m_reduce = nullptr;
    PicturePreview* m_preview = nullptr;
    QLineEdit* m_size = nullptr;
    QLineEdit* m_dimension = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_write = nullptr;
    QCheckBox* m_autoClose = nullptr;
};
