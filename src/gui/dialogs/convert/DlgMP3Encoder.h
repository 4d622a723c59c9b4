/*
 * Holds the state of the audio conversion settings dialog: the rows it works on, a reference to
 * the caller's error list and a pointer to every control. The public accessors hand out those
 * child controls. Each pointer stays null until the private build methods have created its
 * control. The two radio-button arrays are indexed by the integer value of an enum, and the help
 * window is tracked through a QPointer so that closing it leaves a null pointer rather than a
 * dangling one.
 */
#pragma once
// CDlgMP3Encoder, "Audiodateien konvertieren" (dialog 197): the encoder settings for the row
// scope, the output folder, the number of encoders at once and the log switch. OK builds the
// job (core/convert) and runs it in the progress window; files that cannot be converted or
// failed are listed at the end under string 346. "Hilfe" opens the help window.
#include "core/convert/EncoderSettings.h"
#include "core/convert/TagSources.h"
#include "gui/dialogs/fileops/FileOpsRows.h"
#include "gui/frame/DlgHtmlView.h"
#include "gui/widgets/BasisDialog.h"

#include <QPointer>

class EncoderSlider;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class RowScopeBox;

namespace rh {

// Only used by reference, so a forward declaration is enough here.
class ErrorListPort;
}

class CDlgMP3Encoder : public CBasisDialog {
    Q_OBJECT
public:
    // The rows are kept as a copy in m_rows, while errors is held by reference and must outlive
    // the dialog.
    CDlgMP3Encoder(rh::FileOpsRows rows, rh::ErrorListPort& errors, QWidget* parent = nullptr);

    // The settings as the controls show them.
    rh::EncoderSettings settingsFromControls() const;

    RowScopeBox* scopeBox() const { return m_scope; }
    // Indexes m_type by the enum's integer value, so only the values 0 to 2 are valid; the bound
    // is not checked.
    QRadioButton* typeButton(rh::OutputType type) const { return m_type[static_cast<int>(type)]; }
    QComboBox* qualityCombo() const { return m_quality; }
    QCheckBox* monoBox() const { return m_mono; }
    EncoderSlider* bitRateSlider() const { return m_bitRate; }
    QCheckBox* cbrBox() const { return m_cbr; }
    EncoderSlider* vbrSlider() const { return m_vbrQuality; }
    QComboBox* vbrModeCombo() const { return m_vbrMode; }
    EncoderSlider* volumeSlider() const { return m_volume; }
    // Indexes m_filter by the enum's integer value in the same way, so only the values 0 to 2 are
    // valid.
    QRadioButton* filterButton(rh::FilterMode mode) const { return m_filter[static_cast<int>(mode)]; }
    QCheckBox* highPassBox() const { return m_highPass; }
    EncoderSlider* highPassSlider() const { return m_highPassSlider; }
    QCheckBox* lowPassBox() const { return m_lowPass; }
    EncoderSlider* lowPassSlider() const { return m_lowPassSlider; }
    QPushButton* tagOptionsButton() const { return m_tagOptions; }
    QLineEdit* directoryEdit() const { return m_directory; }
    QSpinBox* threadsBox() const { return m_threads; }
    QCheckBox* logBox() const { return m_log; }
    QPushButton* helpButton() const { return m_help; }
    QGroupBox* bitRateGroup() const { return m_bitRateGroup; }
    QGroupBox* vbrGroup() const { return m_vbrGroup; }
    QGroupBox* volumeGroup() const { return m_volumeGroup; }
    QGroupBox* filterGroup() const { return m_filterGroup; }
    // Null while no help window exists, and null again once the open one has been destroyed.
    rh::CDlgHtmlView* helpWindow() const { return m_helpWindow; }

public slots:
    void accept() override;
    void showHelp();

private:
    void buildControls();
    QGroupBox* buildTypeGroup();
    // Returns one group and hands two further groups back through the reference parameters.
    QGroupBox* buildSoundGroups(QGroupBox*& quality, QGroupBox*& tags);
    void updateEnabling();
    void chooseDirectory();
    void editTagOptions();
    bool prepareDirectory(const std::string& directory);

    rh::FileOpsRows m_rows;
    rh::ErrorListPort& m_errors;

    RowScopeBox* m_scope = nullptr;
    // One button per output type, at the index of the type's integer value.
    QRadioButton* m_type[3] = {};
    QComboBox* m_quality = nullptr;
    QCheckBox* m_mono = nullptr;
    QGroupBox* m_qualityGroup = nullptr;
    QGroupBox* m_bitRateGroup = nullptr;
    EncoderSlider* m_bitRate = nullptr;
    QCheckBox* m_cbr = nullptr;
    QGroupBox* m_vbrGroup = nullptr;
    EncoderSlider* m_vbrQuality = nullptr;
    QComboBox* m_vbrMode = nullptr;
    QGroupBox* m_volumeGroup = nullptr;
    EncoderSlider* m_volume = nullptr;
    QGroupBox* m_filterGroup = nullptr;
    // One button per filter mode, at the index of the mode's integer value.
    QRadioButton* m_filter[3] = {};
    QCheckBox* m_highPass = nullptr;
    EncoderSlider* m_highPassSlider = nullptr;
    QCheckBox* m_lowPass = nullptr;
    EncoderSlider* m_lowPassSlider = nullptr;
    QGroupBox* m_tagsGroup = nullptr;
    QPushButton* m_tagOptions = nullptr;
    QLineEdit* m_directory = nullptr;
    QSpinBox* m_threads = nullptr;
    QCheckBox* m_log = nullptr;
    QPushButton* m_help = nullptr;
    // A QPointer rather than a raw pointer, because the help window can be closed and deleted
    // independently of this dialog.
    QPointer<rh::CDlgHtmlView> m_helpWindow;
};
