#pragma once
#include <QString>
#include <array>
#include <cstdint>

#include "common/Bytes.h"
#include "common/SendMode.h"
#include "devices/App.h"

namespace capdesk {

// What the caption senders keep between one click and the next, per program.
struct CaptionsState {
  // Per-mode text memory: the last text of each send mode's send box, and whether it was sent.
  QString GdTextBig, GdTextSmall, JzTextBig, JzTextSmall;
  std::array<bool, 4> TextChanged{};  // by the mode's Index()
  QString& ModeText(SendMode mode) {
    QString* const texts[] = {&GdTextBig, &GdTextSmall, &JzTextBig, &JzTextSmall};
    return *texts[mode.Index()];
  }
  // The horizontal text kept while a box shows it vertically.
  QString HorzText;
  int32_t PixelThreshold = 0xD64000;
  // The auto-close countdown: the seconds being counted down and the ticks counted so far.
  int32_t AutoCloseSeconds = 0;
  int32_t AutoCloseCount = 0;
  // The static row's 11-line parameter records of the two static modes, rebuilt after each send.
  QString StaticParamsBig, StaticParamsSmall;
  QString& StaticParams(SendMode mode) { return mode.CharSize() == 0 ? StaticParamsBig : StaticParamsSmall; }
  QString DxText;  // the scroll picture-text panel's remembered text
  // The slot index files' display lists, empty until an update of their family in this run.
  QString SlotListBig, SlotListSmall, SlotListZhKj, SlotListJzPic;
  // The font library file chosen by either step of its download, whole.
  Bytes FontLibData;
  QString FontLibPath;
  // The addresses that gave no answer to the earlier static text sender; no screen shows it.
  QString FaultAddrText;
};

inline CaptionsState& Captions(App& app) { return app.areas.Get<CaptionsState>(); }

}  // namespace capdesk
