/*
 * Draws a score page as it is shown: a copy of the page image with the lyrics, the head captions,
 * the fraction line and the document's shown text labels and symbol pictures painted over it.
 * DrawOver takes any painter, so Compose and other painters share one drawing. Symbol pictures are
 * read once per path into pictures_. When a print symbol folder is set and holds a same-named
 * picture exactly kPrintScale times the size, that one is drawn scaled into the same box. The
 * selected overlay shows as a red label or a framed picture.
 */
#include "score/pagecomposer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include "document/picturefile.h"
#include "lyrics/lyricslayout.h"
#include "page/pagefont.h"
#include "print/printart.h"
#include "score/pagehead.h"

namespace tarvesh::score {

namespace {

using Kind = ScoreDocument::OverlayKind;

// Pen colour of the selected text label; other labels are black.
const QColor kSelectedRed(255, 0, 0);
// A caption is drawn left-aligned and centred vertically in its box unless it says otherwise.
constexpr Qt::Alignment kCaptionAlignment = Qt::AlignLeft | Qt::AlignVCenter;

void DrawCaption(QPainter& painter, const QFont& font, const QColor& colour, const QRect& box,
                 Qt::Alignment alignment, const QString& text) {
  // Empty text returns before the font and pen are set, so the painter keeps its previous state.
  if (text.isEmpty()) return;
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, int(alignment), text);
}

// A caption in a box of its own size at `at`.
void DrawCaptionAt(QPainter& painter, const QFont& font, const QColor& colour, QPoint at,
                   Qt::Alignment alignment, const QString& text) {
  DrawCaption(painter, font, colour, QRect(at, CaptionSize(font, text)), alignment, text);
}

}  // namespace

QImage PageComposer::Picture(const QString& path) {
  auto found = pictures_.find(path);
  // The result is stored even when the read fails, so a missing or unreadable file is not read
  // again and keeps yielding a null image.
  if (found == pictures_.end()) found = pictures_.insert(path, document::ReadPictureFile(path));
  return *found;
}

QImage PageComposer::PrintPicture(const QString& path, QSize size, const Options& options) {
  // No print symbol folder means no large pictures, and callers fall back to the screen picture.
  if (options.printSymbols.isEmpty()) return QImage();
  // Only the file name is kept, so the large picture must carry the same name as the screen one.
  const QImage large = Picture(QDir(options.printSymbols).filePath(QFileInfo(path).fileName()));
  // A picture of any other size is refused, so a mismatched file can never stretch or squeeze the
  // symbol.
  return large.size() == size * print::kPrintScale ? large : QImage();
}

QImage PageComposer::Compose(const ScoreDocument& document, const Options& options) {
  // A deep copy, so painting never touches the document's own page image.
  QImage view = document.Page().Image().copy();
  QPainter painter(&view);
  DrawOver(painter, document, options);
  return view;
}

void PageComposer::DrawOver(QPainter& painter, const ScoreDocument& document,
                            const Options& options) {
  const auto text = [&document](ScoreDocument::HeadText which) { return document.Text(which); };
  const HeadPlacement& placed = document.Placement();
  // Lyrics go first, so the head and the overlays are painted over them.
  lyrics::LyricsLayout(document.Lyrics()).Draw(painter);

  const QRect titleBox(kTitleStartBox.topLeft(), QSize(placed.titleWidth, kTitleStartBox.height()));
  // An opaque title whitens its whole box, hiding whatever the page has under it.
  if (options.opaqueTitle) painter.fillRect(titleBox, Qt::white);
  DrawCaption(painter, page::PageFont(kTitlePoints, false), Qt::black, titleBox,
              Qt::AlignHCenter | Qt::AlignTop, text(ScoreDocument::kTitle));

  const QFont head = page::PageFont(kHeadPoints, false);
  DrawCaptionAt(painter, head, Qt::black, kKeyPrefixAt, kCaptionAlignment, QStringLiteral("1="));
  DrawCaptionAt(painter, head, Qt::black, kKeyAt, kCaptionAlignment, text(ScoreDocument::kKey));
  DrawCaptionAt(painter, head, Qt::black, kNumeratorAt, kCaptionAlignment,
                text(ScoreDocument::kNumerator));
  DrawCaptionAt(painter, head, Qt::black, kDenominatorAt, kCaptionAlignment,
                text(ScoreDocument::kDenominator));
  DrawCaptionAt(painter, head, Qt::black, QPoint(placed.creditLeft, kCreditTop), kCaptionAlignment,
                text(ScoreDocument::kCredit));
  painter.setPen(Qt::black);
  painter.drawLine(kFractionLine);
  DrawCaptionAt(painter, head, Qt::black, kTempoAt, kCaptionAlignment, text(ScoreDocument::kTempo));
  DrawCaptionAt(painter, page::PageFont(kPageNumberPoints, false), Qt::black, placed.pageNumberAt,
                Qt::AlignHCenter | Qt::AlignTop, text(ScoreDocument::kPageNumberText));

  const auto selected = [&options](Kind kind, int slot) {
    return options.selected && options.selected->first == kind && options.selected->second == slot;
  };
  // Labels use the application font, while the head uses the page font.
  const QFont labelFont = QGuiApplication::font();
  for (int slot = 0; slot < ScoreDocument::kOverlaySlots; ++slot) {
    const ScoreDocument::Overlay& label = document.OverlayAt(Kind::kTextLabel, slot);
    if (!label.shown) continue;
    DrawCaptionAt(painter, labelFont, selected(Kind::kTextLabel, slot) ? kSelectedRed : Qt::black,
                  label.at, kCaptionAlignment, label.content);
  }
  for (int slot = 0; slot < ScoreDocument::kOverlaySlots; ++slot) {
    const ScoreDocument::Overlay& symbol = document.OverlayAt(Kind::kSymbolPicture, slot);
    // Empty content means the stored index had no entry in the symbol list; the slot stays, but
    // nothing is drawn.
    if (!symbol.shown || symbol.content.isEmpty()) continue;
    DrawSymbol(painter, symbol, selected(Kind::kSymbolPicture, slot), options);
  }
}

void PageComposer::DrawSymbol(QPainter& painter, const ScoreDocument::Overlay& symbol, bool framed,
                              const Options& options) {
  const QImage picture = Picture(symbol.content);
  if (picture.isNull()) return;
  // A selected picture sits inside a one-pixel black frame.
  const QRect box(symbol.at + (framed ? QPoint(1, 1) : QPoint(0, 0)), picture.size());
  const QImage large = PrintPicture(symbol.content, picture.size(), options);
  if (large.isNull()) {
    painter.drawImage(box.topLeft(), picture);
  } else {
    // The large picture fills the same box, keeping its extra detail on a finer device.
    painter.drawImage(QRectF(box), large);
  }
  if (!framed) return;
  const QRect frame = box.adjusted(-1, -1, 1, 1);
  // Four one-pixel strips along the frame's edges; frame.right() is left + width − 1, so the
  // strips meet at the corners.
  painter.fillRect(frame.left(), frame.top(), frame.width(), 1, Qt::black);
  painter.fillRect(frame.left(), frame.bottom(), frame.width(), 1, Qt::black);
  painter.fillRect(frame.left(), frame.top(), 1, frame.height(), Qt::black);
  painter.fillRect(frame.right(), frame.top(), 1, frame.height(), Qt::black);
}

}  // namespace tarvesh::score
