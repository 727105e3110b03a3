#pragma once
#include <array>
#include <functional>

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

// The main window's fields that several areas read and write.
struct MainFields {
  // Per-mode text memory: the last text of each send mode's send box, and whether it was sent.
  QString GdTextBig, GdTextSmall, JzTextBig, JzTextSmall;
  std::array<bool, 4> TextChanged{};
  double EditPanel = 0;  // the open editor panel, 0 the send screen
  QString HorzText;
  int32_t PixelThreshold = 0xD64000;
  // The auto-close countdown: the seconds being counted down and the ticks counted so far.
  int32_t AutoCloseSeconds = 0;
  int32_t AutoCloseCount = 0;
  // The static row's 11-line parameter records of send modes 2 and 3, rebuilt after each send.
  QString StaticParamsBig, StaticParamsSmall;
  QString DxText;  // the scroll picture-text panel's remembered text
  bool OtherPanelOpen = false;
  int16_t HotLabel = 0;  // highlighted Label2 item + 128; below 128 none
  int16_t Label19Hot = 0;
  // True from the splash to the first showing of the main window.
  bool InStartup = false;
  // The slot index files' display lists, empty until an update of their family in this run.
  QString SlotListBig, SlotListSmall, SlotListZhKj, SlotListJzPic;
  // The font library file chosen by either step of its download, whole.
  Bytes FontLibData;
  QString FontLibPath;
  // The addresses that gave no answer to the earlier static text sender; no screen shows it.
  QString FaultAddrText;
  QString& ModeText(int mode) {
    switch (mode) {
      case 1: return GdTextSmall;
      case 2: return JzTextBig;
      case 3: return JzTextSmall;
      default: return GdTextBig;
    }
  }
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
  MainFields fields;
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
