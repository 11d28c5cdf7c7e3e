/** @file A part of a test run in a child process of its own, under a limit on its memory. */
#pragma once

#include <cstddef>
#include <functional>
#include <string>

/** How the child ended, and what it said. */
struct TChildOutcome {
    /** True when the child ended by itself (not by a signal such as an abort). */
    bool exited = false;
    /** The exit code, or the signal that ended it. */
    int status = 0;
    /** The text the child's part returned. */
    std::string report;

    /** For failure messages: "exited 0: <report>" or "killed by signal 6". */
    std::string Describe() const;
};

/**
 * Forks. The child lowers its address-space limit to what it uses now plus `headroom` bytes,
 * runs `part` and hands the text it returns (or the exception it raised) back, then ends at once,
 * without exit handlers. The parent waits for it. What the child changes stays in the child: it
 * reports what the test needs to see.
 */
TChildOutcome RunInChildWithMemoryLimit(std::size_t headroom, const std::function<std::string()>& part);
/** The same without a limit: for parts that set limits of their own, or end the process. */
TChildOutcome RunInChild(const std::function<std::string()>& part);

/** Lifts the child's limit again (to look at what it kept once the part ran out of memory). */
void LiftMemoryLimit();
/** The address space the process uses now, in bytes. */
std::size_t AddressSpaceInUse();
