/** @file A part of a test run in a forked child under an address-space limit. */
#include "support/child_process.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <fstream>
#include <stdexcept>

// Runs a function in a forked child and brings its text back through a pipe, along with how the
// child ended. The memory-limited form wraps the same path and sets the limit inside the child, so
// the test process keeps its own. An exception in the part becomes exit code 1 with its message as
// the report.
std::string TChildOutcome::Describe() const
{
    if (!exited) return "killed by signal " + std::to_string(status);
    return "exited " + std::to_string(status) + ": " + report;
}

std::size_t AddressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    // The first number in statm is the total mapped size in pages, the quantity RLIMIT_AS limits.
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

namespace {

void WriteAll(int fd, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        // A pipe may accept only part of the text, so the rest is offered again from where it
        // stopped.
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace

TChildOutcome RunInChildWithMemoryLimit(std::size_t headroom, const std::function<std::string()>& part)
{
    return RunInChild([&] {
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        // Only the soft limit: the part may lift it again to look at what it kept.
        limit.rlim_cur = AddressSpaceInUse() + headroom;
        if (setrlimit(RLIMIT_AS, &limit) != 0) throw std::runtime_error("no limit");
        return part();
    });
}

TChildOutcome RunInChild(const std::function<std::string()>& part)
{
    TChildOutcome outcome;
    int ends[2];
    if (pipe(ends) != 0) {
        outcome.report = "no pipe";
        return outcome;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        int code = 0;
        std::string report;
        try {
            report = part();
        } catch (const std::exception& error) {
            code = 1;
            report = std::string("exception: ") + error.what();
        } catch (...) {
            code = 1;
            report = "exception";
        }
        WriteAll(ends[1], report);
        // Leaves without running the exit handlers and static destructors inherited from the
        // parent.
        _exit(code);
    }
    // While the parent holds a write end open, its read loop would never see the end of the
    // report.
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        outcome.report = "no child";
        return outcome;
    }
    char block[4096];
    // Reading comes before waitpid: a child with a report larger than the pipe's buffer would
    // otherwise block in write while the parent waits for it.
    for (ssize_t n; (n = read(ends[0], block, sizeof block)) > 0;)
        outcome.report.append(block, static_cast<std::size_t>(n));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    outcome.exited = WIFEXITED(status);
    // The number is an exit code or a signal, depending on exited.
    outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return outcome;
}

void LiftMemoryLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    // A process may raise its soft limit up to the hard one without privileges.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_AS, &limit);
}
