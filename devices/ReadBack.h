#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "common/Bytes.h"
#include "devices/App.h"

namespace capdesk {

// Reading back from one box what it holds. ReadCaptionInfo and Get_JzZm each run as one device
// operation of their own (app.link.RunOperation): call them from a click handler, not from
// inside another operation.

// The caption-info read (84h FE): the scroll caption and the display settings of the box whose
// address is in Text1, shown as a report in the second window, or a message when it fails.
void ReadCaptionInfo(App& app);

// The static-caption read (90h 55h 09h) of the box Dzm: the text to show, never a message box.
// The address comes from CheckedSpecifiedAddress: when that gives none, there is nothing to read.
QString Get_JzZm(App& app, uint8_t Dzm);
// The same inside an operation that already holds the line (the other-functions panel's item).
QString Get_JzZmOnLine(App& app, uint8_t Dzm);

// A second 84h text read with the argument p; no control invokes it.
QString ReadDeviceText(App& app, uint8_t p);

// The background-effect names of the caption-info report; every name begins with one blank.
QString BgEffectName(int code);

// The report of a caption-info read from its 3-byte head and its L + 39 remaining bytes;
// addressText is Text1 exactly as typed.
QString CaptionInfoReport(const QString& addressText, const Bytes& head, const Bytes& rest);

// GB2312 codes, two bytes a character, high byte first; an odd last byte is dropped.
QString DecodeGbPairs(const Bytes& codes, size_t byteCount);

// Command16 (the diagnostic read with Combo6) and Command1 (the 4096-byte read).
void AttachReadBack(App& app);

}  // namespace capdesk
