#pragma once
// The question before "Doppelte Titel suchen": the same audio bytes, or the same sound. The
// answer is remembered in the settings for the next time.
#include "core/duplicates/DuplicateSearch.h"

#include <optional>

class QWidget;

namespace rh {

std::optional<DuplicateKind> askDuplicateKind(QWidget* parent);

} // namespace rh
