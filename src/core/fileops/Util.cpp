/*
 * Fills the four path members from rh::SplitPath, moving each part out of the temporary result.
 */
#include "core/fileops/Util.h"

#include "core/base/PathText.h"

void CUtil::split(std::string_view path)
{
    rh::SplitPath parts = rh::SplitPath::of(path);
    m_strDrive = std::move(parts.drive);
    m_strDir = std::move(parts.dir);
    m_strFName = std::move(parts.name);
    m_strExt = std::move(parts.ext);
}
