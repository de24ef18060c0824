#pragma once
// Two pieces of work at once, one on a second thread: how big towns' fresh memory is first
// touched (and zeroed by the kernel) on both cores.
#include <system_error>
#include <thread>

namespace burgolan {

// Runs `beside` on a new thread while this thread runs `here`, and returns when both are done.
// Without a thread to be had, both run here, one after the other. Neither may throw.
template <typename Beside, typename Here>
void runSideBySide(Beside&& beside, Here&& here)
{
    std::thread other;
    try {
        other = std::thread(beside);
    } catch (const std::system_error&) {
        beside();
    }
    here();
    if (other.joinable())
        other.join();
}

} // namespace burgolan
