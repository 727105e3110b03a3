/*
 * Reads installer text files as the operator should see them. DecodeText takes UTF-8 when a BOM is
 * present or when non-ASCII bytes decode cleanly as UTF-8, and otherwise code page 936 through
 * iconv. LoadTextFile then splits the text at CR LF, CR or LF and rejoins the lines with CR LF.
 * Paths stay raw bytes from open through to display, so names that are not UTF-8 still open.
 */
#include "install/GbkText.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <cerrno>

namespace install {
namespace {

bool IsUtf8(const QByteArray& bytes) {
  // Stateless makes a sequence cut off at the end count as an error instead of being held back for
  // more input.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  return !utf8.hasError();
}

bool IsAscii(const QByteArray& bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Bytes that are no character of the code page become U+FFFD, one for each byte skipped.
QString FromCp936(const QByteArray& bytes) {
  iconv_t conv = iconv_open("UTF-16LE", "CP936");
  // Without the converter, each byte becomes the Latin-1 character of the same value.
  if (conv == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(bytes);
  QString out;
  QByteArray buffer(4096, '\0');
  char* in = const_cast<char*>(bytes.constData());
  size_t inLeft = static_cast<size_t>(bytes.size());
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = static_cast<size_t>(buffer.size());
    const size_t r = iconv(conv, &in, &inLeft, &outPtr, &outLeft);
    out += QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer.constData()),
                              (buffer.size() - static_cast<qsizetype>(outLeft)) / 2);
    // E2BIG only means the 4096-byte buffer filled, and the loop drains it and goes on; any other
    // failure skips one byte.
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      out += QChar(QChar::ReplacementCharacter);
      ++in;
      --inLeft;
    }
  }
  iconv_close(conv);
  return out;
}

}  // namespace

QString DecodeText(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  // Pure ASCII goes down the code-page path, which yields the same characters.
  if (!IsAscii(bytes) && IsUtf8(bytes)) return QString::fromUtf8(bytes);
  return FromCp936(bytes);
}

QString LoadTextFile(const QByteArray& path) {
  const QString text = DecodeText(FileContent(path));
  QStringList lines;
  QString line;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == '\r' || c == '\n') {
      lines << line;
      line.clear();
      // CR LF is one break, so it yields a single line and no empty line between.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A break at the very end starts no further line.
  if (!line.isEmpty()) lines << line;
  return lines.join(QStringLiteral("\r\n"));
}

QByteArray FileContent(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return QByteArray();
  QFile file;
  // Once the open succeeds, AutoCloseHandle makes the QFile close the descriptor; when it fails,
  // the descriptor is closed here.
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return QByteArray();
  }
  return file.readAll();
}

QString ShownPath(const QByteArray& path) {
  QStringList names;
  for (const QByteArray& name : path.split('/')) names << DecodeText(name);
  return names.join('/');
}

}  // namespace install
