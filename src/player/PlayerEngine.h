#pragma once
// The common face of the two player engines (libVLC bound at run time, and the system
// engine on Qt Multimedia). The engines themselves come with the playback work.
#include <string>

namespace rh {

enum class EngineKind { System = 0, Vlc = 1 };

// The name shown in the status bar's player pane for an engine.
std::string engineDisplayName(EngineKind kind);

} // namespace rh
