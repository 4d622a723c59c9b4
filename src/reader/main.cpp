// rillenhof-reader: a worker that reads audio files for the program. It talks over its
// standard input and output (one socket), so a file that crashes or hangs a tag library
// takes down only this worker; the program starts a fresh one and goes on.
#include "core/audio/ReaderWorker.h"
#include "core/base/MemoryPolicy.h"

#include <unistd.h>

int main(int argc, char** argv)
{
    rh::keepFreedMemoryForReuse();
    if (!rh::prepareReaderWorker(argc, argv))
        return 1;
    return rh::runReaderWorker(STDIN_FILENO, STDOUT_FILENO);
}
