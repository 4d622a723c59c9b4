/*
 * Binds libVLC at run time and hands out the one process-wide binding. locateVlc picks the
 * program's folder or the system's library path. The constructor loads libvlccore first for an own
 * folder, then looks up every function listed in VlcFunctions.inc and the extra names, and keeps
 * the module only when all are present. shared() makes the binding once; instance() makes the
 * library instance on first use, after setting the plugin path and adding any extra arguments.
 */
#include "player/VlcLibrary.h"

#include <QCoreApplication>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>

namespace rh {
namespace {

constexpr const char* kLibrary = "libvlc.so.5";
constexpr const char* kCoreLibrary = "libvlccore.so.9";

// Further entry points the binding asks for: a library without them is not the VLC the
// engine was written for.
constexpr const char* kAlsoRequired[] = {
    "libvlc_media_player_new", "libvlc_media_player_pause", "libvlc_media_player_get_time",
    "libvlc_audio_get_mute", "libvlc_audio_get_volume", "libvlc_media_player_set_media",
    "libvlc_media_player_get_position", "libvlc_media_player_set_position", "libvlc_media_player_get_state",
    "libvlc_media_player_set_rate", "libvlc_media_player_get_rate", "libvlc_media_add_option",
};

std::vector<std::string>& extraArguments()
{
    // A function-local static, so it exists whenever it is used; arguments set after the first
    // instance() call no longer take effect.
    static std::vector<std::string> arguments;
    return arguments;
}

} // namespace

VlcPlace locateVlc(const std::string& programFolder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!programFolder.empty()) {
        const fs::path dir(programFolder);
        // All three must be present; the error_code overloads turn a filesystem error into false
        // instead of throwing.
        if (fs::is_regular_file(dir / kLibrary, ec) && fs::is_regular_file(dir / kCoreLibrary, ec)
            && fs::is_directory(dir / "plugins", ec))
            return {dir.string(), (dir / kLibrary).string(), (dir / kCoreLibrary).string()};
    }
    // Without a usable own folder, dlopen gets the bare file name and searches the system's
    // library path; folder stays empty.
    return {std::string(), kLibrary, std::string()};
}

VlcLibrary& VlcLibrary::shared()
{
    static VlcLibrary* library = nullptr;
    static std::once_flag once;
    // call_once builds the binding exactly once, even when the first calls come from several
    // threads.
    std::call_once(once, [] {
        const std::string own = QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath().toStdString() : std::string();
        // Never unloaded: libVLC's threads may outlive the last engine at exit.
        library = new VlcLibrary(locateVlc(own));
    });
    return *library;
}

void VlcLibrary::setExtraArguments(std::vector<std::string> arguments)
{
    extraArguments() = std::move(arguments);
}

VlcLibrary::VlcLibrary(const VlcPlace& place) : m_folder(place.folder)
{
    if (!place.coreLibrary.empty())
        m_core = dlopen(place.coreLibrary.c_str(), RTLD_NOW | RTLD_GLOBAL);
    m_module = dlopen(place.library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_module)
        return;
    bool all = true;
// Expands once per listed function: it stores the address, typed from the header's declaration,
// and clears all on any miss.
#define RH_VLC_FN(name)                                                                  \
    m_api.name = reinterpret_cast<decltype(&::name)>(dlsym(m_module, #name));            \
    all = all && m_api.name != nullptr;
#include "player/VlcFunctions.inc"
#undef RH_VLC_FN
    for (const char* name : kAlsoRequired)
        all = all && dlsym(m_module, name) != nullptr;
    m_bound = all;
    if (!m_bound) {
        // On a miss every pointer is reset, so api() hands out none into the closed module.
        m_api = VlcApi();
        dlclose(m_module);
        m_module = nullptr;
    }
}

VlcLibrary::~VlcLibrary()
{
    if (m_instance)
        m_api.libvlc_release(m_instance);
    if (m_module)
        dlclose(m_module);
    if (m_core)
        dlclose(m_core);
}

libvlc_instance_t* VlcLibrary::instance()
{
    // Tried once only: a failed libvlc_new leaves the instance null and is not retried.
    if (!m_bound || m_instanceTried)
        return m_instance;
    m_instanceTried = true;
    if (!m_folder.empty())
        setenv("VLC_PLUGIN_PATH", (std::filesystem::path(m_folder) / "plugins").c_str(), 1);
    std::vector<std::string> args {"--no-video"};
    for (const std::string& a : extraArguments())
        args.push_back(a);
    std::vector<const char*> argv;
    // The pointers stay valid because args outlives the libvlc_new call.
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    m_instance = m_api.libvlc_new(static_cast<int>(argv.size()), argv.data());
    return m_instance;
}

std::string VlcLibrary::folder() const
{
    // An empty folder with a loaded module means the system's copy; dladdr finds the file that
    // holds libvlc_new, and its directory is reported.
    if (!m_folder.empty() || !m_module)
        return m_folder;
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(m_api.libvlc_new), &info) && info.dli_fname)
        return std::filesystem::path(info.dli_fname).parent_path().string();
    return std::string();
}

std::string VlcLibrary::version() const
{
    return m_bound ? std::string(m_api.libvlc_get_version()) : std::string();
}

std::string VlcLibrary::compiler() const
{
    return m_bound ? std::string(m_api.libvlc_get_compiler()) : std::string();
}

} // namespace rh
