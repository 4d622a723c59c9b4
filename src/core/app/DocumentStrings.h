#pragma once
// The document string of the project type (string 128) and the names the program shows
// for a project: the title of the main window, the file-dialog filter, the default extension.
#include <string>
#include <string_view>

namespace rh {

struct DocumentStrings {
    std::string windowTitle;  // "Rillenhof"
    std::string docName;      // name of a new document; empty = the framework's "Unbenannt"
    std::string fileNewName;
    std::string filterName;   // "Rillenhof Projektdatei"
    std::string filterExt;    // ".rhof"
    std::string typeId;       // "Rillenhof.Document"
    std::string typeName;
};

// The seven "\n"-separated parts of a document string; missing parts stay empty.
DocumentStrings parseDocumentStrings(std::string_view text);
// The program's own document string (string 128).
const DocumentStrings& projectDocumentStrings();

// The name of a project that has no file yet.
std::string untitledProjectName();

// The title of a project: its file name with extension, or "Unbenannt" without a file.
std::string projectTitle(std::string_view path);

// The title bar: "<title>[*] - Rillenhof"; "[*]" is where the modified mark goes.
std::string mainWindowTitle(std::string_view path);

// A path chosen in "Speichern unter" without an extension gets ".rhof".
std::string withProjectExtension(std::string_view path);

} // namespace rh
