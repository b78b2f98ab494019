#pragma once

#include <QLabel>
#include <QPixmap>
#include <functional>
#include <memory>

#include "kit/mouseevents.h"

namespace tarvesh::kit {

// The picture an image control shows, shared by every state taken of the control. It may be
// read from its file only when it is first drawn or asked for: a panel that is never opened
// never reads its pictures.
class ShownPicture {
 public:
  ShownPicture() = default;
  // A picture already read.
  ShownPicture(const QPixmap& picture);  // NOLINT(google-explicit-constructor)
  // The picture `read` gives, `size` pixels large, read once when first wanted.
  ShownPicture(QSize size, std::function<QPixmap()> read);

  QSize Size() const;
  bool IsNull() const { return Size().isEmpty(); }
  bool IsRead() const;
  // Reads the picture when it was not read yet.
  QPixmap Pixmap() const;
  // The same picture: one shared read, or two read pictures with the same pixels' key.
  bool operator==(const ShownPicture& other) const;

 private:
  struct Shared {
    QSize size;
    std::function<QPixmap()> read;
    QPixmap picture;
  };
  std::shared_ptr<Shared> shared_;
};

// A picture shown at its natural size, with the name of the file it came from.
class ImageControl : public QLabel {
  Q_OBJECT

 public:
  ImageControl(const QString& name, QWidget* parent);

  // Shows the picture of `path`; an unreadable file shows nothing. Returns whether it loaded.
  bool LoadPicture(const QString& path);
  void SetPicture(const ShownPicture& picture, const QString& file);
  QString File() const { return file_; }
  // The picture shown, read first when it was left for its first showing.
  QPixmap Picture() const { return picture_.Pixmap(); }
  const ShownPicture& Shown() const { return picture_; }
  void SetBorder(bool border);
  bool Border() const { return border_; }
  MouseEvents* Mouse() const { return mouse_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  MouseEvents* mouse_;
  ShownPicture picture_;
  // The picture is left for the control's first showing.
  bool owed_ = false;
  QString file_;
  bool border_ = false;
};

}  // namespace tarvesh::kit
