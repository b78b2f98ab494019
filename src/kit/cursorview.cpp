/*
 * Puts the insertion cursor's picture on the canvas and blinks it. Each timer tick flips the
 * picture between shown and hidden, and Follow moves it to the page cursor. Duration pictures are
 * read from the data folder's s/ subfolder on first use and kept by row.
 */
#include "kit/cursorview.h"

#include <QDir>

#include "document/picturefile.h"
#include "kit/controlregistry.h"
#include "kit/imagecontrol.h"
#include "kit/timercontrol.h"
#include "page/rounding.h"
#include "page/scorepage.h"

namespace tarvesh::kit {

namespace {
constexpr int kBlinkMs = 350;
}

CursorView::CursorView(page::ScorePage& page, QWidget* canvas, ControlRegistry& controls,
                       const QString& dataDir)
    : QObject(canvas),
      page_(page),
      imapnt_(new ImageControl(QStringLiteral("Imapnt"), canvas)),
      timer1_(new TimerControl(QStringLiteral("Timer1"), kBlinkMs, this)),
      dataDir_(dataDir) {
  // The cursor lies over the notes, so clicks pass through it to the canvas beneath.
  imapnt_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The built-in question mark; a data folder without it leaves the cursor blank.
  imapnt_->SetPicture(QPixmap::fromImage(document::ReadPictureFile(
                          QDir(dataDir).filePath(QStringLiteral("s/cursor.png")))),
                      QString());
  // isHidden is read, not isVisible, so the flip still alternates while the canvas itself is
  // hidden; isVisible would stay false there and the picture would only ever be shown.
  connect(timer1_, &TimerControl::Tick, this, [this] { imapnt_->setVisible(imapnt_->isHidden()); });
  controls.Add(imapnt_);
  controls.Add(timer1_);
  // Placed before the blink starts, so the picture's first showing is already at the page cursor.
  Follow();
  timer1_->start();
}

void CursorView::Follow() {
  imapnt_->move(page::RoundHalfEven(page_.CursorLeft()), page::RoundHalfEven(page_.CursorTop()));
}

void CursorView::RestartBlink() {
  // Stopping first resets the interval, so the next tick comes a full 350 ms after the cursor is
  // shown.
  timer1_->stop();
  timer1_->start();
  imapnt_->show();
}

void CursorView::ShowDurationPicture(int row) {
  // Each duration's picture is read from the data folder once: duration keys come often.
  const QString file = QStringLiteral("k%1.bmp").arg(row);
  // A null pixmap is kept too, so an unreadable file is not read again and the current picture
  // stays.
  auto picture = durationPictures_.constFind(row);
  if (picture == durationPictures_.cend())
    picture = durationPictures_.insert(
        row, QPixmap(QDir(dataDir_).filePath(QStringLiteral("s/") + file)));
  // The bare file name is recorded, so PictureName gives "k3.bmp" for row 3.
  if (!picture->isNull()) imapnt_->SetPicture(*picture, file);
}

void CursorView::StopBlink() {
  timer1_->stop();
  imapnt_->hide();
}

void CursorView::Raise() {
  imapnt_->raise();
}

QRect CursorView::Box() const {
  return imapnt_->geometry();
}

bool CursorView::Visible() const {
  return !imapnt_->isHidden();
}

// The built-in picture is set at construction with an empty file name, which marks it here.
QString CursorView::PictureName() const {
  return imapnt_->File().isEmpty() ? QStringLiteral("built-in") : imapnt_->File();
}

}  // namespace tarvesh::kit
