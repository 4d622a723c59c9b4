#include "player/PlayerEngine.h"

#include "core/base/StringTable.h"

namespace rh {

std::string engineDisplayName(EngineKind kind)
{
    return std::string(loadString(kind == EngineKind::Vlc ? 465 : 464));
}

} // namespace rh
