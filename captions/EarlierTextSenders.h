#pragma once
#include <QString>

#include "devices/App.h"

namespace capdesk {

// Earlier text senders, kept with the window but started by nothing: GB2312 codes of a text to
// the one address in Text1 (0-255), without the address block. Each refuses, with a message
// and before the port is opened, an address box that holds no address and a text too long for
// its length field.

// 30h, 31h, E0h or E1h for mode 0-3: the send box's text as one write of its codes.
void SendScrollCodesLegacy(App& app, int mode);
// 32h or 33h for mode 0-1, each code byte a write of its own; the port as it is. False when it
// refused.
bool SendJzText(App& app, const QString& text, int mode);
// Every code byte of the text a write of its own, on a port already open.
void SendCodesBytewise(App& app, const QString& text);
// SendJzText of the hidden RichTextBox1(1), then a wait for the box's answer; a box that does not
// answer is added to FaultAddrText. Ends with ShowCommError of any port error on the way.
void SendStaticTextLegacy(App& app, int mode);

}  // namespace capdesk
