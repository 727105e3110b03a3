#pragma once
#include <QFile>
#include <QTemporaryDir>

#include "link/TermiosDevice.h"
#include "window/Program.h"

namespace capdesk::bench {

// capdesk started in a fresh program folder whose COM1 is the device at com1, on the real serial
// layer, with the clock and prompter given.
class BenchProgram {
 public:
  BenchProgram(Clock& clock, Prompter& prompter, const QString& com1)
      : program_(Seams{&clock, &prompter, &pump_, &device_, QFile::encodeName(folder_.path())}) {
    QFile ports(folder_.path() + "/comports.txt");
    ports.open(QIODevice::WriteOnly);
    ports.write(("COM1=" + com1 + "\r\n").toLocal8Bit());
    ports.close();
    program_.Start();
  }
  ~BenchProgram() { program_.Close(); }
  Form& form1() { return program_.app().form1; }

 private:
  QTemporaryDir folder_;
  QtEventPump pump_;
  TermiosDevice device_;
  Program program_;
};

}  // namespace capdesk::bench
