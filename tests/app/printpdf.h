#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QString>
#include <vector>

namespace tarvesh::testing {

// The pages of a PDF file as this program writes them: each page's media box and the images
// drawn on it, decoded from their streams, with their places. Reads only what the tests look at;
// anything else in the file is ignored.
class PrintPdf {
 public:
  struct Image {
    QString filter;  // e.g. "FlateDecode"
    QImage image;    // null when this reader cannot decode it
    // Where its top-left corner lies, counted in its own pixels from the origin of the page's
    // drawing (the same for every image drawn at the same scale).
    QPointF at;
  };
  struct Page {
    QString mediaBox;           // "0 0 595 842"
    std::vector<Image> images;  // in the order they are drawn
  };

  explicit PrintPdf(const QString& path);

  bool Valid() const { return valid_; }
  const std::vector<Page>& Pages() const { return pages_; }
  // A page object count as a reader would make it: every "/Type /Page" object.
  int PageObjects() const { return pageObjects_; }

 private:
  // The text of object `number` between "obj" and "endobj", its stream cut off.
  QByteArray Object(int number) const;
  QByteArray Stream(int number) const;
  QImage Decoded(int number, QString* filter) const;

  QByteArray bytes_;
  bool valid_ = false;
  int pageObjects_ = 0;
  std::vector<Page> pages_;
};

}  // namespace tarvesh::testing
