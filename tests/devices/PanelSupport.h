/*
 * Fixture for tests of the other-functions panel, which run on the simulated line. SetUp starts
 * the harness, opens the panel through Label8 and then forgets the line. The helpers click a panel
 * item, check a radio option, add a list row or read a saved record. Writes lists the line's
 * recorded writes as hex strings in the order they were sent.
 */
#pragma once
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTreeWidget>

#include "tests/support/Harness.h"

namespace capdesk::test {

inline QString U(const char* s) { return QString::fromUtf8(s); }

// The main window after start-up with the other-functions panel open, nothing on the line yet.
class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Start();
    ClickOn(h.form1().Widget("Label8"));
    // Forgetting after the click keeps the panel's own opening out of every test's line record.
    h.ForgetLine();
  }
  void Item(int index) { ClickOn(h.form1().Widget(QStringLiteral("Label2(%1)").arg(index))); }
  void Target(int option) { h.form1().Get<QRadioButton>(QStringLiteral("Option2(%1)").arg(option))->setChecked(true); }
  // The tree widget owns each new row. Column 0 holds the code as text together with its check
  // box.
  void AddRow(int code, bool checked) {
    auto* row = new QTreeWidgetItem(h.form1().Get<QTreeWidget>("ListView1"));
    row->setText(0, QString::number(code));
    row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  }
  void ChoosePortClosed() { h.form1().Get<QComboBox>("Combo1")->setCurrentIndex(0); }
  QString Record(const char* file) { return h.folder.ReadText(QStringLiteral("savefiles/") + file); }
  Form& F2() { return h.app().form2.Get(); }
  std::vector<QString> Writes() const {
    std::vector<QString> out;
    for (const auto& w : h.line.writes) out.push_back(Hex(w.bytes));
    return out;
  }
  Harness h;
};

}  // namespace capdesk::test
