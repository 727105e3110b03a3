#pragma once
#include "captions/CurrentSendMode.h"
#include "devices/App.h"

namespace capdesk {

// The send-mode screens: the switch run by a pick of Combo8, the scroll and static layouts,
// the per-mode text memory and the send button's caption.
QString FrameCaptionOfMode(App& app);       // "当前发送模式 → " and the mode's name
void SendModeSwitch(App& app);              // Combo8 Click
void ShowGdMode(App& app);
void ShowJzMode(App& app);
void RestoreModeText(App& app, SendMode mode);
QString ModeRecordName(SendMode mode);     // the record of the mode's text: "Fszk_Gdd" …
void StoreModeText(App& app);               // RichTextBox1 Change
void Check5Click(App& app);
void Command8Click(App& app);
void Command26Click(App& app);
void ShowJztwPanel(App& app);
void ShowTextLength(App& app);
void SetTextLength(App& app);

void AttachSendModes(App& app);

}  // namespace capdesk
