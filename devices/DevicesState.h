#pragma once
#include "devices/App.h"

namespace capdesk {

// What lies over the upper part of the main window: the send screen or one of its editor panels.
enum class EditPanel {
  SendScreen,
  ScrollParams,       // the scroll parameters
  StaticPictureText,  // the static picture-text and logo editor
  StartupScroll,      // the start-up scroll and its shortcuts
  ScrollPictureText,  // the scroll picture-text message editor
};

// What the devices area keeps between one event and the next, per program.
struct DevicesState {
  // The window's panel openers set it and its help button reads it; it lives here because the
  // port list's hidden copy (Combo29) brings the window back to the send screen too.
  capdesk::EditPanel EditPanel = capdesk::EditPanel::SendScreen;
  // The port list's item that the label and COM.TXT show, so that a pick that cannot be taken
  // can be put back.
  int ShownPortIndex = 0;
};

inline DevicesState& Devices(App& app) { return app.areas.Get<DevicesState>(); }

}  // namespace capdesk
