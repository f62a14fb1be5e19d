#include "host/window/aim.hpp"

#include <algorithm>
#include <string>

namespace host {

std::string typed_angle(int tenths) {
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text += '.';
    text += static_cast<char>('0' + tenths % 10);
  }
  return text;
}

std::vector<screen::Key> Aim::pointer_down(std::optional<int> tenths) {
  if (!tenths) return {};
  dragging_ = true;
  return preview(*tenths);
}

std::vector<screen::Key> Aim::pointer_moved(std::optional<int> tenths) {
  if (!dragging_) return {};
  if (!tenths) {
    dragging_ = false;  // dropped until the pointer goes down again
    return drop();
  }
  return preview(*tenths);
}

std::vector<screen::Key> Aim::pointer_up() {
  if (!dragging_) return {};
  dragging_ = false;
  previewed_.reset();
  ++version_;
  return {screen::Key::of(screen::Key::Code::enter)};
}

std::vector<screen::Key> Aim::step(int tenths, int from) {
  return preview(std::clamp(previewed_.value_or(from) + tenths, 0, 900));
}

void Aim::line_ended() {
  dragging_ = false;
  if (!previewed_) return;
  previewed_.reset();
  ++version_;
}

std::vector<screen::Key> Aim::preview(int tenths) {
  if (previewed_ == tenths) return {};
  previewed_ = tenths;
  ++version_;
  std::vector<screen::Key> keys{screen::Key::of(screen::Key::Code::escape)};
  for (const char ch : typed_angle(tenths))
    keys.push_back(screen::Key::text(static_cast<char32_t>(ch)));
  return keys;
}

std::vector<screen::Key> Aim::drop() {
  if (!previewed_) return {};
  previewed_.reset();
  ++version_;
  return {screen::Key::of(screen::Key::Code::escape)};
}

}  // namespace host
