#pragma once
#include <cstdint>

#include "devices/App.h"

class QTimer;

namespace capdesk {

// After a send from the send screen: tells the boxes to close the caption after Text18's
// seconds (24h) and counts them down in Text18.
void StartAutoClose(App& app);
// False when the port could not be opened (the port error has been shown).
bool SendAutoCloseTime(App& app, uint8_t address, uint8_t n, const Bytes& queue);
// Timer4's tick, once a second.
void AutoCloseTick(App& app);

// Held for a send from the send screen, from its click to its end. A running countdown stops
// for that time: its ticks would otherwise fall in the sender's own waits, and the frames would
// carry fewer seconds than the box showed at the click. A send that starts no countdown of its
// own (a refusal, a port that does not open) lets the held one go on.
class CountdownHold {
 public:
  explicit CountdownHold(App& app);
  ~CountdownHold();
  CountdownHold(const CountdownHold&) = delete;
  CountdownHold& operator=(const CountdownHold&) = delete;

 private:
  QTimer* timer_;
  bool held_;
};

void AttachAutoClose(App& app);

inline constexpr uint32_t kCountdownTint = 0x8080FF;            // light red, &HBBGGRR
inline constexpr uint32_t kWindowBackground = 0x80000005;       // the system window background

}  // namespace capdesk
