/*
 * Builds the program's version from the four RILLENHOF_VERSION numbers with the printf-style
 * format helper, once comma-separated and once dotted.
 */
#include "core/base/ProgramVersion.h"

#include "RillenhofVersion.h"
#include "core/base/Format.h"

namespace rh {

std::string programVersionText()
{
    return format("%d,%d,%d,%d", RILLENHOF_VERSION_MAJOR, RILLENHOF_VERSION_MINOR, RILLENHOF_VERSION_PATCH,
                  RILLENHOF_VERSION_TWEAK);
}

std::string programVersionDotted()
{
    return format("%d.%d.%d.%d", RILLENHOF_VERSION_MAJOR, RILLENHOF_VERSION_MINOR, RILLENHOF_VERSION_PATCH,
                  RILLENHOF_VERSION_TWEAK);
}

} // namespace rh
