#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>

#include "tests/support/SourceTree.h"

namespace capdesk::test {
namespace {

// How the program's folders may include one another. capdesk's areas depend downward only,
// window -> captions -> devices -> link -> common; the installer shares nothing with capdesk; app
// holds the main() of each program and takes from any area. Within that, no two pieces of the
// program (a header and its source file count as one piece) may include each other, directly or
// round about: a cycle would tie two pieces together that read as separate.

const QStringList kLayers = {"common", "link", "devices", "captions", "window"};  // lowest first
const QStringList kAreas = kLayers + QStringList{"install", "app"};

QString AreaOf(const QString& path) { return path.section('/', 0, 0); }

bool MayInclude(const QString& from, const QString& to) {
  if (from == to || from == QStringLiteral("app")) return kAreas.contains(to);
  if (!kLayers.contains(from) || !kLayers.contains(to)) return false;
  return kLayers.indexOf(to) < kLayers.indexOf(from);
}

// "captions/ScrollSend" for captions/ScrollSend.h and captions/ScrollSend.cpp.
QString PieceOf(const QString& path) { return path.left(path.lastIndexOf('.')); }

struct Include {
  QString file;
  int line;
  QString target;  // as written: "captions/ScrollSend.h"
};

std::vector<Include> IncludesOf(const std::vector<Source>& sources) {
  static const QRegularExpression include(QStringLiteral(R"re(^[ \t]*#[ \t]*include[ \t]*"([^"]+)")re"),
                                          QRegularExpression::MultilineOption);
  std::vector<Include> out;
  for (const Source& s : sources)
    for (const auto& m : include.globalMatch(s.text)) out.push_back({s.path, LineOf(s, m.capturedStart()), m.captured(1)});
  return out;
}

using Graph = QHash<QString, QSet<QString>>;

Graph PieceGraph(const std::vector<Include>& includes) {
  Graph edges;
  for (const Include& i : includes) {
    const QString from = PieceOf(i.file), to = PieceOf(i.target);
    if (from != to) edges[from] << to;
  }
  return edges;
}

QStringList Sorted(const QSet<QString>& set) {
  QStringList list(set.begin(), set.end());
  list.sort();
  return list;
}

// Each cycle that a depth-first walk meets, as its pieces in include order with the first one
// again at the end.
std::vector<QStringList> Cycles(const Graph& edges) {
  std::vector<QStringList> cycles;
  QHash<QString, int> state;  // 1 on the walk's path, 2 done
  QStringList path;
  std::function<void(const QString&)> visit = [&](const QString& piece) {
    state[piece] = 1;
    path << piece;
    for (const QString& next : Sorted(edges.value(piece))) {
      if (state.value(next) == 1) cycles.push_back(path.mid(path.indexOf(next)) << next);
      if (state.value(next) == 0) visit(next);
    }
    path.removeLast();
    state[piece] = 2;
  };
  QStringList pieces = edges.keys();
  pieces.sort();
  for (const QString& piece : pieces)
    if (state.value(piece) == 0) visit(piece);
  return cycles;
}

std::vector<Source> ProgramSources() {
  std::vector<Source> sources = SourceFiles(kAreas);
  EXPECT_GT(sources.size(), 100u) << "the program's sources are not at " << SourceRoot().toStdString();
  return sources;
}

TEST(IncludeGraph, EveryIncludeStaysInItsAreaOrPointsDownward) {
  const std::vector<Source> sources = ProgramSources();
  QSet<QString> files;
  for (const Source& s : sources) files << s.path;
  for (const Include& i : IncludesOf(sources)) {
    const std::string where = (i.file + ':' + QString::number(i.line) + " includes " + i.target).toStdString();
    EXPECT_TRUE(files.contains(i.target)) << where << ", which is no file of the program";
    EXPECT_TRUE(MayInclude(AreaOf(i.file), AreaOf(i.target))) << where << ", against the direction of the areas";
  }
}

TEST(IncludeGraph, NoTwoPiecesIncludeEachOtherEvenRoundAbout) {
  for (const QStringList& cycle : Cycles(PieceGraph(IncludesOf(ProgramSources()))))
    ADD_FAILURE() << "an include cycle: " << cycle.join(" -> ").toStdString();
}

// The check itself: it sees an include against the areas' direction, and a cycle that runs
// through a header and the source file of another piece.
TEST(IncludeGraph, TheCheckSeesAnUpwardIncludeAndACycle) {
  EXPECT_TRUE(MayInclude("window", "captions"));
  EXPECT_TRUE(MayInclude("app", "install"));
  EXPECT_FALSE(MayInclude("captions", "window"));
  EXPECT_FALSE(MayInclude("common", "link"));
  EXPECT_FALSE(MayInclude("install", "common"));
  EXPECT_FALSE(MayInclude("window", "install"));
  EXPECT_FALSE(MayInclude("devices", "app"));
  const std::vector<Include> includes = {{"captions/A.cpp", 3, "captions/B.h"},
                                         {"captions/B.cpp", 4, "captions/C.h"},
                                         {"captions/C.cpp", 5, "captions/A.h"},
                                         {"captions/C.h", 2, "common/D.h"}};
  const auto cycles = Cycles(PieceGraph(includes));
  ASSERT_EQ(cycles.size(), 1u);
  EXPECT_EQ(cycles[0].join(" -> "), "captions/A -> captions/B -> captions/C -> captions/A");
}

}  // namespace
}  // namespace capdesk::test
