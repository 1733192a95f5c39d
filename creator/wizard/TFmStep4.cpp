// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmStep4.h"
#include "creator/app/QtStrings.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QImageReader>
#include <QPixmap>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "creator/logic/AppearanceRules.h"
#include "creator/main/CreatorContext.h"
#include "creator/wizard/TFmTickerText.h"
#include "format/ProviderSettings.h"
#include "platform/QtText.h"

namespace tavo::creator {

namespace {


// These are description|pattern pairs. The sponsor pictures open with the first pair preselected,
// and the sound player graphic opens with index 2.
constexpr const char* kPictureFilter =
    "Bitmaps (*.bmp)|*.bmp|JPEG Image File (*.jpg, *jpeg)|*.jpg;*.jpeg|All (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|"
    "PNG Image File (*.png)|*.png";
constexpr const char* kLinkFilter = "HTML files (*.htm, *.html)|*.htm;*.html|All files (*.*)|*.*";

// The four helpers below create a widget with its parent, which owns it, and place it at fixed
// coordinates. Edits and combos are always 20 pixels high.
QLabel* label(const QString& text, QWidget* parent, int x, int y, int w, int h = 16) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, h);
  return l;
}
QLineEdit* edit(QWidget* parent, int x, int y, int w) {
  auto* e = new QLineEdit(parent);
  e->setGeometry(x, y, w, 20);
  return e;
}
QPushButton* button(const QString& text, QWidget* parent, int x, int y, int w, int h = 22) {
  auto* b = new QPushButton(text, parent);
  b->setGeometry(x, y, w, h);
  return b;
}
QComboBox* combo(const QStringList& items, QWidget* parent, int x, int y, int w) {
  auto* c = new QComboBox(parent);
  c->addItems(items);
  c->setGeometry(x, y, w, 20);
  return c;
}
// The edit's hint shows its own text as it changes.
void hintFollowsText(QLineEdit* e) {
  // Using the edit as the connection's context ends the connection when the edit is destroyed.
  QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& text) { e->setToolTip(text); });
}

}  // namespace

// stepNumber is set after TFmProviderPage has been constructed.
TFmStep4::TFmStep4(CreatorContext& context, QWidget* panel) : TFmProviderPage(context, panel) {
  stepNumber = 4;
  LbTitle->setText("Step 4 - Player Appearance");
  MemoInstructions->setPlainText(
      "The Tavo Creator lets you customize the player appearance by assigning text, links, and graphics.  Set each "
      "of the parameters below to create a custom ticker.  Make sure the graphic files are the exact size specified "
      "below!\n\nDon't forget to customize the ticker for each content provider in your presentation.");
  // The picture and link buttons reach the open dialog only through openFile. It stores the
  // requested filter, folder and index in OpenDialog before running the dialog.
  openFile = [this](const DialogChoice& choice) {
    OpenDialog = choice;
    return executeOpenDialog();
  };
  openTickerEditor = [this](const std::string& fileName) {
    // The editor lives on the stack and is modal. It gets the ticker file name and the current
    // provider folder, and it is destroyed when ShowModal returns.
    TFmTickerText editor(context_, this, fileName, providerFolder);
    editor.ShowModal();
  };

  QWidget* p = PnContent;
  auto* red = label("*", p, 2, 4, 8);
  red->setStyleSheet("QLabel { color: red; font-weight: bold; }");
  label("Sponsor Logo  (40 x 40 BMP)", p, 10, 4, 190);
  // The size label stays empty until showPicture writes the size note for the chosen logo.
  LbLogoSize = label("", p, 200, 4, 90);
  LbLogoSize->setObjectName("LbLogoSize");
  BtnLogo = button("Logo", p, 10, 22, 50);
  BtnLogo->setObjectName("BtnLogo");
  BtnLogo->setToolTip("Select sponsor logo");
  // The preview label matches the 40 x 40 logo size; showPicture scales the picture to exactly
  // that size.
  ImgLogo = label("", p, 64, 22, 40, 40);
  ImgLogo->setObjectName("ImgLogo");
  ImgLogo->setFrameShape(QFrame::Box);
  label("Link", p, 110, 24, 30);
  EdLogoLink = edit(p, 140, 22, 190);
  EdLogoLink->setObjectName("EdLogoLink");
  // The "..." buttons are not kept as members; their only use is the click connections at the end
  // of the constructor.
  auto* BtnLogoLink = button("...", p, 332, 22, 24, 20);
  BtnLogoLink->setObjectName("BtnLogoLink");

  label("Sponsor Box  (24 x 120 BMP)", p, 10, 68, 190);
  LbBoxSize = label("", p, 200, 68, 90);
  LbBoxSize->setObjectName("LbBoxSize");
  BtnBox = button("Image", p, 10, 86, 50);
  BtnBox->setObjectName("BtnBox");
  BtnBox->setToolTip("Select sponsor box image");
  ImgBox = label("", p, 64, 86, 120, 24);
  ImgBox->setObjectName("ImgBox");
  ImgBox->setFrameShape(QFrame::Box);
  label("Link", p, 190, 90, 30);
  EdBoxLink = edit(p, 220, 88, 110);
  EdBoxLink->setObjectName("EdBoxLink");
  hintFollowsText(EdBoxLink);
  auto* BtnBoxLink = button("...", p, 332, 88, 24, 20);
  BtnBoxLink->setObjectName("BtnBoxLink");

  label("Caption Text Line", p, 10, 118, 120);
  CBxCaption = new QComboBox(p);
  CBxCaption->setObjectName("CBxCaption");
  CBxCaption->setEditable(true);
  CBxCaption->setGeometry(10, 134, 180, 20);
  label("Link", p, 194, 136, 26);
  EdCaptionLink = edit(p, 220, 134, 110);
  EdCaptionLink->setObjectName("EdCaptionLink");
  hintFollowsText(EdCaptionLink);
  auto* BtnCaptionLink = button("...", p, 332, 134, 24, 20);
  BtnCaptionLink->setObjectName("BtnCaptionLink");

  label("Streaming Ad Text File", p, 10, 162, 150);
  BtnAdText = button("Assign Text", p, 10, 178, 100);
  BtnAdText->setObjectName("BtnAdText");
  label("Text Line Interval (min/sec)", p, 116, 180, 180);
  EdInterval = edit(p, 296, 178, 50);
  EdInterval->setObjectName("EdInterval");
  // The mask gives an optional first digit, a digit, a colon and two digits, with "_" for blanks.
  // A length of 5 fits "mm:ss", and "00:05" means five seconds.
  EdInterval->setInputMask("90:00;_");
  EdInterval->setMaxLength(5);
  EdInterval->setText("00:05");
  watchTimeField(*EdInterval);
  BtnIdleTicker = button("Assign Idle Ticker Text", p, 10, 210, 180, 26);
  BtnIdleTicker->setObjectName("BtnIdleTicker");

  label("Sound Player Graphic", p, 370, 4, 140);
  EdGraphic = edit(p, 370, 22, 150);
  EdGraphic->setObjectName("EdGraphic");
  hintFollowsText(EdGraphic);
  BtnGraphic = button("...", p, 522, 22, 24, 20);
  BtnGraphic->setObjectName("BtnGraphic");
  BtnGraphic->setToolTip("Browse to image file ");
  // The sound player graphic has no preview, and BtnGraphicClick only fills the edit.
  ImgGraphic = nullptr;
  label("Title", p, 370, 48, 40);
  EdGraphicTitle = edit(p, 410, 46, 136);
  EdGraphicTitle->setObjectName("EdGraphicTitle");
  hintFollowsText(EdGraphicTitle);
  label("Link", p, 370, 72, 40);
  EdGraphicLink = edit(p, 410, 70, 110);
  EdGraphicLink->setObjectName("EdGraphicLink");
  hintFollowsText(EdGraphicLink);
  auto* BtnGraphicLink = button("...", p, 522, 70, 24, 20);
  BtnGraphicLink->setObjectName("BtnGraphicLink");

  GBxViewing = new QGroupBox("Viewing Options", p);
  GBxViewing->setObjectName("GBxViewing");
  GBxViewing->setGeometry(370, 96, 370, 150);
  CkBxOverride = new QCheckBox("Override user settings when running the playlist", GBxViewing);
  CkBxOverride->setObjectName("CkBxOverride");
  CkBxOverride->setGeometry(8, 18, 350, 18);
  // The speed combo is never shown, but loadProvider and saveProvider still use it. Together with
  // storedSpeed, this lets speedToWrite write back the speed that was read.
  CBxSpeed = combo({"1", "2", "3", "4", "5", "6", "7", "8", "9"}, GBxViewing, 0, 0, 10);
  CBxSpeed->setObjectName("CBxSpeed");
  CBxSpeed->hide();
  // Three columns; the button bar's two longer labels take half the box each, so that they never run together.
  constexpr int kCol1 = 8, kCol2 = 128, kCol3 = 248, kColWidth = 114, kHalf = 184;
  // Worked example: the two halves start at x = 8 and x = 8 + 184 = 192. Each is 172 pixels wide,
  // so they end at 180 and 364, inside the 370-pixel box.
  label("Ticker Position", GBxViewing, kCol1, 44, kColWidth);
  CBxTickerPosition = combo({"Top", "Bottom"}, GBxViewing, kCol1, 60, 100);
  CBxTickerPosition->setObjectName("CBxTickerPosition");
  label("Ticker Text", GBxViewing, kCol2, 44, kColWidth);
  CBxTickerText = combo({"Bold", "Regular"}, GBxViewing, kCol2, 60, 100);
  CBxTickerText->setObjectName("CBxTickerText");
  label("Ticker Text Size", GBxViewing, kCol3, 44, kColWidth);
  CBxTickerSize = combo({"Small", "Large", "Jumbo"}, GBxViewing, kCol3, 60, 100);
  CBxTickerSize->setObjectName("CBxTickerSize");
  label("Button Bar Location", GBxViewing, kCol1, 90, kHalf - 12);
  CBxButtonBarLocation = combo({"Top", "Bottom"}, GBxViewing, kCol1, 106, 100);
  CBxButtonBarLocation->setObjectName("CBxButtonBarLocation");
  label("Button Bar Text", GBxViewing, kCol1 + kHalf, 90, kHalf - 12);
  CBxButtonBarText = combo({"Bold", "Regular"}, GBxViewing, kCol1 + kHalf, 106, 100);
  CBxButtonBarText->setObjectName("CBxButtonBarText");

  // Each of the four link buttons feeds its own edit through browseLink.
  connect(BtnLogo, &QPushButton::clicked, this, [this] { BtnLogoClick(); });
  connect(BtnBox, &QPushButton::clicked, this, [this] { BtnBoxClick(); });
  connect(BtnGraphic, &QPushButton::clicked, this, [this] { BtnGraphicClick(); });
  connect(BtnLogoLink, &QPushButton::clicked, this, [this] { browseLink(*EdLogoLink); });
  connect(BtnBoxLink, &QPushButton::clicked, this, [this] { browseLink(*EdBoxLink); });
  connect(BtnCaptionLink, &QPushButton::clicked, this, [this] { browseLink(*EdCaptionLink); });
  connect(BtnGraphicLink, &QPushButton::clicked, this, [this] { browseLink(*EdGraphicLink); });
  connect(BtnIdleTicker, &QPushButton::clicked, this, [this] { BtnIdleTickerClick(); });
  connect(BtnAdText, &QPushButton::clicked, this, [this] { BtnAdTextClick(); });
  connect(CkBxOverride, &QCheckBox::clicked, this, [this] { CkBxOverrideClick(); });
  // The list's pop-up showing is its drop-down: what the author did so far is saved then.
  CBxProviders->view()->window()->installEventFilter(this);
}

bool TFmStep4::eventFilter(QObject* watched, QEvent* event) {
  // The provider is saved when the list's pop-up window appears. The event is always passed on to
  // the base filter and never consumed here.
  if (event->type() == QEvent::Show && watched == CBxProviders->view()->window()) CBxProvidersDropDown();
  return TFmCustWizardPage::eventFilter(watched, event);
}

// The caption list is cleared before loadProvider, so its items start from the loaded caption. The
// picture folder is reset to the program's FileSet folder each time the page is shown. Calling
// CkBxOverrideClick makes the viewing options' enabled state match the check box.
void TFmStep4::FormShow() {
  TFmCustWizardPage::FormShow();
  CBxCaption->clear();
  loadProvider();
  BtnSamples->setEnabled(false);
  pictureFolder = programFolder + "FileSet";
  CkBxOverrideClick();
  playStepSound("Step4.wav");
}

void TFmStep4::CBxProvidersDropDown() { saveProvider(); }

void TFmStep4::loadProvider() {
  // With no provider chosen, every widget keeps what it showed before.
  if (providerFolder.empty()) return;
  const ProfileFile file = ProfileFile::load(provider::settingsFilePath(providerFolder));
  const provider::ProviderViewingOptions v = provider::readViewingOptions(file);
  storedSpeed = v.tickerDataSpeed;
  CBxSpeed->setCurrentIndex(speedItemOf(v.tickerDataSpeed));
  CBxTickerPosition->setCurrentIndex(v.tickerAtTop ? 0 : 1);
  CBxTickerText->setCurrentIndex(v.tickerTextBold ? 0 : 1);
  // The combo items Small, Large and Jumbo follow the order of the TickerTextSize values, so the
  // cast maps one onto the other.
  CBxTickerSize->setCurrentIndex(static_cast<int>(v.tickerTextSize));
  CBxButtonBarLocation->setCurrentIndex(v.buttonBarAtTop ? 0 : 1);
  CBxButtonBarText->setCurrentIndex(v.buttonBarTextBold ? 0 : 1);

  const provider::SponsorOptions o = provider::readSponsorOptions(file, ReadMode::Editor);
  // The sponsor options exactly as read are kept, so saveProvider can write unchanged fields back
  // with their original bytes.
  loadedSponsor = o;
  logoFile = o.logoImage;
  boxFile = o.boxImage;
  showPicture(*ImgLogo, *LbLogoSize, logoFile, kSponsorLogoWidth, kSponsorLogoHeight);
  showPicture(*ImgBox, *LbBoxSize, boxFile, kSponsorBoxWidth, kSponsorBoxHeight);
  EdLogoLink->setText(platform::fromFileText(o.logoLink));
  EdBoxLink->setText(platform::fromFileText(o.boxLink));
  EdCaptionLink->setText(platform::fromFileText(o.captionLink));
  const QString caption = platform::fromFileText(o.captionText);
  // An exact, case-sensitive match avoids a duplicate item, so the second find always locates the
  // caption.
  if (CBxCaption->findText(caption, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) CBxCaption->addItem(caption);
  CBxCaption->setCurrentIndex(CBxCaption->findText(caption, Qt::MatchExactly | Qt::MatchCaseSensitive));
  EdInterval->setText(platform::fromFileText(o.streamingAdInterval));
  EdGraphic->setText(platform::fromFileText(o.soundPlayerGraphic));
  EdGraphicTitle->setText(platform::fromFileText(o.soundPlayerGraphicLinkName));
  EdGraphicLink->setText(platform::fromFileText(o.soundPlayerGraphicLink));
}

void TFmStep4::saveProvider() {
  // Nothing is written without a provider folder that exists. mendTimeField runs before the
  // interval text is read.
  if (providerFolder.empty() || !isFolder(providerFolder)) return;
  mendTimeField(*EdInterval);
  provider::ProviderViewingOptions v;
  v.tickerDataSpeed = speedToWrite(CBxSpeed->currentIndex(), storedSpeed);
  v.tickerAtTop = CBxTickerPosition->currentIndex() == 0;
  v.tickerTextBold = CBxTickerText->currentIndex() == 0;
  // An empty selection gives -1, and the max turns it into 0, Small.
  v.tickerTextSize = static_cast<provider::TickerTextSize>(std::max(0, CBxTickerSize->currentIndex()));
  v.buttonBarAtTop = CBxButtonBarLocation->currentIndex() == 0;
  v.buttonBarTextBold = CBxButtonBarText->currentIndex() == 0;
  // What the author did not change keeps the bytes it was read as.
  const provider::SponsorOptions& was = loadedSponsor;
  provider::SponsorOptions o;
  o.logoImage = logoFile;
  o.logoLink = platform::toFileText(EdLogoLink->text(), was.logoLink);
  o.boxImage = boxFile;
  o.boxLink = platform::toFileText(EdBoxLink->text(), was.boxLink);
  o.captionText = platform::toFileText(CBxCaption->currentText(), was.captionText);
  o.captionLink = platform::toFileText(EdCaptionLink->text(), was.captionLink);
  o.streamingAdInterval = platform::toFileText(EdInterval->text(), was.streamingAdInterval);
  o.soundPlayerGraphic = platform::toFileText(EdGraphic->text(), was.soundPlayerGraphic);
  o.soundPlayerGraphicLinkName = platform::toFileText(EdGraphicTitle->text(), was.soundPlayerGraphicLinkName);
  o.soundPlayerGraphicLink = platform::toFileText(EdGraphicLink->text(), was.soundPlayerGraphicLink);
  // A failed write throws, so the caller has to expect std::runtime_error.
  if (!provider::writeAppearance(providerFolder, v, o))
    throw std::runtime_error("Could not write " + provider::settingsFilePath(providerFolder));
}

void TFmStep4::CkBxOverrideClick() {
  const bool on = CkBxOverride->isChecked();
  // Only direct children of the group box are affected. That includes the labels, which were
  // created with GBxViewing as parent, and the hidden speed combo, but not the override box
  // itself. Labels are also turned grey while the option is off.
  for (QWidget* w : GBxViewing->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (w == CkBxOverride) continue;
    w->setEnabled(on);
    if (auto* l = qobject_cast<QLabel*>(w)) l->setStyleSheet(on ? "QLabel { color: black; }" : "QLabel { color: rgb(128, 128, 128); }");
  }
}

void TFmStep4::showPicture(QLabel& image, QLabel& sizeLabel, const std::string& file, int w, int h) {
  // Both labels are cleared first, so a missing or empty file name leaves a blank preview and no
  // size note.
  image.clear();
  sizeLabel.clear();
  if (file.empty() || !fileExistsIn(providerFolder + "/", file)) return;
  QImageReader reader(platform::fromPath(resolveName(providerFolder + "/", file)));
  // The size comes from the reader before read(). If decoding fails, the size note is still shown
  // while the preview stays empty.
  const QSize size = reader.size();
  const QImage picture = reader.read();
  // The picture is stretched to exactly w x h, whatever its aspect ratio.
  if (!picture.isNull()) image.setPixmap(QPixmap::fromImage(picture).scaled(w, h));
  const SizeNote note = pictureSizeNote(size.width(), size.height(), w, h);
  sizeLabel.setText(q(note.text));
  sizeLabel.setStyleSheet(note.matches ? "QLabel { color: black; }" : "QLabel { color: red; }");
}

// Copies the chosen file into the provider folder. importedValue then decides the stored value
// from the previous one, the path and the folder. On a copy failure an error is shown, but the
// returned value is still used.
std::string TFmStep4::imported(const std::string& previous, const QString& chosen) {
  const std::string path = platform::toPath(chosen);
  importFile(path, providerFolder);
  const ImportedValue result = importedValue(previous, path, providerFolder);
  if (result.copyFailed) context_.platform.messages.showError(q("Could not copy " + path));
  return result.value;
}

// The value and the remembered picture folder change only when a file was chosen.
void TFmStep4::choosePicture(QLabel& image, QLabel& sizeLabel, std::string& value, int w, int h) {
  if (providerFolder.empty()) return;
  const QString chosen = openFile({kPictureFilter, pictureFolder, 0});
  if (chosen.isEmpty()) return;
  value = imported(value, chosen);
  pictureFolder = folderOf(platform::toPath(chosen));
  showPicture(image, sizeLabel, value, w, h);
}

void TFmStep4::BtnLogoClick() { choosePicture(*ImgLogo, *LbLogoSize, logoFile, kSponsorLogoWidth, kSponsorLogoHeight); }
void TFmStep4::BtnBoxClick() { choosePicture(*ImgBox, *LbBoxSize, boxFile, kSponsorBoxWidth, kSponsorBoxHeight); }

void TFmStep4::BtnGraphicClick() {
  if (providerFolder.empty()) return;
  const QString chosen = openFile({kPictureFilter, pictureFolder, 2});
  if (chosen.isEmpty()) return;
  EdGraphic->setText(q(imported(s(EdGraphic->text()), chosen)));
  pictureFolder = folderOf(platform::toPath(chosen));
}

void TFmStep4::browseLink(QLineEdit& edit) {
  if (providerFolder.empty()) return;
  // Links start in initialDir and update it through rememberFolder. Pictures use pictureFolder
  // instead.
  const QString chosen = openFile({kLinkFilter, initialDir, 0});
  if (chosen.isEmpty()) return;
  edit.setText(q(imported(s(edit.text()), chosen)));
  rememberFolder(platform::toPath(chosen));
}

// Both ticker buttons open the same editor, on Ticker.txt or Adstream.txt, and only while a
// provider is chosen.
void TFmStep4::BtnIdleTickerClick() {
  if (!providerFolder.empty()) openTickerEditor("Ticker.txt");
}
void TFmStep4::BtnAdTextClick() {
  if (!providerFolder.empty()) openTickerEditor("Adstream.txt");
}

}  // namespace tavo::creator
