#pragma once

namespace capdesk {

// One of the program's own waits for window events: a pump, a message box, a dialog, a drop-down
// list. Whatever the window system delivers while one of them runs arrives in the middle of the
// handler that waits, never between two handlers.
class EventWait {
 public:
  EventWait() { ++depth_; }
  ~EventWait() { --depth_; }
  EventWait(const EventWait&) = delete;
  EventWait& operator=(const EventWait&) = delete;
  static bool Running() { return depth_ > 0; }

 private:
  static inline int depth_ = 0;
};

// "Let window events run": the real one pumps the Qt event loop once.
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void Run() = 0;
};

class QtEventPump : public EventPump {
 public:
  void Run() override;
};

}  // namespace capdesk
