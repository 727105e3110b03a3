#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <memory>

#include "link/TermiosDevice.h"
#include "tests/support/Harness.h"
#include "tests/support/Pty.h"

namespace capdesk::test {

// The whole program on a real pseudo-terminal with the real clock; the test plays the box on
// the far end. Files for the program folder are written before Start.
class ProgramOnPty : public ::testing::Test {
 protected:
  Program& Start(const QString& comports = QString()) {
    folder.WriteText("comports.txt", comports.isNull() ? "COM1=" + pty.slave + "\r\n" : comports);
    program = std::make_unique<Program>(Seams{time, &prompter, &pump, line, QFile::encodeName(folder.Path())});
    program->Start();
    return *program;
  }
  Form& form1() { return program->app().form1; }
  void Click(const QString& name) { form1().Get<QAbstractButton>(name)->click(); }

  Pty pty;
  SteadyClock clock;
  Clock* time = &clock;  // what the program's time runs on; a test may slow it
  ScriptedPrompter prompter;
  QtEventPump pump;
  TermiosDevice device;
  SerialDevice* line = &device;  // what the program writes through; a test may wrap device
  TempFolder folder;
  std::unique_ptr<Program> program;
};

}  // namespace capdesk::test
