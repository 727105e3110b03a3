#pragma once
#include <QString>
#include <cstdint>

#include "devices/App.h"

namespace capdesk {

// The verification queries of the scroll text in the send box RichTextBox1(0); the rest of the
// family is in devices/Verification.h.
void VerifyScrollText(App& app);   // its GB2312 codes
void VerifyScrollLines(App& app);  // its line-broken codes without the line breaks

// The sum modulo 256 of the GB2312 codes of GdStr (the send box's text).
uint8_t Get_GdNm_Ljh(const QString& GdStr);

}  // namespace capdesk
