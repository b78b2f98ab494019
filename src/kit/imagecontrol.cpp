/*
 * Holds a picture that may be read late and shows it in a label. Every copy of a ShownPicture
 * shares one record of size, reader and pixels, so the first Pixmap call on any copy reads the
 * picture for all of them. ImageControl keeps the picture with its file name and sizes itself to
 * the picture plus its frame. It leaves an unread picture unread until its first show event.
 */
#include "kit/imagecontrol.h"

#include <QFileInfo>
#include <utility>

namespace tarvesh::kit {

ShownPicture::ShownPicture(const QPixmap& picture)
    : shared_(std::make_shared<Shared>(Shared{picture.size(), {}, picture})) {}

ShownPicture::ShownPicture(QSize size, std::function<QPixmap()> read)
    : shared_(std::make_shared<Shared>(Shared{size, std::move(read), QPixmap()})) {}

QSize ShownPicture::Size() const {
  return shared_ ? shared_->size : QSize();
}

bool ShownPicture::IsRead() const {
  return !shared_ || !shared_->read;
}

QPixmap ShownPicture::Pixmap() const {
  if (!shared_) return QPixmap();
  if (shared_->read) {
    // The reader is moved out and cleared before it is called, so it runs at most once and IsRead
    // turns true even when the read gives a null pixmap.
    shared_->picture = std::exchange(shared_->read, {})();
  }
  return shared_->picture;
}

bool ShownPicture::operator==(const ShownPicture& other) const {
  if (shared_ == other.shared_) return true;
  // Distinct unread pictures compare unequal rather than force a read.
  if (!IsRead() || !other.IsRead()) return false;
  return Pixmap().cacheKey() == other.Pixmap().cacheKey();
}

ImageControl::ImageControl(const QString& name, QWidget* parent)
    : QLabel(parent), mouse_(new MouseEvents(this)) {
  setObjectName(name);
  setMargin(0);
  setAttribute(Qt::WA_TranslucentBackground);
}

bool ImageControl::LoadPicture(const QString& path) {
  QPixmap picture(path);
  SetPicture(picture, picture.isNull() ? QString() : QFileInfo(path).fileName());
  return !picture.isNull();
}

void ImageControl::SetPicture(const ShownPicture& picture, const QString& file) {
  picture_ = picture;
  file_ = file;
  // A picture left for later is put up when the control is first seen.
  owed_ = !picture.IsRead() && !isVisible();
  setPixmap(owed_ ? QPixmap() : picture.Pixmap());
  const int frame = border_ ? 2 : 0;
  // The box comes from the stored size, so no read is needed: a 20 x 30 picture with a border
  // gives 22 x 32, one pixel of the frame on each side.
  resize(picture.IsNull() ? QSize(0, 0) : picture.Size() + QSize(frame, frame));
}

void ImageControl::SetBorder(bool border) {
  border_ = border;
  setFrameStyle(border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  setLineWidth(1);
  // Setting the same picture again resizes the control for the new frame.
  SetPicture(picture_, file_);
}

void ImageControl::showEvent(QShowEvent* event) {
  if (owed_) {
    owed_ = false;
    setPixmap(picture_.Pixmap());
  }
  QLabel::showEvent(event);
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
  mouse_->Press(event);
}
void ImageControl::mouseMoveEvent(QMouseEvent* event) {
  mouse_->Move(event);
}
void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
  mouse_->Release(event);
}
void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) {
  mouse_->DoubleClick(event);
}

}  // namespace tarvesh::kit
