#pragma once
// The narrow face of the open project that the file commands (Neu, Öffnen, Speichern,
// Speichern unter, Schließen) need. The project document implements it; so do tests.
#include <string>

namespace rh {

struct FileResult {
    enum class Status { Ok, Cancelled, Failed };
    Status status = Status::Ok;
    std::string message; // German text for the user when it failed

    static FileResult ok() { return {}; }
    static FileResult cancelled() { return {Status::Cancelled, {}}; }
    static FileResult failed(std::string text) { return {Status::Failed, std::move(text)}; }
    bool isOk() const { return status == Status::Ok; }
};

class ProjectDocument {
public:
    virtual ~ProjectDocument() = default;
    // Reads the project file; on failure (or when the user cancels the search that comes
    // first) the open project stays as it was.
    virtual FileResult openFile(const std::string& path) = 0;
    // Writes the project file; on failure the file on disk is unchanged and the project
    // stays modified.
    virtual FileResult saveFile(const std::string& path) = 0;
    virtual bool isModified() const = 0;
    // Whether another program saved the project's file since it was opened or saved here, so
    // that saving in place would throw its work away.
    virtual bool fileChangedOnDisk() const { return false; }
    // Empties the project: no records, no parameters, not modified.
    virtual void clear() = 0;
};

} // namespace rh
