/*
 * Finds the files of one shot by base name and builds a tile with its name, its thumbnail and a
 * button for each of three formats. The constructor does the file access and the scaling;
 * CreateControl only lays out the result, so a tile shows the folder as it was at construction. A
 * click takes the action from the shared combo box and passes it with the file to
 * Lumivar::perform.
 */
#include "revit/addin/dialogs/shot_files_bundle.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "revit/addin/dialogs/file_actions.h"
#include "revit/addin/support/folders.h"
#include "revit/addin/support/pictures.h"
#include "revit/addin/support/qt_text.h"

namespace Kestrin::Revit::Wendrel {
namespace {

namespace fs = std::filesystem;
using Lumivar::ShotFile;
using Lumivar::toQt;

constexpr QSize kTileSize(260, 270);
constexpr QRect kLabelBox(5, 5, 250, 25);
constexpr QRect kThumbnailBox(30, 35, 200, 200);
// With a pitch of 34, the three buttons start at 81, 115 and 149 and end at 178, which centres the
// row in the 260-pixel tile. Another button or a new size means working this out again.
constexpr QRect kFirstButtonBox(81, 240, 29, 29);
constexpr int kButtonPitch = 34;
constexpr int kButtonPictureWidth = 27;

// Keeps the proportions: 400 x 300 at width 200 gives 300 * 200 / 400 = 150. The picture must not
// be null, as its width is the divisor. The product is 64-bit so that large pictures do not
// overflow.
QImage scaledToWidth(const QImage& picture, int width) {
  const auto height = static_cast<int>(qint64{picture.height()} * width / picture.width());
  // A very flat picture would round down to height 0 and vanish: 1000 x 2 at width 27 gives 0,
  // which is raised to 1.
  return picture.scaled(width, std::max(height, 1), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

QImage ownPicture(const char* name, int width) {
  return scaledToWidth(Lumivar::readPicture(Lumivar::addInFolder() / "Ico" / name), width);
}

// The first file of that base name with one of the extensions, in either case; empty without one.
std::string findFile(const fs::path& base, std::initializer_list<QString> extensions) {
  for (const QString& extension : extensions) {
    for (const QString& spelling : {extension, extension.toUpper()}) {
      // The extension is appended, not replaced, so a dot in the name survives: "A1.2" becomes
      // "A1.2.pdf".
      const std::string path = base.string() + spelling.toStdString();
      if (Lumivar::isFile(path)) return path;
    }
  }
  return {};
}

QFrame* createFrame() {
  auto* tile = new QFrame;
  tile->setObjectName("tile");
  tile->setFixedSize(kTileSize);
  tile->setFrameShape(QFrame::Box);
  QPalette palette = tile->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Text, Qt::black);
  tile->setPalette(palette);
  return tile;
}

void addLabel(QWidget* tile, const QString& text) {
  auto* label = new QLabel(tile);
  label->setObjectName("filename");
  label->setGeometry(kLabelBox);
  label->setAlignment(Qt::AlignCenter);
  label->setTextFormat(Qt::PlainText);
  label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, kLabelBox.width()));
  // Only a shortened name gets a tool tip. The tip is rich text, so the name is escaped to appear
  // literally.
  if (label->text() != text) label->setToolTip("<p>" + text.toHtmlEscaped() + "</p>");
}

void addThumbnail(QWidget* tile, const QImage& picture) {
  auto* box = new QLabel(tile);
  box->setObjectName("thumbnail");
  box->setGeometry(kThumbnailBox);
  // Thumbnails are fitted in width only, so one taller than the box loses its lower part.
  box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  box->setPixmap(QPixmap::fromImage(picture));
}

void addFormatButton(QWidget* tile, int place, const QImage& picture, const ShotFile& file,
                     const QComboBox* actions) {
  auto* button = new QToolButton(tile);
  button->setObjectName(file.format.name);
  button->setAccessibleName(file.format.name);
  button->setGeometry(kFirstButtonBox.translated(place * kButtonPitch, 0));
  button->setAutoRaise(true);
  button->setIcon(QPixmap::fromImage(picture));
  button->setIconSize(picture.size());
  button->setEnabled(!file.path.empty());
  // The lambda copies what it uses, so it may outlive the bundle. With the combo box as context,
  // the connection ends when either the button or the box is destroyed.
  QObject::connect(button, &QToolButton::clicked, actions, [=] {
    Lumivar::perform(static_cast<Lumivar::FileAction>(actions->currentIndex()), file, tile);
  });
}

}  // namespace

ShotFilesBundle::ShotFilesBundle(std::string filename, std::string directory,
                                 QComboBox* parentActionCombobox)
    : Filename(std::move(filename)),
      Directory(std::move(directory)),
      Image(ownPicture("image_not_found.png", kThumbnailBox.width())),
      pdfButtonImage_(ownPicture("pdf-30.png", kButtonPictureWidth)),
      svgButtonImage_(ownPicture("svg-30.png", kButtonPictureWidth)),
      jpgButtonImage_(ownPicture("jpg-30.png", kButtonPictureWidth)),
      ParentActionCombobox(parentActionCombobox) {
  // The paths stay empty then, which gives disabled buttons and the not-found picture.
  if (!Lumivar::isFolder(Directory)) return;
  const fs::path base = fs::absolute(Directory) / Filename;
  PDF = findFile(base, {".pdf"});
  SVG = findFile(base, {".svg"});
  PNG = findFile(base, {".jpg"});
  // An icon is preferred to the page itself. Only the first file found is tried, so an unreadable
  // one leaves the not-found picture in place.
  const QImage thumbnail =
      Lumivar::tryReadPicture(findFile(base, {".ico", ".jpg", ".jpeg", ".png"}));
  if (!thumbnail.isNull()) Image = scaledToWidth(thumbnail, kThumbnailBox.width());
}

QWidget* ShotFilesBundle::CreateControl() const {
  QWidget* tile = createFrame();
  addLabel(tile, toQt(Filename));
  addThumbnail(tile, Image);
  addFormatButton(tile, 0, pdfButtonImage_, {PDF, Lumivar::kPdfFormat}, ParentActionCombobox);
  addFormatButton(tile, 1, svgButtonImage_, {SVG, Lumivar::kSvgFormat}, ParentActionCombobox);
  addFormatButton(tile, 2, jpgButtonImage_, {PNG, Lumivar::kJpgFormat}, ParentActionCombobox);
  return tile;
}

}  // namespace Kestrin::Revit::Wendrel
