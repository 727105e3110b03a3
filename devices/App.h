#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "common/Clock.h"
#include "common/EventPump.h"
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

// What every operation of the program works with: the seams, the port, the two windows, the
// module-level address block (SendAddr, AddrQueue) and the store of each area's own state.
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

  QByteArray SaveFilesPath(const QString& file) const { return folder.Path("savefiles/" + file); }
};

}  // namespace capdesk
