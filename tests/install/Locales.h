#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

#include <langinfo.h>

#include <cctype>
#include <clocale>
#include <cstring>
#include <ostream>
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

// A locale an operator's desktop may run under, for the C library's character classes.
struct WantedLocale {
  const char* label;
  const char* listedAs;  // what the name `locale -a` lists it by contains, as ".iso8859"
  const char* source;    // what localedef compiles it from when the machine has none
  const char* charmap;
  bool (*holds)();       // whether the locale in force is one of these
  const char* missing;   // why a test skips when there is none
};

// A test of each locale is named by it.
inline void PrintTo(const WantedLocale& locale, std::ostream* os) { *os << locale.label; }

inline bool CodeSetIs(const char* codeSet) { return std::strcmp(::nl_langinfo(CODESET), codeSet) == 0; }

inline constexpr char kNoLatin1Locale[] =
    "no locale in which the byte E9 is a letter: `locale -a` lists no ISO-8859 one, and localedef could not compile "
    "fr_FR.ISO-8859-1 (its sources come with Debian's package locales)";

// One in which the byte E9 (é in Latin-1) is a letter.
inline const WantedLocale kLatin1 = {"ISO-8859-1", ".iso8859", "fr_FR", "ISO-8859-1",
                                     [] { return std::isalnum(0xE9) != 0; }, kNoLatin1Locale};
inline const WantedLocale kGbk = {"GBK", ".gbk", "zh_CN", "GBK", [] { return CodeSetIs("GBK"); },
                                  "no GBK locale: `locale -a` lists none, and localedef could not compile zh_CN.GBK "
                                  "(its sources come with Debian's package locales)"};
inline const WantedLocale kUtf8 = {"C.UTF-8", "C.utf8", "C", "UTF-8", [] { return CodeSetIs("UTF-8"); },
                                   "no C.UTF-8 locale, and localedef could not compile it"};

// For as long as it lives, the C library's character classes come from the wanted locale: one
// the machine has, else one compiled into folder, which leaves the machine's own locales as they
// were. The locale and LOCPATH from before come back after.
class LocaleInForce {
 public:
  LocaleInForce(const QString& folder, const WantedLocale& wanted)
      : wanted_(wanted),
        before_(std::setlocale(LC_CTYPE, nullptr)),
        hadLocpath_(qEnvironmentVariableIsSet("LOCPATH")),
        locpath_(qgetenv("LOCPATH")) {
    for (const QString& name : InstalledLocales())
      if (name.contains(U(wanted.listedAs)) && Use(name.toLatin1())) return;
    const QByteArray compiled = QByteArray(wanted.source) + '.' + wanted.charmap;
    RunAndWait({U("localedef"), U("-i"), U(wanted.source), U("-f"), U(wanted.charmap), folder + '/' + compiled});
    qputenv("LOCPATH", QFile::encodeName(folder));
    if (!Use(compiled)) RestoreLocpath();
  }
  ~LocaleInForce() {
    RestoreLocpath();
    std::setlocale(LC_CTYPE, before_.c_str());
  }
  bool InForce() const { return inForce_; }  // else a test skips, saying Missing()
  const char* Missing() const { return wanted_.missing; }

 private:
  bool Use(const QByteArray& name) {
    inForce_ = std::setlocale(LC_CTYPE, name.constData()) && wanted_.holds();
    return inForce_;
  }
  void RestoreLocpath() const {
    if (hadLocpath_) qputenv("LOCPATH", locpath_);
    else qunsetenv("LOCPATH");
  }

  const WantedLocale& wanted_;
  const std::string before_;
  const bool hadLocpath_;
  const QByteArray locpath_;
  bool inForce_ = false;
};

// An ISO-8859 locale, in which the byte E9 (é in Latin-1) is a letter.
class Latin1Letters : public LocaleInForce {
 public:
  explicit Latin1Letters(const QString& folder) : LocaleInForce(folder, kLatin1) {}
};

}  // namespace install::test
