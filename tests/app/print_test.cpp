/*
 * Tests that printing and export carry each score's print page onto A4 paper, from the window and
 * from the command line. The Printing fixture pairs a temporary folder with a window harness: Run
 * swaps "DIR" for that folder and drives the window by script, LastEvent searches the dumped
 * events, and WriteScores builds the three-score folder most export tests start from. The PDFs
 * written are read back through PrintPdf for pages, media boxes and images, and through the
 * pdftotext, pdfimages and pdftoppm tools for text, image resolutions and a raster. Failing disks
 * and unreadable folders come from FaultyCalls installed through UseFileCalls.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtMath>
#include <cerrno>
#include <map>

#include "app/printpdf.h"
#include "app/windowharness.h"
#include "document/faultycalls.h"
#include "document/pagepicture.h"
#include "document/picturefile.h"
#include "document/usefilecalls.h"
#include "print/printpage.h"
#include "publish/folderexport.h"

namespace tarvesh::testing {
namespace {

// A4 as a PDF media box in points, 72 to the inch: 210 mm × 297 mm gives 595 × 842.
const QString kA4 = QStringLiteral("0 0 595 842");

// A picture that fails to load gives a null image. A loaded one is turned into RGB32 so that two
// pictures compare in one format.
QImage Picture(const QString& path) {
  const auto picture = document::LoadPagePicture(path);
  return picture ? picture->convertToFormat(QImage::Format_RGB32) : QImage();
}

class Printing : public ::testing::Test {
 protected:
  // Runs `script` with "DIR" standing for the test's folder; the script must succeed.
  void Run(QString script) {
    script.replace(QStringLiteral("DIR"), dir.path());
    ASSERT_EQ(window.Run(script), 0) << window.LastError().toStdString();
  }
  QString Path(const QString& name) const { return dir.filePath(name); }
  // Returns the newest event that has `key`, or an empty object when no event has it.
  QJsonObject LastEvent(const QString& key) {
    const QJsonArray events = window.Dump()["events"].toArray();
    // The iterator starts at end() and is stepped back before each use, so it never dereferences
    // end().
    for (auto it = events.end(); it != events.begin();) {
      const QJsonObject event = (--it)->toObject();
      if (event.contains(key)) return event;
    }
    return {};
  }
  // Three scores in DIR/scores, each telling itself apart: a has a text label, b a wider
  // page, c no side file (it keeps the settings of the score opened before it).
  void WriteScores() {
    // Run's scripts write into DIR/scores, so the folder must exist before them.
    ASSERT_TRUE(QDir(dir.path()).mkpath("scores"));
    Run(R"(key 49
select List1 0
click Command5
file "DIR/scores/a.bmp"
click Command1(2)
click Command1(6)
set HScroll2(1) 10
key 50
key 50
file "DIR/scores/b.bmp"
click Command1(2)
click Command1(6)
key 51
file "DIR/scores/c.bmp"
click Command1(2)
)");
    // The save (Command1(2)) wrote c.dat beside c.bmp. Removing it leaves c with no side file,
    // which is the case the comment above describes.
    ASSERT_TRUE(QFile::remove(Path("scores/c.dat")));
  }
  // The window's batch export of DIR/scores; returns its export folder.
  QString WindowBatch() {
    // Ticking Timer2 carries the batch through. The export folder's name ends with the stamp the
    // window keeps in its state as BatchStamp.
    Run("file \"DIR/scores/a.bmp\"\nclick Command1(3)\ntick Timer2 13\n");
    return Path(QStringLiteral("scores/导出 ") + window.State()["BatchStamp"].toString());
  }

  QTemporaryDir dir;
  WindowHarness window;
};

// Text of the PDF as pdftotext extracts it.
QString PdfText(const QString& path) {
  // If pdftotext cannot be started or gives no output, the text is empty and every "contains"
  // check on it fails.
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The resolutions of the images of each page of a PDF, "x-ppi y-ppi" as pdfimages lists them,
// each told once for its page.
QStringList PdfImagePpi(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
  process.waitForFinished(60000);
  std::map<int, QStringList> pages;
  // pdfimages -list prints two header lines first, which mid(2) skips.
  const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
  for (const QString& line : lines.mid(2)) {
    const QStringList fields = line.simplified().split(' ');
    // Blank or short lines, such as the trailing one left by the final newline, have too few
    // fields and are skipped. Field 0 is the page, fields 12 and 13 are the x and y ppi.
    if (fields.size() <= 13) continue;
    QStringList& ppi = pages[fields[0].toInt()];
    if (!ppi.contains(fields[12] + " " + fields[13])) ppi << fields[12] + " " + fields[13];
  }
  QStringList ppi;
  // std::map keeps the pages in ascending order, so entry i of the list belongs to page i+1. A
  // page whose images all share one resolution gives a single "x y".
  for (const auto& [page, resolutions] : pages) ppi << resolutions.join(", ");
  return ppi;
}

// The resolution of a page W pixels wide drawn at print resolution across A4 inside its
// margins, as pdfimages rounds it.
QString PageImagePpi(int width) {
  // The printable width is 210 − 2 × 12 = 186 mm. Drawing k·W pixels across it gives k·W × 25.4 /
  // 186 ppi. For example, k·W of 1464 gives 199.9, rounded to 200.
  const QString ppi = QString::number(qRound(print::kPrintScale * width * 25.4 / (210 - 2 * 12)));
  return ppi + " " + ppi;
}

// The PDF's first page rendered at `dpi` as a grey picture.
QImage PdfRaster(const QString& path, int dpi) {
  // pdftoppm writes into a folder of its own, removed on return. With -gray and -singlefile the
  // file is page.pgm. A failed run yields a null image, which the size assertion then catches.
  QTemporaryDir dir;
  QProcess process;
  process.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                 QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("page"))});
  process.waitForFinished(60000);
  return QImage(dir.filePath(QStringLiteral("page.pgm"))).convertToFormat(QImage::Format_RGB32);
}

TEST_F(Printing, PdfAndPrintCarryThePrintPageWithItsTextsOnA4InsideTheMargins) {
  Run(R"(key 53
key 54
select List1 0
click Command5
file "DIR/page.pdf"
click Command17
file "DIR/printed.pdf"
click Command16
)");
  const QImage bitmap = window.Form().Document().Page().Image();
  // Command16 prints to the queued file name. The print dialog is the latest dialog event, and the
  // PDF dialog's event stands two from the end.
  EXPECT_EQ(LastEvent("dialog")["dialog"].toString(), "打印");
  const QJsonArray events = window.Dump()["events"].toArray();
  const QJsonObject pdfDialog = events[events.size() - 2].toObject();
  EXPECT_EQ(pdfDialog["dialog"].toString(), "导出PDF");
  EXPECT_EQ(pdfDialog["filter"].toString(), "PDF(*.pdf)|*.pdf");

  for (const char* name : {"page.pdf", "printed.pdf"}) {
    SCOPED_TRACE(name);
    const PrintPdf pdf(Path(name));
    ASSERT_TRUE(pdf.Valid());
    EXPECT_EQ(pdf.PageObjects(), 1);
    ASSERT_EQ(pdf.Pages().size(), 1u);
    const PrintPdf::Page& page = pdf.Pages()[0];
    EXPECT_EQ(page.mediaBox, kA4);
    // The print page's black ink at k times the page's resolution, paper around it left out:
    // the images drawn at their places are the ink, the first at the ink's top-left corner.
    const print::InkLayer& black = window.Form().PrintPage().Layers().front();
    const QRect inked = black.Inked();
    ASSERT_FALSE(page.images.empty());
    // Subtracting the ink's top-left, with its left rounded down to a multiple of 8 (left 13
    // becomes 8), turns each image's place into layer coordinates.
    const QPointF origin = page.images.front().at - QPointF(inked.left() & ~7, inked.top());
    int differ = 0, ink = 0;
    for (const PrintPdf::Image& image : page.images) {
      EXPECT_EQ(image.filter, "FlateDecode");
      const QPoint at = (image.at - origin).toPoint();
      for (int y = 0; y < image.image.height(); ++y)
        for (int x = 0; x < image.image.width(); ++x) {
          // A PDF pixel counts as ink when its grey is below 128. `differ` counts every pixel
          // where the image and the layer disagree.
          const bool drawn = qGray(image.image.pixel(x, y)) < 128;
          differ += drawn != black.Test(at.x() + x, at.y() + y);
          ink += drawn;
        }
    }
    EXPECT_EQ(differ, 0);
    int layerInk = 0;
    for (int y = inked.top(); y <= inked.bottom(); ++y)
      for (int x = inked.left(); x <= inked.right(); ++x) layerInk += black.Test(x, y);
    // With no mismatches, equal totals also show that no layer ink falls outside the images.
    EXPECT_EQ(ink, layerInk);
    EXPECT_EQ(PdfImagePpi(Path(name)), QStringList{PageImagePpi(bitmap.width())});
    // The head of the page is text.
    const QString text = PdfText(Path(name));
    EXPECT_TRUE(text.contains("标题")) << text.toStdString();
    EXPECT_TRUE(text.contains("每分钟72拍")) << text.toStdString();
  }
  // Nothing lies within 12 mm of the paper's edges, where printers clip.
  const QImage sheet = PdfRaster(Path("page.pdf"), 72);
  ASSERT_EQ(sheet.size(), QSize(595, 842));
  // floor(12 / 25.4 × 72) = floor(34.01) = 34. At 72 dpi one pixel is one point, so the margin is
  // 34 pixels on each side.
  const int margin = qFloor(12 / 25.4 * 72);
  int inked = 0, outside = 0;
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x) {
      // Pixels lighter than grey 200 count as paper. Only darker ones must lie inside the margins.
      if (qGray(sheet.pixel(x, y)) > 200) continue;
      ++inked;
      if (!QRect(margin, margin, 595 - 2 * margin, 842 - 2 * margin).contains(x, y)) ++outside;
    }
  EXPECT_GT(inked, 0);
  EXPECT_EQ(outside, 0);
}

// A symbol picture goes into a PDF drawn for print: its picture has the page's resolution, from
// the window and from the command line alike.
TEST_F(Printing, ASymbolPictureGoesIntoThePdfAtPrintResolution) {
  ASSERT_TRUE(QDir(dir.path()).mkpath("scores"));
  Run(R"(key 53
key 70
select File1 0
click Command8
file "DIR/scores/a.bmp"
click Command1(2)
file "DIR/page.pdf"
click Command17
)");
  // The picture is drawn beside the page's ink, at the same resolution.
  const QString ppi = PageImagePpi(window.Form().Document().Page().Image().width());
  // The picture is found among the PDF's images by the pixel size of the data file it comes from.
  const QSize pictureSize =
      QImage(QDir(TARVESH_DATA_DIR).filePath("print/sik/01fermata.bmp")).size();
  const auto holdsThePicture = [&](const QString& path) {
    const PrintPdf pdf(path);
    return pdf.Valid() && pdf.Pages().size() == 1 &&
           std::any_of(pdf.Pages()[0].images.begin(), pdf.Pages()[0].images.end(),
                       [&](const PrintPdf::Image& i) { return i.image.size() == pictureSize; });
  };
  EXPECT_EQ(PdfImagePpi(Path("page.pdf")), QStringList{ppi});
  EXPECT_TRUE(holdsThePicture(Path("page.pdf")));
  const ProcessResult result =
      RunTarvesh({"--export", Path("scores"), "--format", "pdf", "--out", Path("cli")});
  ASSERT_EQ(result.status, 0) << result.errors.toStdString();
  EXPECT_EQ(PdfImagePpi(Path("cli/cli.pdf")), QStringList{ppi});
  EXPECT_TRUE(holdsThePicture(Path("cli/cli.pdf")));
}

TEST_F(Printing, PrintAndPdfDialogsOnlyActWhenAnswered) {
  // Each file-cancel answers the next dialog with a cancel, so neither print nor PDF export writes
  // anything.
  Run("key 53\nfile-cancel\nclick Command16\nfile-cancel\nclick Command17\n");
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  // A dialog with no queued answer fails the script: Run returns 1 and names the cause.
  EXPECT_EQ(window.Run("click Command16\n"), 1);
  EXPECT_TRUE(window.LastError().contains("no queued answer")) << window.LastError().toStdString();
}

TEST_F(Printing, AnExistingPdfIsReplacedOnlyWhenTheUserSaysSo) {
  QFile old(Path("page.pdf"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // "keep me" is not a PDF, so Valid() stays false for as long as the old file is kept.
  old.write("keep me");
  old.close();
  // A name without the extension gets it.
  Run("key 53\nfile \"DIR/page\"\nreply no\nclick Command17\n");
  EXPECT_EQ(PrintPdf(Path("page.pdf")).Valid(), false);
  Run("file \"DIR/page.pdf\"\nreply yes\nclick Command17\n");
  EXPECT_EQ(PrintPdf(Path("page.pdf")).Pages().size(), 1u);
}

TEST_F(Printing, APdfThatCannotBeWrittenIsReported) {
  EXPECT_EQ(
      window.Run("key 53\nfile \"" + Path("no-such-folder/page.pdf") + "\"\nclick Command17\n"), 1);
  EXPECT_TRUE(window.LastError().contains("文件或文件夹不存在"))
      << window.LastError().toStdString();
  EXPECT_TRUE(LastEvent("message")["message"].toString().startsWith("无法保存文件"));
}

// A PDF cut short by a full disk once replaced the old one without a word.
TEST_F(Printing, APdfCutShortByAFullDiskKeepsTheOldOne) {
  Run("key 53\nfile \"DIR/page.pdf\"\nclick Command17\n");
  // The bytes of the first export, compared with the file after the failed one.
  const QByteArray old = [&] {
    QFile file(Path("page.pdf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  {
    // A PDF of a page reaches the disk in one write.
    document::FaultyCalls full(QStringLiteral(".pdf"));
    // The first write to a path containing ".pdf" fails as if the disk were full.
    full.DiskFullAt(0);
    const document::UseFileCalls use(&full);
    // "reply yes" agrees to replace the file, so only the full disk can stop the write.
    EXPECT_EQ(window.Run("file \"" + Path("page.pdf") + "\"\nreply yes\nclick Command17\n"), 1);
    EXPECT_TRUE(window.LastError().contains("磁盘空间不足")) << window.LastError().toStdString();
    QFile file(Path("page.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
  }
}

TEST_F(Printing, BatchExportAlsoWritesOnePdfInTheOrderOfTheList) {
  WriteScores();
  // While the batch runs, print and PDF export stay disabled. They come back once the timer has
  // carried it to its end.
  Run("file \"DIR/scores/a.bmp\"\nclick Command1(3)\n");
  EXPECT_FALSE(window.Control("Command16")["enabled"].toBool());
  EXPECT_FALSE(window.Control("Command17")["enabled"].toBool());
  Run("tick Timer2 13\n");
  EXPECT_TRUE(window.Control("Command16")["enabled"].toBool());
  const QString folder =
      Path(QStringLiteral("scores/导出 ") + window.State()["BatchStamp"].toString());
  // The batch's PDF lies in its export folder and takes that folder's name.
  const PrintPdf pdf(folder + "/" + QDir(folder).dirName() + ".pdf");
  ASSERT_TRUE(pdf.Valid());
  ASSERT_EQ(pdf.Pages().size(), 3u);
  // Each page from its picture's print page: at k times the picture's resolution.
  const char* names[] = {"a.bmp", "b.bmp", "c.bmp"};
  QStringList ppi;
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(pdf.Pages()[i].mediaBox, kA4);
    // The expected ppi comes from each exported picture's own width, since b's page is wider.
    ppi << PageImagePpi(Picture(folder + "/" + names[i]).width());
  }
  EXPECT_EQ(PdfImagePpi(folder + "/" + QDir(folder).dirName() + ".pdf"), ppi);
}

TEST_F(Printing, CommandLineExportEqualsTheWindowsBatchAndPrintsPdfAndPngAtPrintResolution) {
  WriteScores();
  const QString batch = WindowBatch();
  const QStringList names{"a", "b", "c"};
  const QString bmp = Path("cli-bmp");
  ProcessResult result = RunTarvesh(
      {"--export", Path("scores"), "--format", "bmp", "--out", bmp, "--screen", "1024x768"});
  ASSERT_EQ(result.status, 0) << result.errors.toStdString();
  // The command-line run is expected to report exactly four lines on its error stream.
  EXPECT_EQ(result.errors.count('\n'), 4) << result.errors.toStdString();
  std::vector<QSize> pageSizes;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QImage expected = Picture(batch + "/" + name + ".bmp");
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(Picture(bmp + "/" + name + ".bmp"), expected);
    pageSizes.push_back(expected.size());
  }

  // PNG: the A4 sheet at the resolution asked for, 300 dpi unless told.
  const struct {
    QStringList dpi;
    QSize sheet;
  } sheets[] = {{{}, QSize(2480, 3508)}, {{"--dpi", "150"}, QSize(1240, 1754)}};
  for (const auto& c : sheets) {
    // Each resolution gets its own folder, for example "cli-png--dpi150" for the second case.
    const QString out = Path("cli-png" + c.dpi.join(""));
    result = RunTarvesh(QStringList{"--export", Path("scores"), "--format", "png", "--out", out} +
                        c.dpi);
    ASSERT_EQ(result.status, 0) << result.errors.toStdString();
    for (const QString& name : names) {
      const QImage sheet(out + "/" + name + ".png");
      EXPECT_EQ(sheet.size(), c.sheet) << name.toStdString();
      // Fails only when the sheet is grey throughout and its centre pixel is 0.
      EXPECT_FALSE(sheet.allGray() && sheet.pixel(sheet.width() / 2, sheet.height() / 2) == 0);
    }
  }

  const QString out = Path("cli-pdf");
  result = RunTarvesh(
      {"--export", Path("scores"), "--format", "pdf", "--out", out, "--screen", "1024x768"});
  ASSERT_EQ(result.status, 0) << result.errors.toStdString();
  // A PDF export gives a single file for the whole folder, named after the output folder.
  EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{"cli-pdf.pdf"});
  const PrintPdf pdf(out + "/cli-pdf.pdf");
  ASSERT_EQ(pdf.Pages().size(), 3u);
  QStringList ppi;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(pdf.Pages()[i].mediaBox, kA4);
    ppi << PageImagePpi(pageSizes[i].width());
  }
  EXPECT_EQ(PdfImagePpi(out + "/cli-pdf.pdf"), ppi);
  const QString text = PdfText(out + "/cli-pdf.pdf");
  EXPECT_EQ(text.count("每分钟72拍"), 3) << text.toStdString();
}

TEST_F(Printing, CommandLineExportWithoutAScreenSizeKeepsTheWholePage) {
  WriteScores();
  // Into the folder's own "导出 HHMMSS", like the window's batch.
  const ProcessResult result = RunTarvesh({"--export", Path("scores")});
  ASSERT_EQ(result.status, 0) << result.errors.toStdString();
  const QStringList exports = QDir(Path("scores")).entryList({"导出 *"}, QDir::Dirs);
  ASSERT_EQ(exports.size(), 1);
  Run("file \"DIR/scores/a.bmp\"\nclick Command1(0)\n");
  EXPECT_EQ(Picture(Path("scores/" + exports[0] + "/a.bmp")), window.Form().PageView());
}

TEST_F(Printing, ADamagedScoreIsReportedAndSkipped) {
  WriteScores();
  QFile bad(Path("scores/bad.bmp"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // 500 filler bytes make a .bmp that cannot be read as a score.
  bad.write(QByteArray(500, char(0x33)));
  bad.close();
  const QString out = Path("out");
  const ProcessResult result =
      RunTarvesh({"--export", Path("scores"), "--out", out, "--format", "pdf"});
  // One bad score makes the exit status 1, yet the three good scores still make a three-page PDF.
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.errors.contains("bad.bmp: cannot be read")) << result.errors.toStdString();
  EXPECT_EQ(PrintPdf(out + "/out.pdf").Pages().size(), 3u);
}

// An export once created empty side files beside the scores that lacked one.
TEST_F(Printing, CommandLineExportWritesNothingIntoTheScoreFolder) {
  WriteScores();
  // Hidden entries are listed too, so a side file created by the export could not escape the
  // comparison.
  const QStringList before = QDir(Path("scores")).entryList(QDir::AllEntries | QDir::Hidden);
  ASSERT_FALSE(before.contains("c.dat"));
  const ProcessResult result = RunTarvesh({"--export", Path("scores"), "--out", Path("out")});
  ASSERT_EQ(result.status, 0) << result.errors.toStdString();
  EXPECT_EQ(QDir(Path("scores")).entryList(QDir::AllEntries | QDir::Hidden), before);
}

// A FIFO named like a side file once made an export wait for ever.
TEST_F(Printing, CommandLineExportSkipsAScoreWhoseSideFileIsAFifo) {
  WriteScores();
  ASSERT_TRUE(QFile::copy(Path("scores/a.bmp"), Path("scores/d.bmp")));
  // A FIFO named like d's side file. Opening it for reading would block until a writer came, so
  // the export has to refuse it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("scores/d.dat")).constData(), 0600), 0);
  const ProcessResult result = RunTarvesh({"--export", Path("scores"), "--out", Path("out")});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.errors.contains("d.bmp: cannot be read (" + Path("scores/d.dat") +
                                     ": is not a regular file), skipped"))
      << result.errors.toStdString();
  // d is skipped, and the others are exported as pictures.
  EXPECT_EQ(QDir(Path("out")).entryList(QDir::Files), QStringList({"a.bmp", "b.bmp", "c.bmp"}));
}

// An unreadable score folder once exported "0 of 0" and exited 0; a PDF cut short by a full
// disk exited 0 as well.
TEST_F(Printing, CommandLineExportFailsOnAFolderItCannotReadOrAPdfItCannotWrite) {
  WriteScores();
  // Runs FolderExport inside the test process, where the FaultyCalls installed below can reach its
  // file calls.
  auto exportTo = [&](const QString& format, const QString& out, QString* errors) {
    QTextStream err(errors);
    const auto atlas = document::LoadGlyphAtlas(TARVESH_DATA_DIR, nullptr);
    publish::FolderExport::Request request{Path("scores"), format, out, TARVESH_DATA_DIR};
    // Assumes the glyph atlas loaded from the data folder, since the pointer is taken from it
    // unchecked.
    request.atlas = &*atlas;
    return publish::FolderExport::Run(request, err);
  };
  {
    document::FaultyCalls locked(QStringLiteral("scores"));
    // The first open for reading of a path containing "scores" fails with EACCES.
    locked.FailAt(document::FaultyCalls::kOpenForReading, 0, EACCES);
    const document::UseFileCalls use(&locked);
    QString errors;
    EXPECT_EQ(exportTo("bmp", Path("out"), &errors), 1);
    EXPECT_TRUE(errors.contains(Path("scores") + ": Permission denied")) << errors.toStdString();
    // A folder that cannot be read must not leave an empty output folder behind.
    EXPECT_FALSE(QFileInfo::exists(Path("out")));
  }
  {
    document::FaultyCalls full(QStringLiteral(".pdf"));
    full.DiskFullAt(0);
    const document::UseFileCalls use(&full);
    QString errors;
    EXPECT_EQ(exportTo("pdf", Path("pdf"), &errors), 1);
    EXPECT_TRUE(errors.contains("pdf.pdf: No space left on device")) << errors.toStdString();
    // Hidden files are listed too: no partial or temporary PDF may remain after the failed write.
    EXPECT_EQ(QDir(Path("pdf")).entryList(QDir::Files | QDir::Hidden), QStringList());
  }
  // Root reads the folder despite its permissions, so this part runs only for other users.
  if (::geteuid() != 0) {
    ASSERT_TRUE(QFile::setPermissions(Path("scores"), QFile::WriteOwner));
    const ProcessResult result = RunTarvesh({"--export", Path("scores"), "--out", Path("out")});
    // The permissions are restored before the checks, so the temporary folder can still be removed
    // if an expectation fails.
    QFile::setPermissions(Path("scores"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.errors.contains("Permission denied")) << result.errors.toStdString();
  }
}

// Misuse of the options exits with 2, which is kept apart from 1 for an export that failed.
TEST(ExportCommandLine, RefusesWhatItCannotDo) {
  struct Case {
    QStringList args;
    const char* says;
  };
  const Case cases[] = {
      {{"--export", "x", "--format", "gif"}, "--format takes"},
      {{"--export", "x", "--format", "png", "--dpi", "50"}, "--dpi takes a number from 72"},
      {{"--export", "x", "--format", "png", "--dpi", "many"}, "--dpi takes a number"},
      {{"--export", "x", "--dpi", "300"}, "--dpi is for --format png"},
      {{"--out", "y"}, "are for --export"},
      {{"--format", "pdf"}, "are for --export"},
      {{"--export", "x", "--script", "s"}, "cannot be used together"},
      {{"--export", "x", "--show"}, "--show is for --script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const ProcessResult result = RunTarvesh(c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.errors.contains(c.says)) << result.errors.toStdString();
  }
  QTemporaryDir dir;
  // An output folder equal to the score folder is refused with status 1.
  const ProcessResult same = RunTarvesh({"--export", dir.path(), "--out", dir.path()});
  EXPECT_EQ(same.status, 1);
  EXPECT_TRUE(same.errors.contains("would replace the scores")) << same.errors.toStdString();
}

}  // namespace
}  // namespace tarvesh::testing
