#pragma once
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

  QString SaveFilesPath(const QString& file) const { return folder.Path("savefiles/" + file); }
};

}  // namespace capdesk
