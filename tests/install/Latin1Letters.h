#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cctype>
#include <clocale>
#include <string>

#include "tests/install/InstallFakes.h"

namespace install::test {

// The locales the machine has, as `locale -a` lists them.
inline QStringList InstalledLocales() {
  QProcess list;
  list.start(U("locale"), {U("-a")});
  list.waitForFinished(10000);
  return QString::fromLatin1(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// For as long as it lives, the C library's character classes come from an ISO-8859 locale, in
// which the byte E9 (é in Latin-1) is a letter: one the machine has, else fr_FR in ISO-8859-1
// compiled into folder, which leaves the machine's own locales as they were. The locale and
// LOCPATH from before come back after.
class Latin1Letters {
 public:
  explicit Latin1Letters(const QString& folder)
      : before_(std::setlocale(LC_CTYPE, nullptr)),
        hadLocpath_(qEnvironmentVariableIsSet("LOCPATH")),
        locpath_(qgetenv("LOCPATH")) {
    for (const QString& name : InstalledLocales())
      if (name.contains(U(".iso8859")) && Use(name.toLatin1())) return;
    RunAndWait({U("localedef"), U("-i"), U("fr_FR"), U("-f"), U("ISO-8859-1"), folder + U("/fr_FR.ISO-8859-1")});
    qputenv("LOCPATH", QFile::encodeName(folder));
    if (!Use("fr_FR.ISO-8859-1")) RestoreLocpath();
  }
  ~Latin1Letters() {
    RestoreLocpath();
    std::setlocale(LC_CTYPE, before_.c_str());
  }
  bool InForce() const { return inForce_; }  // else a test skips, saying kNoLatin1Locale

 private:
  bool Use(const QByteArray& name) {
    inForce_ = std::setlocale(LC_CTYPE, name.constData()) && std::isalnum(0xE9);
    return inForce_;
  }
  void RestoreLocpath() const {
    if (hadLocpath_) qputenv("LOCPATH", locpath_);
    else qunsetenv("LOCPATH");
  }

  const std::string before_;
  const bool hadLocpath_;
  const QByteArray locpath_;
  bool inForce_ = false;
};

inline constexpr char kNoLatin1Locale[] =
    "no locale in which the byte E9 is a letter: `locale -a` lists no ISO-8859 one, and localedef could not compile "
    "fr_FR.ISO-8859-1 (its sources come with Debian's package locales)";

}  // namespace install::test
