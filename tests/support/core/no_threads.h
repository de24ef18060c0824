#pragma once
// Runs work in a forked child in which no thread can be started, the way a process at its
// thread limit finds itself. Tests run as root, where RLIMIT_NPROC is not enforced; instead every
// new thread asks for a stack far larger than the address space the child may use, so
// pthread_create fails with EAGAIN for the program and for the libraries it calls alike.
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <functional>

namespace burgolan::testing {

inline constexpr std::size_t kUnmappableStack = std::size_t(1) << 40; // 1 TiB

// In the calling process: from here on, starting a thread fails.
inline bool forbidNewThreads()
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    const bool stackSet = pthread_attr_setstacksize(&attributes, kUnmappableStack) == 0
        && pthread_setattr_default_np(&attributes) == 0;
    pthread_attr_destroy(&attributes);
    rlimit space{};
    if (!stackSet || getrlimit(RLIMIT_AS, &space) != 0)
        return false;
    space.rlim_cur = rlim_t(kUnmappableStack / 2);
    return setrlimit(RLIMIT_AS, &space) == 0;
}

// Exit code of `work` (0..255) run in a child without threads; -1 when the child died of a
// signal (an abort) or could not be started; -2 when the thread limit could not be set. A child
// still busy after two minutes is ended by its alarm (-1): a hang fails instead of stalling.
inline int exitCodeWithoutThreads(const std::function<int()>& work)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // Die at once on an abort, without the test framework's crash report.
        for (const int fatal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
            std::signal(fatal, SIG_DFL);
        alarm(120);
        _exit(forbidNewThreads() ? work() : 254);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status) == 254 ? -2 : WEXITSTATUS(status);
}

// True when a thread can be started here (the child's limit really holds when this is false).
inline bool threadStarts()
{
    pthread_t thread;
    if (pthread_create(&thread, nullptr, [](void*) -> void* { return nullptr; }, nullptr) != 0)
        return false;
    pthread_join(thread, nullptr);
    return true;
}

} // namespace burgolan::testing
