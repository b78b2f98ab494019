/*
 * Carries out the page's drawing requests on its PageBitmap. Each writing method clips its
 * rectangle to the page, lets an open edit keep what it is about to overwrite (Keep, KeepMove or
 * KeepResize) before any pixel changes, writes, hands Publish a lambda that builds the
 * PageOperation, and reports the changed rectangle through onChanged. BeginEdit and EndEdit nest
 * by a depth count, so only the outermost pair records one PageEdit. Revert and Reapply run a
 * finished edit against the page and refuse while an edit is open, when it already stands that
 * way, or when the page is not the size it expects.
 */
#include "page/scorepage.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtGlobal>
#include <algorithm>
#include <cstring>

#include "page/geometry.h"
#include "page/pagefont.h"
#include "page/rounding.h"
#include "page/rowcopy.h"

namespace tarvesh::page {

namespace {

// `rect & bounds`, worked out in place for the rectangles every keystroke clips; any other goes
// to QRect's own intersection, which normalises them.
QRect Clipped(const QRect& rect, const QRect& bounds) {
  // Any invalid rectangle falls back to QRect's operator&. For a valid pair, rect (5,5,10,10) and
  // bounds (0,0,12,8) give corners (5,5) and (min(14,11), min(14,7)) = (11,7): a 7 x 3 rectangle.
  if (!rect.isValid() || !bounds.isValid()) return rect & bounds;
  const QPoint topLeft(std::max(rect.left(), bounds.left()), std::max(rect.top(), bounds.top()));
  const QPoint bottomRight(std::min(rect.right(), bounds.right()),
                           std::min(rect.bottom(), bounds.bottom()));
  // Rectangles that do not meet give an empty QRect, never an inverted one.
  if (topLeft.x() > bottomRight.x() || topLeft.y() > bottomRight.y()) return QRect();
  return QRect(topLeft, bottomRight);
}

}  // namespace

ScorePage::ScorePage(int width, int height) : bitmap_(width, height) {}

void ScorePage::Resize(int width, int height) {
  // Sizes below 1 are raised to 1, as the bitmap requires; an unchanged size records and reports
  // nothing.
  const QSize size = QSize(width, height).expandedTo(QSize(1, 1));
  const QSize old = bitmap_.Rect().size();
  if (size == old) return;
  // Kept before resizing, because KeepResize reads the ink that the resize to `size` drops.
  if (edit_) edit_->KeepResize(bitmap_, size);
  bitmap_.Resize(size);
  Publish(
      [&] { return PageOperation{.kind = PageOperation::Kind::Resize, .target = bitmap_.Rect()}; });
  if (onResized) onResized();
  // What the page kept is unchanged; what it gained is white.
  if (size.width() > old.width())
    Changed(QRect(old.width(), 0, size.width() - old.width(), size.height()));
  // Each gained strip spans the whole new side, so the corner may be reported twice: 100 x 50 to
  // 120 x 60 reports (100,0,20,60) and (0,50,120,10).
  if (size.height() > old.height())
    Changed(QRect(0, old.height(), size.width(), size.height() - old.height()));
}

void ScorePage::LoadImage(const QImage& image) {
  LoadRows(ImageRows(image), &image);
}

void ScorePage::LoadRows(const PictureRows& rows, const QImage* picture) {
  // Loading can change the current ink, which it may whiten, and the part the rows draw; all of
  // the page outside Inked() is already white.
  const QRect drawn = QRect(QPoint(0, 0), rows.Size()) & bitmap_.Rect();
  Keep(bitmap_.Inked() | drawn);
  bitmap_.Load(rows);
  Publish([&] {
    return PageOperation{.kind = PageOperation::Kind::Load,
                         .picture = picture ? picture : &bitmap_.Image(),
                         .target = bitmap_.Rect()};
  });
  Changed(bitmap_.Rect());
}

void ScorePage::Clear() {
  Keep(bitmap_.Inked());
  bitmap_.Clear();
  Publish(
      [&] { return PageOperation{.kind = PageOperation::Kind::Clear, .target = bitmap_.Rect()}; });
  Changed(bitmap_.Rect());
}

void ScorePage::CopyCell(const QImage& source, int sx, int sy, int w, int h, int dx, int dy,
                         PictureSource from) {
  // Clip the source to its picture, then the destination to the page, moving both together.
  const QRect src = Clipped(QRect(sx, sy, w, h), source.rect());
  // The destination moves by the same offset the source clip removed: sx = -3 clipped to 0 starts
  // the destination at dx + 3.
  const QRect dst = Clipped(src.translated(dx - sx, dy - sy), bitmap_.Rect());
  if (dst.isEmpty()) return;
  Keep(dst);
  // The read rectangle is taken back from the page-clipped destination, so source and destination
  // stay the same size and aligned.
  const QRect read = dst.translated(sx - dx, sy - dy);
  if (source.format() == QImage::Format_RGB32) {
    CopyPixels(source, read, dst.topLeft());
  } else {
    // Other formats are converted so that rows can be read as 32-bit pixels.
    CopyPixels(source.convertToFormat(QImage::Format_RGB32), read, dst.topLeft());
  }
  Publish([&] {
    // The published operation carries the request as given, not the clipped rectangles.
    return PageOperation{.kind = PageOperation::Kind::CopyPicture,
                         .source = from,
                         .picture = &source,
                         .sourceRect = QRect(sx, sy, w, h),
                         .target = QRect(dx, dy, w, h)};
  });
  Changed(dst);
}

TARVESH_ROW_LOOPS void ScorePage::CopyPixels(const QImage& rgb, const QRect& src, QPoint to) {
  const QRect dst(to, src.size());
  quint32* into = bitmap_.BeginWrite(dst);
  const qsizetype stride = bitmap_.RowPixels();
  // BeginWrite returns the page's first row; this steps to the destination's top-left pixel.
  into += dst.y() * stride + dst.x();
  // Format_RGB32 rows are whole pixels apart.
  const qsizetype sourceStride = rgb.bytesPerLine() / qsizetype(sizeof(quint32));
  const quint32* from =
      reinterpret_cast<const quint32*>(rgb.constBits()) + src.y() * sourceStride + src.x();
  CopyRows(from, sourceStride, dst.width(), dst.height(), into, stride);
}

void ScorePage::MoveStrip(int sx, int sy, int w, int h, int dx, int dy) {
  // The source is clipped to the page, then its moved copy is clipped again, and the source is
  // recomputed from that, so both lie on the page.
  const QRect dst = Clipped(
      Clipped(QRect(sx, sy, w, h), bitmap_.Rect()).translated(dx - sx, dy - sy), bitmap_.Rect());
  if (dst.isEmpty()) return;
  const QRect src = dst.translated(sx - dx, sy - dy);
  // The edit keeps the move itself and only what it overwrites outside its source.
  if (edit_) edit_->KeepMove(bitmap_, src, dst.topLeft());
  bitmap_.Move(src, dst.topLeft());
  Publish([&] {
    return PageOperation{.kind = PageOperation::Kind::MoveRegion,
                         .sourceRect = QRect(sx, sy, w, h),
                         .target = QRect(dx, dy, w, h)};
  });
  Changed(dst);
}

int ScorePage::ReadPixel(int x, int y) const {
  // Off-page reads return kInvalidColour rather than touching the bitmap.
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return kInvalidColour;
  const QRgb rgb = bitmap_.Pixel(x, y);
  // Packs red into the low byte, then green and blue.
  return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

void ScorePage::ClearBlock(int x, int y) {
  // Made once: every line-end keystroke clears a block.
  static const QColor white(Qt::white);
  FillRect(QRect(x, y, kClearBlockWidth, kCellHeight), white);
}

void ScorePage::FillRect(const QRect& rect, const QColor& colour) {
  const QRect r = Clipped(rect, bitmap_.Rect());
  if (r.isEmpty()) return;
  Keep(r);
  // Alpha is forced to opaque, so any white compares equal to kWhite and takes Whiten, which
  // writes only rows that may hold ink.
  const quint32 value = colour.rgb() | 0xff000000u;
  if (value == PageBitmap::kWhite) {
    bitmap_.Whiten(r);
  } else {
    quint32* line = bitmap_.BeginWrite(r);
    const qsizetype stride = bitmap_.RowPixels();
    line += r.top() * stride + r.left();
    for (int y = r.top(); y <= r.bottom(); ++y, line += stride)
      std::fill(line, line + r.width(), value);
  }
  Publish([&] {
    // The published target is the unclipped rectangle.
    return PageOperation{.kind = PageOperation::Kind::Fill, .target = rect, .colour = colour};
  });
  Changed(r);
}

void ScorePage::StretchCopy(const QImage& source, const QRect& sourceRect, const QRect& target,
                            PictureSource from) {
  if (sourceRect.isEmpty() || target.isEmpty()) return;
  const QRect visible = target.intersected(bitmap_.Rect());
  if (visible.isEmpty()) return;
  const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
  Keep(visible);
  quint32* const bits = bitmap_.BeginWrite(visible);
  const qsizetype stride = bitmap_.RowPixels();
  for (int y = visible.top(); y <= visible.bottom(); ++y) {
    const int sy =
        StretchedFrom(y, target.y(), target.height(), sourceRect.y(), sourceRect.height());
    // Target pixels whose source row or column lies outside the picture are left as they were.
    if (sy < 0 || sy >= rgb.height()) continue;
    const auto* row = reinterpret_cast<const quint32*>(rgb.constScanLine(sy));
    quint32* to = bits + y * stride;
    for (int x = visible.left(); x <= visible.right(); ++x) {
      const int sx =
          StretchedFrom(x, target.x(), target.width(), sourceRect.x(), sourceRect.width());
      if (sx < 0 || sx >= rgb.width()) continue;
      // Alpha forced opaque, as in FillRect.
      to[x] = row[sx] | 0xff000000u;
    }
  }
  Publish([&] {
    return PageOperation{.kind = PageOperation::Kind::StretchPicture,
                         .source = from,
                         .picture = &source,
                         .sourceRect = sourceRect,
                         .target = target};
  });
  Changed(visible);
}

void ScorePage::SetFont(double pointSize, bool bold) {
  state_.fontPointSize = pointSize;
  state_.fontBold = bold;
}

int ScorePage::TextWidth(const QString& text) const {
  return QFontMetrics(PageFont(state_.fontPointSize, state_.fontBold)).horizontalAdvance(text);
}

void ScorePage::DrawText(const QString& text) {
  const QFont font = PageFont(state_.fontPointSize, state_.fontBold);
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(text);
  const QPointF start = state_.textPosition;
  const QPointF baseline = start + QPointF(0, metrics.ascent());
  // The advance box with a 2-pixel margin on every side.
  const QRect touched(int(start.x()) - 2, int(start.y()) - 2, width + 4, metrics.height() + 4);
  // The text's ink with a margin; the painter is held inside it, so an open edit keeps every
  // pixel the text can change.
  const QRect ink = QRectF(metrics.boundingRect(text)).translated(baseline).toAlignedRect();
  // The painter's clip is set to this kept rectangle, so no pixel outside what the edit kept can
  // change.
  const QRect reach = (touched | ink.adjusted(-2, -2, 2, 2)) & bitmap_.Rect();
  if (!reach.isEmpty()) {
    Keep(reach);
    QPainter painter(&bitmap_.BeginPaint(reach));
    painter.setClipRect(reach);
    painter.setFont(font);
    painter.setPen(state_.foreColour);
    painter.drawText(baseline, text);
  }
  // The pen advances even when the text falls entirely off the page.
  state_.textPosition.rx() += width;
  Publish([&] {
    return PageOperation{.kind = PageOperation::Kind::Text,
                         .target = touched,
                         .colour = state_.foreColour,
                         .text = text,
                         .pointSize = state_.fontPointSize,
                         .bold = state_.fontBold,
                         .position = start};
  });
  Changed(touched | reach);
}

void ScorePage::SetCursor(float left, float top) {
  // An unchanged cursor fires no callback.
  if (left == state_.cursorLeft && top == state_.cursorTop) return;
  state_.cursorLeft = left;
  state_.cursorTop = top;
  if (onCursorMoved) onCursorMoved();
}

void ScorePage::SetState(const PageState& state) {
  // Compared before assignment, since state_ is overwritten next.
  const bool moved = state.cursorLeft != state_.cursorLeft || state.cursorTop != state_.cursorTop;
  state_ = state;
  if (moved && onCursorMoved) onCursorMoved();
}

void ScorePage::BeginEdit() {
  // Nested calls only deepen the count; the edit and its starting state come from the outermost
  // call.
  if (editDepth_++ > 0) return;
  edit_.emplace();
  edit_->stateBefore_ = state_;
  edit_->sizeBefore_ = bitmap_.Rect().size();
}

PageEdit ScorePage::EndEdit() {
  // An unbalanced call warns and returns an empty edit.
  if (editDepth_ == 0) {
    qWarning("ScorePage::EndEdit: no edit is open");
    return {};
  }
  // Inner EndEdit calls return empty edits; the outermost receives everything recorded.
  if (--editDepth_ > 0) return {};
  PageEdit edit = std::move(*edit_);
  edit_.reset();
  edit.stateAfter_ = state_;
  edit.sizeAfter_ = bitmap_.Rect().size();
  return edit;
}

bool ScorePage::ChangedBy(PageEdit& edit) {
  if (!edit.WritesPage()) return false;
  // A size change counts as a change without comparing pixels.
  if (edit.sizeBefore_ != edit.sizeAfter_) return true;
  const QRect bounds = edit.Bounds() & bitmap_.Rect();
  if (bounds.isEmpty()) return false;
  // Most edits only wrote: their kept pixels tell, without running them, which would keep the
  // pixels of every rectangle written over blank paper (a large paste's worth).
  if (const std::optional<bool> same = edit.LeftAsFound(bitmap_)) return !*same;
  // Otherwise the page before the edit is the page with the edit run backwards; both runs leave
  // it as it is now.
  const QImage after = bitmap_.Image().copy(bounds);
  // Running backwards turns Blank and MovedBack patches into stored Pixels patches; running
  // forwards again leaves the page, and the edit, applied.
  edit.Run(bitmap_, true);
  const bool same = bitmap_.Image().copy(bounds) == after;
  edit.Run(bitmap_, false);
  return !same;
}

bool ScorePage::Revert(PageEdit& edit) {
  return Run(edit, true);
}

bool ScorePage::Reapply(PageEdit& edit) {
  return Run(edit, false);
}

bool ScorePage::Run(PageEdit& edit, bool backwards) {
  const char* refused = nullptr;
  const QSize size = bitmap_.Rect().size();
  if (editDepth_ > 0) {
    refused = "an edit is open";
  } else if (edit.reverted_ == backwards) {
    refused = backwards ? "the edit is already reverted" : "the edit is already applied";
  } else if (!edit.IsEmpty() && size != (backwards ? edit.sizeAfter_ : edit.sizeBefore_)) {
    refused = "the page is not of the size the edit left";
  }
  if (refused) {
    qWarning("ScorePage: cannot %s an edit: %s", backwards ? "revert" : "reapply", refused);
    return false;
  }
  // An empty edit only flips its state: nothing is published or reported.
  if (edit.IsEmpty()) {
    edit.reverted_ = backwards;
    return true;
  }
  edit.Run(bitmap_, backwards);
  // SetState fires onCursorMoved if the restored cursor differs.
  SetState(backwards ? edit.stateBefore_ : edit.stateAfter_);
  Publish([&] {
    return PageOperation{
        .kind = backwards ? PageOperation::Kind::Revert : PageOperation::Kind::Reapply,
        .target = edit.Bounds()};
  });
  // A size change reports the whole page; otherwise only the edit's bounds that lie on the page.
  if (bitmap_.Rect().size() != size) {
    if (onResized) onResized();
    Changed(bitmap_.Rect());
  } else {
    Changed(edit.Bounds() & bitmap_.Rect());
  }
  return true;
}

void ScorePage::Changed(const QRect& rect) {
  // Empty rectangles are dropped here, so callers may pass clipped results unchecked.
  if (onChanged && !rect.isEmpty()) onChanged(rect);
}

}  // namespace tarvesh::page
