/*
 * Exercises the font-library download and glyph replacement buttons against a simulated box.
 * FontBox plays the receiving device through the line's write hook: it answers the 90h start
 * frame, records each 91h block header and the data that follows, and acknowledges a block once
 * its 4096 bytes have arrived, unless told to stay silent or answer 56h. Command20 is the start
 * step, which leaves the port open, and Command18 sends the 51 blocks; both take their file from
 * the prompter's queued dialog answer. The glyph tests write a listing or backup file of 288 bytes
 * and check the frame sent for Text6's code.
 */
#include <QDir>
#include <QFile>

#include "captions/CaptionsState.h"
#include "captions/FontLibrary.h"
#include "tests/captions/SendScreen.h"

namespace capdesk::test {
namespace {

// Adding the block index p / 4096 to the pattern makes each 4096-byte block differ from the
// others, so a block sent from the wrong offset would not match.
QByteArray LibraryBytes(int size) {
  QByteArray bytes(size, '\0');
  for (int p = 0; p < size; ++p) bytes[p] = static_cast<char>((p * 7 + p / 4096) & 0xFF);
  return bytes;
}

// A box that takes a font library: 55h after the start frame and after the last byte of each
// block, unless told to stay silent or to answer 56h at one block.
struct FontBox {
  bool answersStart = true;
  int silentAt = -1;
  int wrongAt = -1;
  std::vector<int> headers;
  Bytes data;
  // Bytes still owed to the current block: a 91h header resets it to 4096, and data writes count
  // it down.
  int pending = 0;
  void operator()(SimLine& line, const Bytes& write) {
    // A five-byte write beginning 5A 5B is a frame, with its command in byte 3 and its argument in
    // byte 4.
    const bool head = write.size() == 5 && write[0] == 0x5A && write[1] == 0x5B;
    if (head && write[3] == 0x90) {
      if (answersStart) line.ArriveAfter(B({0x55}), 5);
      return;
    }
    if (head && write[3] == 0x91) {
      headers.push_back(write[4]);
      pending = 4096;
      return;
    }
    data.insert(data.end(), write.begin(), write.end());
    pending -= static_cast<int>(write.size());
    // The reply goes out only when the block's last byte arrives, so a block split into 64-byte
    // slices is answered once.
    if (pending != 0 || headers.back() == silentAt) return;
    line.ArriveAfter(B({headers.back() == wrongAt ? 0x56 : 0x55}), 5);
  }
};

class FontLibrary : public SendScreen {
 protected:
  void SetUp() override {
    SendScreen::SetUp();
    h.line.onWrite = [this](SimLine& line, const Bytes& write) { box(line, write); };
  }
  // Writes a library of the given size and queues its path as the file dialog's next answer.
  QString Choose(int size, const QString& name = "font.bin") {
    h.folder.WriteBytes(name, LibraryBytes(size));
    h.prompter.files.push_back(h.folder.Path(name));
    return h.folder.Path(name);
  }
  void Step(const char* button) {
    h.ForgetLine();
    h.Click(button);
  }
  void ExpectOneBox(const QString& text, MsgIcon icon, const QString& title) {
    ASSERT_EQ(h.prompter.boxes.size(), 1u);
    EXPECT_EQ(h.prompter.boxes[0].text, text);
    EXPECT_EQ(h.prompter.boxes[0].icon, icon);
    EXPECT_EQ(h.prompter.boxes[0].title, title);
  }
  // Block numbers 0 to 50: 51 blocks of 4096 bytes make the full 208896-byte library.
  std::vector<int> AllBlocks() const {
    std::vector<int> all(51);
    for (int i = 0; i < 51; ++i) all[i] = i;
    return all;
  }
  FontBox box;
};

// The start step sends one start frame to the broadcast address, gets its 55h and leaves the port
// open, and the chosen path and the whole file are kept in the captions state.
TEST_F(FontLibrary, TheStartStepLeavesThePortOpenForTheBlocks) {
  const QString path = Choose(208896);
  Step("Command20");
  EXPECT_EQ(Writes(), Strings({"5A 5B FF 90 00"}));
  EXPECT_TRUE(h.prompter.boxes.empty());
  EXPECT_EQ(h.line.opens.size(), 1u);
  EXPECT_EQ(h.line.closes, 0);
  EXPECT_TRUE(app().comm.PortOpen());
  ASSERT_EQ(h.prompter.dialogs.size(), 1u);
  EXPECT_EQ(h.prompter.dialogs[0].filter, "All files (*.bin)|*.bin");
  EXPECT_EQ(h.prompter.dialogs[0].initialDir, h.folder.Path());
  EXPECT_EQ(BoxText("RichTextBox1(0)"), path);
  EXPECT_EQ(Captions(app()).FontLibPath, path);
  EXPECT_EQ(Captions(app()).FontLibData.size(), 208896u);
}

// The block step reuses the port left open, so it makes no open of its own. Each block takes 65
// writes, a header plus 4096 / 64 = 64 slices, and one 20 ms pause is counted per block.
TEST_F(FontLibrary, TheBlockStepSendsFiftyOneAcknowledgedBlocks) {
  Choose(208896);
  Step("Command20");
  const QString path = Choose(208896);
  Step("Command18");
  EXPECT_TRUE(h.line.opens.empty());  // the start step's port
  EXPECT_EQ(box.headers, AllBlocks());
  const QByteArray file = LibraryBytes(208896);
  EXPECT_EQ(box.data, Bytes(file.begin(), file.end()));
  // Each header is a write of its own, its block follows in slices of 64.
  ASSERT_EQ(h.line.writes.size(), 51u * 65u);
  EXPECT_EQ(Hex(h.line.writes[0].bytes), "5A 5B FF 91 00");
  EXPECT_EQ(Hex(h.line.writes[65].bytes), "5A 5B FF 91 01");
  EXPECT_EQ(Hex(h.line.writes[50 * 65].bytes), "5A 5B FF 91 32");
  EXPECT_EQ(h.line.writes[66].bytes, Bytes(file.begin() + 4096, file.begin() + 4096 + 64));  // block 1 is bytes 4096-
  EXPECT_EQ(std::count(h.clock.sleeps.begin(), h.clock.sleeps.end(), 20), 51);
  EXPECT_EQ(h.line.closes, 1);
  EXPECT_FALSE(app().comm.PortOpen());
  ExpectOneBox(QString::fromUtf8("下载完成"), MsgIcon::Critical, "ok");
  EXPECT_EQ(BoxText("RichTextBox1(0)"), path);
}

// The operator closes the main window during the download: the close waits until the last block
// is acknowledged and "下载完成" has been shown; nothing goes out after the shut-down.
TEST_F(FontLibrary, ACloseDuringTheDownloadIsCarriedOutOnceTheDownloadHasEnded) {
  Choose(208896);
  Step("Command20");
  Choose(208896);
  h.line.onWrite = [this](SimLine& line, const Bytes& write) {
    box(line, write);
    if (box.headers.size() == 1 && write.size() == 5) h.CloseMainWindowAtNextEvents();
  };
  Step("Command18");
  EXPECT_FALSE(h.MainWindowClosed());
  EXPECT_EQ(box.headers, AllBlocks());
  ExpectOneBox(QString::fromUtf8("下载完成"), MsgIcon::Critical, "ok");
  EXPECT_FALSE(h.folder.Exists("savefiles/end_fs_mode.txt"));  // the exit's records: not yet
  // The write count is taken before the main loop runs, so the test can show that the exit sends
  // nothing more.
  const size_t writes = h.line.writes.size();
  h.RunMainLoop();
  EXPECT_TRUE(h.MainWindowClosed());
  EXPECT_TRUE(h.folder.Exists("savefiles/end_fs_mode.txt"));
  EXPECT_EQ(h.line.writes.size(), writes);
  EXPECT_EQ(h.prompter.boxes.size(), 1u);
}

TEST_F(FontLibrary, TheBlockStepRunsWithoutAStartStep) {
  Choose(208896);
  Step("Command18");
  EXPECT_EQ(h.line.opens.size(), 1u);
  EXPECT_EQ(h.clock.sleeps.front(), 5);  // OpenComm's pause
  EXPECT_EQ(box.headers.size(), 51u);
  ExpectOneBox(QString::fromUtf8("下载完成"), MsgIcon::Critical, "ok");
}

// The cases are a silent block and a 56h block in the middle, a silent first block and a 56h last
// block. The unused field is -1, so max gives the failing block number, which must be the last
// header sent and the number named in the error.
TEST_F(FontLibrary, ABlockWithoutItsAcknowledgementEndsTheDownload) {
  struct Case {
    int silentAt, wrongAt;
  };
  for (const Case c : {Case{17, -1}, Case{-1, 17}, Case{0, -1}, Case{-1, 50}}) {
    box = FontBox{};
    box.silentAt = c.silentAt;
    box.wrongAt = c.wrongAt;
    const int failing = std::max(c.silentAt, c.wrongAt);
    Choose(208896);
    Step("Command18");
    ASSERT_FALSE(box.headers.empty());
    EXPECT_EQ(box.headers.back(), failing);  // nothing after it
    EXPECT_EQ(h.line.closes, 1);
    ExpectOneBox(QString::fromUtf8("返回错误2  ") + QString::number(failing), MsgIcon::Critical, QString::fromUtf8("错误"));
  }
}

// Block 3's last byte is never answered, so the time from the last write to the end, less the
// close's 105 ms, must fall between 5500 and 5510 ms.
TEST_F(FontLibrary, ASilentBlockIsAwaitedFiveAndAHalfSeconds) {
  box.silentAt = 3;
  Choose(208896);
  Step("Command18");
  const int64_t lastWrite = h.line.writes.back().at;
  // The close's 100 ms settle and 5 ms follow the wait.
  EXPECT_GT(h.clock.NowMs() - 105 - lastWrite, 5500);
  EXPECT_LE(h.clock.NowMs() - 105 - lastWrite, 5510);
}

// answersStart is false in both rounds. In the second round every write is answered 56h instead,
// and either way the port is closed with the same error.
TEST_F(FontLibrary, AStartWithoutItsGoAheadClosesThePort) {
  for (bool answers : {false, true}) {
    box = FontBox{};
    box.answersStart = false;
    if (answers) h.line.onWrite = [](SimLine& line, const Bytes&) { line.ArriveAfter(B({0x56}), 5); };
    Choose(208896);
    Step("Command20");
    EXPECT_EQ(Writes(), Strings({"5A 5B FF 90 00"}));
    if (!answers) {
      EXPECT_GT(h.clock.NowMs() - h.line.writes[0].at, 58550);
    }
    EXPECT_EQ(h.line.closes, 1);
    EXPECT_FALSE(app().comm.PortOpen());
    ExpectOneBox(QString::fromUtf8("返回错误1"), MsgIcon::Critical, QString::fromUtf8("错误"));
  }
}

// Only 51 blocks are sent, and the bytes after 208896 in a 300000-byte file are ignored.
TEST_F(FontLibrary, ALongerFileSendsItsFirst208896Bytes) {
  Choose(300000);
  Step("Command18");
  const QByteArray file = LibraryBytes(208896);
  EXPECT_EQ(box.data, Bytes(file.begin(), file.end()));
  EXPECT_EQ(box.headers.size(), 51u);
}

// Fifty blocks and a half would leave the box with half a font: nothing is sent.
TEST_F(FontLibrary, AShortLibraryIsRefusedBeforeAnythingIsSent) {
  for (const char* button : {"Command20", "Command18"}) {
    // Sizes 0, 1 and one byte short of 208896 are each refused, and the message carries the actual
    // size.
    for (int size : {0, 1, 208895}) {
      Choose(size);
      Step(button);
      EXPECT_TRUE(h.line.opens.empty()) << button << size;
      EXPECT_TRUE(h.line.writes.empty()) << button << size;
      ExpectOneBox(QString::fromUtf8("字库文件太短：应有208896字节（51块，每块4096字节），所选文件只有%1字节。没有发送任何数据。").arg(size),
                   MsgIcon::Critical, QString::fromUtf8("错误"));
    }
  }
}

// A 4096-byte file chosen for the block step is refused, and the port that the start step left
// open is closed with nothing written.
TEST_F(FontLibrary, AShortLibraryAfterAStartClosesThePortItLeftOpen) {
  Choose(208896);
  Step("Command20");
  ASSERT_TRUE(app().comm.PortOpen());
  Choose(4096, "short.bin");
  Step("Command18");
  EXPECT_TRUE(h.line.writes.empty());
  EXPECT_EQ(h.line.closes, 1);
  EXPECT_FALSE(app().comm.PortOpen());
}

// An empty dialog queue stands for a cancelled dialog and leaves the box unchanged. A path that
// does not exist is still shown and stored, but nothing is opened.
TEST_F(FontLibrary, NoFileChosenOrAMissingOneDoesNothing) {
  for (const char* button : {"Command20", "Command18"}) {
    h.SetText("RichTextBox1(0)", "typed");
    Step(button);  // the dialog cancelled
    EXPECT_EQ(BoxText("RichTextBox1(0)"), "typed");
    h.prompter.files.push_back(h.folder.Path("gone.bin"));
    Step(button);
    EXPECT_EQ(BoxText("RichTextBox1(0)"), h.folder.Path("gone.bin"));
    EXPECT_EQ(Captions(app()).FontLibPath, h.folder.Path("gone.bin"));
    EXPECT_TRUE(h.line.opens.empty());
    EXPECT_TRUE(h.prompter.boxes.empty());
  }
}

// A directory with a library's name cannot be read as a file, so both steps name it in an error
// and open nothing.
TEST_F(FontLibrary, AFileThatCannotBeReadIsNamedAndNothingIsSent) {
  ASSERT_TRUE(QDir().mkpath(h.folder.Path("folder.bin")));
  for (const char* button : {"Command20", "Command18"}) {
    h.prompter.files.push_back(h.folder.Path("folder.bin"));
    Step(button);
    EXPECT_TRUE(h.line.opens.empty());
    ExpectOneBox(QString::fromUtf8("无法读取字库文件：") + h.folder.Path("folder.bin"), MsgIcon::Critical, QString::fromUtf8("错误"));
  }
}

TEST_F(FontLibrary, APortThatDoesNotOpenIsReportedAndNothingIsSent) {
  h.line.openRule = [](const QString&) { return OpenResult::Busy; };
  for (const char* button : {"Command20", "Command18"}) {
    Choose(208896);
    Step(button);
    EXPECT_TRUE(h.line.writes.empty());
    ExpectOneBox(QString::fromUtf8("串口COM1已被其它程序占用"), MsgIcon::Critical, QString::fromUtf8("警告！"));
  }
}

// gai.txt as an assembler listing of the glyph: 12 lines of 24 bytes.
QString Listing(const Bytes& cell) {
  // Two header lines come first, then each DB line lists 24 bytes as two uppercase hex digits with
  // an H suffix and ends with a semicolon.
  QString text = QString::fromUtf8("; 湾 48x48\r\nGLYPH:\r\n");
  for (size_t row = 0; row < cell.size(); row += 24) {
    text += "    DB ";
    for (size_t i = row; i < row + 24; ++i) text += QStringLiteral("%1H ").arg(cell[i], 2, 16, QChar('0')).toUpper();
    text += ";\r\n";
  }
  return text;
}

// 288 bytes hold one 48 by 48 one-bit glyph, and 255 - i wraps past zero in uint8_t.
Bytes Cell() {
  Bytes cell(288);
  for (size_t i = 0; i < cell.size(); ++i) cell[i] = static_cast<uint8_t>(255 - i);
  return cell;
}

// The backup format is the cell's hex text broken every 96 digits, which is 48 bytes a line, each
// ended by CR LF.
QString HexLines(const Bytes& cell) {
  const QString hex = ToHexText(cell);
  QString text;
  for (qsizetype at = 0; at < hex.size(); at += 96) text += hex.mid(at, 96) + "\r\n";
  return text;
}

// A glyph frame is the header with the two code bytes, then the 288 bytes in slices of 64: four
// full slices and one of 32.
Strings GlyphWrites(const QString& code, const Bytes& cell) {
  Strings writes{"5A 5B FF 48 " + code};
  for (size_t at = 0; at < cell.size(); at += 64)
    writes.push_back(Hex(Bytes(cell.begin() + at, cell.begin() + std::min<size_t>(at + 64, cell.size()))));
  return writes;
}

class GlyphReplacement : public SendScreen {};

// The listing's glyph goes out for Text6's code as the fixture leaves it, CD E5, and the port is
// closed afterwards without a box.
TEST_F(GlyphReplacement, ModifySendsTheListingsGlyphForTheCodeOfText6) {
  h.folder.WriteText("gai.txt", Listing(Cell()));
  h.Click("Command13(0)");
  EXPECT_EQ(Writes(), GlyphWrites("CD E5", Cell()));
  EXPECT_EQ(h.line.closes, 1);
  EXPECT_FALSE(app().comm.PortOpen());
  EXPECT_TRUE(h.prompter.boxes.empty());
}

TEST_F(GlyphReplacement, RestoreSendsTheBackupAsItStands) {
  h.folder.WriteText("backup_char.txt", HexLines(Cell()));
  h.SetText("Text6", QString::fromUtf8("中文"));
  h.Click("Command13(1)");
  EXPECT_EQ(Writes(), GlyphWrites("D6 D0", Cell()));
}

// Both files are removed before each case. A missing file, a listing without DB, 287 bytes, a
// non-hex first digit or a leading space each leave the port unopened with no box shown.
TEST_F(GlyphReplacement, MissingOrIncompleteListingsSendNothing) {
  struct Case {
    const char* button;
    const char* file;
    QString content;
  };
  const QString hex = ToHexText(Cell());
  const Case cases[] = {
      {"Command13(0)", nullptr, {}},
      {"Command13(1)", nullptr, {}},
      {"Command13(0)", "gai.txt", hex},                         // no DB
      {"Command13(0)", "gai.txt", "DB " + hex.left(574)},       // a byte short
      {"Command13(1)", "backup_char.txt", hex.left(575)},
      {"Command13(1)", "backup_char.txt", "G" + hex.mid(1)},    // not a hex digit
      {"Command13(1)", "backup_char.txt", " " + hex},
  };
  for (const Case& c : cases) {
    TempFolder& f = h.folder;
    QFile::remove(f.Path("gai.txt"));
    QFile::remove(f.Path("backup_char.txt"));
    if (c.file) f.WriteText(c.file, c.content);
    h.Click(c.button);
    EXPECT_TRUE(h.line.opens.empty()) << c.button << c.content.left(8).toStdString();
    EXPECT_TRUE(h.prompter.boxes.empty());
  }
}

TEST_F(GlyphReplacement, AnEmptyText6HasNoCodeToReplace) {
  h.folder.WriteText("backup_char.txt", HexLines(Cell()));
  h.SetText("Text6", "");
  h.Click("Command13(1)");
  EXPECT_TRUE(h.line.opens.empty());
}

// With true, the text up to a DB directive, the H suffixes and any trailing characters are
// skipped. With false, the same DB prefix makes the input unreadable.
TEST(GlyphCellOf, TakesTheFirst576DigitsOfWhatIsLeft) {
  const QString hex = ToHexText(Cell());
  EXPECT_EQ(GlyphCellOf({hex + "00FF"}, false), Cell());
  EXPECT_EQ(GlyphCellOf({hex.left(100), hex.mid(100)}, false), Cell());  // the dump's lines joined
  EXPECT_EQ(GlyphCellOf({"xx;DB " + hex.left(100) + "H;", "DB\t" + hex.mid(100) + "Hzz"}, true), Cell());
  // A glyph byte DBh is data, not the directive.
  Bytes withDb = Cell();
  withDb[0] = withDb[1] = 0xDB;
  EXPECT_EQ(GlyphCellOf({"DB DBH DBH " + hex.mid(4)}, true), withDb);
  EXPECT_EQ(GlyphCellOf({"DB " + hex}, false), std::nullopt);
}

// A DB that ends its line is the directive too; its data starts on the next line.
TEST(GlyphCellOf, ADirectiveAtTheEndOfItsLineTakesTheDataOfTheNext) {
  const QString hex = ToHexText(Cell());
  EXPECT_EQ(GlyphCellOf({"GLYPH:", "    DB", hex.left(288), "DB", hex.mid(288)}, true), Cell());
  EXPECT_EQ(GlyphCellOf({"GLYPH: DB", hex}, true), Cell());
  EXPECT_EQ(GlyphCellOf({"GLYPH: DB\n" + hex}, true), Cell());  // a lone LF ends a line as well
  Bytes withDb = Cell();
  withDb[0] = 0xDB;
  EXPECT_EQ(GlyphCellOf({"DB", "DBH " + hex.mid(2)}, true), withDb);
}

// Each DB stands alone on its line with its 24 bytes on the next, the layout that GlyphCellOf was
// shown to accept above, now sent end to end.
TEST_F(GlyphReplacement, AListingWhoseDataStartsOnTheLineAfterItsDirective) {
  QString listing = QString::fromUtf8("; 湾 48x48\r\nGLYPH:\r\n");
  const QString hex = ToHexText(Cell());
  for (qsizetype at = 0; at < hex.size(); at += 48) {
    listing += "    DB\r\n";
    for (qsizetype i = at; i < at + 48; i += 2) listing += hex.mid(i, 2) + "H ";
    listing += ";\r\n";
  }
  h.folder.WriteText("gai.txt", listing);
  h.Click("Command13(0)");
  EXPECT_EQ(Writes(), GlyphWrites("CD E5", Cell()));
}

}  // namespace
}  // namespace capdesk::test
