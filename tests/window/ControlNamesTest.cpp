#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <span>
#include <vector>

#include "common/Controls.h"
#include "devices/Form2.h"
#include "tests/support/SourceTree.h"
#include "window/Form1Table.h"

namespace capdesk::test {
namespace {

// The program's code finds controls by name strings. This reads the program's sources and checks
// every such string against the windows' tables, so a misspelt name fails here even on a path no
// other test runs. A name is recognised by its shape: a string literal made of a control prefix
// that the tables use ("Command", "Text", "RichTextBox" …), a number, and an optional index — a
// number, or "%1" where the code fills the index in at run time.

std::vector<Source> ProgramSources() { return SourceFiles({"common", "link", "devices", "captions", "window", "app"}); }

class Windows {
 public:
  Windows() {
    form1_.Build(Form1Table());
    form2_.Build(Form2Host::Table());
    for (auto table : {std::span<const ControlDef>(Form1Table()), Form2Host::Table()})
      for (const ControlDef& d : table) names_ << QString::fromUtf8(d.name);
  }

  // The name's own shape: prefix, number, optional index, as the tables spell their names.
  QRegularExpression NameLiteral() const {
    QSet<QString> prefixes;
    static const QRegularExpression prefix(QStringLiteral("^[A-Za-z]+"));
    for (const QString& n : names_) prefixes << prefix.match(n).captured();
    QStringList alternatives(prefixes.begin(), prefixes.end());
    std::sort(alternatives.begin(), alternatives.end(), [](auto& a, auto& b) { return a.size() > b.size(); });
    // A caption that happens to look like a name ("Label12") is text, not a lookup.
    return QRegularExpression(QStringLiteral(R"re((?<!\.caption = )"(?:)re") + alternatives.join('|') +
                              QStringLiteral(R"re()\d+[A-Za-z]*(?:\((?:\d+|%1)\))?")re"));
  }

  // Every control a name stands for: itself, or each member of its array for "Name(%1)".
  QStringList Members(const QString& name) const {
    if (!name.endsWith(QStringLiteral("(%1)"))) return names_.contains(name) ? QStringList{name} : QStringList{};
    const QString base = name.chopped(3);
    QStringList out;
    for (const QString& n : names_)
      if (n.startsWith(base)) out << n;
    return out;
  }

  // Why the controls named cannot be used as the class, empty when they can in every window
  // that declares them.
  QString Misfit(const QString& name, const QString& qtClass) const {
    const QStringList members = Members(name);
    if (members.isEmpty()) return QStringLiteral("no window declares it");
    for (const Form* form : {&form1_, &form2_}) {
      for (const QString& m : members) {
        if (!form->Has(m)) continue;
        if (qtClass == "QTimer") {
          if (!IsTimer(*form, m)) return m + QStringLiteral(" is no timer");
          continue;
        }
        if (IsTimer(*form, m)) return m + QStringLiteral(" is a timer");
        QWidget* w = form->Widget(m);
        if (!w->inherits(qtClass.toLatin1()) && !w->inherits(("capdesk::" + qtClass).toLatin1()))
          return m + QStringLiteral(" is a ") + w->metaObject()->className();
      }
    }
    return QString();
  }

 private:
  static bool IsTimer(const Form& form, const QString& name) {
    try {
      form.Timer(name);
      return true;
    } catch (const ControlError&) {
      return false;
    }
  }

  QWidget host1_, host2_;
  Form form1_{&host1_}, form2_{&host2_};
  QSet<QString> names_;
};

// Named constants that stand for a control ("form1::kStatusBox"), so that a typed lookup through
// one is checked as well. A constant is known by the namespace it is declared in; one written
// without its namespace is the file's own, or a header's when every header that declares the
// name gives it the same value.
class NameConstants {
 public:
  explicit NameConstants(const std::vector<Source>& sources) {
    for (const Source& s : sources) {
      for (const auto& [space, name, value] : Declarations(s)) {
        byFile_.insert(s.path + '|' + name, value);
        if (!s.path.endsWith(".h")) continue;
        qualified_.insert(space + "::" + name, value);
        if (headers_.contains(name) && headers_.value(name) != value) ambiguous_ << name;
        headers_.insert(name, value);
      }
    }
  }

  QString Value(const Source& file, const QString& space, const QString& name) const {
    if (!space.isEmpty()) return qualified_.value(space + "::" + name);
    if (byFile_.contains(file.path + '|' + name)) return byFile_.value(file.path + '|' + name);
    return ambiguous_.contains(name) ? QString() : headers_.value(name);
  }

 private:
  struct Declaration {
    QString space, name, value;
  };
  // kName = "…" or kName[] = "…", with the innermost namespace opened before it.
  static std::vector<Declaration> Declarations(const Source& s) {
    static const QRegularExpression opener(QStringLiteral(R"re(\bnamespace\s+(?:\w+::)*(\w+)\s*\{)re"));
    static const QRegularExpression declaration(QStringLiteral(R"re(\b(k[A-Z]\w*)(?:\[\])?\s*=\s*"([^"]+)")re"));
    std::vector<Declaration> out;
    for (const auto& m : declaration.globalMatch(s.text)) {
      QString space;
      for (const auto& o : opener.globalMatch(s.text.left(m.capturedStart()))) space = o.captured(1);
      out.push_back({space, m.captured(1), m.captured(2)});
    }
    return out;
  }

  QHash<QString, QString> byFile_, qualified_, headers_;
  QSet<QString> ambiguous_;
};

TEST(ControlNames, EveryNameTheCodeAsksForIsDeclaredAsTheKindItIsUsedAs) {
  const std::vector<Source> sources = ProgramSources();
  ASSERT_GT(sources.size(), 100u) << "the program's sources are not at " << SourceRoot().toStdString();
  const Windows windows;
  const QRegularExpression name = windows.NameLiteral();
  // The lookups that say what class they take: Get<Class>(…) and Timer(…), by literal or constant.
  static const QRegularExpression typed(QStringLiteral(
      R"re((?:Get<([\w:]+)>|\b(Timer))\(\s*(?:QStringLiteral\(|QString::fromUtf8\()?(?:"([^"]+)"|(?:\w+::)*?(?:(\w+)::)?(k[A-Z]\w*)\b))re"));
  const NameConstants constants(sources);
  int names = 0, typedUses = 0;
  for (const Source& s : sources) {
    for (const auto& m : name.globalMatch(s.text)) {
      ++names;
      const QString n = m.captured(0).mid(1).chopped(1);
      EXPECT_TRUE(!windows.Members(n).isEmpty()) << s.path.toStdString() << ":" << LineOf(s, m.capturedStart())
                                                 << ": no window declares " << n.toStdString();
    }
    for (const auto& m : typed.globalMatch(s.text)) {
      const QString n = m.hasCaptured(3) ? m.captured(3) : constants.Value(s, m.captured(4), m.captured(5));
      if (n.isEmpty()) continue;  // a name made at run time; Form checks it when it is asked for
      ++typedUses;
      const QString qtClass = m.hasCaptured(2) ? QStringLiteral("QTimer") : m.captured(1).split("::").last();
      const QString misfit = windows.Misfit(n, qtClass);
      EXPECT_TRUE(misfit.isEmpty()) << s.path.toStdString() << ":" << LineOf(s, m.capturedStart()) << ": "
                                    << n.toStdString() << " used as " << qtClass.toStdString() << ": "
                                    << misfit.toStdString();
    }
  }
  // The scan saw the program's names, not an empty folder or a pattern that matches nothing.
  EXPECT_GT(names, 500);
  EXPECT_GT(typedUses, 50);
}

}  // namespace
}  // namespace capdesk::test
