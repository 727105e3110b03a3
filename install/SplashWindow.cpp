#include "install/SplashWindow.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "install/InstallIcons.h"

namespace install {
namespace {

// The system colour of an inactive title bar.
const QColor kInactiveTitleBar(191, 205, 219);

QFont SongFont(double points, bool bold) {
  QFont font(QString::fromUtf8("宋体"));
  font.setPixelSize(static_cast<int>(points * 96 / 72 + 0.5));  // the window's design is laid out at 96 dots an inch
  font.setBold(bold);
  return font;
}

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace

int TwipsToPixels(int twips) { return (twips + 7) / 15; }

QString SplashWindow::DefaultWelcome() { return QString::fromUtf8("欢迎使用岚翊科技产品"); }
QString SplashWindow::ProgressText() { return QString::fromUtf8("正在为您安装程序，请稍候 。。。"); }

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  QFont::insertSubstitution(QString::fromUtf8("宋体"), QStringLiteral("AR PL SungtiL GB"));
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QString::fromUtf8("安装程序"));
  setWindowIcon(InstallerIcon());
  setFixedSize(TwipsToPixels(4680), TwipsToPixels(3195));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kInactiveTitleBar);
  palette.setColor(QPalette::WindowText, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);
  setFont(SongFont(9, false));

  welcomeLabel_ = AddLabel("Label2", 120, 960, 4455, 375);
  welcomeLabel_->setFont(SongFont(15.75, true));
  welcomeLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  AddLabel("Label1", 1080, 1800, 3255, 255)->setText(ProgressText());

  AddPicture(QStringLiteral("Image1"), InstallerIcon(), 240, 240, 480, 480);
  AddPicture(QStringLiteral("Image3"), ProgressMark(), 720, 1800, 240, 240);
  const int packageLefts[] = {3000, 3360, 3720};
  for (int i = 0; i < 3; ++i)
    AddPicture(QStringLiteral("Image4(%1)").arg(i), PackageIcon(), packageLefts[i], 2400, 480, 480);
}

QLabel* SplashWindow::AddLabel(const char* name, int left, int top, int width, int height) {
  auto* label = new QLabel(this);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  PlaceTwips(label, left, top, width, height);
  return label;
}

void SplashWindow::AddPicture(const QString& name, const QPixmap& picture, int left, int top, int width, int height) {
  auto* image = new QLabel(this);
  image->setObjectName(name);
  image->setPixmap(picture);
  image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceTwips(image, left, top, width, height);
}

void SplashWindow::SetWelcome(const QString& text) {
  welcome_ = text;
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace('\r', '\n');
  welcomeLabel_->setText(shown);
  FitWelcomeHeight(static_cast<int>(shown.count('\n')) + 1);
}

// The design's height holds one line; a longer welcome grows down as far as the progress line,
// so that a second line can be read instead of being cut in half.
void SplashWindow::FitWelcomeHeight(int lines) {
  const int designHeight = TwipsToPixels(375);
  const int room = TwipsToPixels(1800) - TwipsToPixels(960);
  const int needed = lines * welcomeLabel_->fontMetrics().lineSpacing();
  welcomeLabel_->resize(welcomeLabel_->width(), lines > 1 ? std::clamp(needed, designHeight, room) : designHeight);
}

void SplashWindow::ShowNow() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
  }
  show();
  // The window system maps the window a moment after show(); paint only once it can be seen.
  const QDeadlineTimer deadline(2000);
  while (!(windowHandle() && windowHandle()->isExposed()) && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  repaint();
}

}  // namespace install
