#pragma once
#include "devices/App.h"

namespace capdesk {

// What the devices area keeps between one event and the next, per program.
struct DevicesState {
  // The open editor panel, 0 the send screen. The window's panel openers set it and its help
  // button reads it; it lives here because the port list's hidden copy (Combo29) brings the
  // window back to the send screen too.
  double EditPanel = 0;
};

inline DevicesState& Devices(App& app) { return app.areas.Get<DevicesState>(); }

}  // namespace capdesk
