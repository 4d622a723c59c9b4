#pragma once
// The four parts of a split path. The shared file and path helpers are free functions:
//   core/base     timeText, numberText, fieldOf, hexDump, uniqueFileName, createDirectory,
//                 newGuidText, programVersionText, SplitPath
//   core/fileops  pathKind, deleteFileAndDirectory, moveToTrash, walkDirectory,
//                 searchDirectory, removeOldEncoderCopies, systemVersion, distinctValues,
//                 rowScopeChoice
#include <string>
#include <string_view>

class CUtil {
public:
    virtual ~CUtil() = default;

    // Splits a path ("C:\Musik\a.mp3" or "/home/x/a.mp3") into its four parts.
    void split(std::string_view path);

    std::string folder() const { return m_strDrive + m_strDir; }    // with trailing separator
    std::string fileName() const { return m_strFName + m_strExt; }

    std::string m_strDrive; // "C:" or empty
    std::string m_strDir;   // with leading and trailing separator
    std::string m_strFName; // without extension
    std::string m_strExt;   // with its dot
};
