#pragma once
// CDlgMP3EncoderOptionen, "MP3 Tag Optionen" (dialog 242): for every tag field of a converted
// file, where its value comes from: "<ohne Eintrag>", "<Eintrag aus der Klangkartei
// verwenden>" or a fixed text typed into the field's choice. OK stores every field in section
// MP3_Encoder_Optionen; "Abbrechen" stores nothing. Switched-off user fields are hidden.
#include "core/convert/TagSources.h"
#include "gui/widgets/BasisDialog.h"

#include <array>

class QComboBox;
class QLabel;
class QRadioButton;

class CDlgMP3EncoderOptionen : public CBasisDialog {
    Q_OBJECT
public:
    explicit CDlgMP3EncoderOptionen(QWidget* parent = nullptr);

    QComboBox* combo(rh::TagField field) const { return m_combos[static_cast<size_t>(field)]; }
    // The sources as the choices show them.
    rh::TagSources sources() const;

public slots:
    void accept() override;
    void resetAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(QComboBox* combo, const rh::TagSource& source);
    void takeTypedText(QComboBox* combo);

    std::array<QComboBox*, rh::kTagFieldCount> m_combos {};
    QRadioButton* m_resetEmpty = nullptr;
    QRadioButton* m_resetRecord = nullptr;
};
