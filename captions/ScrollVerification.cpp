#include "captions/ScrollVerification.h"

#include <algorithm>

#include "captions/GbCode.h"
#include "devices/Verification.h"

namespace capdesk {
namespace {

QString SendBoxText(App& app) { return BoxText(app.form1.Widget("RichTextBox1(0)")); }

}  // namespace

uint8_t Get_GdNm_Ljh(const QString& GdStr) {
  return static_cast<uint8_t>(ByteSum(FromHexText(TextToGbHex(GdStr))));
}

void VerifyScrollText(App& app) {
  const QString text = SendBoxText(app);
  const Bytes codes = FromHexText(TextToGbHex(text));
  RunVerification(app, {kVerifyScrollText, Get_GdNm_Ljh(text), static_cast<int>(codes.size() / 2)});
}

void VerifyScrollLines(App& app) {
  Bytes codes = FromHexText(TextToGbHexLf(SendBoxText(app)));
  // The line breaks are the bytes FFh; no GB2312 code byte is FFh. Cutting "FF" out of the hex
  // text instead would also cut the digits of two neighbouring codes such as B0AF F0A1.
  codes.erase(std::remove(codes.begin(), codes.end(), uint8_t{0xFF}), codes.end());
  RunVerification(app, {kVerifyScrollLines, ByteSum(codes), static_cast<int>(codes.size())});
}

}  // namespace capdesk
