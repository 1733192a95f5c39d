// SPDX-License-Identifier: Apache-2.0
#include "player/browser/TFmBrowser.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <utility>

#include "platform/AccessibleNames.h"

namespace tavo::player {

namespace {
constexpr const char* kCaption = "Tavo Browser";
const QKeySequence kToAddress(Qt::CTRL | Qt::Key_L);

// A typed or configured address as a URL: full addresses as written, a file
// path as a local file, "www.example.com" as a web address.
QUrl toUrl(const QString& address) { return QUrl::fromUserInput(address, QString(), QUrl::AssumeLocalFile); }

// The schemes the window shows itself; every other one leaves the web.
bool staysInWindow(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == "http" || scheme == "https" || scheme == "about" || scheme == "blob" || scheme == "data" ||
         scheme == "file" || scheme == "qrc" || scheme.isEmpty();
}

}  // namespace

bool TBrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (staysInWindow(url)) return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  if (leaveWeb) leaveWeb(url.toString());
  return false;
}

TBrowserView::TBrowserView(QWidget* parent) : QWebEngineView(parent), page_(new TBrowserPage(this)) {
  setPage(page_);
}

TFmBrowser::TFmBrowser(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("TFmBrowser");
  setWindowTitle(kCaption);

  WebBrowser = new TBrowserView(this);
  WebBrowser->setObjectName("WebBrowser");

  ToolBar = new QToolBar(this);
  ToolBar->setObjectName("ToolBar");
  ToolBar->setMovable(false);
  // The keys every browser has: Alt+Left and Alt+Right, F5, Ctrl+L for the
  // address. Tab reaches the buttons too (a tool bar's buttons take no focus
  // of their own), in the order they show: the buttons, the address, the page.
  const struct {
    QWebEnginePage::WebAction kind;
    QKeySequence keys;
    const char* name;
    const char* description;
  } actions[] = {{QWebEnginePage::Back, QKeySequence::Back, "Back", "Goes back to the page before (Alt+Left)"},
                 {QWebEnginePage::Forward, QKeySequence::Forward, "Forward",
                  "Goes forward to the page left with Back (Alt+Right)"},
                 {QWebEnginePage::Reload, QKeySequence::Refresh, "Reload", "Loads the page again (F5)"}};
  QWidget* before = nullptr;
  for (const auto& a : actions) {
    QAction* action = WebBrowser->pageAction(a.kind);
    action->setShortcut(a.keys);
    ToolBar->addAction(action);
    QWidget* button = ToolBar->widgetForAction(action);
    button->setFocusPolicy(Qt::TabFocus);
    platform::describe(button, a.name, a.description);
    if (before) setTabOrder(before, button);
    before = button;
  }
  EdAddress = new QLineEdit(ToolBar);
  EdAddress->setObjectName("EdAddress");
  const QList<QAction*> own = EdAddress->findChildren<QAction*>(Qt::FindDirectChildrenOnly);
  EdAddress->setClearButtonEnabled(true);
  // The clear button's action is the field's one new action: named, the button
  // reads (and shows its tip) as what it does.
  for (QAction* action : EdAddress->findChildren<QAction*>(Qt::FindDirectChildrenOnly))
    if (!own.contains(action)) action->setText("Clear address");
  ToolBar->addWidget(EdAddress);
  platform::describe(EdAddress, "Address", "The page's address: type another and press Enter to go there (Ctrl+L)");
  platform::describe(WebBrowser, "Page", "The web page");
  setTabOrder(before, EdAddress);
  setTabOrder(EdAddress, WebBrowser);
  auto* toAddress = new QAction(this);
  toAddress->setShortcut(kToAddress);
  // The page takes every key it is given, this one too: the view's parts pass
  // it on to the window's shortcut.
  WebBrowser->installEventFilter(this);
  for (QWidget* part : WebBrowser->findChildren<QWidget*>()) part->installEventFilter(this);
  addAction(toAddress);
  connect(toAddress, &QAction::triggered, this, [this] {
    EdAddress->setFocus(Qt::ShortcutFocusReason);
    EdAddress->selectAll();
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ToolBar);
  layout->addWidget(WebBrowser, 1);

  connect(EdAddress, &QLineEdit::returnPressed, this, [this] {
    const QUrl url = toUrl(EdAddress->text().trimmed());
    if (url.isValid()) WebBrowser->setUrl(url);
  });
  connect(WebBrowser, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
    EdAddress->setText(url.toDisplayString());
    navigation_.userNavigated(url.toString().toStdString());
  });
  connect(WebBrowser, &QWebEngineView::titleChanged, this, &TFmBrowser::titleChanged);
  connect(WebBrowser, &QWebEngineView::loadFinished, this, &TFmBrowser::loadFinished);
  connect(WebBrowser->page()->profile(), &QWebEngineProfile::downloadRequested, this,
          &TFmBrowser::downloadRequested);
}

void TFmBrowser::setGeometry(const layout::Rect& r) { QWidget::setGeometry(r.left, r.top, r.width, r.height); }

void TFmBrowser::setAddress(const QString& address) {
  // The navigation rule compares the addresses in the view's own spelling.
  navigation_.setAddress(toUrl(address).toString().toStdString());
}

void TFmBrowser::show() {
  QWidget::show();
  raise();
  activateWindow();
  // An already active window gets no activation: navigate now.
  navigateIfAsked();
}

void TFmBrowser::setLeaveWebHandler(std::function<void(const QString&)> handler) {
  WebBrowser->browserPage()->leaveWeb = std::move(handler);
}

QString TFmBrowser::currentAddress() const { return WebBrowser->url().toString(); }

void TFmBrowser::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TFmBrowser::FormActivate() { navigateIfAsked(); }

bool TFmBrowser::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildAdded && watched == WebBrowser) {
    if (auto* part = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) part->installEventFilter(this);
  } else if (event->type() == QEvent::ShortcutOverride &&
             static_cast<QKeyEvent*>(event)->keyCombination() == kToAddress[0]) {
    event->ignore();  // not taken by the page: the shortcut gets the key
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TFmBrowser::navigateIfAsked() {
  if (const std::optional<std::string> address = navigation_.onActivate())
    WebBrowser->setUrl(QUrl(QString::fromStdString(*address)));
}

void TFmBrowser::titleChanged(const QString& title) {
  const QString shown = title.trimmed();
  // A page without a title reports its address instead: show only the caption then.
  setWindowTitle(shown.isEmpty() || shown == WebBrowser->url().toString() ? QString(kCaption)
                                                                          : QString(kCaption) + " - " + shown);
}

void TFmBrowser::downloadRequested(QWebEngineDownloadRequest* download) {
  download->cancel();
  QMessageBox::information(this, kCaption,
                           "The Tavo Browser does not download files. " + download->downloadFileName() +
                               " was not downloaded.");
}

}  // namespace tavo::player
