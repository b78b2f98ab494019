#include "publish/pageprinter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstring>
#include <vector>

#include "document/safefile.h"
#include "print/printpage.h"

namespace tarvesh::publish {

namespace {
constexpr QRgb kBlack = 0xff000000u;
constexpr QRgb kWhite = 0xffffffffu;
constexpr double kMmPerInch = 25.4;
constexpr int kPictureDpi = 96;

// Ink of another colour as filled runs of its rows, a run that goes on unchanged over the next
// rows filled once, in print page pixels.
void FillRuns(QPainter& painter, const print::InkLayer& layer) {
  const QRect inked = layer.Inked();
  if (inked.isEmpty()) return;
  struct Run {
    int x0, x1, top;
  };
  std::vector<Run> open, next;
  const auto close = [&](const Run& run, int bottom) {
    painter.fillRect(QRectF(run.x0, run.top, run.x1 - run.x0, bottom - run.top), layer.Colour());
  };
  for (int y = inked.top(); y <= inked.bottom() + 1; ++y) {
    next.clear();
    int x = inked.left();
    while (y <= inked.bottom() && x <= inked.right()) {
      if (!layer.Test(x, y)) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x <= inked.right() && layer.Test(x, y)) ++x;
      const auto same = std::find_if(open.begin(), open.end(),
                                     [&](const Run& r) { return r.x0 == x0 && r.x1 == x; });
      if (same != open.end()) {
        next.push_back(*same);
        open.erase(same);
      } else {
        next.push_back({x0, x, y});
      }
    }
    for (const Run& run : open) close(run, y);
    open.swap(next);
  }
}
}  // namespace

PagePrinter::PagePrinter(QPagedPaintDevice& device) : device_(&device) {}

PagePrinter::PagePrinter(const QString& pdfPath)
    : file_(std::make_unique<document::SafeFile>(pdfPath)) {
  failed_ = !file_->open(QIODevice::WriteOnly);
  writer_ = std::make_unique<QPdfWriter>(file_.get());
  writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
  writer_->setCreator(QStringLiteral("Tarvesh"));
  // The resolution a recorded QPicture is played back at unscaled; the pictures on the sheet
  // keep their own resolution whatever this is.
  writer_->setResolution(kPictureDpi);
  device_ = writer_.get();
}

PagePrinter::~PagePrinter() {
  // An unfinished PDF is dropped; the file it would have replaced stays as it was.
  if (painter_) painter_->end();
}

std::optional<QRectF> PagePrinter::NextSheet() {
  if (failed_) return std::nullopt;
  if (!painter_) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_)) {
      painter_.reset();
      failed_ = true;
      return std::nullopt;
    }
  } else if (!device_->newPage()) {
    failed_ = true;
    return std::nullopt;
  }
  // The painter's origin is the corner of the printable area.
  const QRectF area = device_->pageLayout().paintRectPixels(device_->logicalDpiX());
  return QRectF(QPointF(0, 0), area.size());
}

QRectF PagePrinter::PlaceOnSheet(QSizeF pageSize, const QRectF& area) {
  const double scale = std::min(area.width() / pageSize.width(), area.height() / pageSize.height());
  const QSizeF size = pageSize * scale;
  return QRectF(area.topLeft() +
                    QPointF((area.width() - size.width()) / 2, (area.height() - size.height()) / 2),
                size);
}

PagePrinter::BlackInk PagePrinter::BlackInkOf(const print::PrintPage& print) {
  static_assert(kBandGap > 2 * kBandMargin, "the paper a band keeps is no other band's");
  BlackInk black;
  if (print.Layers().empty()) return black;
  const print::InkLayer& layer = print.Layers().front();
  const QRect inked = layer.Inked();
  if (inked.isEmpty()) return black;
  const QImage& bits = layer.Bits();
  // Whole bytes, so a band's copy is a plain copy of rows; every band is as wide as the ink.
  const int first = inked.left() >> 3;
  const int bytes = (inked.right() >> 3) + 1 - first;
  const int width = inked.right() + 1 - first * 8;
  // Rows [top, bottom) as a band, black at index 0.
  const auto add = [&](int top, int bottom) {
    QImage band(width, bottom - top, QImage::Format_Mono);
    band.setColorTable({kBlack, kWhite});
    for (int y = top; y < bottom; ++y) {
      const uchar* from = bits.constScanLine(y) + first;
      uchar* to = band.scanLine(y - top);
      for (int i = 0; i < bytes; ++i) to[i] = uchar(~from[i]);
    }
    black.bands.push_back({QPoint(first * 8, top), std::move(band)});
  };
  // The rows of the band under way, from `top` to its last ink before `bottom`.
  int top = inked.top();
  int bottom = top;
  for (int y = inked.top(); y <= inked.bottom(); ++y) {
    // Paper is passed over eight bytes at a time.
    const uchar* row = bits.constScanLine(y) + first;
    quint64 any = 0;
    int i = 0;
    for (; i + 8 <= bytes; i += 8) {
      quint64 word;
      std::memcpy(&word, row + i, sizeof(word));
      any |= word;
    }
    for (; i < bytes; ++i) any |= row[i];
    if (!any) continue;
    // A band ends, and the next starts, a few rows into the paper between them: a picture
    // smoothed as it is scaled reads past its edge, where it must find paper as the page has.
    if (y - bottom >= kBandGap) {
      add(top, bottom + kBandMargin);
      top = y - kBandMargin;
    }
    bottom = y + 1;
  }
  add(top, bottom);
  return black;
}

bool PagePrinter::Add(const print::PrintPage& print, const DrawOver& over) {
  return Add(print, BlackInkOf(print), over);
}

bool PagePrinter::Add(const print::PrintPage& print, const BlackInk& black, const DrawOver& over) {
  if (print.PageSize().isEmpty()) return false;
  const auto area = NextSheet();
  if (!area) return false;
  PaintPrintPage(*painter_, PlaceOnSheet(print.PageSize(), *area), print, black, over);
  return true;
}

void PagePrinter::PaintPrintPage(QPainter& painter, const QRectF& target,
                                 const print::PrintPage& print, const BlackInk& black,
                                 const DrawOver& over) {
  const QSize size = print.PageSize();
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / size.width(), target.height() / size.height());
  painter.setRenderHint(QPainter::LosslessImageRendering, true);
  {
    painter.save();
    painter.scale(1.0 / print.Scale(), 1.0 / print.Scale());
    for (const BlackInk::Band& band : black.bands) painter.drawImage(band.at, band.bits);
    for (const print::InkLayer& layer : print.Layers())
      if (&layer != &print.Layers().front()) FillRuns(painter, layer);
    painter.restore();
  }
  over(painter);
  painter.restore();
}

QImage PagePrinter::SheetImage(const print::PrintPage& print, const DrawOver& over, int dpi) {
  const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
  const double perMm = dpi / kMmPerInch;
  QImage sheet(qRound(a4.width() * perMm), qRound(a4.height() * perMm), QImage::Format_RGB32);
  sheet.fill(Qt::white);
  {
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const double margin = kMarginMm * perMm;
    const QRectF area = QRectF(sheet.rect()).adjusted(margin, margin, -margin, -margin);
    PaintPrintPage(painter, PlaceOnSheet(print.PageSize(), area), print, BlackInkOf(print), over);
  }
  // The sheet takes its resolution once drawn: a recorded QPicture plays back scaled by its
  // device's resolution over 96 dpi, which put the head and the pictures over the page off the
  // sheet.
  sheet.setDotsPerMeterX(qRound(perMm * 1000));
  sheet.setDotsPerMeterY(qRound(perMm * 1000));
  return sheet;
}

bool PagePrinter::Finish() {
  if (!painter_) return false;
  bool written = painter_->end() && !failed_;
  painter_.reset();
  if (file_) written = written && !file_->Commit();
  return written;
}

std::optional<document::FileError> PagePrinter::WriteError() const {
  return file_ ? file_->Error() : std::nullopt;
}

}  // namespace tarvesh::publish
