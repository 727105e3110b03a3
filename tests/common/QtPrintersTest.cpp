#include <gtest/gtest.h>

#include <QStringList>

namespace capdesk::test {
namespace {

// A failed comparison shows Qt's strings as the text they hold.
TEST(QtPrinters, StringsPrintAsQuotedTextWithControlCharactersEscaped) {
  const struct {
    std::string printed;
    const char* expected;
  } cases[] = {
      {::testing::PrintToString(QString::fromUtf8("滚动字幕\r\n第二行")), R"("滚动字幕\r\n第二行")"},
      {::testing::PrintToString(QString::fromUtf8("a\t\"b\"\\\x01\x7F")), R"("a\t\"b\"\\\x01\x7F")"},
      {::testing::PrintToString(QString()), R"("")"},
      {::testing::PrintToString(QByteArray("0\r\n255")), R"("0\r\n255")"},
      // GBK bytes are no UTF-8: they show as bytes; UTF-8 bytes show as their text.
      {::testing::PrintToString(QByteArray("\xB0\xA1\x41")), R"("\xB0\xA1A")"},
      {::testing::PrintToString(QString::fromUtf8("字").toUtf8()), R"("字")"},
      {::testing::PrintToString(QStringList{"Text1", "Text18"}), R"({ "Text1", "Text18" })"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.printed, c.expected);
}

}  // namespace
}  // namespace capdesk::test
