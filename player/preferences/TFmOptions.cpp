// SPDX-License-Identifier: Apache-2.0
#include "player/preferences/TFmOptions.h"
#include "player/preferences/UpdatesPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/PresentationPath.h"
#include "format/ProfileFile.h"
#include "platform/AccessibleNames.h"
#include "platform/QtText.h"
#include "platform/Shortcuts.h"
#include "platform/Shell.h"
#include "player/bar/TFmMain.h"
#include "player/preferences/TRadioGroup.h"

namespace tavo::player {

using platform::describe;

namespace {

// The dialog's usual size: the width may grow in the constructor to fit the tab names, but the
// height never changes.
constexpr int kWidth = 505;
constexpr int kHeight = 425;

// Any list of C strings works, as the parameter type is deduced; each name is read as Latin-1.
QStringList names(const auto& list) {
  QStringList out;
  for (const char* n : list) out << QString::fromLatin1(n);
  return out;
}

// The position of each caption is the index stored as the slideshow or thumbnail method, through
// setItemIndex and itemIndex.
const QStringList kDisplayMethods = {"Actual Size", "Full Screen, Constrain Proportions",
                                     "Full Screen, Do Not Constrain (Image may be distorted)"};

// A link on a page: Tab reaches it with its link marked, so that Enter opens
// it at once (a plain label takes a second Tab to mark its link).
class LinkLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // When Tab or Shift+Tab brings focus in, focusNextPrevChild moves the label's keyboard focus
  // onto its link, which is why Enter works without a second Tab.
  void focusInEvent(QFocusEvent* event) override {
    QLabel::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
      QLabel::focusNextPrevChild(event->reason() == Qt::TabFocusReason);
  }
};

// A label that reads as a link; a click, or Enter once Tab has reached it, runs `onClick`.
QLabel* linkLabel(const QString& text, QWidget* parent, std::function<void()> onClick) {
  // The text is HTML-escaped before it is wrapped in the anchor, so a '<' or '&' in it shows as
  // written; the "#" target is never opened, since only linkActivated is used.
  auto* label = new LinkLabel(parent);
  label->setTextFormat(Qt::RichText);
  label->setText("<a href=\"#\">" + text.toHtmlEscaped() + "</a>");
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  label->setCursor(Qt::PointingHandCursor);
  describe(label, text, "Opens the page in the web browser");
  // The callback is moved into the connection, which lasts as long as the label.
  QObject::connect(label, &QLabel::linkActivated, label, [onClick = std::move(onClick)] { onClick(); });
  return label;
}

}  // namespace

// Builds every page, then sizes the dialog to fit its tab names; the stored values are read only
// at the first show, in FormShow.
TFmOptions::TFmOptions(const PlayerSettings& settings, const PreferencesDialogPort::Request& request,
                       PlayerLinks links, platform::Shell& shell, NotifyBar notifyBar, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      request_(request),
      links_(std::move(links)),
      shell_(shell),
      notifyBar_(std::move(notifyBar)) {
  setObjectName("TFmOptions");
  setWindowTitle("Preferences");

  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  createTickerPage();
  createSlideshowPage();
  if (!request_.runsFromCD) {  // a copy on a CD is never updated
    // The Updates pages exist only when this branch runs, so updatesPages_ stays null otherwise
    // and every later use checks it.
    updatesPages_ = new UpdatesPages(settings_.roots().user, request_.presentationFolders, request_.channelFolders,
                                     request_.updates, this);
    PageControl->addTab(updatesPages_->TabUpdates, "Updates");
    PageControl->addTab(updatesPages_->TabDownloadOptions, "Download Options");
    // Disk space is measured only when the Download Options page is turned to, and again each time
    // it is.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
      if (PageControl->currentWidget() == updatesPages_->TabDownloadOptions) updatesPages_->LoadDiskSpace();
    });
  }
  createPermissionsPage();
  createAboutPage();
  createHelpPage();

  // Every page's tab shows its whole name, never hidden behind scroll arrows:
  // the window grows wider than its usual width when the desktop's font needs
  // it, up to the screen's width; on a screen narrower still the names end in
  // "..." so that every tab stays in sight.
  PageControl->setUsesScrollButtons(false);
  PageControl->setElideMode(Qt::ElideNone);
  // The 16 covers the 8-pixel margin on each side; for example, tabs that need 560 pixels give a
  // 576-pixel dialog.
  int width = std::max(kWidth, PageControl->minimumSizeHint().width() + 16);
  if (const QScreen* s = screen(); s && width > s->availableGeometry().width()) {
    PageControl->setElideMode(Qt::ElideRight);
    // The names are then shortened, and the dialog takes the screen's width, but never less than
    // 505.
    width = std::max(kWidth, s->availableGeometry().width());
  }
  setFixedSize(width, kHeight);
  // The pages leave 56 pixels at the bottom for the row of buttons.
  PageControl->setGeometry(8, 8, width - 16, kHeight - 56);

  BtnOK = new QPushButton("OK", this);
  BtnCancel = new QPushButton("Cancel", this);
  BtnApply = new QPushButton("Apply", this);
  // Three 80-pixel buttons with 6 pixels between them end 8 pixels from the right edge; at width
  // 505 they start at 505 - 8 - 240 - 12 = 245, then 331 and 417.
  int left = width - 8 - 3 * 80 - 2 * 6;
  for (QPushButton* b : {BtnOK, BtnCancel, BtnApply}) {
    b->setGeometry(left, kHeight - 38, 80, 27);
    left += 86;
  }
  BtnOK->setObjectName("BtnOK");
  BtnCancel->setObjectName("BtnCancel");
  BtnApply->setObjectName("BtnApply");
  // Enter anywhere in the dialog presses OK, which saves.
  BtnOK->setDefault(true);
  describe(PageControl, "Preferences pages", "Ctrl+Tab turns to the next page, Ctrl+Shift+Tab back");
  describe(BtnOK, "OK", "Saves the preferences and closes the window");
  describe(BtnCancel, "Cancel", "Closes the window without saving (Escape)");
  describe(BtnApply, "Apply", "Saves the preferences and shows them on the bar now");
  connect(BtnOK, &QPushButton::clicked, this, &TFmOptions::BtnOKClick);
  // Cancel closes without calling SaveSettings, so nothing the pages show is written.
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnApply, &QPushButton::clicked, this, &TFmOptions::BtnApplyClick);

  // This runs last because it retitles widgets that the Ticker page has just made.
  readLanguageCaptions();
}

void TFmOptions::createTickerPage() {
  TabTicker = new QWidget;
  TabTicker->setObjectName("TabTicker");
  PageControl->addTab(TabTicker, "Ticker");

  // The chosen button's index is the stored text size, through setItemIndex and itemIndex.
  RGrpTextSize = new TRadioGroup(" Text Size ", names(kTextSizeNames), TabTicker);
  RGrpTextSize->setObjectName("RGrpTextSize");
  RGrpTextSize->setGeometry(8, 8, 130, 104);

  StreamingText = new QGroupBox(" Streaming Text ", TabTicker);
  StreamingText->setObjectName("StreamingText");
  StreamingText->setGeometry(146, 8, 318, 104);
  auto* speedLabel = new QLabel("Ticker Speed", StreamingText);
  speedLabel->setGeometry(10, 20, 120, 16);
  TrackBar1 = new QSlider(Qt::Horizontal, StreamingText);
  TrackBar1->setObjectName("TrackBar1");
  // The page step of 1 makes a click on the track move the slider by one step, like an arrow key.
  TrackBar1->setRange(kMinTickerSpeed, kMaxTickerSpeed);
  TrackBar1->setSingleStep(1);
  TrackBar1->setPageStep(1);
  TrackBar1->setTickInterval(1);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setGeometry(10, 38, 200, 26);
  describe(TrackBar1, "Ticker Speed", "From slow (left) to fast (right)");
  Slow = new QLabel("Slow", StreamingText);
  Slow->setObjectName("Slow");
  Slow->setGeometry(10, 66, 60, 16);
  Fast = new QLabel("Fast", StreamingText);
  Fast->setObjectName("Fast");
  Fast->setAlignment(Qt::AlignRight);
  Fast->setGeometry(150, 66, 60, 16);
  CkBxStreamingTextBoldFont = new QCheckBox("Bold Font", StreamingText);
  CkBxStreamingTextBoldFont->setObjectName("CkBxStreamingTextBoldFont");
  CkBxStreamingTextBoldFont->setGeometry(222, 40, 90, 20);
  describe(CkBxStreamingTextBoldFont, "Bold Font", "Shows the ticker's text in bold");
  CkBxSmoothScrolling = new QCheckBox("Smooth scrolling", StreamingText);
  CkBxSmoothScrolling->setObjectName("CkBxSmoothScrolling");
  CkBxSmoothScrolling->setToolTip("Move the ticker at every frame of the display instead of in steps");
  CkBxSmoothScrolling->setGeometry(10, 82, 200, 20);
  describe(CkBxSmoothScrolling, "Smooth scrolling", CkBxSmoothScrolling->toolTip());

  // LoadSettings selects the scheme by its enum value used as an index, while shownValues reads it
  // back by name with schemeFromName, so the list order and the names must both match ColorScheme.
  auto* colors = new QGroupBox(" Color Scheme ", TabTicker);
  colors->setGeometry(8, 120, 188, 60);
  CBxColors = new QComboBox(colors);
  CBxColors->setObjectName("CBxColors");
  CBxColors->addItems(names(kColorSchemeNames));
  CBxColors->setGeometry(10, 24, 168, 24);
  describe(CBxColors, "Color Scheme", "The colours of the ticker's text and background");

  // Both placement groups use the same captions, so their indices mean the same places.
  RGrpButtonBarLoc = new TRadioGroup(" Button Bar Location ", names(kPlaceNames), TabTicker);
  RGrpButtonBarLoc->setObjectName("RGrpButtonBarLoc");
  RGrpButtonBarLoc->setGeometry(204, 120, 140, 76);
  RGrpTickerPos = new TRadioGroup(" Ticker Position ", names(kPlaceNames), TabTicker);
  RGrpTickerPos->setObjectName("RGrpTickerPos");
  RGrpTickerPos->setGeometry(352, 120, 120, 76);

  auto* buttonBar = new QGroupBox(" Button Bar ", TabTicker);
  buttonBar->setGeometry(8, 188, 188, 52);
  CkBxButtonFont = new QCheckBox("Bold Font", buttonBar);
  CkBxButtonFont->setObjectName("CkBxButtonFont");
  CkBxButtonFont->setGeometry(10, 22, 120, 20);
  describe(CkBxButtonFont, "Bold Font", "Shows the captions of the bar's buttons in bold");

  // The bar's sound switch (videos play silently while it is off): the only
  // video option there is, so it sits here rather than on a page of its own.
  auto* sound = new QGroupBox(" Sound ", TabTicker);
  sound->setGeometry(204, 204, 268, 52);
  CkBxMute = new QCheckBox("Mute", sound);
  CkBxMute->setObjectName("CkBxMute");
  CkBxMute->setGeometry(10, 22, 120, 20);
  describe(CkBxMute, "Mute", "No sound; videos play silently");

  // The bar reserves its strip of the screen, so that maximised windows end
  // where it begins; off, it floats above them.
  CkBxKeepClear = new QCheckBox("Keep other windows clear of the bar", TabTicker);
  CkBxKeepClear->setObjectName("CkBxKeepClear");
  CkBxKeepClear->setToolTip("Maximised windows end where the bar begins (on X11 desktops)");
  CkBxKeepClear->setGeometry(8, 266, 464, 22);
  describe(CkBxKeepClear, CkBxKeepClear->text(), CkBxKeepClear->toolTip());
}

void TFmOptions::createSlideshowPage() {
  TabSlideshow = new QWidget;
  TabSlideshow->setObjectName("TabSlideshow");
  PageControl->addTab(TabSlideshow, "Slideshow");
  // Both groups use the same three captions, so a method's index means the same for slides and for
  // thumbnails.
  RGrpSlideshow = new TRadioGroup(" Slideshow Image Size ", kDisplayMethods, TabSlideshow);
  RGrpSlideshow->setObjectName("RGrpSlideshow");
  RGrpSlideshow->setGeometry(8, 8, 456, 104);
  RGrpThumbnail = new TRadioGroup(" Thumbnail Image Size ", kDisplayMethods, TabSlideshow);
  RGrpThumbnail->setObjectName("RGrpThumbnail");
  RGrpThumbnail->setGeometry(8, 120, 456, 104);
}

// What presentations may hand to the system without asking ("Always allow for
// this presentation"), and the button that withdraws it.
void TFmOptions::createPermissionsPage() {
  TabPermissions = new QWidget;
  TabPermissions->setObjectName("TabPermissions");
  PageControl->addTab(TabPermissions, "Permissions");
  auto* layout = new QVBoxLayout(TabPermissions);
  layout->setContentsMargins(12, 12, 12, 12);
  auto* intro = new QLabel(
      "Presentations that may start these programs or open these files and addresses without asking you. "
      "Remove a line and the presentation asks again next time.",
      TabPermissions);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  LVPermissions = new QTreeWidget(TabPermissions);
  LVPermissions->setObjectName("LVPermissions");
  LVPermissions->setHeaderLabels({"Presentation", "Allowed without asking"});
  LVPermissions->setRootIsDecorated(false);
  // Several lines can be selected and removed at once.
  LVPermissions->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LVPermissions->setColumnWidth(0, 200);
  describe(LVPermissions, "Presentations allowed without asking",
           "One line per presentation and what it may open; select lines and press Remove to withdraw them");
  layout->addWidget(LVPermissions, 1);
  BtnRemovePermission = new QPushButton("Remove", TabPermissions);
  BtnRemovePermission->setObjectName("BtnRemovePermission");
  // Disabled until a line is selected; LoadPermissions disables it again after every reload,
  // because clearing the list removes the selection.
  BtnRemovePermission->setEnabled(false);
  describe(BtnRemovePermission, "Remove", "Withdraws the selected permissions: the presentation asks again");
  connect(BtnRemovePermission, &QPushButton::clicked, this, &TFmOptions::BtnRemovePermissionClick);
  connect(LVPermissions, &QTreeWidget::itemSelectionChanged, this,
          [this] { BtnRemovePermission->setEnabled(!LVPermissions->selectedItems().isEmpty()); });
  layout->addWidget(BtnRemovePermission, 0, Qt::AlignLeft);
}

// Rebuilds the list from the settings; each cell's full text is also its tooltip, as the column
// may cut it off.
void TFmOptions::LoadPermissions() {
  LVPermissions->clear();
  for (const LinkPermission& p : settings_.linkPermissions()) {
    auto* row = new QTreeWidgetItem(LVPermissions, {platform::fromPath(p.presentationFolder), platform::fromPath(p.target)});
    row->setToolTip(0, row->text(0));
    row->setToolTip(1, row->text(1));
  }
  BtnRemovePermission->setEnabled(false);
}

// Each selected row's two texts are turned back into paths to name the permission; the list is
// then reloaded rather than pruned, so it shows what the settings still hold.
void TFmOptions::BtnRemovePermissionClick() {
  for (const QTreeWidgetItem* row : LVPermissions->selectedItems())
    settings_.removeLinkPermission({platform::toPath(row->text(0)), platform::toPath(row->text(1))});
  LoadPermissions();
}

void TFmOptions::createAboutPage() {
  TabAbout = new QWidget;
  TabAbout->setObjectName("TabAbout");
  PageControl->addTab(TabAbout, "About");
  auto* layout = new QVBoxLayout(TabAbout);
  layout->setContentsMargins(12, 12, 12, 12);
  LbInstallPath = new QLabel(TabAbout);
  LbVersion = new QLabel(TabAbout);
  LbFirstInstall = new QLabel(TabAbout);
  LbSubscribers = new QLabel(TabAbout);
  // Plain text, so installation paths and stored values are shown as written.
  for (QLabel* l : {LbInstallPath, LbVersion, LbFirstInstall, LbSubscribers}) {
    l->setTextFormat(Qt::PlainText);
    layout->addWidget(l);
  }
  layout->addSpacing(12);
  LbProductSite = linkLabel("Tavo Player web site", TabAbout, [this] { LbProductSiteClick(); });
  LbCreatorPage = linkLabel("Tavo Creator: make your own presentations", TabAbout, [this] { LbCreatorPageClick(); });
  LbContentPage = linkLabel("Tavo Content: presentations to watch", TabAbout, [this] { LbContentPageClick(); });
  for (QLabel* l : {LbProductSite, LbCreatorPage, LbContentPage}) layout->addWidget(l);
  layout->addSpacing(12);
  BtnAddSubscribers = new QPushButton("Add Tavo Subscribers", TabAbout);
  BtnAddSubscribers->setObjectName("BtnAddSubscribers");
  describe(BtnAddSubscribers, "Add Tavo Subscribers", "Opens the page with more presentations in the web browser");
  connect(BtnAddSubscribers, &QPushButton::clicked, this, &TFmOptions::BtnAddSubscribersClick);
  layout->addWidget(BtnAddSubscribers, 0, Qt::AlignLeft);
  layout->addSpacing(12);
  CkBxStartAtLogin = new QCheckBox("Start TavoPlayer when I log in", TabAbout);
  CkBxStartAtLogin->setObjectName("CkBxStartAtLogin");
  // Kept hidden until setLoginStart gets a shortcuts handler.
  CkBxStartAtLogin->hide();
  layout->addWidget(CkBxStartAtLogin);
  layout->addStretch();
}

// Without shortcuts the box stays hidden, and SaveSettings leaves login start untouched.
void TFmOptions::setLoginStart(const LoginStart& start) {
  loginStart_ = start;
  CkBxStartAtLogin->setVisible(loginStart_.shortcuts != nullptr);
  if (loginStart_.shortcuts) CkBxStartAtLogin->setChecked(loginStart_.shortcuts->startsAtLogin(kLoginStartName));
}

void TFmOptions::createHelpPage() {
  TabHelp = new QWidget;
  TabHelp->setObjectName("TabHelp");
  PageControl->addTab(TabHelp, "Help");
  auto* layout = new QVBoxLayout(TabHelp);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addWidget(new QLabel("Help for Tavo Player is available at:", TabHelp));
  // The link's text is the support page's address itself.
  LbSupport = linkLabel(platform::fromPath(links_.supportPage), TabHelp, [this] { LbSupportClick(); });
  LbSupport->setObjectName("LbSupport");
  LbSupport->setWordWrap(true);
  layout->addWidget(LbSupport);
  layout->addStretch();
}

// A "language.ini" in the current folder replaces the speed group's captions.
void TFmOptions::readLanguageCaptions() {
  // The current working folder is used, not the program's folder.
  const std::string folder = platform::toPath(QDir::currentPath()) + "/";
  if (!fileExistsIn(folder, "language.ini")) return;
  const ProfileFile file = ProfileFile::load(resolveName(folder, "language.ini"));
  // A key missing from the file shows "ERROR" as its caption.
  auto caption = [&file](const char* key) { return platform::fromFileText(file.readString("Ticker", key, "ERROR")); };
  StreamingText->setTitle(caption("StreamingText"));
  Slow->setText(caption("Slow"));
  Fast->setText(caption("Fast"));
}

// FormShow runs only at the first show, so later shows keep whatever the user has edited.
void TFmOptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!shownOnce_) {
    shownOnce_ = true;
    FormShow();
  }
}

void TFmOptions::FormShow() {
  if (QScreen* s = screen()) {
    const QRect r = s->geometry();
    // Centred on the screen's full geometry rather than its available area.
    move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
  }
  LoadSettings();
  // Only a request for the About page opens on another page than Ticker.
  PageControl->setCurrentWidget(request_.page == PreferencesDialogPort::Page::About ? TabAbout : TabTicker);
}

// Fills the About labels and the permissions, then keeps the stored values in loaded_, so that
// SaveSettings can compare against them.
void TFmOptions::LoadSettings() {
  LbInstallPath->setText("Installation Directory = " + platform::fromPath(settings_.installPath()));
  LbVersion->setText("Version = " + platform::fromFileText(settings_.version()));
  LbFirstInstall->setText("First Installation = " + platform::fromFileText(settings_.firstInstall()));
  LbSubscribers->setText("Tavo Subscribers = " + QString::number(request_.channelCount));

  LoadPermissions();

  loaded_ = loadPreferences(settings_);
  if (updatesPages_) updatesPages_->load();
  // Marks the controls as holding real values; until then SaveSettings writes nothing.
  loadedOnce_ = true;
  const PreferenceValues& v = loaded_;
  RGrpTickerPos->setItemIndex(v.tickerPosition);
  RGrpButtonBarLoc->setItemIndex(v.buttonBarLocation);
  RGrpTextSize->setItemIndex(v.textSize);
  TrackBar1->setValue(v.tickerSpeed);
  CkBxStreamingTextBoldFont->setChecked(v.tickerBold);
  CkBxButtonFont->setChecked(v.buttonBarBold);
  CkBxMute->setChecked(v.mute);
  CkBxSmoothScrolling->setChecked(v.smoothScrolling);

  CkBxKeepClear->setChecked(v.keepWindowsClear);
  // The enum value is used as the combo box index, as with the kColorSchemeNames order.
  CBxColors->setCurrentIndex(static_cast<int>(v.colorScheme));
  RGrpSlideshow->setItemIndex(v.slideMethod);
  RGrpThumbnail->setItemIndex(v.thumbMethod);
}

// Reads the controls back into the same fields that LoadSettings filled.
PreferenceValues TFmOptions::shownValues() const {
  PreferenceValues v;
  v.tickerPosition = RGrpTickerPos->itemIndex();
  v.buttonBarLocation = RGrpButtonBarLoc->itemIndex();
  v.textSize = RGrpTextSize->itemIndex();
  v.tickerSpeed = TrackBar1->value();
  v.tickerBold = CkBxStreamingTextBoldFont->isChecked();
  v.buttonBarBold = CkBxButtonFont->isChecked();
  v.mute = CkBxMute->isChecked();
  v.smoothScrolling = CkBxSmoothScrolling->isChecked();

  v.keepWindowsClear = CkBxKeepClear->isChecked();
  v.colorScheme = schemeFromName(CBxColors->currentText().toStdString());
  v.slideMethod = RGrpSlideshow->itemIndex();
  v.thumbMethod = RGrpThumbnail->itemIndex();
  return v;
}

void TFmOptions::SaveSettings() {
  if (!loadedOnce_) return;  // nothing was shown, so nothing was changed
  if (updatesPages_) updatesPages_->save();
  const PreferenceValues shown = shownValues();
  // savePreferences gets both the shown and the previously loaded values; loaded_ then becomes the
  // shown ones, so a second Apply compares against what has just been saved.
  savePreferences(settings_, shown, loaded_);
  loaded_ = shown;
  if (platform::Shortcuts* shortcuts = loginStart_.shortcuts) {
    const bool wanted = CkBxStartAtLogin->isChecked();
    // The shortcut is written only when the wish differs from what is there now.
    if (wanted != shortcuts->startsAtLogin(kLoginStartName))
      shortcuts->setStartAtLogin(kLoginStartName, loginStart_.program, loginStart_.arguments, wanted);
    // What is there now, also when it could not be changed.
    CkBxStartAtLogin->setChecked(shortcuts->startsAtLogin(kLoginStartName));
  }
}

// OK saves and closes; unlike Apply, it does not tell the bar to refresh.
void TFmOptions::BtnOKClick() {
  SaveSettings();
  accept();
}

void TFmOptions::BtnApplyClick() {
  SaveSettings();
  // The bar is told so it can show the saved preferences at once.
  if (notifyBar_) notifyBar_(BarMessage::SettingsChanged);
}

// Every web link and page on these pages is opened through the shell.
void TFmOptions::open(const std::string& address) { shell_.openDocument(platform::fromPath(address)); }

void TFmOptions::BtnAddSubscribersClick() { open(links_.addSubscribersPage()); }
void TFmOptions::LbProductSiteClick() { open(links_.productPage); }
void TFmOptions::LbCreatorPageClick() { open(links_.creatorPage); }
void TFmOptions::LbContentPageClick() { open(links_.contentPage); }
void TFmOptions::LbSupportClick() { open(links_.supportPage); }

// qobject_cast gives null when the bar is absent or is not a TFmMain, and then notifications are
// dropped; the dialog lives on the stack for the length of the modal exec.
void PreferencesDialog::runModal(const Request& request) {
  auto* bar = qobject_cast<TFmMain*>(request.bar);
  TFmOptions dialog(settings_, request, readPlayerLinks(programFolder_), shell_, [bar](BarMessage m) {
    if (bar) bar->BarMessageReceived(m);
  }, request.bar);
  if (loginStart_.shortcuts) dialog.setLoginStart(loginStart_);
  dialog.exec();
}

}  // namespace tavo::player
