// Saving and opening a typed page document (picture and side file) against writing and reading
// the same bytes raw.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstring>

#include "document/datsidefile.h"
#include "document/scorefiles.h"
#include "pagetypist.h"
#include "tune.h"

namespace tarvesh::bench {
namespace {

// Built once, it holds the typed page, its side file and the bytes both saved files hold, so each
// floor writes and reads exactly what a real save produces.
struct TypedDocument {
  QTemporaryDir dir;
  PageTypist typist{BuiltAtlas()};
  document::DatSideFile side;
  QString picturePath;
  QString sidePath;
  QString rawPicturePath;
  QString rawSidePath;
  QByteArray pictureBytes;
  QByteArray sideBytes;

  TypedDocument() {
    // The whole tune is typed first, so the saved picture is a full page.
    for (int key : SixtyFourBarTune()) typist.Press(key);
    side.barWidth = 120;
    side.barsPerLine = 8;
    side.lineSpacing = 60;
    side.title = QStringLiteral("欢乐颂");
    side.tempo = QStringLiteral("每分钟72拍");
    side.pageNumber = 1;
    side.credit = QStringLiteral("张三 编曲");
    side.pageNumberPattern = QStringLiteral("< p >");
    // Three label and two picture records give the side file non-empty lists to encode.
    side.textLabels = std::vector<document::DatSideFile::OverlayRecord>(3, {100, 200, 1});
    side.symbolPictures = std::vector<document::DatSideFile::OverlayRecord>(2, {300, 400, 0});
    picturePath = dir.filePath(QStringLiteral("tune.bmp"));
    // The side file's path comes from the picture's, which is where Save puts it and ReadAll
    // looks.
    sidePath = document::DatSideFile::PathFor(picturePath);
    rawPicturePath = dir.filePath(QStringLiteral("raw.bmp"));
    rawSidePath = dir.filePath(QStringLiteral("raw.dat"));
    // Saved once here, only so the raw copies below have the document's real bytes.
    document::ScoreFiles(picturePath).Save(typist.page.Image(), side.EncodeOver({}));
    pictureBytes = ReadAll(picturePath);
    sideBytes = ReadAll(sidePath);
    // Under other names, so the floor benchmarks never overwrite the document's own files.
    WriteAll(rawPicturePath, pictureBytes);
    WriteAll(rawSidePath, sideBytes);
  }

  static QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The bytes written at `path`; `synced` also waits until the disk holds them.
  static bool WriteAll(const QString& path, const QByteArray& bytes, bool synced = false) {
    QFile file(path);
    // A short write counts as failure, just as a failed open does.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
    // Flush first moves QFile's buffered bytes to the descriptor; fdatasync would otherwise miss
    // what is still buffered.
    return !synced || (file.flush() && ::fdatasync(file.handle()) == 0);
  }
  // Both files together; every benchmark here reports throughput against this same total.
  qint64 Bytes() const { return pictureBytes.size() + sideBytes.size(); }
};

// A function-local static: the first benchmark builds it outside its timed loop, and every later
// one shares it.
TypedDocument& Typed() {
  static TypedDocument typed;
  return typed;
}

void SaveDocument(benchmark::State& bench) {
  TypedDocument& t = Typed();
  for (auto _ : bench) {
    const page::ScorePage& page = t.typist.page;
    if (document::ScoreFiles(t.picturePath)
            .Save(page.Image(), t.side.EncodeOver({}), page.InkEnds()))
      bench.SkipWithError("cannot save");
  }
  // Counting both files' bytes makes this throughput directly comparable with its floor's.
  bench.SetBytesProcessed(bench.iterations() * t.Bytes());
}

// The floor of saving: both files' bytes written; `synced`, the floor of a save that is never
// lost: written and held on the disk.
void SaveDocumentFloor(benchmark::State& bench, bool synced) {
  TypedDocument& t = Typed();
  for (auto _ : bench) {
    // The picture is written before the side file; either one failing marks the run as skipped.
    if (!TypedDocument::WriteAll(t.rawPicturePath, t.pictureBytes, synced) ||
        !TypedDocument::WriteAll(t.rawSidePath, t.sideBytes, synced))
      bench.SkipWithError("cannot write");
  }
  bench.SetBytesProcessed(bench.iterations() * t.Bytes());
}

void OpenDocument(benchmark::State& bench) {
  TypedDocument& t = Typed();
  for (auto _ : bench) {
    const auto read = document::ScoreFiles(t.picturePath).Read(nullptr);
    if (!read) bench.SkipWithError("cannot load");
    // Opening includes putting the pixels into the page, which the floor matches with its copy.
    t.typist.page.LoadRows(read->picture.Rows());
    // DoNotOptimize keeps the decoded side file from being optimised away.
    benchmark::DoNotOptimize(document::DatSideFile::Decode(read->side));
  }
  bench.SetBytesProcessed(bench.iterations() * t.Bytes());
}

// The floor of opening: both files' bytes read, and as many bytes put in the page.
void OpenDocumentFloor(benchmark::State& bench) {
  TypedDocument& t = Typed();
  QImage target(t.typist.page.Image().size(), QImage::Format_RGB32);
  for (auto _ : bench) {
    const QByteArray picture = TypedDocument::ReadAll(t.rawPicturePath);
    benchmark::DoNotOptimize(TypedDocument::ReadAll(t.rawSidePath));
    // The copy is bounded by the smaller size, so a file larger than the image cannot write past
    // it.
    std::memcpy(target.bits(), picture.constData(),
                std::min<size_t>(size_t(picture.size()), size_t(target.sizeInBytes())));
    // ClobberMemory makes the copied pixels count as observed, so the copy is not dropped.
    benchmark::ClobberMemory();
  }
  bench.SetBytesProcessed(bench.iterations() * t.Bytes());
}

BENCHMARK(SaveDocument)->Unit(benchmark::kMillisecond);
// The captured flag yields two named variants: written only, and written then synced.
BENCHMARK_CAPTURE(SaveDocumentFloor, written, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveDocumentFloor, synced, true)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenDocumentFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvesh::bench
