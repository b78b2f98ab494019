/*
 * Keeps one line's ends, box and visibility for the canvas to draw. It asks the canvas to redraw
 * the line's old and new places, and bumps a revision on each change.
 */
#include "kit/linemark.h"

#include <QEvent>

#include "kit/linecontrol.h"
#include "kit/pagecanvas.h"

namespace tarvesh::kit {

LineMark::LineMark(const QString& name, PageCanvas* canvas, const QColor& colour)
    : QObject(canvas), canvas_(canvas), colour_(colour) {
  setObjectName(name);
  canvas->AddLineMark(this);
}

void LineMark::SetLine(const QLine& line) {
  const QRect box = LineBox(line);
  if (line == line_ && box == box_) return;
  // The old box is repainted before it is replaced, so the line's old place is redrawn.
  Repaint();
  line_ = line;
  box_ = box;
  ++revision_;
  Repaint();
}

void LineMark::SetShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  ++revision_;
  Repaint();
}

bool LineMark::event(QEvent* event) {
  // A tag set on the mark counts as a change too.
  if (event->type() == QEvent::DynamicPropertyChange) ++revision_;
  return QObject::event(event);
}

void LineMark::Repaint() {
  if (shown_) canvas_->update(box_);
}

}  // namespace tarvesh::kit
