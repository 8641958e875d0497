#include "cli/ProgramLock.h"

#include <cstdio>

namespace brontel::cli {

std::unique_ptr<InstanceLock> LockProgramDir(const CliOptions& options)
{
    auto lock = std::make_unique<InstanceLock>(options.programDir);
    switch (lock->outcome()) {
    case InstanceLock::Outcome::Acquired:
        return lock;
    case InstanceLock::Outcome::HeldElsewhere:
        if (lock->heldBy() > 0)
            std::fprintf(stderr, "brontel-cli: another Brontel is already running on %s (lock held by pid %ld)\n",
                         options.programDir.c_str(), static_cast<long>(lock->heldBy()));
        else
            std::fprintf(stderr, "brontel-cli: another Brontel is already running on %s (lock %s is held)\n",
                         options.programDir.c_str(), lock->path().c_str());
        return nullptr;
    case InstanceLock::Outcome::Failed:
        std::fprintf(stderr, "brontel-cli: %s\n", lock->error().c_str());
        return nullptr;
    }
    return nullptr;
}

} // namespace brontel::cli
