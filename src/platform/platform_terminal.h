#pragma once
// Whether the program's error output goes to a terminal, where a progress line written over
// in place can be shown (POSIX isatty); elsewhere it is taken not to be, and nothing is shown.
namespace burgolan {

bool errorOutputIsTerminal();

} // namespace burgolan
