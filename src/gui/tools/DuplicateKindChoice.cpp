/*
 * Asks with a fixed two-entry list whether duplicates mean the same audio data or the same sound.
 * It preselects the answer stored in the settings and stores the new one.
 */
#include "gui/tools/DuplicateKindChoice.h"

#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"

#include <QInputDialog>
#include <QStringList>

namespace rh {

std::optional<DuplicateKind> askDuplicateKind(QWidget* parent)
{
    const QStringList choices = {QStringLiteral("gleiche Audiodaten"), QStringLiteral("gleich klingend")};
    // A nonzero stored value preselects index 1, "gleich klingend".
    const int last = settings().get(key::kDoppelteGleichKlingend) ? 1 : 0;
    bool ok = false;
    const QString chosen = QInputDialog::getItem(parent, QStringLiteral("Doppelte Titel suchen"),
                                                 QStringLiteral("Doppelt sind Titel mit"), choices, last, false, &ok);
    // On cancel the stored setting stays unchanged.
    if (!ok)
        return std::nullopt;
    // getItem returns the text. Because the list is not editable, the text is always one of the
    // two choices.
    const bool sound = chosen == choices[1];
    settings().set(key::kDoppelteGleichKlingend, sound ? 1 : 0);
    return sound ? DuplicateKind::SameSound : DuplicateKind::SameAudio;
}

} // namespace rh
