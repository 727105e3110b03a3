#pragma once
#include <cstdint>

#include "devices/App.h"

namespace capdesk {

// What the main window keeps between one event and the next, per program.
struct WindowState {
  bool OtherPanelOpen = false;  // the other-functions panel Frame1 is shown
  int16_t HotLabel = 0;         // highlighted Label2 item + 128; below 128 none
  int16_t Label19Hot = 0;
  // True from the splash to the first showing of the main window.
  bool InStartup = false;
};

inline WindowState& Window(App& app) { return app.areas.Get<WindowState>(); }

}  // namespace capdesk
