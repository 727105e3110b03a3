#pragma once
#include <QString>

#include "devices/App.h"

namespace capdesk {

// The PC's index of what was last put in each family of the box's save positions: one line a
// position, "[07]:" and a description, in savefiles/DXD.TXT, DXX.TXT, ZhKj16.TXT or JzPic.TXT.
// None of them shows a message; a file that cannot be read or written is skipped.

// Line slot (1-30) of DXD.TXT (name "DXD") or DXX.TXT (any other name); the family's list goes
// into the send box when the send mode uses the same character size.
void UpdateSlotRecord(App& app, const QString& name, int slot, const QString& description);
// Line slot (1-16) of ZhKj16.TXT.
void UpdateZhKjSlot(App& app, int slot, const QString& description);
// Position slot (0-11) of JzPic.TXT, on line slot + 1.
void UpdateJzPicSlot(App& app, int slot, const QString& description);

void LoadSlotRecords(App& app, const QString& name);
void LoadJzPicSlots(App& app);  // also shows its list in the send box
void LoadZhKjSlots(App& app);

// "[0k]:" below 10, "[k]:" from 10 on.
QString SlotPrefix(int k);
inline constexpr const char* kUnknownSlot = "计算机无信息记录(设备端未知)";

}  // namespace capdesk
