/*
 * Collects the conversion settings for the rows in scope, builds a conversion job from them and
 * hands it to the batch dialog, which runs the external encoder. The controls are built once;
 * every radio-button toggle calls updateEnabling, which reads all controls back through
 * settingsFromControls and enables groups by output type and filter mode. accept checks the output
 * directory and the encoder program, converts, and lists files that could not be converted in the
 * error list, noting a cancel when there was one.
 */
#include "gui/dialogs/convert/DlgMP3Encoder.h"

#include "core/base/Ports.h"
#include "core/base/StringTable.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/convert/ConversionJob.h"
#include "core/convert/EncoderProgram.h"
#include "gui/frame/DlgHtmlView.h"
#include "gui/dialogs/convert/DlgMP3EncoderBatchKonvert.h"
#include "gui/dialogs/convert/DlgMP3EncoderOptionen.h"
#include "gui/dialogs/convert/EncoderSlider.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/frame/WaitCursor.h"
#include "gui/widgets/RowScopeBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Wraps a UTF-8 view without needing a terminating zero, because the length is passed explicitly.
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Copies the fixed caption array into the vector form the sliders are given.
template <size_t N>
std::vector<std::string> captionsOf(const std::array<std::string, N>& captions)
{
    return {captions.begin(), captions.end()};
}

// Auto-default is off so that focusing one of these buttons does not take Enter away from OK.
QPushButton* button(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

CDlgMP3Encoder::CDlgMP3Encoder(rh::FileOpsRows rows, rh::ErrorListPort& errors, QWidget* parent)
    : CBasisDialog(parent), m_rows(std::move(rows)), m_errors(errors)
{
    setObjectName(QStringLiteral("CDlgMP3Encoder"));
    setWindowTitle(QStringLiteral("Audiodateien konvertieren"));
    buildControls();
    // The scope box shows how many rows are displayed and how many are selected.
    m_scope->setCounts(static_cast<int>(m_rows.displayed.size()), static_cast<int>(m_rows.selected.size()));
    // The output directory starts from the one stored in the settings; accept writes it back.
    m_directory->setText(QString::fromStdString(rh::settings().get(rh::key::kMp3EncoderVerzeichnis)));
    // Runs once after building, since the toggles fired during building return early.
    updateEnabling();
}

void CDlgMP3Encoder::buildControls()
{
    // A default-constructed EncoderSettings supplies the starting slider positions and thread
    // count.
    const rh::EncoderSettings defaults;
    m_scope = new RowScopeBox(RowScopeBox::Wording::Alle, this);
    m_scope->setTitle(QStringLiteral("Welche Zeilen sollen konvertiert werden ?"));

    QGroupBox* typeGroup = buildTypeGroup();

    m_bitRateGroup = new QGroupBox(QStringLiteral("MP3 - Bitrate"), this);
    // The slider moves over indices into kBitRates, from 0 to its size minus one in steps of 1.
    m_bitRate = new EncoderSlider(0, static_cast<int>(rh::kBitRates.size()) - 1, 1, defaults.bitRatePosition,
                                  captionsOf(rh::bitRateCaptions()), &rh::bitRateLabel, m_bitRateGroup);
    m_bitRate->setObjectName(QStringLiteral("Bitrate"));
    m_cbr = new QCheckBox(QStringLiteral("Konstante Bitrate"), m_bitRateGroup);
    auto* bitRateLayout = new QVBoxLayout(m_bitRateGroup);
    bitRateLayout->addWidget(m_bitRate);
    bitRateLayout->addWidget(m_cbr);

    m_vbrGroup = new QGroupBox(QStringLiteral("MP3 - Qualität (100% = beste Qualität)"), this);
    m_vbrQuality = new EncoderSlider(0, rh::kQualityPositions - 1, 1, defaults.qualityPosition,
                                     captionsOf(rh::qualityCaptions()), &rh::qualityLabel, m_vbrGroup);
    m_vbrQuality->setObjectName(QStringLiteral("Qualitaet"));
    m_vbrMode = new QComboBox(m_vbrGroup);
    // The item index is later cast to VbrMode, so this order must match it.
    m_vbrMode->addItems({QStringLiteral("Standard"), QStringLiteral("Schnell")});
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel(QStringLiteral("Bitraten Mode"), m_vbrGroup));
    modeRow->addWidget(m_vbrMode);
    modeRow->addStretch(1);
    auto* vbrLayout = new QVBoxLayout(m_vbrGroup);
    vbrLayout->addWidget(m_vbrQuality);
    vbrLayout->addLayout(modeRow);

    // Creates the quality and tags groups through the reference arguments and also sets
    // m_volumeGroup; it returns the filter group, which goes into the right column.
    QGroupBox* filterAndVolume = buildSoundGroups(m_qualityGroup, m_tagsGroup);

    m_directory = new QLineEdit(this);
    m_directory->setObjectName(QStringLiteral("Ausgabeverzeichnis"));
    auto* browse = button(QStringLiteral("..."), this);
    // Narrow button: the text width plus 24 pixels.
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    connect(browse, &QPushButton::clicked, this, &CDlgMP3Encoder::chooseDirectory);
    auto* directoryRow = new QHBoxLayout;
    directoryRow->addWidget(new QLabel(QStringLiteral("Ausgabeverzeichnis"), this));
    directoryRow->addWidget(m_directory, 1);
    directoryRow->addWidget(browse);

    m_threads = new QSpinBox(this);
    m_threads->setObjectName(QStringLiteral("Anzahl Threads"));
    // Limited to 1..kMostThreads; settingsFromControls clamps once more through clampThreads.
    m_threads->setRange(1, rh::kMostThreads);
    m_threads->setValue(defaults.threads);
    // An out-of-range number typed in is corrected to the nearest allowed value rather than
    // reverted.
    m_threads->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    m_log = new QCheckBox(QStringLiteral("Mit Protokolldatei"), this);
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(new QLabel(QStringLiteral("Anzahl Threads"), this));
    runRow->addWidget(m_threads);
    runRow->addSpacing(24);
    runRow->addWidget(m_log);
    runRow->addStretch(1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    m_help = button(QStringLiteral("Hilfe"), this);
    auto* cancel = button(QStringLiteral("Abbrechen"), this);
    connect(ok, &QPushButton::clicked, this, &CDlgMP3Encoder::accept);
    connect(m_help, &QPushButton::clicked, this, &CDlgMP3Encoder::showHelp);
    connect(cancel, &QPushButton::clicked, this, &CDlgMP3Encoder::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(m_help);
    buttons->addWidget(cancel);

    auto* left = new QVBoxLayout;
    left->addWidget(m_scope);
    left->addWidget(typeGroup);
    left->addWidget(m_qualityGroup);
    left->addWidget(m_bitRateGroup);
    left->addWidget(m_vbrGroup);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_volumeGroup);
    right->addWidget(filterAndVolume);
    right->addWidget(m_tagsGroup);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(directoryRow);
    layout->addLayout(runRow);
    layout->addLayout(buttons);
    // The two columns share the width equally, with at least 820 pixels for the whole dialog.
    setMinimumWidth(820);
}

QGroupBox* CDlgMP3Encoder::buildTypeGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Ausgabeformat"), this);
    const QString texts[3] = {QStringLiteral("MP3 - Bitrate (CBR/ABR)"), QStringLiteral("MP3 - Qualität (VBR)"),
                              QStringLiteral("WAV - Datei")};
    auto* layout = new QVBoxLayout(group);
    // Radio index i is later read back as OutputType value i, so this order must match the enum.
    for (int i = 0; i < 3; ++i) {
        m_type[i] = new QRadioButton(texts[i], group);
        layout->addWidget(m_type[i]);
        connect(m_type[i], &QRadioButton::toggled, this, &CDlgMP3Encoder::updateEnabling);
    }
    // Checking fires toggled before m_threads exists; updateEnabling returns early then.
    m_type[0]->setChecked(true);
    return group;
}

QGroupBox* CDlgMP3Encoder::buildSoundGroups(QGroupBox*& quality, QGroupBox*& tags)
{
    const rh::EncoderSettings defaults;
    quality = new QGroupBox(QStringLiteral("Konvertierungsqualität"), this);
    m_quality = new QComboBox(quality);
    m_quality->addItems({QStringLiteral("Schnell"), QStringLiteral("Standard"), QStringLiteral("Hoch")});
    // The item order must match EncodeQuality, since the index is cast to it here and when
    // reading.
    m_quality->setCurrentIndex(static_cast<int>(rh::EncodeQuality::Standard));
    m_mono = new QCheckBox(QStringLiteral("Mono"), quality);
    auto* qualityLayout = new QHBoxLayout(quality);
    qualityLayout->addWidget(m_quality);
    qualityLayout->addWidget(m_mono);
    qualityLayout->addStretch(1);

    m_volumeGroup = new QGroupBox(QStringLiteral("MP3 - Lautstärke ( >0 lauter, <0 leiser)"), this);
    m_volume = new EncoderSlider(0, static_cast<int>(rh::kVolumeFactors.size()) - 1, 1, defaults.volumePosition,
                                 captionsOf(rh::volumeCaptions()), &rh::volumeLabel, m_volumeGroup);
    m_volume->setObjectName(QStringLiteral("Lautstaerke"));
    (new QVBoxLayout(m_volumeGroup))->addWidget(m_volume);

    m_filterGroup = new QGroupBox(QStringLiteral("MP3 - Hochpass/Tiefpass - Filter"), this);
    // As with the types, index i is read back as FilterMode value i.
    const QString modes[3] = {QStringLiteral("Standard"), QStringLiteral("ohne Filter"), QStringLiteral("mit Filter")};
    auto* modeRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_filter[i] = new QRadioButton(modes[i], m_filterGroup);
        modeRow->addWidget(m_filter[i]);
        connect(m_filter[i], &QRadioButton::toggled, this, &CDlgMP3Encoder::updateEnabling);
    }
    modeRow->addStretch(1);
    m_filter[0]->setChecked(true);
    m_highPass = new QCheckBox(QStringLiteral("Hochpass"), m_filterGroup);
    m_highPass->setChecked(defaults.highPass);
    m_highPassSlider = new EncoderSlider(rh::kHighPassMin, rh::kHighPassMax, rh::kHighPassStep, defaults.highPassHz,
                                         captionsOf(rh::filterCaptions(rh::kHighPassMin, rh::kHighPassStep)),
                                         &rh::frequencyLabel, m_filterGroup);
    m_highPassSlider->setObjectName(QStringLiteral("Hochpass"));
    m_lowPass = new QCheckBox(QStringLiteral("Tiefpass"), m_filterGroup);
    m_lowPass->setChecked(defaults.lowPass);
    m_lowPassSlider = new EncoderSlider(rh::kLowPassMin, rh::kLowPassMax, rh::kLowPassStep, defaults.lowPassHz,
                                        captionsOf(rh::filterCaptions(rh::kLowPassMin, rh::kLowPassStep)),
                                        &rh::frequencyLabel, m_filterGroup);
    m_lowPassSlider->setObjectName(QStringLiteral("Tiefpass"));
    auto* filterLayout = new QVBoxLayout(m_filterGroup);
    filterLayout->addLayout(modeRow);
    filterLayout->addWidget(m_highPass);
    filterLayout->addWidget(m_highPassSlider);
    filterLayout->addWidget(m_lowPass);
    filterLayout->addWidget(m_lowPassSlider);

    tags = new QGroupBox(QStringLiteral("MP3 Tags"), this);
    m_tagOptions = button(QStringLiteral("MP3 Tag Optionen"), tags);
    connect(m_tagOptions, &QPushButton::clicked, this, &CDlgMP3Encoder::editTagOptions);
    auto* tagsLayout = new QHBoxLayout(tags);
    tagsLayout->addWidget(m_tagOptions);
    tagsLayout->addStretch(1);
    return m_filterGroup;
}

void CDlgMP3Encoder::updateEnabling()
{
    // The setChecked calls made while building arrive here before all controls exist; m_threads is
    // created after every group, so its absence marks that phase.
    if (!m_threads) // still building
        return;
    const rh::EncoderSettings s = settingsFromControls();
    // Which groups are usable is decided by encoderControlsEnabled from type and filter mode only;
    // here the flags are just applied.
    const rh::EncoderControlsEnabled e = rh::encoderControlsEnabled(s.type, s.filter);
    m_bitRateGroup->setEnabled(e.bitRate);
    m_vbrGroup->setEnabled(e.quality);
    // Volume, quality, tags and filter-mode groups all follow the mp3Options flag.
    for (QWidget* w : {static_cast<QWidget*>(m_volumeGroup), static_cast<QWidget*>(m_qualityGroup),
                       static_cast<QWidget*>(m_tagsGroup), static_cast<QWidget*>(m_filterGroup)})
        w->setEnabled(e.mp3Options);
    // The filter boxes and sliders follow filterSliders; inside a disabled group they stay
    // disabled anyway.
    for (QWidget* w : {static_cast<QWidget*>(m_highPass), static_cast<QWidget*>(m_highPassSlider),
                       static_cast<QWidget*>(m_lowPass), static_cast<QWidget*>(m_lowPassSlider)})
        w->setEnabled(e.filterSliders);
}

rh::EncoderSettings CDlgMP3Encoder::settingsFromControls() const
{
    rh::EncoderSettings s;
    // A type or filter with no checked button keeps the default from EncoderSettings.
    for (int i = 0; i < 3; ++i) {
        if (m_type[i] && m_type[i]->isChecked())
            s.type = static_cast<rh::OutputType>(i);
        if (m_filter[i] && m_filter[i]->isChecked())
            s.filter = static_cast<rh::FilterMode>(i);
    }
    // Before m_threads exists the remaining fields keep their defaults.
    if (!m_threads) // still building
        return s;
    s.quality = static_cast<rh::EncodeQuality>(m_quality->currentIndex());
    s.mono = m_mono->isChecked();
    s.bitRatePosition = m_bitRate->position();
    s.constantBitRate = m_cbr->isChecked();
    s.qualityPosition = m_vbrQuality->position();
    s.vbrMode = static_cast<rh::VbrMode>(m_vbrMode->currentIndex());
    s.volumePosition = m_volume->position();
    s.highPass = m_highPass->isChecked();
    s.highPassHz = m_highPassSlider->position();
    s.lowPass = m_lowPass->isChecked();
    s.lowPassHz = m_lowPassSlider->position();
    // Surrounding spaces are dropped, so a path of only spaces reaches prepareDirectory as empty.
    s.outputDirectory = m_directory->text().trimmed().toStdString();
    s.threads = rh::clampThreads(m_threads->value());
    s.log = m_log->isChecked();
    return s;
}

void CDlgMP3Encoder::chooseDirectory()
{
    const QString current = m_directory->text();
    // Cancelling returns an empty string, which leaves the field as it was.
    const QString chosen = QFileDialog::getExistingDirectory(this, qs(rh::loadString(342)), current, QFileDialog::ShowDirsOnly);
    if (!chosen.isEmpty() && chosen != current)
        m_directory->setText(chosen);
}

void CDlgMP3Encoder::editTagOptions()
{
    // Runs modally; nothing is read back from it here.
    CDlgMP3EncoderOptionen dialog(this);
    dialog.exec();
}

void CDlgMP3Encoder::showHelp()
{
    // Created on the first request with this dialog as parent; each request shows, raises and
    // activates it.
    if (!m_helpWindow) {
        m_helpWindow = new rh::CDlgHtmlView(QStringLiteral("qrc:/rillenhof/html/konvertieren.html"),
                                            qs(rh::loadString(401)), this);
        m_helpWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

bool CDlgMP3Encoder::prepareDirectory(const std::string& directory)
{
    // Returns true only when the folder exists or has just been created after the user said yes.
    switch (rh::outputFolderState(directory)) {
    case rh::OutputFolderState::Missing:
        rh::MessageBoxes::show(this, rh::MessageKind::Error, std::string(rh::loadString(344)));
        m_directory->setFocus();
        return false;
    case rh::OutputFolderState::DoesNotExist:
        // The folder is created only after the answer yes; any other answer stops without a
        // further message.
        if (rh::MessageBoxes::show(this, rh::MessageKind::YesNo, std::string(rh::loadString(343))) != rh::Button::Yes)
            return false;
        // createOutputFolder yields an error text when it fails and nothing when the folder was
        // made.
        if (const auto refused = rh::createOutputFolder(directory)) {
            rh::MessageBoxes::show(this, rh::MessageKind::Error, *refused);
            m_directory->setFocus();
            return false;
        }
        return true;
    case rh::OutputFolderState::Exists:
        return true;
    }
    // Reached only for a state outside the listed cases.
    return false;
}

void CDlgMP3Encoder::accept()
{
    const rh::EncoderSettings settings = settingsFromControls();
    // Stored before any check, so the typed directory is remembered even when the run is refused
    // or cancelled.
    rh::settings().set(rh::key::kMp3EncoderVerzeichnis, settings.outputDirectory);
    if (!prepareDirectory(settings.outputDirectory))
        return;
    // Looked up on each OK, once the directory is ready.
    const rh::EncoderProgram encoder = rh::findEncoderProgram();
    // An empty path means no encoder was found; encoder.error then holds the message shown.
    if (encoder.path.empty()) {
        rh::MessageBoxes::show(this, rh::MessageKind::Error, encoder.error);
        return;
    }
    rh::ConversionJob job;
    {
        CMyWaitCursor wait;
        rh::NullProgress building; // no file is touched: the rows go by in a moment
        // The scope box's choice decides which rows enter the job.
        job = rh::buildConversionJob(m_rows.scope(m_scope->markedRowsOnly()), *m_rows.params, settings,
                                     rh::loadTagSources(rh::settings()), building);
    }
    // Rows that could not become job entries start the failure list, ahead of the encoder's own
    // failures.
    std::vector<std::string> failed = job.notConvertible;
    const bool any = !job.entries.empty();
    std::string cancelled;
    // The batch dialog runs only when there is something to convert.
    if (any) {
        CDlgMP3EncoderBatchKonvert batch(std::move(job), encoder.path, this);
        // failures and cancelledText are read after the batch dialog has closed.
        batch.exec();
        for (const rh::FailedFile& f : batch.failures())
            failed.push_back(f.path);
        // A non-empty cancel text changes the report: with failures the list title becomes that
        // text, ". " and string 346; without failures the text alone appears in an information
        // box.
        cancelled = batch.cancelledText();
    }
    // A cancelled job says so: the files it skipped must not look converted.
    if (!failed.empty())
        m_errors.showErrorList(cancelled.empty() ? std::string(rh::loadString(346))
                                                 : cancelled + ". " + std::string(rh::loadString(346)),
                               failed, false);
    else if (!cancelled.empty())
        rh::MessageBoxes::show(this, rh::MessageKind::Information, cancelled + ".");
    // With no entries the dialog stays open after reporting, so the scope or settings can be
    // changed and OK tried again.
    if (any)
        CBasisDialog::accept();
}
