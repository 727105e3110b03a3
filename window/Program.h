#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "devices/App.h"
#include "link/SerialDevice.h"

namespace capdesk {

// What the program runs on; tests put a simulated line, a virtual clock, a scripted
// prompter and a temporary program folder here.
struct Seams {
  Clock* clock = nullptr;
  Prompter* prompter = nullptr;
  EventPump* pump = nullptr;
  SerialDevice* device = nullptr;
  QByteArray programFolder;  // as the system names it
};

class MainWindow;
class SkinEngine;

// The capdesk program: its main window, its second window and everything they share.
class Program {
 public:
  explicit Program(const Seams& seams);
  ~Program();

  void Start();  // the main window's Load
  void Close();  // the main window's Unload
  App& app() { return *app_; }
  QWidget* MainWidget() const;

 private:
  void AttachHandlers();

  Seams seams_;
  std::unique_ptr<ProgramFolder> folder_;
  std::unique_ptr<RecordStore> records_;
  std::unique_ptr<CommPort> comm_;
  std::unique_ptr<SerialLink> link_;
  MainWindow* window_ = nullptr;
  std::unique_ptr<Form> form1_;
  std::unique_ptr<Form2Host> form2_;
  std::unique_ptr<App> app_;
  std::unique_ptr<SkinEngine> skin_;
  bool unloaded_ = false;
};

// Maps the Song face the program's texts ask for onto the installed GB font.
void InstallFontSubstitutes();

}  // namespace capdesk
