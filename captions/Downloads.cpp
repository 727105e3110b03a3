#include "captions/Downloads.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

#include "captions/CaptionsState.h"
#include "captions/SlotRecords.h"
#include "captions/TextRender.h"
#include "devices/LineClick.h"
#include "devices/SendTarget.h"
#include "devices/StatusBox.h"

namespace capdesk {

Bytes SendBuffer;

namespace {

// Longest rows of cells a box keeps, by size.
constexpr int kMaxBigCells = 41;
constexpr int kMaxSmallCells = 94;
constexpr int kMaxPicturePixels = 96256;

int Index(const App& app, const QString& name) { return app.form1.Get<QComboBox>(name)->currentIndex(); }
bool Ticked(const App& app, const QString& name) { return app.form1.Get<QCheckBox>(name)->isChecked(); }

struct Choice {
  uint8_t charSize = 0;
  int C = kBigCell;
  uint8_t slot = 0;
};

Choice PanelChoice(const App& app) {
  Choice c;
  c.charSize = Index(app, "Combo10(0)") == 0 ? 0 : 1;
  c.C = c.charSize == 0 ? kBigCell : kSmallCell;
  c.slot = static_cast<uint8_t>(Index(app, "Combo10(3)"));
  return c;
}

// A list of the panel with nothing chosen gives no byte to send.
bool ListsChosen(App& app, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (Index(app, QString::fromUtf8(name)) < 0) {
      app.prompter.TellError(QString::fromUtf8("请先选择字符大小、字符垂直调整、缩放和保存位置"));
      return false;
    }
  return true;
}

QString TooManyCells(const Choice& c, int cells) {
  const QString head = c.C == kBigCell ? QString::fromUtf8("大号字不能存入超过41个字符，")
                                       : QString::fromUtf8("小号字不能存入超过94个字符，");
  return head + QString::fromUtf8("当前共有") + QString::number(cells) + QString::fromUtf8("字符");
}

// The box keeps at most 41 big or 94 small cells in a position.
bool CellsFit(App& app, const Choice& c, int width) {
  const int cells = width / c.C;
  if (cells <= (c.C == kBigCell ? kMaxBigCells : kMaxSmallCells)) return true;
  app.prompter.Tell(TooManyCells(c, cells), MsgIcon::Critical, QString());
  return false;
}

QString WithoutTrailingBreaks(QString text) {
  while (text.endsWith('\r') || text.endsWith('\n')) text.chop(1);
  return text;
}

void RecordSlot(App& app, const Choice& c, const QString& description) {
  UpdateSlotRecord(app, QString::fromLatin1(c.charSize == 0 ? "DXD" : "DXX"), c.slot + 1, description);
}

// The slot index tells what reached the boxes: its line is written once the data block went
// out, not for a download that stopped at an empty queue, a port that would not open or a lost line.
void SendDownload(App& app, const Choice& c, int cells, const QString& description) {
  if (!GetSendAddr(app)) return;
  if (!app.link.OpenComm()) return;
  const uint8_t show = Ticked(app, "Check3") ? 1 : 0;
  app.link.SendBytes(Cmd81_Download(app.sendAddr, static_cast<uint8_t>(cells), c.charSize, c.slot, show));
  app.link.WaitSendDone();
  app.link.SendBytes(SendBuffer);
  app.link.HandOverHeld();
  RecordSlot(app, c, description);
  app.prompter.Tell(QString::fromUtf8("操作完成！"), MsgIcon::None, QString());
  app.link.CloseComm();
}

// Full-width letters and digits of a file name in their narrow forms.
QString NarrowLettersAndDigits(QString name) {
  for (QChar& ch : name) {
    const char16_t u = ch.unicode();
    if ((u >= 0xFF10 && u <= 0xFF19) || (u >= 0xFF21 && u <= 0xFF3A) || (u >= 0xFF41 && u <= 0xFF5A))
      ch = QChar(static_cast<char16_t>(u - 0xFEE0));
  }
  return name;
}

QString FileNameOf(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  return NarrowLettersAndDigits(path.mid(cut + 1));
}

// The picture's own size against the cell height and the box's pixel limit.
bool PictureFits(App& app, const Choice& c, int width, int height) {
  QString refusal;
  if (c.C == kBigCell && height > kBigCell)
    refusal = QString::fromUtf8("选择大号字符时图片的高度不能大于48像素，当前图片高度为") + QString::number(height) +
              QString::fromUtf8("像素");
  else if (c.C == kSmallCell && height > kSmallCell)
    refusal = QString::fromUtf8("选择小号字符时图片的高度不能大于32像素，当前图片高度为") + QString::number(height) +
              QString::fromUtf8("像素");
  else if (static_cast<int64_t>(width) * height > kMaxPicturePixels)
    refusal = QString::fromUtf8("这张图片太大了，图片的最大像素不能大于96256像素");
  if (refusal.isEmpty()) return true;
  app.prompter.Tell(refusal, MsgIcon::None, QString());
  HideStatus(app);
  return false;
}

// The picture padded with white to whole cells, one cell row high.
void PadToCells(Canvas& canvas, int C) {
  int width = canvas.ScaleWidth();
  if (width % C != 0) width += C - width % C;
  canvas.SetSize(width, C);
}

}  // namespace

Bytes GlyphCell(const Canvas& canvas, int k, int C, int32_t threshold) {
  Bytes cell;
  cell.reserve(C * C / 8);
  for (int y = 0; y < C; ++y)
    for (int x = k * C; x < k * C + C; x += 8) {
      uint8_t byte = 0;
      for (int b = 0; b < 8; ++b)
        if (IsInk(canvas.Point(x + b, y), threshold)) byte |= static_cast<uint8_t>(0x80 >> b);
      cell.push_back(byte);
    }
  return cell;
}

Bytes CellTrailer(int N, uint8_t pairHi, uint8_t pairLo) {
  Bytes trailer = {0x01, static_cast<uint8_t>(N), static_cast<uint8_t>(N), 0xA1, 0xF2};
  for (int i = 0; i < N; ++i) {
    trailer.push_back(pairHi);
    trailer.push_back(pairLo);
  }
  return trailer;
}

void PackCells(const Canvas& canvas, int C, int32_t threshold, uint8_t pairLo) {
  const int N = canvas.ScaleWidth() / C;
  SendBuffer.clear();
  SendBuffer.reserve(static_cast<size_t>(N) * C * C / 8 + 5 + 2 * N);
  for (int k = 0; k < N; ++k) {
    const Bytes cell = GlyphCell(canvas, k, C, threshold);
    SendBuffer.insert(SendBuffer.end(), cell.begin(), cell.end());
  }
  const Bytes trailer = CellTrailer(N, 0xA1, pairLo);
  SendBuffer.insert(SendBuffer.end(), trailer.begin(), trailer.end());
}

void Command2Click(App& app) {
  if (!ListsChosen(app, {"Combo10(0)", "Combo10(1)", "Combo10(2)", "Combo10(3)"})) return;
  const Choice c = PanelChoice(app);
  Canvas canvas = Canvas::DrawBox(app);
  canvas.SetPicture(QImage());
  QWidget* text7 = app.form1.Widget("Text7");
  const QString text = WithoutTrailingBreaks(BoxText(text7));
  // The six spaces give the last line room to its right.
  SetBoxText(text7, text + QString(6, ' '));
  const bool drawn = DrawGdText(app, app.form1.Get<QComboBox>("Combo11")->currentText(), c.C,
                                static_cast<float>(Index(app, "Combo10(2)") - 20), Index(app, "Combo10(1)") - 20,
                                Ticked(app, "Check1"));
  SetBoxText(text7, text);
  if (!drawn) {
    app.prompter.TellError(QString::fromUtf8("字符缩得太小，无法生成点阵"));
    return;
  }
  const int width = canvas.ScaleWidth();
  if (!CellsFit(app, c, width)) return;
  Captions(app).DxText = BoxText(text7);
  PackCells(canvas, c.C, Captions(app).PixelThreshold, kCharacterPair);
  SendDownload(app, c, width / c.C, QString(Captions(app).DxText).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
}

void Command24Click(App& app) {
  if (!ListsChosen(app, {"Combo10(0)", "Combo10(3)"})) return;
  const Choice c = PanelChoice(app);
  Canvas canvas = Canvas::DrawBox(app);
  canvas.SetUp();
  const ChosenPicture chosen = LoadChosenPicture(app, canvas, FileNameOf);
  if (!chosen.loaded) {
    // A file that is no picture hides the status box after its message.
    if (!chosen.path.isEmpty()) HideStatus(app);
    return;
  }
  if (!PictureFits(app, c, canvas.ScaleWidth(), canvas.ScaleHeight())) return;
  PadToCells(canvas, c.C);
  const int width = canvas.ScaleWidth(), height = canvas.ScaleHeight();
  if (!CellsFit(app, c, width)) return;
  PackCells(canvas, c.C, Captions(app).PixelThreshold, kPicturePair);
  SendDownload(app, c, width / c.C,
               QString::fromUtf8("(图片") + QString::number(width) + QStringLiteral(" x ") + QString::number(height) +
                   QStringLiteral(") ") + FileNameOf(chosen.path));
}

void AttachDownloads(App& app) {
  // The message editor shows its lines as typed: a long line scrolls, it is not wrapped; both
  // scroll bars stand.
  auto* text7 = app.form1.Get<QPlainTextEdit>("Text7");
  text7->setLineWrapMode(QPlainTextEdit::NoWrap);
  text7->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  const std::pair<const char*, void (*)(App&)> buttons[] = {{"Command2", Command2Click}, {"Command24", Command24Click}};
  for (const auto& [name, click] : buttons) OnLineClick(app, QString::fromUtf8(name), click);
}

}  // namespace capdesk
