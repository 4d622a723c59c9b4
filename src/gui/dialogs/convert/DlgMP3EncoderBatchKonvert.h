#pragma once
// CDlgMP3EncoderBatchKonvert, "Fortschrittsanzeige - Audiodateien konvertieren" (dialog 243):
// runs a conversion job (core/convert/ConversionRunner) and shows every started file with its
// own progress bar, in job order, and the totals every 200 ms. "Abbrechen" asks first (355),
// (holding back further files meanwhile), then shows the hint 354 until the running encoders have been stopped. The window closes by
// itself when everything has ended; failures() then lists what failed.
#include "core/convert/ConversionRunner.h"
#include "gui/widgets/BasisDialog.h"

#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

class CDlgMP3EncoderBatchKonvert : public CBasisDialog {
    Q_OBJECT
public:
    CDlgMP3EncoderBatchKonvert(rh::ConversionJob job, const std::string& encoder, QWidget* parent = nullptr);
    ~CDlgMP3EncoderBatchKonvert() override;

    // After the window closed: the entries that failed (source path and reason).
    std::vector<rh::FailedFile> failures() const { return m_runner->failures(); }
    // After the window closed: "43 von 308 konvertiert, abgebrochen" when the job was cancelled.
    std::string cancelledText() const;

    const rh::ConversionRunner& runner() const { return *m_runner; }
    QListWidget* list() const { return m_list; }
    QProgressBar* totalBar() const { return m_total; }
    QLabel* percentLabel() const { return m_percent; }
    QLabel* hintLabel() const { return m_hint; }
    // A progress bar of a shown item (its row is the entry's number).
    QProgressBar* itemBar(int row) const;

public slots:
    void reject() override; // "Abbrechen", Esc and closing the window
    void refresh();          // the 200 ms timer

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addItem(size_t index);

    std::unique_ptr<rh::ConversionRunner> m_runner;
    QListWidget* m_list;
    QProgressBar* m_total;
    QLabel* m_percent;
    QLabel* m_hint;
    QPushButton* m_cancel;
    QTimer* m_timer;
    struct Item {
        QProgressBar* bar;
        QLabel* percent;
    };
    std::vector<Item> m_items; // one per started entry, in job order
    bool m_asking = false;
};
