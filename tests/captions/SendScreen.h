#pragma once
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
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
  Harness h;
};

using Strings = std::vector<QString>;

}  // namespace capdesk::test
