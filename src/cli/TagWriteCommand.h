#pragma once
// The common end of write-tags and write-lyrics: writes the request of every row in scope into
// its MP3 file (or, with --probelauf, only names the files), prints the count, lists the files
// that failed under "Die folgenden Dateien konnten nicht geschrieben werden." and saves the
// project (the written records have their new file size and date).
#include "cli/RowsCommand.h"
#include "core/tagwrite/TagWriteRun.h"

namespace rhcli {

int writeRowsAndFinish(RowsCommand& run, const rh::RequestOf& requestOf, bool trial);

} // namespace rhcli
