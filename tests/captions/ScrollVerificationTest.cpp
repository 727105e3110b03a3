#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>

#include "captions/GbCode.h"
#include "captions/ScrollVerification.h"
#include "common/GbkCodec.h"
#include "tests/support/Harness.h"

namespace capdesk::test {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
QString Gb(int high, int low) { return FromGbk(QByteArray(1, static_cast<char>(high)) + QByteArray(1, static_cast<char>(low))); }

// The send box's text verified on a box that answers with the figures it is given.
class ScrollVerification : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Start();
    h.form1().Get<QCheckBox>("Check8")->setChecked(true);
    h.form1().Get<QRadioButton>("Option2(1)")->setChecked(true);
    h.SetText("Text1", "8");
    h.line.onWrite = [this](SimLine& line, const Bytes& w) {
      if (w.size() == 6 && w[3] == 0x90) line.ArriveAfter(answer, 5);
    };
  }
  void Verify(const QString& text, void (*member)(App&)) {
    h.SetText("RichTextBox1(0)", text);
    h.ForgetLine();
    member(h.app());
  }
  QString Report() { return BoxText(h.app().form2.Get().Widget("RichTextBox1")); }
  Harness h;
  Bytes answer;
};

TEST_F(ScrollVerification, ScrollTextCountsItsCharactersAndSumsItsCodes) {
  // "AB" is sent as A3C1 A3C2: the sum 0A9h, two characters.
  EXPECT_EQ(Get_GdNm_Ljh("AB"), (0xA3 + 0xC1 + 0xA3 + 0xC2) % 256);
  answer = B({(0xA3 + 0xC1 + 0xA3 + 0xC2) % 256, 0x00, 0x02});
  Verify("AB", VerifyScrollText);
  ASSERT_EQ(h.line.writes.size(), 2u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B 08 90 55 00");
  EXPECT_EQ(Hex(h.line.writes[1].bytes), "5A 5B 08 19 10 00");
  EXPECT_FALSE(h.app().form2.Visible());

  answer = B({0x00, 0x00, 0x02});
  Verify("AB", VerifyScrollText);
  EXPECT_EQ(Report(), U("地址码为 8 的设备通信校验失败\r\n"));
}

TEST_F(ScrollVerification, ScrollLinesLeaveOutTheLineBreakBytesOnly) {
  // B0AF F0A1 FF A3C1: cutting "FF" out of the hex text would take a digit of each of the
  // first two codes; the box counts the six code bytes.
  const QString text = Gb(0xB0, 0xAF) + Gb(0xF0, 0xA1) + "\r\nA";
  ASSERT_EQ(TextToGbHexLf(text), "B0AFF0A1FFA3C1");
  answer = B({(0xB0 + 0xAF + 0xF0 + 0xA1 + 0xA3 + 0xC1) % 256, 0x00, 0x06});
  Verify(text, VerifyScrollLines);
  ASSERT_EQ(h.line.writes.size(), 2u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B 08 90 55 01");
  EXPECT_EQ(Hex(h.line.writes[1].bytes), "5A 5B 08 19 10 00");
  EXPECT_FALSE(h.app().form2.Visible());
  EXPECT_TRUE(h.prompter.boxes.empty());
}

}  // namespace
}  // namespace capdesk::test
