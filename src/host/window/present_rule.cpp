#include "host/window/present_rule.hpp"

namespace host {

bool PresentRule::due_while_running(const Picture& picture, Clock::time_point now) const {
  return changed(picture) && now - resumed_at_ >= frame_interval_ &&
         now - presented_at_ >= frame_interval_;
}

bool PresentRule::due_before_waiting(const Picture& picture) const {
  return changed(picture);
}

void PresentRule::presented(const Picture& picture, Clock::time_point now) {
  presented_ = picture;
  presented_at_ = now;
}

bool PresentRule::changed(const Picture& picture) const {
  if (!presented_) return true;
  if (presented_->generation != picture.generation) return true;
  if (presented_->overlays != picture.overlays) return true;
  if (presented_->caret.has_value() != picture.caret.has_value()) return true;
  return picture.caret && (presented_->caret->column != picture.caret->column ||
                           presented_->caret->row != picture.caret->row);
}

}  // namespace host
