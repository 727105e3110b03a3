#pragma once
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "install/InstallSeams.h"

namespace install {

// The shell folders of a freedesktop desktop: Desktop is XDG_DESKTOP_DIR of user-dirs.dirs, else
// $HOME/Desktop; Programs is $XDG_DATA_HOME/applications, else $HOME/.local/share/applications.
class XdgShellFolders : public ShellFolders {
 public:
  explicit XdgShellFolders(QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
      : env_(std::move(env)) {}
  QString Desktop() override;
  QString Programs() override;

 private:
  QString Home() const;
  QString ConfigHome() const;
  QString UserDir(const QString& key) const;  // "" when user-dirs.dirs does not name it
  QProcessEnvironment env_;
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

// Writes <folder>/<name>.desktop that runs the command, creating the folder when it is not
// there yet. On failure returns false and says why in *error.
// The entry goes through a temporary file and a rename: a failed write leaves an old shortcut as
// it was, and a symbolic link of that name is replaced, never written through.
bool WriteShortcut(const QString& folder, const QString& name, const QStringList& command, QString* error);

// The system call through which shortcuts reach the disk (as write(2)); a test puts in one that
// fails as a full disk does. nullptr puts the real one back.
using WriteCall = long (*)(int fd, const char* data, unsigned long size);
void UseShortcutWriteCall(WriteCall call);

}  // namespace install
