/*
 * Builds a dialog that writes a smaller JPEG copy of one picture. The picture is decoded once, in
 * the constructor, into m_picture, and both sliders start from the stored settings. Each slider
 * change updates the height at once and restarts a single-shot timer; its timeout runs
 * estimateNow, which really encodes the picture and shows the size in KByte. exec refuses to open
 * when decoding failed. accept stores both positions, encodes again, finds the target name, asks
 * before replacing an existing file, and saves through saveReducedPicture. The saved path is kept
 * in m_path.
 */
#include "gui/dialogs/pictures/DlgBildgroesseReduzieren.h"

#include "core/base/StringTable.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/tagwrite/TagWriteSettings.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/frame/WaitCursor.h"
#include "gui/widgets/MyStaticTitel.h"
#include "gui/widgets/Regler.h"
#include "gui/widgets/Skala.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

namespace {

// The delay after the last change before an estimate runs. Every change restarts the timer, so
// several quick moves lead to one encoding.
constexpr int kEstimateDelayMs = 250;

QSlider* horizontalSlider(QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setTickPosition(QSlider::NoTicks);
    return slider;
}

QLineEdit* readOnlyEdit(QWidget* parent, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setFixedWidth(width);
    return edit;
}

// Shows string 328 as an error message, with `detail` on a second line when it is given.
void showProblem(QWidget* owner, const std::string& detail = {})
{
    std::string text(rh::loadString(328));
    if (!detail.empty())
        text += "\n" + detail;
    rh::MessageBoxes::show(owner, rh::MessageKind::Error, text);
}

} // namespace

CDlgBildgroesseReduzieren::CDlgBildgroesseReduzieren(const std::string& picturePath, QWidget* parent)
    : CBasisDialog(parent), m_path(picturePath)
{
    setObjectName(QStringLiteral("CDlgBildgroesseReduzieren"));
    // The load result is kept: exec refuses to open and the constructor skips the first estimate
    // when it is false.
    m_loaded = m_picture.load(picturePath);
    // Must come before the setRange calls below, because buildControls creates m_width and
    // m_quality.
    buildControls();
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kEstimateDelayMs);
    connect(m_timer, &QTimer::timeout, this, &CDlgBildgroesseReduzieren::estimateNow);
    // The width runs from 100 to 800 and starts at the stored dimension. The quality, on the next
    // line, runs from 0 to 100 and starts at the stored quality.
    m_width->setRange(100, 800, rh::settings().get(rh::key::kBildReduktionDimension), 1, 50);
    m_quality->setRange(0, 100, rh::settings().get(rh::key::kBildReduktionQualitaet), 1, 10);
    for (CRegler* regler : {m_width, m_quality})
        connect(regler, &CRegler::changed, this, [this] {
            showHeight();
            m_sizeEdit->clear();
            m_timer->start();
        });
    // The height is shown even for a picture that failed to load. The estimate runs only after a
    // good load, because exec reports the failure anyway.
    showHeight();
    if (m_loaded)
        estimateNow();
}

void CDlgBildgroesseReduzieren::buildControls()
{
    setWindowTitle(QString::fromUtf8("Bildgröße reduzieren"));
    auto* title = new CMyStaticTitel(this);
    title->setText(QString::fromUtf8("Die Bildgröße kann durch Verkleinern der Bilddimension und / oder\n"
                                     "durch Verkleinern der Bildqualität erreicht werden.\n"
                                     "Es werden nur JPG-Dateien gebildet !!"));

    auto* dimension = new QGroupBox(QStringLiteral("Bilddimension reduzieren"), this);
    auto* widthSlider = horizontalSlider(dimension);
    widthSlider->setObjectName(QStringLiteral("ctl1210"));
    auto* widthEdit = new QLineEdit(dimension);
    widthEdit->setObjectName(QStringLiteral("ctl1205"));
    widthEdit->setFixedWidth(60);
    m_width = new CRegler(widthSlider, widthEdit, this);
    m_heightEdit = readOnlyEdit(dimension, 60);
    m_heightEdit->setObjectName(QStringLiteral("ctl1206"));
    auto* widthScale = new CSkala(dimension);
    QStringList widthLabels;
    // Makes 15 scale entries, 100, 150, … 800. Only seven of them get a number; the others are
    // empty strings that still take up their place.
    for (int w = 100; w <= 800; w += 50) {
        const bool labelled = w == 100 || w == 200 || w == 300 || w == 450 || w == 600 || w == 700 || w == 800;
        widthLabels << (labelled ? QString::number(w) : QString());
    }
    widthScale->setLabels(widthLabels, 7);
    auto* dimensionGrid = new QGridLayout(dimension);
    dimensionGrid->addWidget(widthSlider, 0, 0);
    dimensionGrid->addWidget(new QLabel(QStringLiteral("Breite"), dimension), 0, 1);
    dimensionGrid->addWidget(widthEdit, 0, 2);
    dimensionGrid->addWidget(widthScale, 1, 0);
    dimensionGrid->addWidget(new QLabel(QString::fromUtf8("Höhe"), dimension), 1, 1);
    dimensionGrid->addWidget(m_heightEdit, 1, 2);
    dimensionGrid->setColumnStretch(0, 1);

    auto* quality = new QGroupBox(QString::fromUtf8("Bildqualität reduzieren"), this);
    auto* qualitySlider = horizontalSlider(quality);
    qualitySlider->setObjectName(QStringLiteral("ctl1207"));
    auto* qualityEdit = new QLineEdit(quality);
    qualityEdit->setObjectName(QStringLiteral("ctl1208"));
    qualityEdit->setFixedWidth(60);
    m_quality = new CRegler(qualitySlider, qualityEdit, this);
    auto* qualityScale = new CSkala(quality);
    QStringList qualityLabels;
    // Makes eleven labels, 0, 10, … 100.
    for (int q = 0; q <= 100; q += 10)
        qualityLabels << QString::number(q);
    qualityScale->setLabels(qualityLabels, 8);
    auto* qualityGrid = new QGridLayout(quality);
    qualityGrid->addWidget(qualitySlider, 0, 0);
    qualityGrid->addWidget(new QLabel(QString::fromUtf8("Qualität"), quality), 0, 1);
    qualityGrid->addWidget(qualityEdit, 0, 2);
    qualityGrid->addWidget(qualityScale, 1, 0);
    qualityGrid->addWidget(new QLabel(QStringLiteral("0 = schlecht\n100 = sehr gut"), quality), 1, 1, 1, 2);
    qualityGrid->setColumnStretch(0, 1);

    m_sizeEdit = readOnlyEdit(this, 70);
    m_sizeEdit->setObjectName(QStringLiteral("ctl1209"));
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(QString::fromUtf8("Mit den oben gewählten Einstellungen beträgt die Bildgröße etwa "), this));
    sizeRow->addWidget(m_sizeEdit);
    sizeRow->addWidget(new QLabel(QStringLiteral("KByte."), this));
    sizeRow->addStretch(1);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Verwenden"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgBildgroesseReduzieren::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgBildgroesseReduzieren::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(dimension);
    layout->addWidget(quality);
    layout->addLayout(sizeRow);
    layout->addWidget(buttons);
    setMinimumWidth(560);
    // Reserves the height the wrapped title needs at a width of 540, so its three lines are not
    // cut off.
    title->setMinimumHeight(title->heightForWidth(540));
}

int CDlgBildgroesseReduzieren::exec()
{
    // The dialog never appears here: the message box is owned by the parent, and the result is set
    // to Rejected without starting an event loop.
    if (!m_loaded) {
        showProblem(parentWidget());
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return CBasisDialog::exec();
}

void CDlgBildgroesseReduzieren::showHeight()
{
    // The height shown follows from the source dimensions and the chosen width, through
    // reducedHeight.
    const int height = rh::reducedHeight(m_picture.sourceWidth(), m_picture.sourceHeight(), m_width->position());
    m_heightEdit->setText(QString::number(height));
}

void CDlgBildgroesseReduzieren::estimateNow()
{
    // estimateNow is also called directly (by the constructor and through the public method).
    // Stopping the timer keeps a pending timeout from encoding a second time.
    m_timer->stop();
    m_sizeEdit->clear();
    // The wait cursor lasts until the function returns, that is, for the whole encoding.
    CMyWaitCursor wait;
    const std::string jpeg = m_picture.encode(m_width->position(), m_quality->position());
    // An empty result means the encoding failed. The size field then stays empty.
    if (jpeg.empty()) {
        showProblem(this);
        return;
    }
    m_sizeEdit->setText(QString::fromStdString(rh::pictureKByteText(static_cast<long long>(jpeg.size()))));
}

void CDlgBildgroesseReduzieren::accept()
{
    // The positions are stored before anything can fail, so they are remembered even when encoding
    // fails, the save is cancelled, or the user declines to replace a file.
    rh::settings().set(rh::key::kBildReduktionQualitaet, m_quality->position());
    rh::settings().set(rh::key::kBildReduktionDimension, m_width->position());
    std::string jpeg;
    {
        // The block ends the wait cursor before any message box or file dialog appears.
        CMyWaitCursor wait;
        jpeg = m_picture.encode(m_width->position(), m_quality->position());
    }
    if (jpeg.empty())
        return showProblem(this);
    // A preset answer replaces the file dialog completely.
    std::string target = m_saveAnswer;
    if (target.empty()) {
        // The question about an existing file comes below, for the name with ".jpg" added.
        const QString chosen = QFileDialog::getSaveFileName(
            this, QString(), QString::fromStdString(m_path),
            QStringLiteral("JPG Dateien (*.jpg);;Alle Dateien (*.*)"), nullptr, QFileDialog::DontConfirmOverwrite);
        if (chosen.isEmpty())
            return; // the dialog stays open
        target = chosen.toStdString();
    }
    const std::string finalPath = rh::jpgPathFor(target);
    std::error_code ec;
    // symlink_status counts a link whose target is missing as existing too. With `ec`, an error
    // does not throw; it gives a status that counts as not existing.
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(finalPath, ec));
    if (exists && rh::MessageBoxes::show(this, rh::MessageKind::YesNo, rh::replaceQuestion(finalPath)) != rh::Button::Yes)
        return; // the dialog stays open
    // The chosen name and the `exists` flag are passed on, not finalPath, so saveReducedPicture
    // works out the final name itself.
    const rh::ReducedSave saved = rh::saveReducedPicture(jpeg, target, m_path, exists);
    if (!saved.ok)
        return showProblem(this, saved.path + ": " + saved.problem);
    // m_path changes only after a successful save, so picturePath() returns the copy only when the
    // dialog was accepted.
    m_path = saved.path;
    CBasisDialog::accept();
}
