// rillenhof-reader: a worker that reads audio files for the program. It talks over its
// standard input and output (one socket), so a file that crashes or hangs a tag library
// takes down only this worker; the program starts a fresh one and goes on.
#include "core/audio/ReaderPool.h"

#include <sys/resource.h>
#include <unistd.h>

int main()
{
    // A hostile file must not make the worker eat the machine or leave core files behind.
    const rlimit noCore {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#ifndef __SANITIZE_ADDRESS__ // the sanitizer reserves terabytes of address space for itself
    const rlim_t fourGiB = rlim_t(4) << 30;
    const rlimit memory {fourGiB, fourGiB};
    setrlimit(RLIMIT_AS, &memory);
#endif
    return rh::runReaderWorker(STDIN_FILENO, STDOUT_FILENO);
}
