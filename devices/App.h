#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "common/Clock.h"
#include "common/CmdFrame.h"
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "common/Prompter.h"
#include "common/SettingsRecord.h"
#include "devices/Form2.h"
#include "link/CommPort.h"
#include "link/SerialLink.h"

namespace capdesk {

// Each area's own state, one object of each type, made on first use and kept for as long as the
// program. Every area declares its state and the function that reaches it in its own
// <Area>State.h, so this header knows none of the areas above it.
class AreaStates {
 public:
  template <class State>
  State& Get() {
    std::shared_ptr<void>& slot = states_[std::type_index(typeid(State))];
    if (!slot) slot = std::make_shared<State>();
    return *static_cast<State*>(slot.get());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
};

// What every operation of the program works with: the seams, the port, the two windows and
// the module-level address block (SendAddr, AddrQueue).
struct App {
  Clock& clock;
  Prompter& prompter;
  EventPump& pump;
  ProgramFolder& folder;
  RecordStore& records;
  CommPort& comm;
  SerialLink& link;
  Form& form1;
  Form2Host& form2;
  AddrBlock sendAddr;
  AreaStates areas;
  // The static caption sender of the send button: wraps the send box's text, shows the busy
  // text and sends it to sendAddr on the open port. False when the wrap refused the text (it has
  // said why, hidden the status box and closed the port). Set by the static caption sender.
  std::function<bool(App&)> sendStatic;
  // The slot index of the character and picture downloads (UpdateSlotRecord): the record name
  // ("DXD" big, "DXX" small), the position 1-30 and its description. Set by the slot records.
  std::function<void(App&, const QString&, int, const QString&)> updateSlotRecord;
  // The two read-backs of the other-functions panel, set by the read-back: the static caption of
  // a box as text (Get_JzZm), and the caption-info report (ReadCaptionInfo). The panel runs each
  // as an operation that holds the line; unset, the panel's item does nothing.
  std::function<QString(App&, uint8_t address)> getJzZm;
  std::function<void(App&)> readCaptionInfo;

  QString SaveFilesPath(const QString& file) const { return folder.Path("savefiles/" + file); }
};

}  // namespace capdesk
