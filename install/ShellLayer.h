#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "install/InstallSeams.h"

namespace install {

// An environment variable's value by its bytes, "" when it is unset. A home named in GBK or
// Latin-1 is no text in the locale, and what Qt makes of it as a QString names another folder.
using Environment = std::function<QByteArray(const char* name)>;
QByteArray SystemVariable(const char* name);

// The shell folders of a freedesktop desktop: Desktop is XDG_DESKTOP_DIR of user-dirs.dirs, else
// $HOME/Desktop; Programs is $XDG_DATA_HOME/applications, else $HOME/.local/share/applications.
// Every folder keeps the bytes the environment and user-dirs.dirs give.
class XdgShellFolders : public ShellFolders {
 public:
  explicit XdgShellFolders(Environment env = SystemVariable) : env_(std::move(env)) {}
  QByteArray Desktop() override;
  QByteArray Programs() override;

 private:
  QByteArray Home() const;
  QByteArray ConfigHome() const;
  QByteArray UserDir(const QByteArray& key) const;  // "" when user-dirs.dirs does not name it
  Environment env_;
};

// The shortcut's name: the executable's file name in upper case with every ".EXE" removed.
QString ShortcutName(const QString& executablePath);

// The command that runs the executable at exactly these bytes: the path itself when it is UTF-8;
// else a shell that prints the path's bytes from octal escapes and runs that, because a shortcut
// file is UTF-8 text and process arguments are passed as UTF-8. A path with a percent sign takes
// the shell too: desktops built on GLib look for the program before they undo the doubled percent
// signs, and refuse the entry when they find none.
QStringList LaunchCommand(const QByteArray& executablePath);

// A command as an Exec= value: each argument quoted where the Desktop Entry rules ask for it, with
// the percent signs doubled and the string escapes applied.
QString ExecValue(const QStringList& command);

// Writes <folder>/<name>.desktop that runs the command, creating the folder (given by its bytes)
// when it is not there yet. On failure returns false and says why in *error.
// The entry goes through a temporary file and a rename: a failed write leaves an old shortcut as
// it was, and a symbolic link of that name is replaced, never written through.
bool WriteShortcut(const QByteArray& folder, const QString& name, const QStringList& command, QString* error);

// The system call through which shortcuts reach the disk (as write(2)); a test puts in one that
// fails as a full disk does. nullptr puts the real one back.
using WriteCall = long (*)(int fd, const char* data, unsigned long size);
void UseShortcutWriteCall(WriteCall call);

}  // namespace install
