#include "install/ShellLayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

// A user-dirs.dirs value: "$HOME/rest" or an absolute path, with \" and \\ escaped.
QString UnquoteUserDir(QString value, const QString& home) {
  value = value.trimmed();
  if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"')) return QString();
  value = value.mid(1, value.size() - 2);
  QString path;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    path += value[i];
  }
  if (path == QStringLiteral("$HOME") || path.startsWith(QStringLiteral("$HOME/"))) {
    if (home.isEmpty()) return QString();
    path = home + path.mid(5);
  }
  return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

// By the byte's value, never by the C locale: under an ISO-8859 locale isalnum takes the bytes
// of a Latin-1 name for letters, and the printed path would then name another file.
bool StaysPlainInShellForm(unsigned char b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '/' || b == '.' ||
         b == '_' || b == '-';
}

QString AbsoluteOrEmpty(const QString& path) {
  return !path.isEmpty() && QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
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

// Puts a new file with the entry in place of path: written beside it, then renamed over it, so a
// full disk leaves an old shortcut as it was, and a symbolic link at path is replaced itself,
// never the file it points to. Desktops start only entries that carry the execute bit, so the
// new file has it before it takes the name. The folder is synced after the rename, so a
// shortcut reported made survives a power cut. 0, or the error.
int ReplaceWithEntry(const QByteArray& path, const QByteArray& entry) {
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
  const int folder = ::open(QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath()).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return 0;
  failure = ::fsync(folder) == 0 || errno == EINVAL ? 0 : errno;
  ::close(folder);
  return failure;
}

}  // namespace

QString XdgShellFolders::Home() const { return AbsoluteOrEmpty(env_.value(QStringLiteral("HOME"))); }

QString XdgShellFolders::ConfigHome() const {
  const QString config = AbsoluteOrEmpty(env_.value(QStringLiteral("XDG_CONFIG_HOME")));
  if (!config.isEmpty()) return config;
  return Home().isEmpty() ? QString() : Home() + QStringLiteral("/.config");
}

QString XdgShellFolders::UserDir(const QString& key) const {
  if (ConfigHome().isEmpty()) return QString();
  QFile file(ConfigHome() + QStringLiteral("/user-dirs.dirs"));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  QString found;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.startsWith('#') || !line.startsWith(key + '=')) continue;
    found = UnquoteUserDir(line.mid(key.size() + 1), Home());  // the last line that names it counts
  }
  return found;
}

QString XdgShellFolders::Desktop() {
  const QString named = UserDir(QStringLiteral("XDG_DESKTOP_DIR"));
  if (!named.isEmpty()) return named;
  return Home().isEmpty() ? QString() : Home() + QStringLiteral("/Desktop");
}

QString XdgShellFolders::Programs() {
  const QString data = AbsoluteOrEmpty(env_.value(QStringLiteral("XDG_DATA_HOME")));
  if (!data.isEmpty()) return data + QStringLiteral("/applications");
  return Home().isEmpty() ? QString() : Home() + QStringLiteral("/.local/share/applications");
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

bool WriteShortcut(const QString& folder, const QString& name, const QStringList& command, QString* error) {
  if (!QDir().mkpath(folder)) {
    *error = QString::fromUtf8("无法创建文件夹 ") + folder;
    return false;
  }
  const QString path = QDir(folder).filePath(name + QStringLiteral(".desktop"));
  const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + EscapeString(name) +
                        QStringLiteral("\nExec=") + ExecValue(command) + QStringLiteral("\nTerminal=false\n");
  const int failure = ReplaceWithEntry(QFile::encodeName(path), entry.toUtf8());
  if (failure != 0) *error = QString::fromLocal8Bit(std::strerror(failure));
  return failure == 0;
}

void UseShortcutWriteCall(WriteCall call) { writeCall = call; }

}  // namespace install
