#include "install/ShellLayer.h"

#include <QDir>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "install/GbkText.h"

namespace install {
namespace {

// Escapes of the Desktop Entry "string" type.
QString EscapeString(const QString& value) {
  QString out;
  for (QChar c : value) {
    if (c == '\\') out += QStringLiteral("\\\\");
    else if (c == '\n') out += QStringLiteral("\\n");
    else if (c == '\r') out += QStringLiteral("\\r");
    else if (c == '\t') out += QStringLiteral("\\t");
    else out += c;
  }
  return out;
}

bool NeedsQuoting(const QString& argument) {
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  for (QChar c : argument)
    if (reserved.contains(c)) return true;
  return argument.isEmpty();
}

QString QuoteArgument(const QString& argument) {
  if (!NeedsQuoting(argument)) return argument;
  QString out = QStringLiteral("\"");
  for (QChar c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// Lexically, as QDir::cleanPath does; Latin-1 gives every byte a character of its own, so the
// bytes come back as they were.
QByteArray CleanPath(const QByteArray& path) { return QDir::cleanPath(QString::fromLatin1(path)).toLatin1(); }

QByteArray AbsoluteOrEmpty(const QByteArray& path) { return path.startsWith('/') ? CleanPath(path) : QByteArray(); }

// A user-dirs.dirs value: "$HOME/rest" or an absolute path, with \" and \\ escaped.
QByteArray UnquoteUserDir(QByteArray value, const QByteArray& home) {
  value = value.trimmed();
  if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"')) return QByteArray();
  value = value.mid(1, value.size() - 2);
  QByteArray path;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    path += value[i];
  }
  if (path == "$HOME" || path.startsWith("$HOME/")) {
    if (home.isEmpty()) return QByteArray();
    path = home + path.mid(5);
  }
  return AbsoluteOrEmpty(path);
}

// By the byte's value, never by the C locale: under an ISO-8859 locale isalnum takes the bytes
// of a Latin-1 name for letters, and the printed path would then name another file.
bool StaysPlainInShellForm(unsigned char b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '/' || b == '.' ||
         b == '_' || b == '-';
}

long RealWrite(int fd, const char* data, unsigned long size) { return ::write(fd, data, size); }
WriteCall writeCall = nullptr;

// 0 when the descriptor took every byte and has them on the disk, else the error.
int WriteSynced(int fd, const QByteArray& bytes) {
  const WriteCall write = writeCall ? writeCall : RealWrite;
  for (qsizetype done = 0; done < bytes.size();) {
    const long n = write(fd, bytes.constData() + done, static_cast<unsigned long>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += n;
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Makes the folder and each missing one above it; 0 when the folder is there, else the error.
int MakeFolders(const QByteArray& folder) {
  for (qsizetype slash = folder.indexOf('/', 1);; slash = folder.indexOf('/', slash + 1)) {
    const QByteArray above = slash < 0 ? folder : folder.left(slash);
    if (::mkdir(above.constData(), 0777) != 0 && errno != EEXIST) return errno;
    if (slash < 0) break;
  }
  struct stat info {};
  if (::stat(folder.constData(), &info) != 0) return errno;
  return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

// Puts a new file with the entry in place of folder/file: written beside it, then renamed over
// it, so a full disk leaves an old shortcut as it was, and a symbolic link there is replaced
// itself, never the file it points to. Desktops start only entries that carry the execute bit,
// so the new file has it before it takes the name. The folder is synced after the rename, so a
// shortcut reported made survives a power cut. 0, or the error.
int ReplaceWithEntry(const QByteArray& folder, const QByteArray& file, const QByteArray& entry) {
  const QByteArray path = folder + '/' + file;
  QByteArray temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return errno;
  int failure = ::fchmod(fd, 0755) == 0 ? WriteSynced(fd, entry) : errno;
  if (failure == 0 && ::rename(temporary.constData(), path.constData()) != 0) failure = errno;
  ::close(fd);
  if (failure != 0) {
    ::unlink(temporary.constData());
    return failure;
  }
  const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return 0;
  failure = ::fsync(dir) == 0 || errno == EINVAL ? 0 : errno;
  ::close(dir);
  return failure;
}

}  // namespace

QByteArray SystemVariable(const char* name) { return qgetenv(name); }

QByteArray XdgShellFolders::Home() const { return AbsoluteOrEmpty(env_("HOME")); }

QByteArray XdgShellFolders::ConfigHome() const {
  const QByteArray config = AbsoluteOrEmpty(env_("XDG_CONFIG_HOME"));
  if (!config.isEmpty()) return config;
  return Home().isEmpty() ? QByteArray() : Home() + "/.config";
}

QByteArray XdgShellFolders::UserDir(const QByteArray& key) const {
  if (ConfigHome().isEmpty()) return QByteArray();
  QByteArray found;
  for (const QByteArray& raw : FileContent(ConfigHome() + "/user-dirs.dirs").split('\n')) {
    const QByteArray line = raw.trimmed();
    if (line.startsWith('#') || !line.startsWith(key + '=')) continue;
    found = UnquoteUserDir(line.mid(key.size() + 1), Home());  // the last line that names it counts
  }
  return found;
}

QByteArray XdgShellFolders::Desktop() {
  const QByteArray named = UserDir("XDG_DESKTOP_DIR");
  if (!named.isEmpty()) return named;
  return Home().isEmpty() ? QByteArray() : Home() + "/Desktop";
}

QByteArray XdgShellFolders::Programs() {
  const QByteArray data = AbsoluteOrEmpty(env_("XDG_DATA_HOME"));
  if (!data.isEmpty()) return data + "/applications";
  return Home().isEmpty() ? QByteArray() : Home() + "/.local/share/applications";
}

QString ShortcutName(const QString& executablePath) {
  QString name = executablePath.section('/', -1).toUpper();
  name.remove(QStringLiteral(".EXE"));
  return name;
}

QStringList LaunchCommand(const QByteArray& executablePath) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString path = utf8.decode(executablePath);
  if (!utf8.hasError() && !path.contains('%')) return {path};
  // Every byte but a few plain ones as \ooo, which the shell's printf turns back into the byte.
  // $(...) drops trailing newlines, so the printed path ends in a sentinel that is cut off after.
  QString escaped;
  for (const char byte : executablePath) {
    const auto b = static_cast<unsigned char>(byte);
    if (StaysPlainInShellForm(b)) escaped += QChar(b);
    else escaped += QStringLiteral("\\%1").arg(static_cast<uint>(b), 3, 8, QChar('0'));
  }
  return {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
          QStringLiteral("p=\"$(printf '%1x')\"; exec \"${p%x}\"").arg(escaped)};
}

QString ExecValue(const QStringList& command) {
  QStringList arguments;
  for (const QString& argument : command) arguments << QuoteArgument(argument);
  QString line = arguments.join(' ');
  line.replace('%', QStringLiteral("%%"));
  return EscapeString(line);
}

bool WriteShortcut(const QByteArray& folder, const QString& name, const QStringList& command, QString* error) {
  if (MakeFolders(folder) != 0) {
    *error = QString::fromUtf8("无法创建文件夹 ") + ShownPath(folder);
    return false;
  }
  const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + EscapeString(name) +
                        QStringLiteral("\nExec=") + ExecValue(command) + QStringLiteral("\nTerminal=false\n");
  const int failure = ReplaceWithEntry(folder, (name + QStringLiteral(".desktop")).toUtf8(), entry.toUtf8());
  if (failure != 0) *error = QString::fromLocal8Bit(std::strerror(failure));
  return failure == 0;
}

void UseShortcutWriteCall(WriteCall call) { writeCall = call; }

}  // namespace install
