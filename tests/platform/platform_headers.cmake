# Fails when a source file under SOURCE_DIR/src includes a header of one operating system
# outside src/platform/, where each such call has its small file and its fallback.
#   cmake -DSOURCE_DIR=<checkout> -P platform_headers.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<checkout> -P platform_headers.cmake")
endif()
set(system_headers
  "(sys|linux|asm|mach|arpa|netinet|CoreFoundation)/[^>\"]+"
  "unistd\\.h" "fcntl\\.h" "malloc\\.h" "windows\\.h" "winbase\\.h" "io\\.h" "direct\\.h"
  "dlfcn\\.h" "pthread\\.h" "poll\\.h" "termios\\.h" "dirent\\.h" "pwd\\.h" "grp\\.h"
  "spawn\\.h" "sched\\.h" "strings\\.h" "libgen\\.h")
list(JOIN system_headers "|" alternatives)
set(include_line "^[ \t]*#[ \t]*include[ \t]*[<\"](${alternatives})[>\"]")

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
list(LENGTH sources looked_at)
if(looked_at EQUAL 0)
  message(FATAL_ERROR "no sources under ${SOURCE_DIR}/src")
endif()
set(found "")
foreach(source ${sources})
  if(source MATCHES "^src/platform/")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "${include_line}")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(APPEND found "\n  ${source}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "System headers outside src/platform/ (call a function of src/platform/platform_*.h instead):${found}")
endif()
message(STATUS "No system headers outside src/platform/ in ${looked_at} files")
