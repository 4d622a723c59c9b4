#pragma once
// CDlgBildgroesseReduzieren, "Bildgröße reduzieren" (dialog 187): a smaller JPEG copy of a
// picture file. Width and quality on two sliders, the height follows; the size the JPEG will
// have is shown 250 ms after the last slider move (the picture is really encoded). "Verwenden"
// saves the copy under a name the user chooses (never over the picture itself) and ends with
// its path.
#include "gui/widgets/BasisDialog.h"
#include "picture/PictureReduction.h"

#include <string>

class CRegler;
class QLineEdit;
class QSlider;
class QTimer;

class CDlgBildgroesseReduzieren : public CBasisDialog {
    Q_OBJECT
public:
    explicit CDlgBildgroesseReduzieren(const std::string& picturePath, QWidget* parent = nullptr);

    // Rejected at once (after message 328) when the picture cannot be decoded.
    int exec() override;

    // The saved copy after "Verwenden", else the given picture.
    const std::string& picturePath() const { return m_path; }

    CRegler* widthRegler() const { return m_width; }
    CRegler* qualityRegler() const { return m_quality; }
    QLineEdit* heightField() const { return m_heightEdit; }
    QLineEdit* sizeField() const { return m_sizeEdit; }
    // Computes the size estimate now (what the timer does).
    void estimateNow();

    // Where "Verwenden" saves, instead of asking (tests).
    void setSaveAnswer(std::string path) { m_saveAnswer = std::move(path); }

public slots:
    void accept() override;

private:
    void buildControls();
    void showHeight();

    std::string m_path;
    rh::PictureReduction m_picture;
    bool m_loaded = false;
    std::string m_saveAnswer;
    CRegler* m_width = nullptr;
    CRegler* m_quality = nullptr;
    QLineEdit* m_heightEdit = nullptr;
    QLineEdit* m_sizeEdit = nullptr;
    QTimer* m_timer = nullptr;
};
