#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  QLabel splash(QString::fromUtf8("安装程序"));
  splash.show();
  return qt.exec();
}
