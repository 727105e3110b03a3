#include "install/SplashWindow.h"

#include <QDeadlineTimer>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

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

}  // namespace

int TwipsToPixels(int twips) { return (twips + 7) / 15; }

QString SplashWindow::DefaultWelcome() { return QString::fromUtf8("欢迎使用岚翊科技产品"); }
QString SplashWindow::ProgressText() { return QString::fromUtf8("正在为您安装程序，请稍候 。。。"); }

// The splash's controls as its design places them, in twips.
enum class Shows { Welcome, Progress, InstallerIcon, ProgressMark, PackageIcon };
struct SplashControl {
  const char* name;
  Shows shows;
  int left, top, width, height;
};
constexpr SplashControl kSplashControls[] = {
    {"Label2", Shows::Welcome, 120, 960, 4455, 375},
    {"Label1", Shows::Progress, 1080, 1800, 3255, 255},
    {"Image1", Shows::InstallerIcon, 240, 240, 480, 480},
    {"Image3", Shows::ProgressMark, 720, 1800, 240, 240},
    {"Image4(0)", Shows::PackageIcon, 3000, 2400, 480, 480},
    {"Image4(1)", Shows::PackageIcon, 3360, 2400, 480, 480},
    {"Image4(2)", Shows::PackageIcon, 3720, 2400, 480, 480},
};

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
  for (const SplashControl& c : kSplashControls) AddControl(c);
}

void SplashWindow::AddControl(const SplashControl& c) {
  auto* label = new QLabel(this);
  label->setObjectName(QString::fromLatin1(c.name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(TwipsToPixels(c.left), TwipsToPixels(c.top), TwipsToPixels(c.width), TwipsToPixels(c.height));
  switch (c.shows) {
    case Shows::Welcome:
      welcomeLabel_ = label;
      label->setFont(SongFont(15.75, true));
      label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      break;
    case Shows::Progress: label->setText(ProgressText()); break;
    case Shows::InstallerIcon: label->setPixmap(InstallerIcon()); break;
    case Shows::ProgressMark: label->setPixmap(ProgressMark()); break;
    case Shows::PackageIcon: label->setPixmap(PackageIcon()); break;
  }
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
