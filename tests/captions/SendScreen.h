#pragma once
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QTreeWidget>
#include <functional>

#include "common/ListClick.h"
#include "tests/support/Harness.h"

namespace capdesk::test {

// The program started on a simulated line, with the send screen at hand.
class SendScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Start();
    Mode(0);
    h.ForgetLine();
  }
  App& app() { return h.app(); }
  void Mode(int mode) { ClickList(h.form1().Get<QComboBox>("Combo8"), mode); }
  void Target(int option) { h.form1().Get<QRadioButton>(QStringLiteral("Option2(%1)").arg(option))->setChecked(true); }
  void AddRow(int code, bool checked) {
    auto* row = new QTreeWidgetItem(h.form1().Get<QTreeWidget>("ListView1"));
    row->setText(0, QString::number(code));
    row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  }
  void Queue(std::initializer_list<int> codes) {
    for (int c : codes) AddRow(c, true);
    Target(2);
  }
  void Tick(const QString& name, bool on) { h.form1().Get<QCheckBox>(name)->setChecked(on); }
  void Send(const QString& text, int button = 0) {
    h.SetText("RichTextBox1(0)", text);
    h.ForgetLine();
    h.Click(QStringLiteral("Command25(%1)").arg(button));
  }
  std::vector<QString> Writes() const {
    std::vector<QString> out;
    for (const auto& w : h.line.writes) out.push_back(Hex(w.bytes));
    return out;
  }
  QString BoxText(const QString& name) { return capdesk::BoxText(h.form1().Widget(name)); }
  QStringList Messages() const { return h.prompter.Texts(); }
  void ExpectOneError(const QString& text) {
    ASSERT_EQ(h.prompter.boxes.size(), 1u);
    EXPECT_EQ(h.prompter.boxes[0].text, text);
    EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(h.prompter.boxes[0].title, QString::fromUtf8("错误"));
  }
  // A picture file of one colour in the program folder.
  QString PictureFile(int w, int hgt, QRgb fill = qRgb(255, 255, 255), const QString& name = "pic.bmp") {
    QImage image(w, hgt, QImage::Format_RGB32);
    image.fill(fill);
    const QString path = h.folder.Path() + "/" + name;
    image.save(path, "BMP");
    return path;
  }
  // A file in the program folder whose content is no picture.
  QString FileThatIsNoPicture(const QString& name) {
    const QString path = h.folder.Path() + "/" + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("not a picture");
    return path;
  }
  // The one box of a size refusal, with nothing opened or sent.
  void ExpectSizeRefusal(const char* text) {
    ASSERT_EQ(h.prompter.boxes.size(), 1u);
    EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8(text));
    EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(h.prompter.boxes[0].buttons, MsgButtons::OkOnly);
    EXPECT_EQ(h.prompter.boxes[0].title, QString());
    EXPECT_TRUE(h.line.writes.empty());
    EXPECT_TRUE(h.line.opens.empty());
  }
  // Everything written after the first write, joined: a picture's bitmap as the box receives it.
  Bytes AfterHeader() const {
    Bytes all;
    for (size_t i = 1; i < h.line.writes.size(); ++i)
      all.insert(all.end(), h.line.writes[i].bytes.begin(), h.line.writes[i].bytes.end());
    return all;
  }
  // Pictures of one colour for a picture sender, each refused with its text or (nullptr) sent
  // padded to whole 16 pixels.
  struct SizeCase {
    int w, hgt;
    const char* refusal;
  };
  void ExpectSizeCases(std::initializer_list<SizeCase> cases, const std::function<void(const QString& path)>& send) {
    for (const SizeCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.w << " x " << c.hgt);
      send(PictureFile(c.w, c.hgt));
      if (c.refusal) {
        ExpectSizeRefusal(c.refusal);
        EXPECT_FALSE(h.form1().IsVisible("Text11"));
      } else {
        EXPECT_TRUE(h.prompter.boxes.empty());
        EXPECT_EQ(AfterHeader().size(), static_cast<size_t>((c.w + 15) / 16 * 2 * c.hgt));
      }
    }
  }
  void ExpectQueueRefusal() {
    ASSERT_EQ(h.prompter.boxes.size(), 1u);
    EXPECT_EQ(h.prompter.boxes[0].text,
              QString::fromUtf8("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！"));
    EXPECT_EQ(h.prompter.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(h.prompter.boxes[0].title, QString());
    EXPECT_TRUE(h.line.writes.empty());
  }
  Harness h;
};

using Strings = std::vector<QString>;

}  // namespace capdesk::test
