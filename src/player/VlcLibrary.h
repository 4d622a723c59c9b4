#pragma once
// libVLC, bound at run time with dlopen: the program runs without it (the system engine
// plays then). Loaded from the program's own folder when that holds a complete VLC
// (libvlc, libvlccore and plugins/), else from the system's library path. One binding and
// one library instance serve every VLC engine of the process.
#include <vlc/vlc.h>

#include <string>
#include <vector>

namespace rh {

// Where to load libVLC from.
struct VlcPlace {
    std::string folder;      // the program's folder with a VLC in it; empty = the system's
    std::string library;     // what dlopen gets
    std::string coreLibrary; // libvlccore to load first (own folder only)
};

// Own folder first: accepted when it holds libvlc.so.5, libvlccore.so.9 and a folder plugins/.
VlcPlace locateVlc(const std::string& programFolder);

// The entry points the engine calls (types from the libVLC headers; nothing is linked).
struct VlcApi {
#define RH_VLC_FN(name) decltype(&::name) name = nullptr;
#include "player/VlcFunctions.inc"
#undef RH_VLC_FN
};

class VlcLibrary {
public:
    // The process's binding, made on first use.
    static VlcLibrary& shared();
    // Arguments added to every instance (before the first one is made): tests pass
    // "--aout=dummy" to play without sound hardware.
    static void setExtraArguments(std::vector<std::string> arguments);

    explicit VlcLibrary(const VlcPlace& place);
    ~VlcLibrary();
    VlcLibrary(const VlcLibrary&) = delete;
    VlcLibrary& operator=(const VlcLibrary&) = delete;

    // True only when every entry point of the list was found.
    bool isBound() const { return m_bound; }
    const VlcApi& api() const { return m_api; }
    // The library instance, made on first use; null when that fails.
    libvlc_instance_t* instance();

    // For the settings page: where it came from, its version and compiler.
    std::string folder() const;
    std::string version() const;
    std::string compiler() const;

private:
    void* m_core = nullptr;
    void* m_module = nullptr;
    VlcApi m_api;
    bool m_bound = false;
    bool m_instanceTried = false;
    libvlc_instance_t* m_instance = nullptr;
    std::string m_folder;
};

} // namespace rh
