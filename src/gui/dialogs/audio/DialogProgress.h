#pragma once
// The progress of an operation a dialog runs: its own progress bar, the cancel test (ESC),
// and the question "Soll die laufende Aktion abgebrochen werden?" before it stops.
#include "core/base/Ports.h"

class QProgressBar;
class QWidget;

namespace rh {

class DialogProgress final : public ProgressPort {
public:
    DialogProgress(QProgressBar* bar, QWidget* owner) : m_bar(bar), m_owner(owner) {}

    void start(int count, int textId) override;
    void position(int done) override;
    void end() override {} // the bar keeps showing how far it got
    bool cancelRequested() override;
    void clearCancel() override;
    bool confirmStop() override;

    // The question alone, for stops the dialog decides itself.
    static bool askStop(QWidget* owner);

private:
    QProgressBar* m_bar;
    QWidget* m_owner;
};

} // namespace rh
