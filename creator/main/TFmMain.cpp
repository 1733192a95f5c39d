// SPDX-License-Identifier: Apache-2.0
#include "creator/main/TFmMain.h"
#include "platform/OpenOrSay.h"
#include "creator/app/QtStrings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "common/NameRules.h"
#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/StartupTrace.h"
#include "creator/app/CreatorApplication.h"
#include "creator/logic/BarGeometry.h"
#include "creator/logic/BroadcastRules.h"
#include "creator/logic/ProviderNames.h"
#include "creator/logic/WizardSteps.h"
#include "creator/logic/WorkArea.h"
#include "creator/wizard/TFmWizard.h"
#include "platform/BarKeys.h"
#include "platform/QtText.h"

namespace tavo::creator {

namespace {


// Makes a bar button that never takes the keyboard focus, so a click leaves the focus where it
// was; a tooltip is set only when a hint is given.
QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& hint = {}) {
  auto* button = new QPushButton(caption, parent);
  button->setFocusPolicy(Qt::NoFocus);
  if (!hint.isEmpty()) button->setToolTip(hint);
  return button;
}

// The bar's logo: white bold text on a navy box with rounded corners. Drawn by
// itself rather than through a style sheet, so that the bar's start does not
// make Qt's style sheet machinery for three colours.
const QColor kNavy(0, 0, 128);

class LogoLabel final : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // Paints in place of QLabel's own drawing: the whole widget as a navy rectangle with 6-pixel
  // rounded corners, then the label's text centred in white in the widget's font.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(rect()), 6, 6);
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
  }
};

// A colour for a control's text, as a palette entry.
void setTextColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
  // Works on a copy of the control's palette and sets it back, so only the one role changes and
  // the others keep their values.
  QPalette palette = w->palette();
  palette.setColor(role, colour);
  w->setPalette(palette);
}

}  // namespace

// The session the bar works on: the bar is its window, asks for a new
// presentation where a command needs one, and shows the current presentation
// and provider.
class TFmMain::BarSession : public CreatorSession {
 public:
  // Built inside the bar's own constructor, before the bar's controls exist; here it only keeps
  // the reference to the bar.
  BarSession(TFmMain& bar, platform::Platform& platform, CreatorDialogs& dialogs, Publisher& publisher,
             const std::string& workArea, const QStringList& arguments)
      : CreatorSession(platform, dialogs, publisher, workArea, arguments), bar_(bar) {
    window = &bar;
  }

 protected:
  // The bar's New Presentation command: the current providers saved, a name asked for, and the
  // wizard opened at step 1 on the new presentation.
  void askNewPresentation() override { bar_.MChNewProjectClick(); }
  void presentationShown(const std::string& name) override { bar_.showPresentation(name); }
  // The name is set as given; BtnSubscribersClick compares each provider name with this label's
  // text to tick the current one.
  void providerShown(const std::string& name) override { bar_.LbProviderName->setText(q(name)); }

 private:
  TFmMain& bar_;
};

// Members are bound in declaration order: the session is made first, then presentation_ and
// settings_ refer to its presentation and settings, so they stay valid while session_ lives.
TFmMain::TFmMain(platform::Platform& platform, CreatorDialogs& dialogs, Publisher& publisher,
                 const QString& workArea, const QStringList& arguments)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      platform_(platform),
      dialogs_(dialogs),
      session_(std::make_unique<BarSession>(*this, platform, dialogs, publisher, s(workArea), arguments)),
      presentation_(session_->presentation),
      settings_(session_->settings) {
  // Only when the running application is a CreatorApplication do its errors reach
  // ApplicationException.
  if (auto* app = CreatorApplication::instance())
    app->setErrorHandler([this](std::exception_ptr error) { ApplicationException(error); });

  setObjectName("TFmMain");
  setWindowTitle("Creator");
  // Controls first, then the menu, whose Save As and Rename actions updatePresentationCommands
  // disables while no presentation is current.
  buildControls();
  buildControlMenu();
  updatePresentationCommands();
}

TFmMain::~TFmMain() = default;

void TFmMain::buildControls() {
  setFixedHeight(kBarHeight);
  BtnControlMenu = makeButton(this, "&Control Menu");
  BtnControlMenu->setObjectName("BtnControlMenu");
  BtnInstructions = makeButton(this, "&Instructions", "What You Need");
  BtnInstructions->setObjectName("BtnInstructions");
  BtnContent = makeButton(this, "Tavo C&ontent", "The Tavo content marketplace");
  BtnContent->setObjectName("BtnContent");
  BtnPublish = makeButton(this, "&Publish Presentation", "Publish Presentation");
  BtnPublish->setObjectName("BtnPublish");
  BtnFtp = makeButton(this, "&FTP Files", "Publish by FTP");
  BtnFtp->setObjectName("BtnFtp");
  BtnCd = makeButton(this, "Create C&D", "Publish a CD master folder");
  BtnCd->setObjectName("BtnCd");
  BtnExe = makeButton(this, "Create &EXE", "Publish as one file that plays by itself");
  BtnExe->setObjectName("BtnExe");
  BtnNetwork = makeButton(this, "&Network", "Publish to a folder on the network");
  BtnNetwork->setObjectName("BtnNetwork");
  connect(BtnControlMenu, &QPushButton::clicked, this, [this] { BtnControlMenuClick(); });
  connect(BtnInstructions, &QPushButton::clicked, this, [this] { MChWizardClick(0); });
  connect(BtnContent, &QPushButton::clicked, this, [this] { BtnContentClick(); });
  connect(BtnPublish, &QPushButton::clicked, this, [this] { MChWizardClick(11); });
  connect(BtnFtp, &QPushButton::clicked, this, [this] { PublisherClick(Publisher::Page::Ftp); });
  connect(BtnCd, &QPushButton::clicked, this, [this] { PublisherClick(Publisher::Page::Cd); });
  connect(BtnExe, &QPushButton::clicked, this, [this] { PublisherClick(Publisher::Page::Exe); });
  connect(BtnNetwork, &QPushButton::clicked, this, [this] { PublisherClick(Publisher::Page::Network); });

  // The bar is two strips: the upper, kBarStripHeight high, holds the top buttons; the lower holds
  // the logo, the steps, the labels and the right-hand buttons.
  const int lowerTop = kBarStripHeight;
  const int lowerHeight = kBarHeight - kBarStripHeight;
  ImgLogo = new LogoLabel(this);
  ImgLogo->setObjectName("ImgLogo");
  // The logo is inset 2 pixels from the lower strip's edges at its left end, 66 pixels wide.
  ImgLogo->setGeometry(2, lowerTop + 2, 66, lowerHeight - 4);
  ImgLogo->setAlignment(Qt::AlignCenter);
  ImgLogo->setText("TAVO");
  QFont logoFont("Arial");
  logoFont.setPixelSize(16);
  logoFont.setBold(true);
  ImgLogo->setFont(logoFont);

  QFont stepFont = font();
  stepFont.setBold(true);
  // Ten step buttons, 62 wide every 63 pixels from x 72: Step 1 at 72, Step 10 at 72 + 9 × 63 =
  // 639, ending at 701.
  int x = 72;
  for (int i = 0; i < 10; ++i) {
    // Alt and the step's last digit presses it (Alt+0 for Step 10).
    const QString caption = i < 9 ? QString("Step &%1").arg(i + 1) : QString("Step 1&0");
    auto* button = makeButton(this, caption, q(std::string(stepInfo(i + 1).barHint)));
    button->setFont(stepFont);
    setTextColour(button, QPalette::ButtonText, Qt::red);
    button->setGeometry(x, lowerTop + 4, 62, 22);
    // i is captured by value, so each button opens its own step, i + 1.
    connect(button, &QPushButton::clicked, this, [this, i] { MChWizardClick(i + 1); });
    button->setObjectName(QString("BtnStep%1").arg(i + 1));
    BtnStep[i] = button;
    x += 63;
  }
  // The labels sit 28 pixels into the lower strip, just under the step buttons, which end at 26 (4
  // + 22).
  const int labelTop = lowerTop + 28;
  LbProject = new QLabel(" PROJECT:", this);
  LbProject->setObjectName("LbProject");
  LbProject->setGeometry(72, labelTop, 76, 18);
  LbProjectName = new QLabel("None", this);
  LbProjectName->setObjectName("LbProjectName");
  LbProjectName->setGeometry(148, labelTop, 220, 18);
  LbProvider = new QLabel(" PLAY CONTENT PROVIDER:   ", this);
  LbProvider->setObjectName("LbProvider");
  LbProvider->setGeometry(370, labelTop, 210, 18);
  LbProviderName = new QLabel("None", this);
  LbProviderName->setObjectName("LbProviderName");
  LbProviderName->setGeometry(580, labelTop, 220, 18);
  QFont labelFont = font();
  labelFont.setBold(true);
  for (QLabel* label : {LbProject, LbProvider}) label->setFont(labelFont);
  for (QLabel* label : {LbProjectName, LbProviderName}) {
    setTextColour(label, QPalette::WindowText, kNavy);
    label->setCursor(Qt::PointingHandCursor);
    // Clicks on either name go through eventFilter, which opens Step 6.
    label->installEventFilter(this);
  }

  BtnSubscribers = makeButton(this, "C&hange C.P.", "Select Content Provider");
  BtnSubscribers->setObjectName("BtnSubscribers");
  BtnPlay = makeButton(this, QString::fromUtf8("\u25B6 &Test"), "Test Presentation");
  BtnPlay->setObjectName("BtnPlay");
  BtnMoveUp = makeButton(this, QString::fromUtf8("\u25B2"), "Move ticker to top");
  BtnMoveUp->setObjectName("BtnMoveUp");
  BtnMoveDown = makeButton(this, QString::fromUtf8("\u25BC"), "Move ticker to bottom");
  BtnMoveDown->setObjectName("BtnMoveDown");
  BtnMinimize = makeButton(this, "_", "Minimize");
  BtnMinimize->setObjectName("BtnMinimize");
  BtnClose = makeButton(this, "X", "Close");
  BtnClose->setObjectName("BtnClose");
  connect(BtnSubscribers, &QPushButton::clicked, this, [this] { BtnSubscribersClick(); });
  connect(BtnPlay, &QPushButton::clicked, this, [this] { BtnPlayClick(); });
  connect(BtnMoveUp, &QPushButton::clicked, this, [this] { BtnMoveUpClick(); });
  // Both move buttons run BtnMoveUpClick, which moves the bar to the other edge; only one of them
  // is visible at a time.
  connect(BtnMoveDown, &QPushButton::clicked, this, [this] { BtnMoveUpClick(); });
  connect(BtnMinimize, &QPushButton::clicked, this, [this] { BtnMinimizeClick(); });
  connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
  // Hidden until placeBar shows the button for the edge the bar is not on.
  BtnMoveDown->hide();

  // Filled afresh on each BtnSubscribersClick.
  PMnSubscribers = new QMenu(this);
  PMnSubscribers->setObjectName("PMnSubscribers");

  // The keyboard: Tab and the arrows move through the bar's buttons, Space or
  // Enter presses the one with the focus. Screen readers get a name for the
  // buttons that show a sign.
  auto* keys = new platform::BarKeys(this);
  // Every button on the bar is handed to BarKeys: the upper strip, the ten steps, then the lower
  // strip's right-hand ones.
  for (QPushButton* b : {BtnControlMenu, BtnInstructions, BtnContent, BtnPublish, BtnFtp, BtnCd, BtnExe, BtnNetwork})
    keys->watch(b);
  for (QPushButton* b : BtnStep) keys->watch(b);
  for (QPushButton* b : {BtnSubscribers, BtnPlay, BtnMoveUp, BtnMoveDown, BtnMinimize, BtnClose}) keys->watch(b);
  // These buttons' descriptions repeat their tooltips; the buttons that show a sign get names of
  // their own below.
  for (QPushButton* b : {BtnInstructions, BtnContent, BtnPublish, BtnFtp, BtnCd, BtnExe, BtnNetwork, BtnSubscribers})
    b->setAccessibleDescription(b->toolTip());
  for (QPushButton* b : BtnStep) b->setAccessibleDescription(b->toolTip());
  BtnControlMenu->setAccessibleDescription("Opens the menu of presentations, steps and settings");
  BtnPlay->setAccessibleName("Test");
  BtnPlay->setAccessibleDescription("Test Presentation: starts TavoPlayer on it");
  BtnMoveUp->setAccessibleName("Move ticker to top");
  BtnMoveUp->setAccessibleDescription("Docks the bar at the top of the screen (Ctrl+Up)");
  BtnMoveDown->setAccessibleName("Move ticker to bottom");
  BtnMoveDown->setAccessibleDescription("Docks the bar at the bottom of the screen (Ctrl+Down)");
  BtnMinimize->setAccessibleName("Minimize");
  BtnMinimize->setAccessibleDescription("Minimises TavoCreator");
  BtnClose->setAccessibleName("Close");
  BtnClose->setAccessibleDescription("Saves and closes TavoCreator (Ctrl+Q)");
  ImgLogo->setAccessibleName("Tavo");
  LbProject->setAccessibleName("Project");
  LbProjectName->setAccessibleName("Presentation");
  LbProjectName->setAccessibleDescription("The presentation open now; a click opens Step 6");
  LbProvider->setAccessibleName("Play content provider");
  LbProviderName->setAccessibleName("Content provider");
  LbProviderName->setAccessibleDescription("The content provider chosen with Change C.P.; a click opens Step 6");

  // Keys a desktop user expects beyond the mnemonics (Alt and the underlined
  // letter or digit): the bar's place and leaving the creator.
  auto shortcut = [this](const QKeySequence& keys, auto run) {
    // Each QShortcut is a child of the bar, which owns and deletes it.
    connect(new QShortcut(keys, this), &QShortcut::activated, this, run);
  };
  // BtnMoveUpClick only switches the edge, so each shortcut acts only when the bar is not already
  // there: Ctrl+Up at the top does nothing.
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { if (!atTop()) BtnMoveUpClick(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { if (atTop()) BtnMoveUpClick(); });
  // The platform's help key opens the "What You Need" page, as the Instructions button does.
  shortcut(QKeySequence::HelpContents, [this] { MChWizardClick(0); });
}

void TFmMain::buildControlMenu() {
  PMnControl = new QMenu(this);
  PMnControl->setObjectName("PMnControl");
  // The standard keys of the commands also work on the bar with the menu closed.
  auto withKeys = [this](QAction* action, const QKeySequence& keys) {
    // Adding the action to the bar as well as to the menu makes its shortcut work while the menu
    // is closed.
    action->setShortcut(keys);
    addAction(action);
    return action;
  };
  withKeys(PMnControl->addAction("New Presentation", this, [this] { MChNewProjectClick(); }), QKeySequence::New);
  withKeys(PMnControl->addAction("Open Presentation", this, [this] { MChOpenProjectClick(); }), QKeySequence::Open);
  MChSaveProjectAs = withKeys(PMnControl->addAction("Save Presentation As", this, [this] { MChSaveProjectAsClick(); }),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  // These two are kept so that updatePresentationCommands can enable them only while a
  // presentation is current.
  MChSaveProjectAs->setObjectName("MChSaveProjectAs");
  MChRenameProject = withKeys(PMnControl->addAction("Rename Presentation", this, [this] { MChRenameProjectClick(); }),
                              QKeySequence(Qt::Key_F2));
  MChRenameProject->setObjectName("MChRenameProject");
  PMnControl->addAction("Delete Presentation", this, [this] { MChDeleteProjectClick(); });
  PMnControl->addAction("About TavoCreator", this, [this] { MChAboutClick(); });
  PMnControl->addSeparator();
  PMnControl->addAction("Start the Tavo EZ Step Wizard", this, [this] { MChWizardClick(1); });
  PMnControl->addAction("What You Need for the Tavo Wizard", this, [this] { MChWizardClick(0); });
  // The menu lists all eleven steps; on the bar, Step 11 is reached only through Publish
  // Presentation.
  for (int step = 1; step <= 11; ++step)
    PMnControl->addAction(q(std::string(stepInfo(step).menuCaption)), this, [this, step] { MChWizardClick(step); });
  // The menu's publisher entry opens the publisher at its FTP page.
  PMnControl->addAction("Tavo Publisher", this, [this] { PublisherClick(Publisher::Page::Ftp); });
  PMnControl->addSeparator();
  for (int i = 0; i < 5; ++i) {
    // Five recent entries, blank and hidden until refreshRecentList fills them; each passes its
    // own index to MChRecentClick.
    MChRecent[i] = PMnControl->addAction(QString(), this, [this, i] { MChRecentClick(i); });
    MChRecent[i]->setVisible(false);
  }
  PMnControl->addSeparator();
  withKeys(PMnControl->addAction("Exit", this, [this] { BtnCloseClick(); }), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

bool TFmMain::eventFilter(QObject* watched, QEvent* event) {
  // A mouse release on either name label opens Step 6 and is consumed; every other event goes on
  // as usual.
  if ((watched == LbProjectName || watched == LbProviderName) && event->type() == QEvent::MouseButtonRelease) {
    MChWizardClick(6);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// ---- start and end ------------------------------------------------------------------

void TFmMain::showEvent(QShowEvent* event) {
  // showEvent comes again when the bar is restored after minimising, so the start runs only on the
  // first show.
  QWidget::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  // The first prompt (if any) comes after the bar is on the screen.
  QTimer::singleShot(0, this, [this] {
    // An exception from FormShow inside the timer's slot is passed to ApplicationException instead
    // of leaving the slot.
    try {
      FormShow();
    } catch (...) {
      ApplicationException(std::current_exception());
    }
  });
}

void TFmMain::FormShow() {
  const StartSettings start = session_->readStart();
  // At its edge before any prompt, which opens over it.
  placeBar(isTopPosition(start.screenPosition));
  // A presentation is reopened only when reopenable names one; otherwise the author picks one, or
  // is led to make one when there is none to pick.
  if (const std::string last = session_->reopenable(start); !last.empty()) {
    setCurrentPresentation(last);
    loadContentProviders();
    refreshRecentList();
  } else {
    MChOpenProjectClick();
  }
  trace::mark("presentation opened");
  // Set even when the author cancelled the open dialog, so "ready" does not wait for a
  // presentation.
  opened_ = true;
  markReady();
}

void TFmMain::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // Only the first paint counts.
  if (painted_) return;
  painted_ = true;
  trace::mark("first paint");
  markReady();
}

void TFmMain::markReady() {
  // Either order works: whichever of the first paint and FormShow's end comes second marks
  // "ready".
  if (painted_ && opened_) trace::mark("ready");
}

void TFmMain::placeBar(bool top) {
  // The bar spans the whole screen's width at kBarHeight; barTop gives its offset from the
  // screen's top for the chosen edge.
  const QRect screen = platform_.screen.screenGeometry();
  setGeometry(screen.left(), screen.top() + barTop(top, screen.height()), screen.width(), kBarHeight);
  // Only the button that moves the bar to the other edge is shown: at the top, the down arrow.
  BtnMoveUp->setVisible(!top);
  BtnMoveDown->setVisible(top);
}

void TFmMain::closeEvent(QCloseEvent* event) {
  // closed_ makes the session's end run once however many close events arrive; the event is always
  // accepted, so a close is never refused.
  if (!closed_) {
    session_->end(atTop());
    closed_ = true;
  }
  event->accept();
}

// Unlike closeEvent, this saves without closing the wizard.
void TFmMain::FormClose() { session_->saveOnExit(atTop()); }

void TFmMain::BtnCloseClick() {
  // The wizard is closed before the bar's closeEvent runs end, whose own closeWizard then acts
  // only if the wizard is still open.
  closeWizard();
  close();
}

void TFmMain::BtnMinimizeClick() {
  // A hidden wizard stays hidden; only one on the screen is minimised with the bar.
  if (wizard().isVisible()) wizard().showMinimized();
  showMinimized();
}

void TFmMain::closeWizard() { session_->closeWizard(); }

// ---- presentation management ------------------------------------------------------------

void TFmMain::setCurrentPresentation(const std::string& name) { session_->setCurrentPresentation(name); }

void TFmMain::showPresentation(const std::string& name) {
  // Reached through BarSession::presentationShown; the provider label is emptied until
  // providerShown names a provider.
  LbProjectName->setText(q(name));
  LbProviderName->clear();
  setWindowTitle("Creator - " + q(name));
  updatePresentationCommands();
}

void TFmMain::updatePresentationCommands() {
  // An empty name means no presentation is current.
  const bool current = !presentation_.presentationName.empty();
  MChSaveProjectAs->setEnabled(current);
  MChRenameProject->setEnabled(current);
}

void TFmMain::loadContentProviders() { session_->loadContentProviders(); }

void TFmMain::saveContentProviders() { session_->saveContentProviders(); }

void TFmMain::refreshWebAddresses() { session_->refreshWebAddresses(); }

bool TFmMain::askFirstContentProvider() { return session_->askFirstContentProvider(); }

void TFmMain::createPresentation(const std::string& name) {
  // The new name is shown here directly rather than through setCurrentPresentation, the wizard's
  // title included.
  createPresentationFiles(presentation_, name);
  LbProjectName->setText(q(name));
  LbProviderName->clear();
  setWindowTitle("Creator - " + q(name));
  wizard().setWindowTitle("Creator - " + q(name));
  updatePresentationCommands();
  settings_.forgetCurrentSets();
  MChWizardClick(1);
}

void TFmMain::MChNewProjectClick() {
  // The open presentation's providers are saved before the question, so they are kept even when
  // the author cancels.
  if (!presentation_.presentationName.empty()) saveContentProviders();
  const QString name = dialogs_.askNewName("presentation", q(withoutTrailingSeparator(presentation_.projectsFolder())));
  // An empty name leaves the current presentation and the wizard as they were.
  if (name.isEmpty()) return;
  closeWizard();
  createPresentation(s(name));
  refreshRecentList();
}

void TFmMain::MChOpenProjectClick() {
  const CreatorDialogs::Pick pick =
      dialogs_.pickFolder("Open Presentation", q(presentation_.projectsFolder()) + "*.*", "Select a presentation to open");
  // An offer of 0 means the projects folder had nothing to pick, so the author is led to make a
  // new presentation instead.
  if (pick.offered == 0) {
    MChNewProjectClick();
    return;
  }
  // With no choice nothing changes.
  if (!pick.choice) return;
  openPresentation(s(*pick.choice));
}

void TFmMain::openPresentation(const std::string& name) {
  // Choosing the presentation already open skips the save and the reload and only opens the wizard
  // at step 1.
  if (name != presentation_.presentationName) {
    if (!presentation_.presentationName.empty()) saveContentProviders();
    closeWizard();
    setCurrentPresentation(name);
    loadContentProviders();
    refreshRecentList();
  }
  MChWizardClick(1);
}

void TFmMain::MChRecentClick(int index) {
  // Indexes outside 0 to 4 and hidden entries are ignored.
  if (index < 0 || index >= 5 || !MChRecent[index]->isVisible()) return;
  const std::string name = recentEntryName(s(MChRecent[index]->text()));
  // The caption's name must be a plain folder name whose folder still exists under the projects
  // folder; otherwise the author is told and nothing opens.
  if (!isPlainFolderName(name) || !isFolder(presentation_.projectsFolder() + name)) {
    platform_.messages.showInfo("The presentation " + q(name) + " no longer exists");
    return;
  }
  openPresentation(name);
}

void TFmMain::MChSaveProjectAsClick() { copyOrRenamePresentation(false); }
void TFmMain::MChRenameProjectClick() { copyOrRenamePresentation(true); }

void TFmMain::copyOrRenamePresentation(bool rename) {
  // The recent list changes only when the session returns a new name; an empty result means
  // nothing was done.
  if (!session_->copyOrRenamePresentation(rename).empty()) refreshRecentList();
}

void TFmMain::MChDeleteProjectClick() {
  const CreatorDialogs::Pick pick = dialogs_.pickFolder(
      "Delete Presentation", q(presentation_.projectsFolder()) + "*.*", "Select a presentation to delete");
  // Deletion needs a non-empty choice and a Yes; the recent list is refreshed even when nothing
  // was deleted.
  if (pick.choice && !pick.choice->isEmpty() &&
      platform_.messages.askYesNo("Delete presentation " + *pick.choice + "?", platform_.applicationTitle))
    deletePresentationFolders(s(*pick.choice));
  refreshRecentList();
}

void TFmMain::deletePresentationFolders(const std::string& name) {
  // Only a presentation folder itself is ever deleted, never a folder around it.
  if (!isPlainFolderName(name)) return;
  // Deleting the open presentation first closes the wizard, empties its providers, sets
  // currentProvider to -1 and leaves no presentation current.
  if (name == presentation_.presentationName) {
    closeWizard();
    presentation_.contentProviders.clear();
    presentation_.currentProvider = -1;
    setCurrentPresentation("");
  }
  // No progress is shown; errors from the deletion are.
  platform::TFileOperation operation;
  operation.ShowProgress = false;
  operation.ShowWin32Errors = true;
  // Two folders go: the presentation's own under the projects folder and the one named after it
  // under programFolder's Custom/TavoContent, each only when it exists.
  for (const std::string& folder :
       {presentation_.projectsFolder() + name, presentation_.programFolder + "Custom/TavoContent/" + name})
    if (isFolder(folder)) operation.deleteFiles(q(folder));
}

void TFmMain::refreshRecentList() {
  std::vector<RecentEntry> entries;
  // The actions' captions and visibility are handed over as they stand and written back entry by
  // entry; the loop reads updated[i] for each action, so the result needs at least as many entries
  // as MChRecent.
  for (QAction* action : MChRecent) entries.push_back({s(action->text()), action->isVisible()});
  const std::vector<RecentEntry> updated = creator::refreshRecentList(entries, presentation_.presentationName, presentation_.projectsFolder());
  for (std::size_t i = 0; i < MChRecent.size(); ++i) {
    MChRecent[i]->setText(q(updated[i].caption));
    MChRecent[i]->setVisible(updated[i].visible);
  }
}

// Every route to the wizard ends here: the menu, the step buttons, Instructions, Publish and the
// name labels.
void TFmMain::MChWizardClick(int step) { session_->openWizard(step); }

void TFmMain::MChAboutClick() { dialogs_.showAbout(); }

void TFmMain::PublisherClick(Publisher::Page page) { session_->openPublisher(page); }

// ---- the bar's buttons --------------------------------------------------------------------

void TFmMain::BtnControlMenuClick() {
  // The menu's point is worked out from the bar's frame, the edge it is on, the button's screen x
  // and the menu's height.
  const QRect bar = frameGeometry();
  const MenuPoint at = controlMenuPoint(atTop(), bar.top(), bar.height(), BtnControlMenu->mapToGlobal(QPoint(0, 0)).x(),
                                        PMnControl->sizeHint().height());
  PMnControl->popup(QPoint(at.x, at.y));
}

void TFmMain::BtnSubscribersClick() {
  // Rebuilt from the presentation's providers on each press, so it lists the ones now held.
  PMnSubscribers->clear();
  const auto& providers = presentation_.contentProviders;
  for (std::size_t i = 0; i < providers.size(); ++i) {
    // A '&' in a name is doubled so it shows as itself rather than as a mnemonic: "R&D" becomes
    // "R&&D".
    QAction* action = PMnSubscribers->addAction(q(doubleChar(providers[i], '&')));
    action->setData(static_cast<int>(i));
    action->setCheckable(true);
    action->setChecked(q(providers[i]) == LbProviderName->text());
    connect(action, &QAction::triggered, this, [this, i] { MChSubscriberClick(static_cast<int>(i)); });
  }
  const QRect screen = platform_.screen.screenGeometry();
  // providerMenuPoint works from the button's place in the bar and the screen's height; the
  // screen's left and top are added after.
  const MenuPoint at = providerMenuPoint(atTop(), screen.height(), BtnSubscribers->x(), BtnSubscribers->y(),
                                         BtnSubscribers->height());
  PMnSubscribers->popup(QPoint(screen.left() + at.x, screen.top() + at.y));
}

void TFmMain::MChSubscriberClick(int index) {
  // An index outside the provider list is ignored.
  if (index < 0 || index >= static_cast<int>(presentation_.contentProviders.size())) return;
  presentation_.currentProvider = index;
  const std::string& name = presentation_.contentProviders[index];
  LbProviderName->setText(q(name));
  // The chosen provider is written as the one the presentation starts with.
  writeStartWith(presentation_, name);
}

void TFmMain::BtnPlayClick() { session_->play(); }

// atTop is true when the bar's y is 0; the bar moves to the other edge.
void TFmMain::BtnMoveUpClick() { placeBar(!atTop()); }

void TFmMain::BtnContentClick() {
  // The page is under programFolder; when it cannot be opened, the author is told.
  platform::openDocumentOrSay(platform_.shell, platform_.messages, q(presentation_.programFolder + "Help/TavoContent.htm"));
}

void TFmMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Redone on each resize, since the top strip and the right-hand buttons follow the width.
  FormResize();
}

void TFmMain::FormResize() {
  // A negative width from the layout is clamped to 0; the loop needs the layout to have no more
  // entries than the eight strip buttons.
  const std::vector<StripButton> layout = topStripLayout(width());
  QPushButton* strip[] = {BtnControlMenu, BtnInstructions, BtnContent, BtnPublish, BtnFtp, BtnCd, BtnExe, BtnNetwork};
  for (std::size_t i = 0; i < layout.size(); ++i)
    strip[i]->setGeometry(layout[i].left, 0, std::max(0, layout[i].width), kBarStripHeight);
  // The lower strip's right-hand buttons keep to the right edge.
  const int top = kBarStripHeight + 4;
  int x = width() - 4;
  // Worked from the right edge: at a width of 1024, x starts at 1020, Close at 996, Minimize at
  // 972, the move buttons at 942, Test at 868 and Change C.P. at 774.
  for (QPushButton* button : {BtnClose, BtnMinimize}) {
    x -= 24;
    button->setGeometry(x, top, 24, 22);
  }
  x -= 30;
  BtnMoveUp->setGeometry(x, top, 26, 22);
  // Both move buttons share one place, since placeBar shows only one.
  BtnMoveDown->setGeometry(x, top, 26, 22);
  x -= 74;
  BtnPlay->setGeometry(x, top, 70, 22);
  x -= 94;
  BtnSubscribers->setGeometry(x, top, 90, 22);
}

}  // namespace tavo::creator
