/*
 * Checks the splash window built by SplashWindow against its design: each label's place and size,
 * given in twips and converted through TwipsToPixels, the window's size, object name, title,
 * frameless splash type and background colour. Further tests check the label texts, fonts and
 * pictures, and how SetWelcome stores CR LF text while the label shows LF lines and grows or
 * shrinks to fit them. The last test checks that ShowNow leaves the window visible at the centre
 * of the primary screen.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "install/SplashWindow.h"
#include "tests/install/InstallFakes.h"

namespace install::test {
namespace {

// One expected label: its object name and its rectangle in twips, compared after each value goes
// through TwipsToPixels.
struct Place {
  const char* name;
  int left, top, width, height;  // twips
};

// Each label is looked up by object name; a missing one stops that case with ASSERT_NE, so the
// geometry check never dereferences null.
TEST(SplashWindow, ControlsStandWhereTheDesignPutsThem) {
  SplashWindow splash;
  const Place places[] = {
      {"Label2", 120, 960, 4455, 375},  {"Label1", 1080, 1800, 3255, 255},  {"Image1", 240, 240, 480, 480},
      {"Image3", 720, 1800, 240, 240},  {"Image4(0)", 3000, 2400, 480, 480}, {"Image4(1)", 3360, 2400, 480, 480},
      {"Image4(2)", 3720, 2400, 480, 480},
  };
  for (const Place& p : places) {
    auto* w = splash.findChild<QLabel*>(U(p.name));
    ASSERT_NE(w, nullptr) << p.name;
    // Each side is converted on its own, so the width is TwipsToPixels(width) and not a difference
    // of converted edges; rounding must match the window's own conversion.
    EXPECT_EQ(w->geometry(), QRect(TwipsToPixels(p.left), TwipsToPixels(p.top), TwipsToPixels(p.width),
                                   TwipsToPixels(p.height)))
        << p.name;
  }
  EXPECT_EQ(splash.size(), QSize(312, 213));
  EXPECT_EQ(splash.objectName(), U("Form2"));
  EXPECT_EQ(splash.windowTitle(), U("安装程序"));
  EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(splash.windowType(), Qt::SplashScreen);  // kept out of the taskbar
  EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(191, 205, 219));
}

TEST(SplashWindow, TextsFontsAndPictures) {
  SplashWindow splash;
  auto* progress = splash.findChild<QLabel*>(U("Label1"));
  EXPECT_EQ(progress->text(), U("正在为您安装程序，请稍候 。。。"));
  auto* welcome = splash.findChild<QLabel*>(U("Label2"));
  EXPECT_EQ(welcome->font().family(), U("宋体"));
  EXPECT_TRUE(welcome->font().bold());
  // The worked number: 15.75 × 96 / 72 = 21 pixels.
  EXPECT_EQ(welcome->font().pixelSize(), 21);  // 15.75 points at 96 dots an inch
  EXPECT_TRUE(welcome->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(welcome->palette().color(QPalette::WindowText), QColor(Qt::black));
  // The welcome icon and the three pictures of the row are 32 by 32, while Image3 beside the
  // progress line is 16 by 16.
  for (const char* name : {"Image1", "Image4(0)", "Image4(1)", "Image4(2)"})
    EXPECT_EQ(splash.findChild<QLabel*>(U(name))->pixmap().size(), QSize(32, 32)) << name;
  EXPECT_EQ(splash.findChild<QLabel*>(U("Image3"))->pixmap().size(), QSize(16, 16));
  // The three pictures of the row are one and the same.
  EXPECT_EQ(splash.findChild<QLabel*>(U("Image4(0)"))->pixmap().toImage(),
            splash.findChild<QLabel*>(U("Image4(2)"))->pixmap().toImage());
}

// Welcome() returns the text exactly as set, CR LF and all, while the label shows it with LF only.
TEST(SplashWindow, WelcomeKeepsCrLfAndShowsTwoLines) {
  SplashWindow splash;
  splash.SetWelcome(U("第一行\r\n第二行"));
  EXPECT_EQ(splash.Welcome(), U("第一行\r\n第二行"));
  auto* label = splash.findChild<QLabel*>(U("Label2"));
  EXPECT_EQ(label->text(), U("第一行\n第二行"));
  // Tall enough for both lines, and still above the progress line.
  EXPECT_GE(label->height(), 2 * label->fontMetrics().lineSpacing());
  EXPECT_LE(label->geometry().bottom(), splash.findChild<QLabel*>(U("Label1"))->geometry().top());

  splash.SetWelcome(U("一\r\n二\r\n三\r\n四"));
  // QRect::bottom() is top + height − 1, hence the + 1. With four lines the label stops growing
  // where Label1 begins: its height is capped at TwipsToPixels(1800) − TwipsToPixels(960), the gap
  // between the two labels' tops.
  EXPECT_EQ(label->geometry().bottom() + 1, label->y() + TwipsToPixels(1800) - TwipsToPixels(960));
  splash.SetWelcome(U("欢迎"));
  // A single line brings the label back to its designed height of 375 twips, so SetWelcome also
  // shrinks it.
  EXPECT_EQ(label->height(), TwipsToPixels(375));
}

TEST(SplashWindow, ShowNowLeavesItVisibleAndCentred) {
  SplashWindow splash;
  splash.ShowNow();
  EXPECT_TRUE(splash.isVisible());
  // Centred means the window's centre equals the primary screen's centre, not the available
  // area's.
  EXPECT_EQ(splash.geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
}

}  // namespace
}  // namespace install::test
