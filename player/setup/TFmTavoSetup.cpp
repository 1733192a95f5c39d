// SPDX-License-Identifier: Apache-2.0
#include "player/setup/TFmTavoSetup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cstdlib>

#include "common/QxMisc.h"

#include "platform/OpenOrSay.h"
#include "format/PlayerSettings.h"
#include "format/ProjectFile.h"
#include "platform/QtText.h"
#include "player/bar/Glyphs.h"
#include "player/bar/UpdateRunner.h"
#include "player/setup/FileInstallServices.h"
#include "player/setup/TFmUniversalUpdate.h"
#include "update/FeedConfig.h"
#include "update/UpdateSettings.h"

namespace tavo::player {

using platform::fromFileText;
using platform::fromPath;
using platform::toPath;
using setup::Page;

namespace {

// Used for sentences that can be longer than the page is wide, such as those built from the
// presentation name.
QLabel* wrapped(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  return l;
}

// Starts from the label's own font, so only the weight changes and the size and family stay the
// widget default.
QLabel* bold(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// Appends the page to the stack and hands its layout back through `layout` for build() to fill. A
// page's stack index is its position in the order of addPage calls, and showPage relies on that.
QWidget* addPage(QStackedWidget* pages, QVBoxLayout*& layout) {
  auto* w = new QWidget(pages);
  layout = new QVBoxLayout(w);
  layout->setContentsMargins(16, 10, 16, 8);
  pages->addWidget(w);
  return w;
}

}  // namespace

// The flow and the presentation place are built in the initialiser list from projectFile_. This
// works because projectFile_ is declared before flow_ and presentation_ in the class, so it is
// already set when they are built.
TFmTavoSetup::TFmTavoSetup(platform::Platform& platform, std::string projectFile, std::string programFile,
                           QWidget* parent)
    : QDialog(parent),
      platform_(platform),
      projectFile_(std::move(projectFile)),
      programFile_(std::move(programFile)),
      flow_(project::readShowReasonsList(projectFile_)),
      presentation_(setup::presentationOf(projectFile_)),
      home_(toPath(QDir::homePath())) {
  // A fixed-size window that stays on top, with a title bar and a close button and no resize or
  // minimise controls.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  // nameBytes_ keeps the name as the file stores it, and the setup rules build captions and lines
  // from those bytes. name_ is only the converted form for display.
  nameBytes_ = project::readPresentationName(projectFile_);
  name_ = fromFileText(nameBytes_);
  build();
  // This is a first size only; showPage sets each page's own size once the flow has started.
  setFixedSize(setup::kClientWidth, setup::kClientHeight);
}

// The pages must be added in the order of setup::Page, because showPage picks the page by (page
// value - 1).
void TFmTavoSetup::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  // Header: the program's picture and the page title.
  PnTop = new QWidget(this);
  PnTop->setObjectName("PnTop");
  PnTop->setFixedHeight(50);
  PnTop->setAutoFillBackground(true);
  QPalette top = PnTop->palette();
  top.setColor(QPalette::Window, Qt::white);
  PnTop->setPalette(top);
  auto* header = new QHBoxLayout(PnTop);
  header->setContentsMargins(10, 4, 10, 4);
  auto* picture = new QLabel(PnTop);
  picture->setPixmap(glyphs::applicationIcon().pixmap(40, 40));
  // Left empty here; showPage sets the title for each page.
  LbTitle = bold({}, PnTop);
  LbTitle->setObjectName("LbTitle");
  QFont titleFont = LbTitle->font();
  // Makes the title three points larger than the label's default font.
  titleFont.setPointSize(titleFont.pointSize() + 3);
  LbTitle->setFont(titleFont);
  header->addWidget(picture);
  header->addWidget(LbTitle, 1);
  outer->addWidget(PnTop);

  Pages = new QStackedWidget(this);
  outer->addWidget(Pages, 1);
  QVBoxLayout* l = nullptr;

  // 1: Receive content updates?
  addPage(Pages, l);
  l->addWidget(new QLabel("Would you like to receive content updates for", Pages));
  // The second line of the question is built by the setup rules from the raw name bytes and is
  // then converted for display.
  LbReasonsName = bold(fromFileText(setup::reasonsQuestionLine(nameBytes_)), Pages);
  l->addWidget(LbReasonsName);
  l->addWidget(new QLabel("Content Updates Include:", Pages));
  LBxReasons = new QListWidget(Pages);
  // The list is only there to be read: nothing can be selected and it never takes focus, so the
  // keyboard stays on the Yes/No buttons.
  LBxReasons->setSelectionMode(QAbstractItemView::NoSelection);
  LBxReasons->setFocusPolicy(Qt::NoFocus);
  // One row for each entry the setup rules derive from the project file's download items.
  for (const std::string& item : setup::reasonsListItems(project::readDownloadItems(projectFile_)))
    LBxReasons->addItem(fromFileText(item));
  l->addWidget(LBxReasons, 1);
  auto* yesNo = new QHBoxLayout;
  BtnReasonsYes = new QPushButton("&Yes", Pages);
  BtnReasonsNo = new QPushButton("&No", Pages);
  yesNo->addStretch();
  yesNo->addWidget(BtnReasonsYes);
  yesNo->addWidget(BtnReasonsNo);
  yesNo->addStretch();
  l->addLayout(yesNo);

  // 2: the installation path.
  addPage(Pages, l);
  LbInstallIntro = wrapped(fromFileText(setup::installIntro(nameBytes_)), Pages);
  l->addWidget(LbInstallIntro);
  l->addSpacing(8);
  l->addWidget(new QLabel("Choose an installation path:", Pages));
  auto* pathRow = new QHBoxLayout;
  EdInstallPath = new QLineEdit(Pages);
  BtnBrowse = new QPushButton("Browse", Pages);
  pathRow->addWidget(EdInstallPath, 1);
  pathRow->addWidget(BtnBrowse);
  l->addLayout(pathRow);
  l->addSpacing(12);
  l->addWidget(bold("NOTE:", Pages));
  l->addWidget(
      wrapped("Install all Tavo presentations in the same folder so all content updates can be downloaded together.",
              Pages));
  l->addStretch();

  // 3: receive updates automatically?
  addPage(Pages, l);
  l->addWidget(wrapped("Would you like to receive content updates automatically for the presentation?", Pages));
  RBtnAutoYes = new QRadioButton("Yes, send me updates automatically.", Pages);
  RBtnAutoNo = new QRadioButton("No , I will get the updates myself.", Pages);
  // The group is parented to the dialog and makes the two radio buttons exclusive, even though the
  // Universal row is laid out between them.
  auto* group = new QButtonGroup(this);
  group->addButton(RBtnAutoYes);
  group->addButton(RBtnAutoNo);
  // Yes is checked before the toggled signal is connected further down, so this first check does
  // not run RBtnAutoUpdateClick.
  RBtnAutoYes->setChecked(true);
  l->addWidget(RBtnAutoYes);
  auto* universalRow = new QHBoxLayout;
  // Enabled only while "Yes" is checked; RBtnAutoUpdateClick clears and disables it when "No" is
  // chosen.
  CkBxUniversal = new QCheckBox(" Include Content Updates", Pages);
  LbUniversal = new QLabel("in Universal Update", Pages);
  universalRow->addSpacing(20);
  universalRow->addWidget(CkBxUniversal);
  universalRow->addWidget(LbUniversal);
  universalRow->addStretch();
  l->addLayout(universalRow);
  l->addWidget(RBtnAutoNo);
  auto* whatRow = new QHBoxLayout;
  BtnUniversalUpdate = new QPushButton("What is Universal Update?", Pages);
  whatRow->addStretch();
  whatRow->addWidget(BtnUniversalUpdate);
  l->addLayout(whatRow);
  l->addStretch();

  // 4: ready to install.
  addPage(Pages, l);
  l->addWidget(wrapped("You have selected the following installation pararmeters for this presentation:", Pages));
  auto* autoRow = new QHBoxLayout;
  autoRow->addWidget(bold("Automatically Update New Content", Pages));
  // These values and the two ready lines below stay empty until showPage fills them each time the
  // Ready page is shown.
  LbAutoUpdateValue = new QLabel(Pages);
  autoRow->addWidget(LbAutoUpdateValue, 1);
  l->addLayout(autoRow);
  auto* pathValueRow = new QHBoxLayout;
  pathValueRow->addWidget(bold("Install Path", Pages));
  LbInstallPathValue = new QLabel(Pages);
  LbInstallPathValue->setWordWrap(true);
  pathValueRow->addWidget(LbInstallPathValue, 1);
  l->addLayout(pathValueRow);
  l->addSpacing(8);
  LbReadyLine1 = wrapped({}, Pages);
  LbReadyLine2 = wrapped({}, Pages);
  l->addWidget(LbReadyLine1);
  l->addWidget(LbReadyLine2);
  l->addStretch();

  // 5: installation complete, launchers.
  addPage(Pages, l);
  l->addWidget(bold("Tavo Installation Complete", Pages));
  l->addWidget(new QLabel("The presentation has been successfully installed.", Pages));
  l->addWidget(new QLabel("Add an Tavo Player icon to:", Pages));
  auto* boxes = new QHBoxLayout;
  auto* ticks = new QVBoxLayout;
  CkBxDesktop = new QCheckBox("Desktop", Pages);
  CkBxStartMenu = new QCheckBox("Windows Start Menu", Pages);
  BtnOK = new QPushButton("&OK", Pages);
  ticks->addWidget(CkBxDesktop);
  ticks->addWidget(CkBxStartMenu);
  boxes->addSpacing(12);
  boxes->addLayout(ticks);
  boxes->addStretch();
  // Keeps OK on the bottom edge of the two-tick column rather than centred beside it.
  boxes->addWidget(BtnOK, 0, Qt::AlignBottom);
  l->addLayout(boxes);
  l->addStretch();

  // 6: look for new content now? The question and its answers sit in the
  // middle of the small window rather than at its top over an empty half.
  addPage(Pages, l);
  // This stretch and the one after the buttons share the free height equally, which centres the
  // question vertically.
  l->addStretch();
  l->addWidget(wrapped("Would you like to see if content updates are available for the presentation you just installed?",
                       Pages));
  auto* answers = new QHBoxLayout;
  BtnDownloadYes = new QPushButton("&Yes", Pages);
  BtnDownloadNo = new QPushButton("&No", Pages);
  answers->addStretch();
  answers->addWidget(BtnDownloadYes);
  answers->addWidget(BtnDownloadNo);
  answers->addStretch();
  l->addLayout(answers);
  l->addStretch();

  // Footer.
  PnBottom = new QWidget(this);
  PnBottom->setObjectName("PnBottom");
  PnBottom->setFixedHeight(setup::kFooterHeight);
  auto* footer = new QHBoxLayout(PnBottom);
  footer->setContentsMargins(10, 6, 10, 8);
  // A rich-text link; linkActivated fires with the "creator" href, which the handler ignores.
  LbCreator = new QLabel(QStringLiteral("<a href=\"creator\">Tavo Creator</a>"), PnBottom);
  // The link can only be followed with the mouse; keyboard focus never lands on the label.
  LbCreator->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  BtnBack = new QPushButton("&Back", PnBottom);
  BtnNext = new QPushButton("&Next", PnBottom);
  BtnCancel = new QPushButton("&Cancel", PnBottom);
  footer->addWidget(LbCreator);
  footer->addStretch();
  footer->addWidget(BtnBack);
  footer->addWidget(BtnNext);
  footer->addSpacing(8);
  footer->addWidget(BtnCancel);
  outer->addWidget(PnBottom);

  connect(BtnBack, &QPushButton::clicked, this, [this] { BtnBackClick(); });
  connect(BtnNext, &QPushButton::clicked, this, [this] { BtnNextClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
  connect(BtnReasonsYes, &QPushButton::clicked, this, [this] { BtnReasonsYesClick(); });
  connect(BtnReasonsNo, &QPushButton::clicked, this, [this] { BtnReasonsNoClick(); });
  connect(BtnBrowse, &QPushButton::clicked, this, [this] { BtnBrowseClick(); });
  // toggled fires both when Yes is checked and when it is unchecked, so choosing No runs the
  // handler too.
  connect(RBtnAutoYes, &QRadioButton::toggled, this, [this] { RBtnAutoUpdateClick(); });
  connect(BtnUniversalUpdate, &QPushButton::clicked, this, [this] { BtnUniversalUpdateClick(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  // Yes first runs the update check and then takes the same answer step as No, so the flow moves
  // on whatever the check found.
  connect(BtnDownloadYes, &QPushButton::clicked, this, [this] {
    BtnDownloadYesClick();
    BtnDownloadAnswerClick();
  });
  connect(BtnDownloadNo, &QPushButton::clicked, this, [this] { BtnDownloadAnswerClick(); });
  connect(LbCreator, &QLabel::linkActivated, this, [this] { LbCreatorClick(); });
}

// showEvent can come again after the dialog is hidden and shown, and shown_ keeps FormShow to the
// first showing.
void TFmTavoSetup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!shown_) FormShow();
}

void TFmTavoSetup::FormShow() {
  shown_ = true;
  const PlayerSettings settings(platform_.registry);
  // When XDG_DATA_HOME is unset, it is passed on empty and defaultInstallFolder falls back on
  // home_. A path saved in the settings by an earlier installation is proposed before that
  // default.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const std::string proposed = setup::proposedInstallFolder(
      settings.installPath(), setup::defaultInstallFolder(dataHome ? dataHome : "", home_));
  EdInstallPath->setText(fromPath(proposed));
  // The flow must start before showPage, which reads the current page and layout from it.
  flow_.start();
  showPage();
  // Centring comes after showPage, because showPage sets the size that centring uses.
  centre();
}

// For example, a 1920x1080 screen at the origin has its centre at (959,539); a 500x360 dialog then
// moves to (709,359).
void TFmTavoSetup::centre() {
  const QRect screen = platform_.screen.screenGeometry();
  move(screen.center() - QPoint(width() / 2, height() / 2));
}

// Show only redraws; the flow has already moved to its new page. Install may leave the page
// unchanged if the installation fails.
void TFmTavoSetup::apply(const setup::Move& move) {
  switch (move.kind) {
    case setup::Move::Kind::Nothing: return;
    case setup::Move::Kind::Show: showPage(); return;
    case setup::Move::Kind::Install: runInstallation(); return;
    case setup::Move::Kind::Close: accept(); return;
  }
}

void TFmTavoSetup::showPage() {
  const Page p = flow_.page();
  const setup::PageLayout l = flow_.layout();
  // The summary is rebuilt on every visit, so it shows the current radio choice and path,
  // including any path normalised by Next.
  if (p == Page::Ready) {
    const bool autoUpdate = RBtnAutoYes->isChecked();
    LbAutoUpdateValue->setText(QString::fromStdString(setup::autoUpdateText(autoUpdate)));
    LbInstallPathValue->setText(EdInstallPath->text());
    const auto lines = setup::readyLines(autoUpdate);
    LbReadyLine1->setText(QString::fromStdString(lines.at(0)));
    // readyLines must give at least one line; a second line is shown only when there is one.
    LbReadyLine2->setText(lines.size() > 1 ? QString::fromStdString(lines[1]) : QString());
    LbReadyLine2->setVisible(lines.size() > 1);
  }
  LbTitle->setText(QString::fromStdString(setup::pageTitle(p)));
  setWindowTitle(fromFileText(setup::windowCaption(p, nameBytes_)));
  PnTop->setVisible(l.headerVisible);
  PnBottom->setVisible(l.footerVisible);
  LbCreator->setVisible(l.creatorLinkVisible);
  BtnBack->setEnabled(l.backEnabled);
  BtnNext->setText(QString::fromStdString(setup::nextCaption(p)));
  BtnReasonsYes->setVisible(l.reasonsButtonsVisible);
  BtnReasonsNo->setVisible(l.reasonsButtonsVisible);
  // A height of 0 lifts both limits, so the list takes whatever the page layout gives it.
  if (l.reasonsListHeight > 0) {
    LBxReasons->setFixedHeight(l.reasonsListHeight);
  } else {
    LBxReasons->setMinimumHeight(0);
    LBxReasons->setMaximumHeight(QWIDGETSIZE_MAX);
  }
  // Page values count from 1 in build order: Reasons (1) shows stack index 0.
  Pages->setCurrentIndex(static_cast<int>(p) - 1);

  const QSize size(l.clientWidth, l.clientHeight);
  // The size is compared before setFixedSize, since afterwards the two are always equal. Only the
  // Complete page is re-centred, and only when its size differs.
  const bool resized = this->size() != size;
  setFixedSize(size);
  if (resized && p == Page::Complete) centre();

  // The button Enter presses, and where the keyboard starts.
  for (QPushButton* b : {BtnNext, BtnReasonsYes, BtnOK, BtnDownloadYes}) b->setDefault(false);
  switch (p) {
    case Page::Reasons:
      (l.reasonsButtonsVisible ? BtnReasonsYes : BtnNext)->setDefault(true);
      (l.reasonsButtonsVisible ? BtnReasonsYes : BtnNext)->setFocus();
      break;
    case Page::InstallPath:
      BtnNext->setDefault(true);
      // Focus goes to the path field so that typing starts there, while Enter still presses Next.
      EdInstallPath->setFocus();
      break;
    case Page::AutoUpdate:
    case Page::Ready:
      BtnNext->setDefault(true);
      BtnNext->setFocus();
      break;
    case Page::Complete:
      BtnOK->setDefault(true);
      CkBxDesktop->setFocus();
      break;
    case Page::DownloadNew:
      BtnDownloadYes->setDefault(true);
      BtnDownloadYes->setFocus();
      break;
  }
}

void TFmTavoSetup::BtnBackClick() { apply(flow_.back()); }

void TFmTavoSetup::BtnNextClick() {
  if (flow_.page() == Page::InstallPath) {
    // Only the InstallPath page is checked before moving on; every other page goes straight to the
    // flow.
    const setup::PathCheck check = setup::checkInstallPath(toPath(EdInstallPath->text()), home_, presentation_);
    switch (check.verdict) {
      case setup::PathCheck::Verdict::Empty:
        platform_.messages.showInfo(QString::fromStdString(check.message));
        // With an empty path, the message is followed by the folder browser, and the page stays
        // whatever is chosen.
        BtnBrowseClick();
        return;
      case setup::PathCheck::Verdict::NotAbsolute:
      case setup::PathCheck::Verdict::InsidePresentation:
        platform_.messages.showInfo(fromPath(check.message));
        return;
      case setup::PathCheck::Verdict::Accepted:
        // The folder the check accepted is written back, so the Ready page and runInstallation
        // both use it.
        EdInstallPath->setText(fromPath(check.folder));
        break;
    }
  }
  apply(flow_.next());
}

void TFmTavoSetup::BtnCancelClick() {
  // The dialog closes only when the flow answers Close; any other answer is left unapplied.
  if (flow_.cancel().kind == setup::Move::Kind::Close) reject();
}

void TFmTavoSetup::BtnReasonsYesClick() { apply(flow_.reasonsYes()); }

void TFmTavoSetup::BtnReasonsNoClick() {
  if (flow_.reasonsNo().kind == setup::Move::Kind::Close) reject();
}

void TFmTavoSetup::BtnBrowseClick() {
  const QString folder = platform_.folderBrowser.browseForFolder(QString::fromUtf8(setup::kBrowsePrompt));
  // An empty result, such as a cancelled browser, leaves the typed path as it was.
  if (!folder.isEmpty()) EdInstallPath->setText(folder);
}

void TFmTavoSetup::RBtnAutoUpdateClick() {
  const bool on = RBtnAutoYes->isChecked();
  flow_.setAutoUpdate(on);
  // Turning automatic updates off also clears Universal, so a hidden choice cannot be stored by
  // storeUpdateAnswers.
  if (!on) CkBxUniversal->setChecked(false);
  CkBxUniversal->setEnabled(on);
  LbUniversal->setEnabled(on);
}

void TFmTavoSetup::BtnUniversalUpdateClick() {
  // Modal; the values are saved to the user registry only when the window is accepted with OK.
  TFmUniversalUpdate window(this);
  window.load(platform_.registry.user);
  if (window.exec() == QDialog::Accepted) window.save(platform_.registry.user);
}

void TFmTavoSetup::runInstallation() {
  setup::InstallRequest request;
  request.installFolder = toPath(EdInstallPath->text());
  request.projectFile = projectFile_;
  request.programFile = programFile_;
  request.home = home_;
  // The time of installation in the system locale's short date and time format.
  request.installedAt = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toStdString();
  // ProgressInterval sets how often the copy's progress window may be redrawn.
  FileInstallServices services(platform_.fileOperationUi, ProgressInterval);
  // result_ is kept for later steps: BtnOKClick takes the installed program from it and
  // BtnDownloadYesClick takes the destination.
  result_ = setup::install(request, services, PlayerSettings(platform_.registry));
  if (result_.outcome != setup::InstallResult::Outcome::Installed) {
    platform_.messages.showInfo(fromPath(result_.message));
    return;  // the page stays
  }
  // The answers are written only after a successful installation, so a failed or repeated attempt
  // leaves the stored choices as they were.
  storeUpdateAnswers();
  apply(flow_.installed());
}

// The viewer's answers about content updates, when the pages asked them.
void TFmTavoSetup::storeUpdateAnswers() {
  // When the update pages were not used, the stored choices are left untouched.
  if (!flow_.updatesPagesOn()) return;
  // Read first and write back, so fields these pages do not ask about keep their stored values.
  update::ViewerChoices c = update::readViewerChoices(platform_.registry.user);
  c.receiveUpdates = flow_.agreedToUpdates();
  c.automatic = RBtnAutoYes->isChecked();
  c.universal = CkBxUniversal->isChecked();
  update::writeViewerChoices(platform_.registry.user, c);
}

void TFmTavoSetup::BtnOKClick() {
  // A place that cannot be written gets no launcher; the others are still written.
  for (const setup::Launcher& launcher : setup::launchersFor(nameBytes_, result_.program, CkBxDesktop->isChecked(),
                                                             CkBxStartMenu->isChecked()))
    platform_.shortcuts.createShortcut(fromFileText(launcher.linkFileName), QString::fromStdString(launcher.place),
                                       fromPath(launcher.target), QString::fromStdString(launcher.arguments));
  // The installed player starts at every log-in and shows the installed presentations.
  platform_.shortcuts.setStartAtLogin(setup::kLoginStartName, fromPath(result_.program), QString(), true);
  // Start at log-in is set whether or not any box was ticked.
  apply(flow_.ok());
}

// "&Yes" on the last page: checks the installed copy's update feed at once
// (when its author publishes one) and says what happened.
void TFmTavoSetup::BtnDownloadYesClick() {
  // Returns without a message when nothing was installed or the installed project names no update
  // feed.
  if (result_.destination.empty() ||
      !update::feedTargetOf(project::projectFilePath(withTrailingSeparator(result_.destination))))
    return;
  UpdateRunner runner(platform_.registry.user);
  // The runner is told about this presentation only, so the check touches no other installed one.
  runner.setPresentations({result_.destination}, false);
  QString status;
  // status is captured by reference. This is sound because runner is local and its connections end
  // with it when the method returns.
  connect(&runner, &UpdateRunner::checked, this,
          [&status](const QString&, const update::CheckResult& r, bool) { status = QString::fromStdString(r.status); });
  QEventLoop wait;
  // The nested loop waits for the runner to become idle. User input is excluded so that clicks
  // cannot reach the wizard while it waits.
  connect(&runner, &UpdateRunner::idle, &wait, &QEventLoop::quit);
  setCursor(Qt::BusyCursor);
  runner.checkNow({result_.destination});
  // The busy check keeps a check that finished during checkNow, and so already sent idle, from
  // leaving the loop waiting forever.
  if (runner.busy()) wait.exec(QEventLoop::ExcludeUserInputEvents);
  unsetCursor();
  // When the check reported no status, nothing is shown.
  if (!status.isEmpty()) platform_.messages.showInfo(status);
}

void TFmTavoSetup::BtnDownloadAnswerClick() {
  // Closing counts as accepted, since the installation has already succeeded by this page.
  if (flow_.downloadAnswer().kind == setup::Move::Kind::Close) accept();
}

// The address goes to the platform shell, with the message service passed along beside it.
void TFmTavoSetup::LbCreatorClick() { platform::openDocumentOrSay(platform_.shell, platform_.messages, QString::fromUtf8(kCreatorPageAddress)); }

}  // namespace tavo::player
