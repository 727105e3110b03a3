/*
 * Tests the installer's file helpers against real files in a TempFolder. LoadTextFile reads a text
 * in GBK or UTF-8 and returns it with every line end made CR LF and no break after the last line.
 * FindUserFilesFolder and FindConfigText find a folder or file by name in any letter case.
 * FindExecutable picks the program to run from the user files folder, returning its path as raw
 * bytes together with a QString for display. Paths pass as byte arrays throughout, so folders
 * whose names are not valid UTF-8 are still found at their exact bytes.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "install/GbkText.h"
#include "install/UserFiles.h"
#include "tests/install/InstallFakes.h"

namespace install::test {
namespace {

// One LoadTextFile case: a readable label, the raw file bytes, and the expected text written as
// UTF-8.
struct TextCase {
  const char* label;
  QByteArray bytes;
  const char* expected;  // UTF-8
};

// Lets gtest print a failing case by its label instead of dumping the byte array.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.label; }

class LoadTextFileTest : public ::testing::TestWithParam<TextCase> {};

// Each case's bytes are written as config.txt, and the path is passed through QFile::encodeName
// because LoadTextFile takes the local 8-bit path.
TEST_P(LoadTextFileTest, JoinsLinesByCrLfWithNoBreakAfterTheLast) {
  TempFolder folder;
  const QString path = folder.WriteBytes("config.txt", GetParam().bytes);
  EXPECT_EQ(LoadTextFile(QFile::encodeName(path)), U(GetParam().expected));
}

// The rules these cases pin down: CR, LF and CR LF all become CR LF, and only one trailing break
// is dropped, so "one\r\n\r\n" keeps its empty last line as "one\r\n". A UTF-8 BOM is removed,
// bytes that are valid UTF-8 are read as UTF-8, and otherwise GBK is used. A byte GBK cannot map
// becomes U+FFFD, whose UTF-8 form is EF BF BD.
INSTANTIATE_TEST_SUITE_P(
    Texts, LoadTextFileTest,
    ::testing::Values(TextCase{"empty", QByteArray(), ""},
                      TextCase{"one line", QByteArray("Welcome"), "Welcome"},
                      TextCase{"two lines", QByteArray("one\r\ntwo"), "one\r\ntwo"},
                      TextCase{"break after the last", QByteArray("one\r\ntwo\r\n"), "one\r\ntwo"},
                      TextCase{"empty last line kept", QByteArray("one\r\n\r\n"), "one\r\n"},
                      TextCase{"bare CR", QByteArray("one\rtwo"), "one\r\ntwo"},
                      TextCase{"bare LF as Linux writes", QByteArray("one\ntwo\n"), "one\r\ntwo"},
                      TextCase{"GBK Chinese", QByteArray("\xBB\xB6\xD3\xAD\r\n\xB0\xB2\xD7\xB0"), "欢迎\r\n安装"},
                      TextCase{"UTF-8 Chinese", QByteArray("欢迎\n安装"), "欢迎\r\n安装"},
                      TextCase{"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF欢迎"), "欢迎"},
                      TextCase{"byte outside the code page", QByteArray("a\xFF" "b"), "a\xEF\xBF\xBD" "b"}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores in parameter names, so every other
      // character of the label, spaces included, becomes '_'.
      std::string name = info.param.label;
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// A file that does not exist gives an empty text and not an error.
TEST(LoadTextFile, MissingFileGivesEmptyText) {
  TempFolder folder;
  EXPECT_EQ(LoadTextFile(folder.Bytes("config.txt")), QString());
}

// Three folders: the name matches in any letter case; a plain file called userfiles is refused
// because only a folder counts; and an empty folder gives an empty byte array.
TEST(FindUserFiles, FolderFoundInAnyLetterCaseAndPlainFileRefused) {
  TempFolder a;
  a.MakeFolder("UserFiles");
  EXPECT_EQ(FindUserFilesFolder(a.Bytes()), a.Bytes("UserFiles"));

  TempFolder b;
  b.WriteBytes("userfiles", "not a folder");
  EXPECT_EQ(FindUserFilesFolder(b.Bytes()), QByteArray());

  TempFolder c;
  EXPECT_EQ(FindUserFilesFolder(c.Bytes()), QByteArray());
}

// FindConfigText looks only in the folder it is given; the parent holding userfiles finds nothing.
TEST(FindUserFiles, ConfigTextInAnyLetterCase) {
  TempFolder folder;
  folder.WriteBytes("userfiles/CONFIG.TXT", "x");
  EXPECT_EQ(FindConfigText(folder.Bytes("userfiles")), folder.Bytes("userfiles/CONFIG.TXT"));
  EXPECT_EQ(FindConfigText(folder.Bytes()), QByteArray());
}

// An archive unpacked from a Chinese Windows machine names its folders in GBK. Each file of the
// installer's folder is found at its very bytes, and none in the look-alike folder beside it,
// whose name is what a QString path makes of the first.
TEST(FindUserFiles, InAFolderNamedOutsideUtf8EveryFileIsFoundAtItsBytes) {
  // folder is the installer folder's raw name, and shown is what a QString path displays for it;
  // the look-alike folder is a real folder under that displayed name.
  const struct {
    const char* label;
    QByteArray folder;
    const char* shown;
  } cases[] = {
      {"GBK", "\xD7\xD6\xC4\xBB", "字幕"},
      {"Latin-1", "caf\xE9", "caf\xEF\xBF\xBD"},  // E9 starts a GBK character that never ends
      {"GBK below a UTF-8 folder", "字幕机/\xD7\xD6\xC4\xBB", "字幕机/字幕"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder where;
    const QByteArray installer = where.MakeFolderByBytes(c.folder);
    where.WriteByBytes(c.folder + "/UserFiles/Config.txt", "welcome");
    const QByteArray exe = where.WriteByBytes(c.folder + "/UserFiles/Prog.exe", "x");
    // If the look-alike named the same folder, the test could not tell the two folders apart, so
    // it stops here.
    ASSERT_NE(LookAlike(c.folder), c.folder);
    where.WriteByBytes(LookAlike(c.folder) + "/userfiles/config.txt", "look-alike");
    where.WriteByBytes(LookAlike(c.folder) + "/userfiles/a.exe", "x");

    // Each result is compared as bytes, proving that the lookup never round-trips the path through
    // QString, which would land in the look-alike folder.
    EXPECT_EQ(FindUserFilesFolder(installer), installer + "/UserFiles");
    EXPECT_EQ(FindConfigText(installer + "/UserFiles"), installer + "/UserFiles/Config.txt");
    const UserFile found = FindExecutable(installer + "/UserFiles");
    EXPECT_EQ(found.path, exe);
    // shown is the display form: the TempFolder path, the decoded folder name and the file's own
    // name.
    EXPECT_EQ(found.shown, where.Path() + '/' + U(c.shown) + U("/UserFiles/Prog.exe"));
  }
}

// Adds only the owner's execute bit and keeps the other permissions.
void MakeExecutable(const QString& path) {
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

// One FindExecutable case; a name in files and in contents is written twice, and the contents win
// because they are written second.
struct ExeCase {
  const char* label;
  std::vector<const char*> files;        // created in the folder, holding "x"
  std::vector<const char*> executables;  // of those, given the execute bit
  std::vector<const char*> folders;      // sub-folders
  const char* expected;                  // "" for none
  std::vector<std::pair<const char*, QByteArray>> contents = {};  // files whose content is given
};

// The length is given explicitly so the array holds exactly these seven bytes: the ELF magic, then
// class, byte order and version.
const QByteArray kElf("\x7F" "ELF\x02\x01\x01", 7);
// A script counts as a program only when "#!" is its first two bytes.
const QByteArray kScript("#!/bin/sh\necho hello\n");

void PrintTo(const ExeCase& c, std::ostream* os) { *os << c.label; }

class FindExecutableTest : public ::testing::TestWithParam<ExeCase> {};

// Files are written first, then given contents, then made executable, and sub-folders are made
// last, so every case starts from the same folder layout.
TEST_P(FindExecutableTest, PicksTheFirstInNameOrder) {
  TempFolder folder;
  const QString userFiles = folder.MakeFolder("userfiles");
  for (const char* name : GetParam().files) folder.WriteBytes(U("userfiles/") + U(name), "x");
  for (const auto& [name, content] : GetParam().contents) folder.WriteBytes(U("userfiles/") + U(name), content);
  for (const char* name : GetParam().executables) MakeExecutable(folder.Path(U("userfiles/") + U(name)));
  for (const char* name : GetParam().folders) folder.MakeFolder(U("userfiles/") + U(name));
  // An empty expected name means FindExecutable must return an empty display path and empty bytes.
  const QString expected = *GetParam().expected ? folder.Path(U("userfiles/") + U(GetParam().expected)) : QString();
  const UserFile found = FindExecutable(QFile::encodeName(userFiles));
  EXPECT_EQ(found.shown, expected);
  EXPECT_EQ(found.path, QFile::encodeName(expected));
}

// The rules: a name ending in .exe in any case wins over any other file, and the first by name is
// taken, case ignored (Alpha before beta before zeta). Without one, the first file that has the
// execute bit and starts with the ELF magic or "#!" is taken. The execute bit alone, or content
// alone, is not enough; folders are never taken, even one named tools.exe; ".exe" in the middle of
// a name does not count; hidden files are searched too.
INSTANTIATE_TEST_SUITE_P(
    Folders, FindExecutableTest,
    ::testing::Values(
        ExeCase{"empty folder", {}, {}, {}, ""},
        ExeCase{"only text", {"readme.txt", "config.txt"}, {}, {}, ""},
        ExeCase{"text and Prog.Exe", {"readme.txt", "Prog.Exe"}, {}, {}, "Prog.Exe"},
        ExeCase{"upper-case suffix", {"CAPDESK.EXE"}, {}, {}, "CAPDESK.EXE"},
        ExeCase{"two executables, first by name", {"zeta.exe", "Alpha.exe", "beta.exe"}, {}, {}, "Alpha.exe"},
        ExeCase{"letter case does not order", {"b.exe", "A.exe", "a.exe"}, {}, {}, "A.exe"},
        ExeCase{"sub-folders are not searched", {"notes.txt"}, {}, {"tools.exe", "bin"}, ""},
        ExeCase{".exe before a program", {"setup.exe"}, {"capdesk"}, {}, "setup.exe", {{"capdesk", kElf}}},
        ExeCase{"a program when no .exe", {"readme.txt"}, {"run.sh", "capdesk"}, {}, "capdesk",
                {{"run.sh", kScript}, {"capdesk", kElf}}},
        // On a USB stick every file has the execute bit.
        ExeCase{"an execute bit alone is no program", {"config.txt", "notes"}, {"config.txt", "notes"}, {}, ""},
        ExeCase{"the first program among executable files", {"a-readme", "config.txt"},
                {"a-readme", "config.txt", "run", "zz-capdesk"}, {}, "run",
                {{"run", kScript}, {"zz-capdesk", kElf}}},
        ExeCase{"a script names its interpreter at its very start", {}, {"a-notes", "b-run"}, {}, "b-run",
                {{"a-notes", " #!/bin/sh\n"}, {"b-run", kScript}}},
        ExeCase{"a program without the execute bit is not run", {}, {}, {}, "", {{"capdesk", kElf}, {"run", kScript}}},
        ExeCase{"exe only inside the name", {"my.exe.txt"}, {}, {}, ""},
        ExeCase{"hidden file counts", {".hidden.exe", "z.exe"}, {}, {}, ".hidden.exe"}),
    [](const auto& info) {
      std::string name = info.param.label;
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
}  // namespace install::test
