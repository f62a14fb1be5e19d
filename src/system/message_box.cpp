#include "system/message_box.hpp"

#include <windows.h>

#include <atomic>

#include "system/utf16.hpp"

namespace host {
namespace {

std::atomic<bool> shown_error{false};

}  // namespace

void show_message_box(BoxKind kind, std::string_view title, std::string_view text, void* owner) {
  const UINT icon = kind == BoxKind::error ? MB_ICONERROR : MB_ICONINFORMATION;
  if (kind == BoxKind::error) shown_error = true;
  ::MessageBoxW(static_cast<HWND>(owner), to_utf16(text).c_str(), to_utf16(title).c_str(),
                MB_OK | icon | MB_SYSTEMMODAL | MB_SETFOREGROUND);
}

bool error_box_shown() {
  return shown_error;
}

}  // namespace host
