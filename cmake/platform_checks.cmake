# What the system offers beyond Qt and the standard library, for the small files in src/platform/
# that wrap it (platform_*.cpp): each check sets a definition on its own file only, and each file
# has a fallback for a system without it. BURGOLAN_PORTABLE takes every fallback, as a system with
# none of these would (Windows), so that the fallbacks are built and tested here too.
include(CheckCXXSymbolExists)
include(CheckCXXSourceCompiles)

set(BURGOLAN_PLATFORM_SOURCES
  ${CMAKE_SOURCE_DIR}/src/platform/platform_fd_path.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/platform_file_reads.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/platform_links.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/platform_memory.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/platform_plain_file.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/platform_terminal.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/platform_writeback.cpp)

# check(VARIABLE FILE): the result of the check already made into VARIABLE, as a definition of
# src/platform/FILE, 0 in a portable build.
function(burgolan_platform_definition variable file)
  if(BURGOLAN_PORTABLE OR NOT ${variable})
    set(value 0)
  else()
    set(value 1)
  endif()
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/${file} APPEND PROPERTY COMPILE_DEFINITIONS ${variable}=${value})
endfunction()

if(NOT BURGOLAN_PORTABLE)
  # Huge pages for the town's pixels, and faulting pages in ahead of a decoder (Linux).
  check_cxx_symbol_exists(MADV_HUGEPAGE "sys/mman.h" BURGOLAN_HAVE_MADV_HUGEPAGE)
  check_cxx_symbol_exists(MADV_POPULATE_WRITE "sys/mman.h" BURGOLAN_HAVE_MADV_POPULATE_WRITE)
  # The page size and the physical memory (POSIX, with a common extension).
  check_cxx_symbol_exists(_SC_PHYS_PAGES "unistd.h" BURGOLAN_HAVE_SYSCONF_PAGES)
  # Giving the heap's free memory back (glibc).
  check_cxx_symbol_exists(malloc_trim "malloc.h" BURGOLAN_HAVE_MALLOC_TRIM)
  # Early write-back (Linux) and waiting for the disk (POSIX).
  check_cxx_symbol_exists(sync_file_range "fcntl.h" BURGOLAN_HAVE_SYNC_FILE_RANGE)
  check_cxx_symbol_exists(fdatasync "unistd.h" BURGOLAN_HAVE_FDATASYNC)
  # Hard links (POSIX).
  check_cxx_symbol_exists(link "unistd.h" BURGOLAN_HAVE_POSIX_LINK)
  # Reads at offsets (POSIX), and whether error output is a terminal.
  check_cxx_symbol_exists(pread "unistd.h" BURGOLAN_HAVE_PREAD)
  check_cxx_symbol_exists(isatty "unistd.h" BURGOLAN_HAVE_ISATTY)
  # Opening a name without following a link at it, and asking the open file what it is.
  check_cxx_source_compiles([[
    #include <fcntl.h>
    #include <sys/stat.h>
    #include <unistd.h>
    int main() {
        const int fd = open("x", O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        struct stat status {};
        return fstat(fd, &status) + int(status.st_mtim.tv_nsec) + ftruncate(fd, 0);
    }]] BURGOLAN_HAVE_POSIX_NOFOLLOW)
  # An open file's name in /proc (Linux).
  check_cxx_source_compiles([[
    #include <fcntl.h>
    #include <unistd.h>
    #ifndef __linux__
    #error no /proc/self/fd
    #endif
    int main() { return close(open("x", O_RDONLY | O_CLOEXEC | O_NONBLOCK)); }]] BURGOLAN_HAVE_PROC_SELF_FD)
endif()

burgolan_platform_definition(BURGOLAN_HAVE_MADV_HUGEPAGE platform_memory.cpp)
burgolan_platform_definition(BURGOLAN_HAVE_MADV_POPULATE_WRITE platform_memory.cpp)
burgolan_platform_definition(BURGOLAN_HAVE_SYSCONF_PAGES platform_memory.cpp)
burgolan_platform_definition(BURGOLAN_HAVE_MALLOC_TRIM platform_memory.cpp)
burgolan_platform_definition(BURGOLAN_HAVE_SYNC_FILE_RANGE platform_writeback.cpp)
burgolan_platform_definition(BURGOLAN_HAVE_FDATASYNC platform_writeback.cpp)
burgolan_platform_definition(BURGOLAN_HAVE_POSIX_LINK platform_links.cpp)
burgolan_platform_definition(BURGOLAN_HAVE_PREAD platform_file_reads.cpp)
burgolan_platform_definition(BURGOLAN_HAVE_ISATTY platform_terminal.cpp)
burgolan_platform_definition(BURGOLAN_HAVE_POSIX_NOFOLLOW platform_plain_file.cpp)
burgolan_platform_definition(BURGOLAN_HAVE_PROC_SELF_FD platform_fd_path.cpp)
