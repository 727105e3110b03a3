/*
 * Tests the address scan behind the Command28 button, and the older one-address probes, against a
 * simulated serial line and clock. Each Scan test writes an address book (data.txt, an address
 * line then a name line per row) and a string of check marks into the harness folder, starts the
 * program and clicks. It then checks the frames written, the recorded sleeps, the beeps, and the
 * report text that form2 shows. The SimBox on the harness line answers for the addresses in its
 * present set, and answersWith overrides a box's reply byte.
 */
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTreeWidget>
#include <map>

#include "devices/DeviceScan.h"
#include "devices/Form1Enabled.h"
#include "tests/support/Harness.h"
#include "tests/support/SimBox.h"

namespace capdesk::test {
namespace {

// Turns UTF-8 literals into QString so the Chinese texts compare equal to what the program shows.
QString U(const char* s) { return QString::fromUtf8(s); }

// The trailer that every report ends with, whether or not any box stayed silent;
// EveryBoxAnsweringStillShowsTheCheckList shows it with zero unconnected boxes.
const char* const kCheckList =
    "如果错误请检查：\r\n"
    "① RS485(RS232)通信连线是否连接好？\r\n"
    "② 通信端口及波特率是否设置正确？\r\n"
    "③ 各无线数传模块是否连接好？\r\n"
    "④ 各无线数传模块参数是否设置正确？\r\n"
    "⑤ 以太网转RS485(RS232)模块是否连接好？\r\n"
    "⑥ 以太网转RS485(RS232)模块参数是否设置正确？\r\n"
    "⑦ 或者重新扫描试试\r\n"
    "⑧ 其它没料到的问题 …，自己无法解决可联系供应商\r\n";

class Scan : public ::testing::Test {
 protected:
  // The book's rows as data.txt holds them, with their check marks.
  void Start(const QString& data, const QString& flags) {
    // Both files are written before h.Start because the program reads the book and its check marks
    // at start-up.
    h.folder.WriteText("data.txt", data);
    h.folder.WriteText("savefiles/Lv1Checked.TXT", flags);
    h.Start();
    // Called once start-up is done, so later assertions see only the line traffic caused by the
    // test's own actions.
    h.ForgetLine();
  }
  QRadioButton* Option(int i) { return h.form1().Get<QRadioButton>(QStringLiteral("Option2(%1)").arg(i)); }
  // The scan report is the text of form2's RichTextBox1.
  QString Report() { return BoxText(h.app().form2.Get().Widget("RichTextBox1")); }
  bool ReportShown() { return h.app().form2.Visible(); }
  Harness h;
  SimBox box{h.line};
};

// Rows at addresses 1, 3, 5 and 9; with the flags "1011" address 3 is unchecked, which is why
// three queries go out and not four.
const char* const kRows159 = "1\r\nA\r\n3\r\nB\r\n5\r\nC\r\n9\r\nD\r\n";

TEST_F(Scan, OnlyTheBoxThatAnswersWithItsOwnAddressIsConnected) {
  Start(kRows159, "1011");
  box.present = {1, 5, 9};
  // Box 1 is present but replies 0x55 instead of its own address 0x01, so the report counts it as
  // unconnected.
  box.answersWith = {{1, 0x55}};
  // With 9 removed, only box 5 answers with its own address.
  box.present.erase(9);
  h.Click("Command28");
  // The third byte of each query is the checked address, in book order: 01, 05, 09.
  ASSERT_EQ(h.line.writes.size(), 3u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B 01 16 01 02");
  EXPECT_EQ(Hex(h.line.writes[1].bytes), "5A 5B 05 16 01 02");
  EXPECT_EQ(Hex(h.line.writes[2].bytes), "5A 5B 09 16 01 02");
  ASSERT_TRUE(ReportShown());
  EXPECT_EQ(Report(), U("您共选择了3个设备\r\n"
                        "已连接设备：1个\r\n"
                        "未连接设备：2个\r\n"
                        "\r\n"
                        "已连接设备地址码包括：[5]、\r\n"
                        "\r\n"
                        "未连接设备地址码包括：[1]、[9]、\r\n"
                        "\r\n") +
                          U(kCheckList));
  // Form1 stays disabled while the report is up.
  EXPECT_FALSE(Form1Enabled(h.app()));
  // The three beeps come from the report, not from the queries.
  EXPECT_EQ(h.prompter.beeps, 3);
  // The scan closes the port it opened, exactly once.
  EXPECT_FALSE(h.app().comm.PortOpen());
  EXPECT_EQ(h.line.closes, 1);
}

// The report's beeps let window events run while the scan still holds the line: a second click on
// the scan button then starts nothing but a beep, and the report stays the only usable window.
TEST_F(Scan, ASecondScanClickDuringTheReportsBeepsStartsNothing) {
  Start(kRows159, "1011");
  box.present = {5};
  QWidget* scan = h.form1().Widget("Command28");
  // The click is queued, so it runs only when the scan lets window events through during the first
  // report beep, while the line is still held.
  h.prompter.onBeep = [&] {
    if (h.prompter.beeps == 1) QMetaObject::invokeMethod(scan, "click", Qt::QueuedConnection);
  };
  h.Click("Command28");
  h.prompter.onBeep = nullptr;
  // Still three queries, so the queued click did not start a second scan.
  EXPECT_EQ(h.line.writes.size(), 3u);
  EXPECT_EQ(h.prompter.beeps, 4);  // the report's three and the refused click's
  EXPECT_TRUE(ReportShown());
  EXPECT_FALSE(Form1Enabled(h.app()));
}

TEST_F(Scan, EachQueryWaitsForItsReplyOrThreeHundredAndOneQuietMilliseconds) {
  Start(kRows159, "1011");
  box.present = {5};
  h.Click("Command28");
  // open 5; per address 2 + write + 2, the reply wait, 51; the report's beeps; the close.
  EXPECT_EQ(h.clock.sleeps, std::vector<int64_t>({5, 2, 2, 51, 2, 2, 51, 2, 2, 51, 50, 50, 100, 5}));
  // The gap after box 1's query holds 2 ms, the full 301 ms quiet wait, 51 and 2, which is more
  // than 356 ms in total.
  const int64_t silent = h.line.writes[1].at - h.line.writes[0].at;
  // Box 5 replies, which ends its wait early, so its gap stays under 2 + 301 + 51 + 2 = 356 ms.
  const int64_t answered = h.line.writes[2].at - h.line.writes[1].at;
  EXPECT_GT(silent, 2 + 301 + 51 + 2);
  EXPECT_LT(answered, 2 + 301 + 51 + 2);
}

// Box 5 answers 320 ms after its query, when the scan has counted it silent and is pausing
// before box 9: the late byte is thrown away, not taken for box 9's answer.
TEST_F(Scan, ALateAnswerIsNotCountedForTheNextBox) {
  Start(kRows159, "1011");
  // Box 1 never answers; box 5 answers after 320 ms, past the 301 ms wait; box 9 answers after 5
  // ms.
  const std::map<int, int> answerAfterMs = {{5, 320}, {9, 5}};
  h.line.onWrite = [&](SimLine& line, const Bytes& w) {
    // w[2] is the address byte of the query, so each box replies with its own address.
    const auto delay = answerAfterMs.find(w[2]);
    if (delay != answerAfterMs.end()) line.ArriveAfter(Bytes{w[2]}, delay->second);
  };
  h.Click("Command28");
  ASSERT_EQ(h.line.writes.size(), 3u);
  EXPECT_EQ(Hex(h.line.writes[2].bytes), "5A 5B 09 16 01 02");  // the bytes on the line are the same
  EXPECT_TRUE(Report().startsWith(U("您共选择了3个设备\r\n"
                                    "已连接设备：1个\r\n"
                                    "未连接设备：2个\r\n"
                                    "\r\n"
                                    "已连接设备地址码包括：[9]、\r\n"
                                    "\r\n"
                                    "未连接设备地址码包括：[1]、[5]、\r\n")))
      << Report().toStdString();
}

TEST_F(Scan, EveryBoxAnsweringStillShowsTheCheckList) {
  // Only the first row (address 1) is checked, so the report lists one connected and zero
  // unconnected boxes.
  Start(kRows159, "1");
  box.present = {1};
  h.Click("Command28");
  EXPECT_EQ(Report(), U("您共选择了1个设备\r\n已连接设备：1个\r\n未连接设备：0个\r\n\r\n已连接设备地址码包括：[1]、\r\n\r\n"
                        "未连接设备地址码包括：\r\n\r\n") +
                          U(kCheckList));
}

TEST_F(Scan, TheOperatorsSendTargetIsSelectedAgainAfterwards) {
  // A fresh Harness for each starting target, since the selected option and the saved file both
  // come from start-up.
  for (int before : {0, 1, 2}) {
    Harness fresh;
    fresh.folder.WriteText("data.txt", kRows159);
    // The flags "01" check only address 3.
    fresh.folder.WriteText("savefiles/Lv1Checked.TXT", "01");
    fresh.Start();
    SimBox boxes(fresh.line, {3});
    auto option = [&](int i) { return fresh.form1().Get<QRadioButton>(QStringLiteral("Option2(%1)").arg(i)); };
    option(before)->setChecked(true);
    // Drops start-up traffic so the scan's single query is the only write counted.
    fresh.line.writes.clear();
    fresh.Click("Command28");
    ASSERT_EQ(fresh.line.writes.size(), 1u) << before;
    EXPECT_EQ(Hex(fresh.line.writes[0].bytes), "5A 5B 03 16 01 02");  // never broadcast
    // Whatever target was selected before the scan, the same option is checked again afterwards.
    EXPECT_TRUE(option(before)->isChecked()) << before;
    // The saved target file holds the index of the option that was selected before the scan.
    EXPECT_EQ(fresh.folder.ReadText("savefiles/Gb_Dl_Dz.TXT"), QString::number(before));
    EXPECT_TRUE(fresh.app().form2.Visible());
  }
}

TEST_F(Scan, NoCheckedRowGivesOnlyTheQueueMessage) {
  // No row is checked, so the scan stops at the message before opening the port.
  Start(kRows159, "0000");
  Option(1)->setChecked(true);
  h.Click("Command28");
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, U("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！"));
  EXPECT_TRUE(h.line.opens.empty());
  EXPECT_FALSE(ReportShown());
  EXPECT_TRUE(Option(1)->isChecked());
}

TEST_F(Scan, APortThatCannotOpenEndsTheScanWithTheTargetRestored) {
  Start(kRows159, "1");
  // Every open attempt reports the port as busy; the message names COM1.
  h.line.openRule = [](const QString&) { return OpenResult::Busy; };
  h.Click("Command28");
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].text, U("串口COM1已被其它程序占用"));
  EXPECT_TRUE(h.line.writes.empty());
  EXPECT_FALSE(ReportShown());
  // Option 0 is checked again after the failed open.
  EXPECT_TRUE(Option(0)->isChecked());
}

TEST_F(Scan, ALineLostMidScanEndsWithItsMessageThePortClosedAndTheTargetRestored) {
  Start(kRows159, "1");
  // The line disappears at the first write, so the scan ends with a single warning box instead of
  // a report.
  h.line.goneOnWrite = true;
  h.Click("Command28");
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].title, U("警告！"));
  EXPECT_FALSE(h.app().comm.PortOpen());
  EXPECT_FALSE(ReportShown());
  EXPECT_TRUE(Option(0)->isChecked());
}

// PingAddr and PingAddrNotFF each query one address with a 12 frame that ends in two zero bytes.
TEST_F(Scan, TheOlderProbesAskOneAddressWithTwelveHex) {
  Start(kRows159, "");
  box.present = {5};
  // The probes do not open the port themselves, so the link is opened first.
  ASSERT_TRUE(h.app().link.OpenComm());
  EXPECT_TRUE(PingAddr(h.app(), "5"));
  EXPECT_FALSE(PingAddr(h.app(), "9"));
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B 05 12 00 00");
  EXPECT_EQ(Hex(h.line.writes[1].bytes), "5A 5B 09 12 00 00");
  const int64_t before = h.clock.NowMs();
  EXPECT_FALSE(PingAddr(h.app(), "9"));
  // A silent address costs between 250 and 300 ms of simulated time.
  EXPECT_GE(h.clock.NowMs() - before, 250);
  EXPECT_LT(h.clock.NowMs() - before, 300);
  // A silent address counts as there for the FF test; only an FF answer does not.
  EXPECT_TRUE(PingAddrNotFF(h.app(), "9"));
  // A box at 255 now answers FF, which PingAddrNotFF counts as not there.
  box.present.insert(0xFF);
  EXPECT_FALSE(PingAddrNotFF(h.app(), "255"));
  // A byte left on the line from before is no answer of the silent box.
  h.line.Arrive(Bytes{0x09}, h.clock.NowMs());
  EXPECT_FALSE(PingAddr(h.app(), "9"));
  h.line.Arrive(Bytes{0xFF}, h.clock.NowMs());
  EXPECT_TRUE(PingAddrNotFF(h.app(), "9"));
  // A text that is no address byte sends nothing.
  const size_t writes = h.line.writes.size();
  EXPECT_FALSE(PingAddr(h.app(), "abc"));
  EXPECT_EQ(h.line.writes.size(), writes);
}

// CollectFailedAddrs probes every row of the book regardless of check marks. It puts the silent
// codes at the front of the list and empties the rest, overwriting any old contents, and stores
// their count as text in slot 255. Here 3 and 5 answer, giving {"1", "9", "", …, "2"}.
TEST_F(Scan, CollectFailedAddrsListsTheSilentRowsOfTheWholeBook) {
  Start(kRows159, "");
  box.present = {3, 5};
  FailedAddrList failed;
  failed.fill("old");
  CollectFailedAddrs(h.app(), failed);
  EXPECT_EQ(failed[0], "1");
  EXPECT_EQ(failed[1], "9");
  EXPECT_EQ(failed[2], "");
  EXPECT_EQ(failed[254], "");
  EXPECT_EQ(failed[255], "2");
  EXPECT_TRUE(h.app().comm.PortOpen());  // as it always did: the caller closes
  bool found = false;
  IsFailedAddr(failed, "9", found);
  EXPECT_TRUE(found);
  IsFailedAddr(failed, "5", found);
  EXPECT_FALSE(found);
  // IsFailedAddr searches only the first count entries: with a count of 1 only "1" is looked at,
  // so "9" is not found.
  failed[255] = "1";
  IsFailedAddr(failed, "9", found);
  EXPECT_FALSE(found);
}

TEST_F(Scan, CollectFailedAddrsNeverProbesACodeThatIsNoAddress) {
  // "07" and "1.5" are codes that are no address, so only row 5 is probed; boxes 7 and 2 are
  // present yet are never asked.
  Start("07\r\nA\r\n1.5\r\nB\r\n5\r\nC\r\n", "");
  box.present = {7, 2, 5};
  FailedAddrList failed;
  CollectFailedAddrs(h.app(), failed);
  ASSERT_EQ(h.line.writes.size(), 1u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B 05 12 00 00");
  // No box can answer a code that is no address: both rows are silent.
  EXPECT_EQ(failed[0], "07");
  EXPECT_EQ(failed[1], "1.5");
  EXPECT_EQ(failed[255], "2");
}

// SendCmdF7Legacy puts F7 in the address position and the Text1 value in the last byte (12 → 0C),
// then closes the port after a 10 ms pause.
TEST_F(Scan, TheF7FrameCarriesTheAddressBox) {
  Start("", "");
  h.SetText("Text1", "12");
  SendCmdF7Legacy(h.app());
  ASSERT_EQ(h.line.writes.size(), 1u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B F7 00 00 0C");
  EXPECT_FALSE(h.app().comm.PortOpen());
  EXPECT_EQ(h.clock.sleeps.back(), 10);
  h.line.writes.clear();
  h.SetText("Text1", "");
  // With an empty Text1 nothing is written and an error box titled 错误 appears.
  SendCmdF7Legacy(h.app());
  EXPECT_TRUE(h.line.writes.empty());
  ASSERT_EQ(h.prompter.boxes.size(), 1u);
  EXPECT_EQ(h.prompter.boxes[0].title, U("错误"));
}

}  // namespace
}  // namespace capdesk::test
