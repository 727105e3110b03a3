#pragma once
#include <QLabel>
#include <QString>
#include <QWidget>

namespace install {

struct SplashControl;

// "Form2": the borderless splash that stands while the shortcuts are made.
class SplashWindow : public QWidget {
 public:
  SplashWindow();

  // The welcome line keeps the system's CR LF breaks; the label shows them as lines.
  void SetWelcome(const QString& text);
  QString Welcome() const { return welcome_; }

  // Shows the splash centred on the screen and paints it before returning, so that it stands
  // fully drawn through the wait that follows.
  void ShowNow();

  static QString DefaultWelcome();
  static QString ProgressText();

 private:
  void AddControl(const SplashControl& control);
  void FitWelcomeHeight(int lines);
  QLabel* welcomeLabel_;
  QString welcome_;
};

// Twips of the window's design to pixels, 15 twips to a pixel.
int TwipsToPixels(int twips);

}  // namespace install
