#pragma once
// Why an object archive (a project file or a dragged record stream) could not be read.
#include <string>

namespace rh {

enum class ArchiveError {
    None,
    Truncated,        // the data ends inside an element, or a length is larger than the rest
    BadObjectTag,     // a tag that cannot start the object expected here
    BadClassIndex,    // a class reference to an index that is no class
    WrongClass,       // a class other than the one expected here
    UnknownSchema,    // a schema number this program cannot read
    ObjectReference,  // a reference to an object read before where a new object belongs
};

// The German description of an error, for messages.
std::string archiveErrorText(ArchiveError error);

} // namespace rh
