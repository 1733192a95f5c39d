// SPDX-License-Identifier: Apache-2.0
#include "creator/publish/TFmBroadcaster.h"
#include "creator/app/QtStrings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QPointer>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/TextEncoding.h"
#include "creator/logic/CreatorSettings.h"
#include "creator/logic/PublisherSettings.h"
#include "creator/main/PublishCheck.h"
#include "creator/main/CreatorContext.h"
#include "creator/publish/PublishCopy.h"
#include "creator/publish/UpdateSitePage.h"
#include "creator/wizard/TFmMoreInfo.h"
#include "format/ProfileFile.h"
#include "platform/QtText.h"
#include "sfx/package/ExeWriter.h"
#include "sfx/publish/FtpUpload.h"
#include "sfx/publish/PublishRoutes.h"

namespace fs = std::filesystem;

namespace tavo::creator {

namespace {


// The topic the More Info button passes to TFmMoreInfo.
constexpr int kMoreInfoTopic = 12;

// Each helper creates a child at fixed coordinates, owned by `parent`. Labels are 18 pixels high,
// edits 24, and buttons 26 unless told otherwise.
QLabel* label(const QString& text, QWidget* parent, int x, int y, int w = 300) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, 18);
  return l;
}

QPushButton* button(const QString& text, QWidget* parent, int x, int y, int w, int h = 26) {
  auto* b = new QPushButton(text, parent);
  b->setGeometry(x, y, w, h);
  return b;
}

QLineEdit* edit(QWidget* parent, int x, int y, int w) {
  auto* e = new QLineEdit(parent);
  e->setGeometry(x, y, w, 24);
  return e;
}

// Lets the window repaint while a long build or upload runs on this thread,
// at most every 50 ms; the user's input waits.
class Repainter {
 public:
  Repainter() { clock_.start(); }
  void operator()(bool force = false) {
    // The clock starts at construction, so an unforced call within the first 50 ms does nothing;
    // callers force the first repaint. Because user input is excluded, clicks and keys stay queued
    // until the job returns.
    if (!force && clock_.elapsed() < 50) return;
    clock_.restart();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

 private:
  QElapsedTimer clock_;
};

// While it lives, the only widget that takes the mouse and the keyboard (and
// the only window that may be closed) is `open`: the program stays responsive
// during a long job, and nothing but its Cancel can start anything else.
class OnlyInputTo : public QObject {
 public:
  // The filter is installed on the application, so it sees events for every object. The destructor
  // removes it, which limits the blocking to this object's scope.
  explicit OnlyInputTo(QWidget* open) : open_(open) { qApp->installEventFilter(this); }
  ~OnlyInputTo() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::ContextMenu:
        break;
      // Every Close that comes from the window system is ignored and swallowed, whichever window
      // it targets. A Close sent by the program itself passes.
      case QEvent::Close:
        if (!event->spontaneous()) return false;
        event->ignore();
        return true;
      default:
        return false;
    }
    // The window system's events reach a window first, which hands them on to
    // its widgets: they are judged there.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    // Input is swallowed for any widget outside `open_` and its children. A click on BtnFtpCreate
    // during an upload is dropped; one on BtnFtpCancel passes. If `open_` has been destroyed, the
    // QPointer is null and all such input is swallowed. Objects that are not widgets always pass.
    return !(open_ && (widget == open_ || open_->isAncestorOf(widget)));
  }

 private:
  QPointer<QWidget> open_;
};

int percentOf(std::uint64_t done, std::uint64_t total) {
  // A zero total counts as finished. Otherwise the result is truncated: 3 of 8 gives 300 / 8 = 37.
  return total == 0 ? 100 : static_cast<int>(done * 100 / total);
}

}  // namespace

// Qt::Window makes this a separate top-level window, while the main window stays its parent and
// owner.
TFmBroadcaster::TFmBroadcaster(CreatorContext& context) : QWidget(context.window, Qt::Window), context_(context) {
  buildControls();
}

void TFmBroadcaster::buildControls() {
  setObjectName("TFmBroadcaster");
  setFixedSize(560, 446);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  PageControl->setGeometry(8, 8, 544, 360);

  // ---- Web Site FTP
  TsFtp = new QWidget;
  // Pages are created without a parent; addTab later makes the tab widget their parent.
  TsFtp->setObjectName("TsFtp");
  label("Server or IP Address", TsFtp, 16, 16);
  EdFtpServer = edit(TsFtp, 16, 36, 300);
  EdFtpServer->setObjectName("EdFtpServer");
  label("Username", TsFtp, 16, 68);
  EdFtpUserName = edit(TsFtp, 16, 88, 200);
  EdFtpUserName->setObjectName("EdFtpUserName");
  label("Password", TsFtp, 232, 68);
  EdFtpPassword = edit(TsFtp, 232, 88, 200);
  EdFtpPassword->setObjectName("EdFtpPassword");
  EdFtpPassword->setEchoMode(QLineEdit::Password);
  label("Directory", TsFtp, 16, 120);
  EdFtpDirectory = edit(TsFtp, 16, 140, 416);
  EdFtpDirectory->setObjectName("EdFtpDirectory");
  BtnFtpCreate = button(" Create Tavo Presentation", TsFtp, 16, 184, 200, 30);
  BtnFtpCreate->setObjectName("BtnFtpCreate");
  PbFtp = new QProgressBar(TsFtp);
  PbFtp->setObjectName("PbFtp");
  PbFtp->setGeometry(16, 232, 416, 20);
  PbFtp->setRange(0, 100);
  LbFtpProgress = label("", TsFtp, 16, 256, 416);
  LbFtpProgress->setObjectName("LbFtpProgress");
  BtnFtpCancel = button("Cancel", TsFtp, 440, 229, 90, 26);
  BtnFtpCancel->setObjectName("BtnFtpCancel");
  // The bar, label and Cancel stay hidden until an upload runs. BtnFtpCreateClick shows them, and
  // its Restore hides them again.
  PbFtp->hide();
  LbFtpProgress->hide();
  BtnFtpCancel->hide();
  connect(BtnFtpCreate, &QPushButton::clicked, this, [this] { BtnFtpCreateClick(); });
  // Cancel only sets the flag. The upload's progress callback reads it and returns false to stop.
  connect(BtnFtpCancel, &QPushButton::clicked, this, [this] { ftpCancelled_ = true; });

  // ---- Create CD Files
  TsCd = new QWidget;
  TsCd->setObjectName("TsCd");
  label("Folder where the CD master files are made", TsCd, 16, 16, 400);
  EdCdDir = edit(TsCd, 16, 36, 400);
  EdCdDir->setObjectName("EdCdDir");
  BtnCdBrowse = button("Browse...", TsCd, 424, 35, 90);
  BtnCdBrowse->setObjectName("BtnCdBrowse");
  BtnCdCreate = button("Create Tavo Presentation", TsCd, 16, 80, 200, 30);
  BtnCdCreate->setObjectName("BtnCdCreate");
  auto* cdNote = label("The presentation is copied into a folder of its own inside this folder; with the player, "
                       "TavoPlayer.exe and AutoRun.inf go into the folder itself. Burn the folder's contents to "
                       "the root of your CD.",
                       TsCd, 16, 128, 500);
  cdNote->setWordWrap(true);
  cdNote->setFixedHeight(60);
  connect(BtnCdBrowse, &QPushButton::clicked, this, [this] { BtnCdBrowseClick(); });
  connect(BtnCdCreate, &QPushButton::clicked, this, [this] { BtnCdCreateClick(); });

  // ---- Create EXE File
  TsExe = exePage();
  TsExe->setObjectName("TsExe");

  // ---- Create Network Files
  TsNetwork = new QWidget;
  TsNetwork->setObjectName("TsNetwork");
  label("Network folder", TsNetwork, 16, 16, 400);
  EdNetworkDir = edit(TsNetwork, 16, 36, 400);
  EdNetworkDir->setObjectName("EdNetworkDir");
  BtnNetworkBrowse = button("Browse...", TsNetwork, 424, 35, 90);
  BtnNetworkBrowse->setObjectName("BtnNetworkBrowse");
  CkBxCreateShortcut = new QCheckBox("Create shortcut on my desktop to the network presentation", TsNetwork);
  CkBxCreateShortcut->setObjectName("CkBxCreateShortcut");
  CkBxCreateShortcut->setGeometry(16, 72, 480, 22);
  BtnNetworkCreate = button("Create Tavo Presentation", TsNetwork, 16, 110, 200, 30);
  BtnNetworkCreate->setObjectName("BtnNetworkCreate");
  auto* networkNote = label("The presentation is copied into a folder of its own inside this folder; with the "
                            "player, TavoPlayer.exe goes into the folder itself, and the desktop shortcut starts it "
                            "there.",
                            TsNetwork, 16, 158, 500);
  networkNote->setWordWrap(true);
  networkNote->setFixedHeight(60);
  // Carried from the settings and back; nothing acts on them.
  CkBxLaunchEMail = new QCheckBox("Launch Email progam with shortcut attachment", TsNetwork);
  CkBxLaunchEMail->setObjectName("CkBxLaunchEMail");
  CkBxLaunchEMail->setGeometry(16, 230, 480, 22);
  // It is hidden but still takes its checked state from FormShow and gives it back in FormClose.
  CkBxLaunchEMail->hide();
  CkBxSchedCopy = new QCheckBox("Upload network presentation on ", TsNetwork);
  CkBxSchedCopy->setObjectName("CkBxSchedCopy");
  CkBxSchedCopy->setGeometry(16, 256, 240, 22);
  CkBxSchedCopy->hide();
  DtpSchedDate = new QDateTimeEdit(QDate::currentDate(), TsNetwork);
  DtpSchedDate->setObjectName("DtpSchedDate");
  DtpSchedDate->setGeometry(260, 256, 110, 24);
  DtpSchedDate->hide();
  DtpSchedTime = new QDateTimeEdit(QTime::currentTime(), TsNetwork);
  DtpSchedTime->setObjectName("DtpSchedTime");
  DtpSchedTime->setGeometry(376, 256, 90, 24);
  DtpSchedTime->hide();
  connect(EdNetworkDir, &QLineEdit::textChanged, this, [this] { EdExeFileChange(); });
  connect(BtnNetworkBrowse, &QPushButton::clicked, this, [this] { BtnNetworkBrowseClick(); });
  connect(CkBxSchedCopy, &QCheckBox::clicked, this, [this] { CkBxSchedCopyClick(); });
  connect(BtnNetworkCreate, &QPushButton::clicked, this, [this] { BtnNetworkCreateClick(); });

  // The first four tabs are added in the order showPage indexes them: FTP, CD, EXE, Network.
  PageControl->addTab(TsFtp, "Web Site FTP");
  PageControl->addTab(TsCd, "Create CD Files");
  PageControl->addTab(TsExe, "Create EXE File");
  PageControl->addTab(TsNetwork, "Create Network Files");
  TsUpdateSite = new UpdateSitePage(context_);
  // The account is read from the FTP tab each time the Update Site page asks. The server is
  // trimmed, and the directory is left empty.
  TsUpdateSite->FtpAccountOf = [this] {
    return sfx::FtpAccount{trimBlanks(s(EdFtpServer->text())), s(EdFtpUserName->text()), s(EdFtpPassword->text()), {}};
  };
  PageControl->addTab(TsUpdateSite, "Update Site");

  // ---- shared
  CkBxIncludePlayer = new QCheckBox("Include TavoPlayer.exe", this);
  CkBxIncludePlayer->setObjectName("CkBxIncludePlayer");
  CkBxIncludePlayer->setGeometry(16, 380, 220, 24);
  // Both boxes start checked. The toggled connection that follows keeps the browser box enabled
  // only while the player box is checked.
  CkBxIncludePlayer->setChecked(true);
  CkBxIncludeBrowser = new QCheckBox("Include the built-in browser", this);
  CkBxIncludeBrowser->setObjectName("CkBxIncludeBrowser");
  CkBxIncludeBrowser->setGeometry(16, 408, 220, 24);
  CkBxIncludeBrowser->setChecked(true);
  // The text is filled by showPlayerSize, which FormShow calls on every opening.
  LbPlayerSize = label("", this, 240, 412, 312);
  LbPlayerSize->setObjectName("LbPlayerSize");
  connect(CkBxIncludePlayer, &QCheckBox::toggled, CkBxIncludeBrowser, &QWidget::setEnabled);
  BtnMoreInfo = button("More Info", this, 356, 378, 92, 28);
  BtnMoreInfo->setObjectName("BtnMoreInfo");
  BtnClose = button("Close", this, 456, 378, 92, 28);
  BtnClose->setObjectName("BtnClose");
  connect(BtnMoreInfo, &QPushButton::clicked, this, [this] { BtnMoreInfoClick(); });
  // Close passes through closeEvent, so the settings get saved.
  connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);
}

QWidget* TFmBroadcaster::exePage() {
  auto* page = new QWidget;
  label("Self extracting EXE file name", page, 16, 10, 400);
  EdExeFile = edit(page, 16, 30, 400);
  EdExeFile->setObjectName("EdExeFile");
  BtnExeBrowse = button("Browse...", page, 424, 29, 90);
  BtnExeBrowse->setObjectName("BtnExeBrowse");
  LbExeExample = label("", page, 16, 56, 500);
  LbExeExample->setObjectName("LbExeExample");
  QFont small = LbExeExample->font();
  small.setItalic(true);
  LbExeExample->setFont(small);
  EdExeCaption = new QLineEdit(page);
  EdExeCaption->setObjectName("EdExeCaption");
  // The caption edit is never shown. FormShow sets it to the presentation name.
  EdExeCaption->hide();
  CkBxUserCanBrowse = new QCheckBox("Allow user to choose install path", page);
  CkBxUserCanBrowse->setObjectName("CkBxUserCanBrowse");
  CkBxUserCanBrowse->setGeometry(16, 78, 300, 22);
  CkBxPwRequired = new QCheckBox("Password required to extract and play files", page);
  CkBxPwRequired->setObjectName("CkBxPwRequired");
  CkBxPwRequired->setGeometry(16, 102, 300, 22);
  LbZipPw = label("Password", page, 320, 84, 120);
  LbZipPw->setObjectName("LbZipPw");
  EdZipPw = edit(page, 320, 102, 194);
  EdZipPw->setObjectName("EdZipPw");
  EdZipPw->setEchoMode(QLineEdit::Password);
  CkBxShowInfo = new QCheckBox("Show user message before extracting", page);
  CkBxShowInfo->setObjectName("CkBxShowInfo");
  CkBxShowInfo->setGeometry(16, 126, 300, 22);
  LbInfoTitle = label("Title Bar Caption", page, 16, 150, 200);
  LbInfoTitle->setObjectName("LbInfoTitle");
  EdInfoTitle = edit(page, 16, 168, 498);
  EdInfoTitle->setObjectName("EdInfoTitle");
  LbInfoText = label("User Message", page, 16, 196, 200);
  LbInfoText->setObjectName("LbInfoText");
  MemoInfoText = new QPlainTextEdit(page);
  MemoInfoText->setObjectName("MemoInfoText");
  MemoInfoText->setGeometry(16, 214, 498, 66);
  PnProgress = new QWidget(page);
  PnProgress->setObjectName("PnProgress");
  // The progress panel covers the same rectangle as MemoInfoText; showBuilding shows one or the
  // other.
  PnProgress->setGeometry(16, 214, 498, 66);
  PbExe = new QProgressBar(PnProgress);
  PbExe->setObjectName("PbExe");
  PbExe->setGeometry(0, 12, 498, 22);
  PbExe->setRange(0, 100);
  PbExe->setTextVisible(false);
  LbPercent = label("0% done", PnProgress, 0, 40, 200);
  LbPercent->setObjectName("LbPercent");
  PnProgress->hide();
  BtnExeCreate = button("Create Tavo Presentation", page, 16, 290, 200, 30);
  BtnExeCreate->setObjectName("BtnExeCreate");
  for (QWidget* w : {static_cast<QWidget*>(LbZipPw), static_cast<QWidget*>(EdZipPw),
                     static_cast<QWidget*>(LbInfoTitle), static_cast<QWidget*>(EdInfoTitle),
                     static_cast<QWidget*>(LbInfoText), static_cast<QWidget*>(MemoInfoText)})
    w->setEnabled(false);
  connect(EdExeFile, &QLineEdit::textChanged, this, [this] { EdExeFileChange(); });
  connect(BtnExeBrowse, &QPushButton::clicked, this, [this] { BtnExeBrowseClick(); });
  connect(CkBxPwRequired, &QCheckBox::clicked, this, [this] { CkBxPwRequiredClick(); });
  connect(CkBxShowInfo, &QCheckBox::clicked, this, [this] { CkBxShowInfoClick(); });
  connect(BtnExeCreate, &QPushButton::clicked, this, [this] { BtnExeCreateClick(); });
  return page;
}

// ---- showing and closing ------------------------------------------------------------

void TFmBroadcaster::showPage(Publisher::Page page) {
  // FormShow runs only when the window is hidden. Settings and paths are re-read on each opening,
  // but not when an open window just changes page.
  if (!isVisible()) {
    FormShow();
    show();
  }
  QWidget* pages[] = {TsFtp, TsCd, TsExe, TsNetwork};
  // The page value indexes the four route tabs, so it must stay below four.
  PageControl->setCurrentWidget(pages[static_cast<int>(page)]);
  raise();
  activateWindow();
}

void TFmBroadcaster::FormShow() {
  const Presentation& p = context_.presentation;
  // creatorFolder_ always ends with a separator. presentationName_ (the folder's last name) names
  // the copy's folder, the EXE example and the window title.
  creatorFolder_ = withTrailingSeparator(p.programFolder);
  presentationName_ = lastPathName(p.presentationFolder);
  setWindowTitle("Tavo Publisher - " + q(presentationName_));
  EdExeCaption->setText(q(presentationName_));
  TsUpdateSite->FormShow();

  const PublisherSettings settings = readPublisherSettings(context_.settings.path());
  // The FTP password and directory are neither loaded here nor saved by FormClose. They last only
  // while the window is open.
  EdFtpServer->setText(q(settings.ftpServer));
  EdFtpUserName->setText(q(settings.ftpUserName));
  EdCdDir->setText(q(settings.cdDir));
  CkBxUserCanBrowse->setChecked(settings.zipUserCanBrowse);
  CkBxPwRequired->setChecked(settings.zipPwRequired);
  // The handler runs after the checkbox is set, so that the password controls' enabled state
  // matches the saved value.
  CkBxPwRequiredClick();
  CkBxShowInfo->setChecked(settings.zipShowInfo);
  EdZipPw->setText(q(settings.zipPw));
  EdInfoTitle->setText(q(settings.zipInfoTitle));
  // Settings keep CRLF line ends while the editor uses LF; FormClose converts back.
  MemoInfoText->setPlainText(q(settings.zipInfoText).replace("\r\n", "\n"));
  CkBxShowInfoClick();
  CkBxLaunchEMail->setChecked(settings.nwLaunchEMail);
  CkBxCreateShortcut->setChecked(settings.nwCreateShortcut);
  CkBxSchedCopy->setChecked(settings.nwSchedCopy);
  CkBxSchedCopyClick();
  // For a presentation named Demo, the example reads "<home>/Demo.run".
  LbExeExample->setText("Example: " + QDir::homePath() + "/" + q(presentationName_) + ".run");
  showPlayerSize();
}

// What the player adds to a published copy, with and without the browser.
void TFmBroadcaster::showPlayerSize() {
  // The size is always counted with the browser included, so both figures appear whatever the
  // checkbox says.
  const sfx::PlayerFilesSize size = sfx::playerFilesSize(sfx::playerFilesIn(creatorFolder_, true));
  // Rounds up to whole megabytes of 1,000,000 bytes: 1,000,001 bytes shows as 2, and 0 as 0.
  const auto megabytes = [](std::uint64_t bytes) { return QString::number((bytes + 999'999) / 1'000'000); };
  LbPlayerSize->setText("Player " + megabytes(size.total - size.browser) + " MB; the browser adds " +
                        megabytes(size.browser) + " MB");
}

bool TFmBroadcaster::withBrowser() const { return CkBxIncludeBrowser->isChecked(); }

void TFmBroadcaster::closeEvent(QCloseEvent* event) {
  // Settings are written only when the window was visible. The close itself is always accepted.
  if (isVisible()) FormClose();
  event->accept();
}

void TFmBroadcaster::FormClose() {
  PublisherSettings settings;
  settings.ftpServer = s(EdFtpServer->text());
  settings.ftpUserName = s(EdFtpUserName->text());
  settings.cdDir = s(EdCdDir->text());
  settings.zipUserCanBrowse = CkBxUserCanBrowse->isChecked();
  settings.zipPwRequired = CkBxPwRequired->isChecked();
  settings.zipShowInfo = CkBxShowInfo->isChecked();
  settings.zipPw = s(EdZipPw->text());
  settings.zipInfoTitle = s(EdInfoTitle->text());
  settings.zipInfoText = s(MemoInfoText->toPlainText().replace('\n', "\r\n"));
  settings.nwLaunchEMail = CkBxLaunchEMail->isChecked();
  settings.nwCreateShortcut = CkBxCreateShortcut->isChecked();
  settings.nwSchedCopy = CkBxSchedCopy->isChecked();
  // A failed write is shown as an error, and the window closes anyway.
  try {
    writePublisherSettings(context_.settings.path(), settings);
  } catch (const std::exception& e) {
    context_.platform.messages.showError(QString::fromUtf8(e.what()));
  }
}

// ---- dependent controls ----------------------------------------------------------------

void TFmBroadcaster::CkBxShowInfoClick() {
  const bool on = CkBxShowInfo->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(LbInfoTitle), static_cast<QWidget*>(EdInfoTitle),
                     static_cast<QWidget*>(LbInfoText), static_cast<QWidget*>(MemoInfoText)})
    w->setEnabled(on);
  // When the message is enabled with an empty title, the title is taken from the EXE file's name
  // part.
  if (EdInfoTitle->isEnabled() && EdInfoTitle->text().isEmpty())
    EdInfoTitle->setText(q(sfx::fileNamePart(s(EdExeFile->text()))));
  // Focus moves only while the EXE tab is showing, so the call from FormShow doesn't pull focus
  // away from another tab.
  if (PageControl->currentWidget() == TsExe) {
    if (!EdInfoTitle->text().isEmpty())
      MemoInfoText->setFocus();
    else
      EdInfoTitle->setFocus();
  }
}

void TFmBroadcaster::CkBxPwRequiredClick() {
  const bool on = CkBxPwRequired->isChecked();
  LbZipPw->setEnabled(on);
  EdZipPw->setEnabled(on);
  // The focus move happens only when the box was switched on while the EXE tab is showing.
  if (PageControl->currentWidget() == TsExe && on) EdZipPw->setFocus();
}

void TFmBroadcaster::CkBxSchedCopyClick() {
  DtpSchedDate->setEnabled(CkBxSchedCopy->isChecked());
  DtpSchedTime->setEnabled(CkBxSchedCopy->isChecked());
}

void TFmBroadcaster::EdExeFileChange() {
  // The title follows the EXE file name only while it is enabled, and only for a non-empty trimmed
  // name.
  const std::string name = trimBlanks(sfx::fileNamePart(s(EdExeFile->text())));
  if (EdInfoTitle->isEnabled() && !name.empty()) EdInfoTitle->setText(q(name));
}

// ---- browse buttons ------------------------------------------------------------------------

void TFmBroadcaster::BtnCdBrowseClick() {
  const QString folder =
      context_.platform.folderBrowser.browseForFolder("Select the folder where you want to save this presentation");
  if (!folder.isEmpty()) EdCdDir->setText(folder);
}

void TFmBroadcaster::BtnNetworkBrowseClick() {
  const QString folder =
      context_.platform.folderBrowser.browseForFolder("Select the folder where you want to save this presentation");
  if (!folder.isEmpty()) EdNetworkDir->setText(folder);
}

void TFmBroadcaster::BtnExeBrowseClick() {
  const QString folder = context_.platform.folderBrowser.browseForFolder(
      "Select the folder where you want to save the self extracting EXE");
  // The field gets a whole file path, built from the chosen folder and the presentation name.
  if (!folder.isEmpty()) EdExeFile->setText(q(sfx::exeFileInFolder(s(folder), presentationName_)));
}

void TFmBroadcaster::BtnMoreInfoClick() {
  // runModal blocks until the dialog is closed.
  TFmMoreInfo info(context_, kMoreInfoTopic, this);
  runModal(info);
}

void TFmBroadcaster::info(const std::string& text) { context_.platform.messages.showInfo(q(text)); }

// ---- the start question ----------------------------------------------------------------------

std::optional<std::string> TFmBroadcaster::AskStartWith(PublishRoute route) {
  // A presentation with missing files or links is published only on the author's word.
  if (!confirmPublishingDespiteProblems(context_)) return std::nullopt;
  const Presentation& p = context_.presentation;
  TFmSelectContProv dialog(this, p.contentProviders, route);
  ProfileFile project = ProfileFile::load(p.projectFile);
  // The dialog starts with the project's RunPlayList value, false when absent.
  dialog.setRunPlayList(project.readBool("Presentation Options", "RunPlayList", false));
  runModal(dialog);
  const std::optional<std::string> chosen = dialog.chosen();
  // Cancelling returns nullopt. Callers also treat an empty string as no choice.
  if (!chosen) return std::nullopt;
  // Read again: the project file may have changed while the question was open.
  project = ProfileFile::load(p.projectFile);
  // Both SettingsFileError throws leave this method and are not caught by the create handlers that
  // call it.
  if (project.unreadable()) throw SettingsFileError("Cannot read " + p.projectFile);
  // The start item is stored in the presentation files' text encoding, and RunPlayList as "1" or
  // "0".
  project.writeStrings("Presentation Options", {{"StartWith", utf8ToFileText(*chosen).bytes},
                                                {"RunPlayList", dialog.runPlayList() ? "1" : "0"}});
  std::string error;
  if (!project.save(p.projectFile, &error))
    throw SettingsFileError("Cannot write " + p.projectFile + (error.empty() ? "" : ": " + error));
  return chosen;
}

// ---- Web Site FTP -----------------------------------------------------------------------------

void TFmBroadcaster::BtnFtpCreateClick() {
  const std::optional<std::string> chosen = AskStartWith(PublishRoute::Website);
  // No choice means nothing happens, with no message.
  if (!chosen || chosen->empty()) return;
  // This runs before the server is checked, so it also happens when the upload is refused for a
  // missing server.
  context_.refreshWebAddresses();

  sfx::FtpAccount account;
  account.server = trimBlanks(s(EdFtpServer->text()));
  account.userName = s(EdFtpUserName->text());
  account.password = s(EdFtpPassword->text());
  account.directory = trimBlanks(s(EdFtpDirectory->text()));
  // The server is checked only after the start question was answered.
  if (account.server.empty()) {
    info("You must specify a server for this presentation");
    EdFtpServer->setFocus();
    return;
  }
  PbFtp->setValue(0);
  LbFtpProgress->setText("0% done");
  PbFtp->show();
  LbFtpProgress->show();
  ftpCancelled_ = false;
  BtnFtpCancel->setEnabled(true);
  BtnFtpCancel->show();
  // The override cursor pushed here is popped by Restore on every way out of the block, including
  // an exception.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  sfx::UploadResult result;
  {
    // Each run starts from the same state and leaves it so, whatever its end.
    struct Restore {
      TFmBroadcaster& f;
      ~Restore() {
        QApplication::restoreOverrideCursor();
        f.PbFtp->hide();
        f.LbFtpProgress->hide();
        f.BtnFtpCancel->hide();
      }
    } restore{*this};
    // Cancel takes clicks and keys while the upload runs; nothing else does.
    OnlyInputTo onlyCancel(BtnFtpCancel);
    QElapsedTimer clock;
    clock.start();
    // One pass of the event loop draws the bar and Cancel before the upload begins.
    QApplication::processEvents();
    result = sfx::FtpUploader().upload(account, context_.presentation.presentationFolder, presentationName_,
                                       [&](std::uint64_t done, std::uint64_t total) {
                                         // The bar and label are updated on every call. Events are
                                         // processed at most every 50 ms, including input, so a
                                         // Cancel click can arrive while OnlyInputTo drops the
                                         // rest. Returning false stops the upload.
                                         const int percent = percentOf(done, total);
                                         PbFtp->setValue(percent);
                                         LbFtpProgress->setText(QString("%1% done").arg(percent));
                                         if (clock.elapsed() >= 50) {
                                           clock.restart();
                                           QApplication::processEvents();
                                         }
                                         return !ftpCancelled_;
                                       },
                                       CkBxIncludePlayer->isChecked()
                                           ? sfx::playerFilesIn(creatorFolder_, withBrowser())
                                           : std::vector<sfx::PlayerFile>{});
  }
  if (result.status == sfx::UploadStatus::Done)
    info("Your presentation has been uploaded to " + account.server + ".");
  else if (result.status == sfx::UploadStatus::Cancelled && result.filesUploaded == 0)
    info("The upload was cancelled before any file reached " + account.server + ".");
  else if (result.status == sfx::UploadStatus::Cancelled)
    info("The upload was cancelled: " + std::to_string(result.filesUploaded) + " of " +
         std::to_string(result.filesInAll) + " files were uploaded to " + account.server +
         ", so the presentation there is incomplete.");
  else
    info("Presentation has not been uploaded: " + result.error);
}

// ---- CD and network folders ------------------------------------------------------------------

bool TFmBroadcaster::copyPresentation(PublishRoute route, QLineEdit* folderEdit, std::string& target) {
  const std::optional<std::string> chosen = AskStartWith(route);
  if (!chosen || chosen->empty()) return false;
  context_.refreshWebAddresses();

  platform::Platform& platform = context_.platform;
  const Presentation& p = context_.presentation;
  // When publishTarget gives nothing usable, the folder browser opens for this route. The method
  // still returns false, so the user has to press Create again.
  target = sfx::publishTarget(s(folderEdit->text()));
  if (target.empty()) {
    info("You must specify a folder for this presentation");
    folderEdit->setFocus();
    if (route == PublishRoute::Cd)
      BtnCdBrowseClick();
    else
      BtnNetworkBrowseClick();
    return false;
  }
  // A target inside the presentation would receive a copy of itself, and that copy another.
  if (sfx::targetInsidePresentation(target, p.presentationFolder)) {
    info(sfx::targetInsidePresentationMessage(target));
    folderEdit->setFocus();
    return false;
  }
  const std::string copy = withTrailingSeparator(target) + presentationName_;
  std::error_code ec;
  // With an error_code, a copy that doesn't exist yet just compares unequal and falls through.
  if (fs::equivalent(copy, p.presentationFolder, ec)) {
    info("The presentation is already in " + target + ". Please choose another folder.");
    folderEdit->setFocus();
    return false;
  }
  // symlink_status treats a link at the copy's path as existing, without following it. An existing
  // copy needs the user's yes.
  if (fs::exists(fs::symlink_status(copy, ec))) {
    if (!platform.messages.askYesNo(
            "This presentation already exists at this location. Do you want to overwrite it?",
            "Overwrite presentation?"))
      return false;
  } else {
    // This doesn't throw. The isFolder check also catches a target that exists as a file.
    fs::create_directories(target, ec);
    if (ec || !isFolder(target)) {
      info("The folder " + target + " could not be created");
      folderEdit->setFocus();
      return false;
    }
  }
  // One message covers both a failed and a cancelled copy.
  if (!copyPresentationInto(platform.fileOperationUi, p.presentationFolder, target)) {
    info("Presentation has not been copied");
    return false;
  }
  return true;
}

// The result is ignored by both create handlers; the message has already been shown.
bool TFmBroadcaster::copyPlayerFiles(const std::string& target) {
  const std::string problem = copyPlayerFilesInto(creatorFolder_, target, withBrowser());
  if (!problem.empty()) info(problem);
  return problem.empty();
}

void TFmBroadcaster::BtnCdCreateClick() {
  std::string target;
  if (!copyPresentation(PublishRoute::Cd, EdCdDir, target)) return;
  if (CkBxIncludePlayer->isChecked()) {
    std::string error;
    // A failed AutoRun.inf is reported, and the player is still copied.
    if (!sfx::writeAutoRun(target, &error)) info("AutoRun.inf could not be written to " + target + ": " + error);
    copyPlayerFiles(target);
  }
  // The closing message is shown even after player problems.
  info(sfx::cdCopiedMessage(target));
}

void TFmBroadcaster::BtnNetworkCreateClick() {
  std::string target;
  if (!copyPresentation(PublishRoute::Network, EdNetworkDir, target)) return;
  if (CkBxIncludePlayer->isChecked()) copyPlayerFiles(target);
  if (CkBxCreateShortcut->isChecked()) {
    const QString link = "Tavo Player - " + q(presentationName_) + ".lnk";
    // The desktop shortcut is named "Tavo Player - <name>.lnk" and points at the player entry at
    // the top of `target`.
    const QString player = q(withTrailingSeparator(target) + sfx::kPlayerEntryName);
    if (!context_.platform.shortcuts.createShortcut(link, "Desktop", player, {}))
      info("The shortcut " + s(link) + " could not be created on your desktop");
  }
  info(sfx::networkCopiedMessage(target));
}

// ---- the self-extracting file -------------------------------------------------------------------

void TFmBroadcaster::showBuilding(bool building) {
  // Each showBuilding(true) needs exactly one showBuilding(false) to pop the override cursor.
  // BtnExeCreateClick pairs them on both the normal and the throwing path.
  MemoInfoText->setVisible(!building);
  PnProgress->setVisible(building);
  if (building) {
    PbExe->setValue(0);
    LbPercent->setText("0% done");
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void TFmBroadcaster::BtnExeCreateClick() {
  const std::optional<std::string> chosen = AskStartWith(PublishRoute::Exe);
  if (!chosen || chosen->empty()) return;
  context_.refreshWebAddresses();

  const std::string file = trimBlanks(s(EdExeFile->text()));
  if (file.empty()) {
    info("You must specify a compressed exe file name");
    EdExeFile->setFocus();
    BtnExeBrowseClick();
    return;
  }
  sfx::ExeChoices choices;
  choices.presentationName = presentationName_;
  choices.userCanBrowse = CkBxUserCanBrowse->isChecked();
  choices.passwordRequired = CkBxPwRequired->isChecked();
  choices.password = s(EdZipPw->text());
  choices.showInfo = CkBxShowInfo->isChecked();
  // The extractor shows these as presentation files' text.
  choices.infoTitle = utf8ToFileText(s(EdInfoTitle->text())).bytes;
  choices.infoText = utf8ToFileText(s(MemoInfoText->toPlainText().replace('\n', "\r\n"))).bytes;
  sfx::ExeBuildRequest request;
  // The block is built first, so the length check comes before the overwrite question and before
  // any folder is made.
  request.block = sfx::publisherBlock(choices);
  // A text longer than its length field would make a corrupt file: refused before anything is asked or written.
  if (const auto tooLong = sfx::findTextTooLong(request.block)) {
    info(sfx::textTooLongMessage(*tooLong));
    return;
  }
  std::error_code ec;
  // `fullPath` is used for the message and the folder. The existence check and `outputFile` use
  // `file` as typed, resolved against the current folder.
  const std::string fullPath = fs::absolute(file, ec).lexically_normal().string();
  if (fs::exists(fs::symlink_status(file, ec)) &&
      !context_.platform.messages.askYesNo(q(fullPath) + " already exists.  Do you want to overwrite it?",
                                                  "Overwrite " + q(sfx::fileNamePart(file))))
    return;
  // The folder to hold the file is made, as the CD and network routes make theirs.
  const fs::path folder = fs::path(fullPath).parent_path();
  // A folder is created only when it is missing. A creation failure stops the build before
  // anything is written.
  if (!folder.empty() && !isFolder(folder.string())) {
    fs::create_directories(folder, ec);
    if (ec || !isFolder(folder.string())) {
      info("The folder " + folder.string() + " could not be created");
      EdExeFile->setFocus();
      return;
    }
  }

  request.stubFile = sfx::stubFileIn(creatorFolder_);
  if (CkBxIncludePlayer->isChecked()) request.playerFiles = sfx::playerFilesIn(creatorFolder_, withBrowser());
  request.presentationFolder = context_.presentation.presentationFolder;
  request.presentationName = presentationName_;
  // The archive password comes from archivePassword(choices), not straight from the password
  // field.
  request.password = sfx::archivePassword(choices);
  request.outputFile = file;

  showBuilding(true);
  sfx::BuildResult result;
  try {
    Repainter repaint;
    // The forced repaint shows the progress panel before the build starts.
    repaint(true);
    result = sfx::buildSelfExtractor(request, [&](std::uint64_t done, std::uint64_t total) {
      const int percent = percentOf(done, total);
      // The bar and label change only when the percentage does. The callback always returns true,
      // so the build runs to its end.
      if (percent != PbExe->value()) {
        PbExe->setValue(percent);
        LbPercent->setText(QString("%1% done").arg(percent));
      }
      repaint();
      return true;
    });
  } catch (...) {
    showBuilding(false);
    throw;
  }
  showBuilding(false);
  // A build that isn't Done becomes a runtime_error carrying the result's text, thrown after the
  // screen is restored.
  if (result.status != sfx::BuildStatus::Done) throw std::runtime_error(result.error);
  // The message uses the field's text as typed, untrimmed.
  info(s(EdExeFile->text()) + " has been created");
}

}  // namespace tavo::creator
