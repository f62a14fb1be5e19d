// The stop signals on Windows: the console's events (Ctrl+C, Ctrl+Break, the console closing)
// ask the run to stop.
#include "system/stop_signals.hpp"

#include <windows.h>

#include <csignal>

namespace host {
namespace {

// Windows has no signals for these: a console sends its program events instead, Ctrl+C and
// Ctrl+Break, and the console's closing, the user's logging off and the shutting down.
volatile std::sig_atomic_t stopped = 0;
// The thread that catch_stop_signals() ran on, the program's own, whose waiting read or write
// (a pipe nobody empties or fills) an event cancels: Windows runs the handler on a thread of
// its own.
HANDLE main_thread = nullptr;

void stop() {
  stopped = 1;
  if (main_thread != nullptr) ::CancelSynchronousIo(main_thread);
}

BOOL WINAPI on_console_event(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      stop();
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // Windows ends the process once this returns: the wait gives the run the few seconds
      // Windows allows to end and write its outputs, and the process ends when it has.
      stop();
      ::Sleep(4500);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void catch_stop_signals() {
  if (main_thread == nullptr) {
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(),
                      &main_thread, 0, FALSE, DUPLICATE_SAME_ACCESS);
  }
  ::SetConsoleCtrlHandler(on_console_event, TRUE);
}

bool stop_requested() {
  return stopped != 0;
}

int stop_descriptor() {
  return -1;
}

bool wait_writable(int /*fd*/) {
  return true;
}

void release_stop_signals() {
  ::SetConsoleCtrlHandler(on_console_event, FALSE);
}

}  // namespace host
