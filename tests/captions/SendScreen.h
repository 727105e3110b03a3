#pragma once
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QRadioButton>
#include <QTreeWidget>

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
    EXPECT_EQ(h.prompter.boxes[0].icon, kCritical);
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
  // The one box of a size refusal, with nothing opened or sent.
  void ExpectSizeRefusal(const char* text) {
    ASSERT_EQ(h.prompter.boxes.size(), 1u);
    EXPECT_EQ(h.prompter.boxes[0].text, QString::fromUtf8(text));
    EXPECT_EQ(h.prompter.boxes[0].icon, kNoIcon);
    EXPECT_EQ(h.prompter.boxes[0].buttons, kOkOnly);
    EXPECT_EQ(h.prompter.boxes[0].title, QString());
    EXPECT_TRUE(h.line.writes.empty());
    EXPECT_TRUE(h.line.opens.empty());
  }
  void ExpectQueueRefusal() {
    ASSERT_EQ(h.prompter.boxes.size(), 1u);
    EXPECT_EQ(h.prompter.boxes[0].text,
              QString::fromUtf8("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！"));
    EXPECT_EQ(h.prompter.boxes[0].icon, kCritical);
    EXPECT_EQ(h.prompter.boxes[0].title, QString());
    EXPECT_TRUE(h.line.writes.empty());
  }
  Harness h;
};

using Strings = std::vector<QString>;

}  // namespace capdesk::test
