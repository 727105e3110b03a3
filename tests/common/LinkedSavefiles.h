#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <unistd.h>

#include "tests/support/TempFolder.h"

namespace capdesk::test {

// A link made as given: its target is kept as text, relative ones too.
inline bool MakeLink(const TempFolder& folder, const QString& at, const QString& target) {
  return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(folder.Path(at)).constData()) == 0;
}

// The program folder of an operator who keeps savefiles in a store of its own: savefiles is a link
// to store/st1/savefiles, and there records are links up from that folder (pic_char.txt to
// ../shared/pic_char.txt, which holds the operator's text) or up from a folder that is a link
// itself (jz_char_cs.txt to sub/../jzchar.txt, sub a link to ../deep/inner, so the record is
// store/st1/deep/jzchar.txt). What a link means is what the system makes of it, from the folder the
// link lies in, not from the path it was reached by.
inline void MakeLinkedSavefiles(const TempFolder& folder) {
  for (const char* path : {"store/st1/savefiles", "store/st1/shared", "store/st1/deep/inner"})
    ASSERT_TRUE(QDir().mkpath(folder.Path(path)));
  folder.WriteText("store/st1/shared/pic_char.txt", QString::fromUtf8("操作员的文字"));
  folder.WriteText("store/st1/deep/jzchar.txt", "7\r\n3\r\n150\r\n0\r\n6");
  ASSERT_TRUE(MakeLink(folder, "savefiles", "store/st1/savefiles"));
  ASSERT_TRUE(MakeLink(folder, "store/st1/savefiles/pic_char.txt", "../shared/pic_char.txt"));
  ASSERT_TRUE(MakeLink(folder, "store/st1/savefiles/sub", "../deep/inner"));
  ASSERT_TRUE(MakeLink(folder, "store/st1/savefiles/jz_char_cs.txt", "sub/../jzchar.txt"));
}

}  // namespace capdesk::test
