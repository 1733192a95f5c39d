// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/FileTypeChooser.h"

#include <QEvent>
#include <QRegion>
#include <algorithm>

namespace tavo::creator {

namespace {

// Pixel sizes: a label is 16 high, a flowed line of extensions 18.
constexpr int kLabelHeight = 16;
constexpr int kLineHeight = 18;
constexpr int kTypeWidthApart = 140;
constexpr int kTypeWidth = 150;
constexpr int kRowApart = 22;     // a group caption per row in the Apart column
constexpr int kGroupGapApart = 10;  // between one group's extensions and the next's
constexpr int kIndentBelow = 8;

// Only direct children are returned, in creation order, so each panel yields exactly the captions
// the constructor put in it.
QList<QLabel*> labelsOf(const QWidget& panel) {
  return panel.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

// The tag lives in the dynamic "tag" property; a label without it gives 0.
int tagOf(const QLabel& label) { return label.property("tag").toInt(); }

std::vector<TypeLabel> typeLabels(const QWidget& panel) {
  std::vector<TypeLabel> labels;
  for (const QLabel* label : labelsOf(panel)) labels.push_back({label->text().toStdString(), tagOf(*label)});
  return labels;
}

// Only the text colour is set, which replaces any earlier style on the label.
QString plainStyle(const char* colour) { return QString("QLabel { color: %1; }").arg(colour); }

}  // namespace

// The panels and "Change" are children of the page's widget, not of the chooser. The chooser is
// itself a QObject child of the same widget.
FileTypeChooser::FileTypeChooser(QWidget* parent, const std::vector<Group>& groups, const Options& options)
    : QObject(parent), options_(options) {
  PnTypes = new QWidget(parent);
  PnTypes->setObjectName("PnTypes");
  PnExtensions = new QWidget(parent);
  PnExtensions->setObjectName("PnExtensions");
  LbChange = new QLabel("Change", parent);
  LbChange->setObjectName("LbChange");
  // Extension lines wrap where a label would end past this x.
  const int right = options.extensionWidth;
  int y = 0;
  // In the Apart layout `at` is never reset per group, so all extensions flow in one run across
  // groups.
  QPoint at(0, 0);
  for (const Group& group : groups) {
    auto* type = new QLabel(group.caption, PnTypes);
    type->setProperty("tag", group.tag);
    type->setGeometry(0, y, options.layout == Layout::Apart ? kTypeWidthApart : kTypeWidth, kLabelHeight);
    if (group.clickable) clickable_.push_back(type);
    if (options.layout == Layout::Beside) at = QPoint(0, y);
    if (options.layout == Layout::Below) at = QPoint(kIndentBelow, y + kLabelHeight);
    const int indent = options.layout == Layout::Below ? kIndentBelow : 0;
    for (const Extension& extension : group.extensions) {
      auto* label = new QLabel(extension.caption, PnExtensions);
      // A negative extension tag means the extension inherits its group's tag.
      label->setProperty("tag", extension.tag < 0 ? group.tag : extension.tag);
      at = flowLabel(*label, at, indent, right, kLineHeight);
      clickable_.push_back(label);
    }
    // In Apart, each group caption sits 22 lower and the extension run skips 10 pixels. In the
    // other layouts the next group starts one line below the last extension line; for example, in
    // Beside, extensions on one line at y=0 put the next group at y=18.
    if (options.layout == Layout::Apart) {
      y += kRowApart;
      at.rx() += kGroupGapApart;
    } else {
      y = at.y() + kLineHeight;
    }
  }
  // Sized to their captions; the page moves them into place.
  PnTypes->resize(options.layout == Layout::Apart ? kTypeWidthApart : kTypeWidth, y);
  // In Apart the extension panel ends below its last flowed line; in the others both panels share
  // the final y.
  PnExtensions->resize(right, options.layout == Layout::Apart ? at.y() + kLineHeight : y);
  if (options.layout == Layout::Below) {
    // The two panels overlap; each takes the clicks on its own labels only.
    for (QWidget* panel : {PnTypes, PnExtensions}) {
      QRegion labels;
      for (QLabel* label : labelsOf(*panel)) labels += label->geometry();
      // The mask limits each panel's hit area to its labels' rectangles, so the overlapping panel
      // underneath still gets clicks between them.
      panel->setMask(labels);
    }
  }
  if (options.framedChange) {
    LbChange->setAlignment(Qt::AlignCenter);
    clickable_.push_back(LbChange);
  }
  // "Change" starts black, meaning no provider link is chosen.
  highlight(*LbChange, false);
  for (QLabel* label : clickable_) {
    label->setCursor(Qt::PointingHandCursor);
    // Presses on every clickable label are routed to this chooser's eventFilter.
    label->installEventFilter(this);
  }
}

QPoint FileTypeChooser::flowLabel(QLabel& label, QPoint at, int indent, int right, int lineHeight) {
  constexpr int kGap = 6;
  // The width is the text's advance plus a 6-pixel gap, or the label's size hint when that is
  // wider.
  const int width = std::max(label.fontMetrics().horizontalAdvance(label.text()) + kGap, label.sizeHint().width());
  // The label wraps only when it is not already at the line start, so a label wider than `right`
  // still gets placed. For example, with right=200, at.x=150 and width=80, 230 > 200 moves it to
  // (indent, y+18).
  if (at.x() > indent && at.x() + width > right) at = QPoint(indent, at.y() + lineHeight);
  label.setGeometry(at.x(), at.y(), width, std::max(kLabelHeight, label.sizeHint().height()));
  return {at.x() + width, at.y()};
}

QLabel* FileTypeChooser::labelNamed(const QString& caption) const {
  // Only clickable labels are searched, so a non-clickable group caption is never found, and the
  // first match wins.
  for (QLabel* label : clickable_)
    if (label->text() == caption) return label;
  return nullptr;
}

std::vector<TypeLabel> FileTypeChooser::groupLabels() const { return typeLabels(*PnTypes); }
std::vector<TypeLabel> FileTypeChooser::extensionLabels() const { return typeLabels(*PnExtensions); }

void FileTypeChooser::highlight(QLabel& chosen, bool provider) {
  // When the label is "Change", which happens only in the constructor, the other labels keep their
  // styles and only "Change" is restyled.
  if (&chosen != LbChange) {
    for (QWidget* panel : {PnTypes, PnExtensions})
      for (QLabel* label : labelsOf(*panel)) label->setStyleSheet(plainStyle("black"));
    chosen.setStyleSheet(plainStyle(kHighlightColour));
  }
  // "Change" shows whether the browse links to another content provider.
  const char* colour = provider ? kHighlightColour : "black";
  LbChange->setStyleSheet(options_.framedChange
                              ? QString("QLabel { font: bold 10px; color: %1; border: 1px solid gray; }").arg(colour)
                              : plainStyle(colour));
}

void FileTypeChooser::click(QLabel& label) {
  if (&label == LbChange) {
    // "Change" acts as a click on the "Provider," caption and does nothing when no such caption
    // exists.
    if (QLabel* provider = labelNamed("Provider,")) click(*provider);
    return;
  }
  // Group captions are exactly the children of PnTypes.
  if (label.parentWidget() == PnTypes) {
    highlight(label, false);
    emit groupChosen(tagOf(label));
    return;
  }
  // "Change" lights up only when the chosen extension's link kind is Provider.
  highlight(label, linkKindOf(label.text().toStdString()) == LinkKind::Provider);
  emit extensionChosen(label.text(), tagOf(label));
}

void FileTypeChooser::doubleClick(QLabel& label) {
  click(label);
  emit activated();
}

bool FileTypeChooser::eventFilter(QObject* watched, QEvent* event) {
  auto* label = qobject_cast<QLabel*>(watched);
  // Presses are consumed, so the labels themselves never see them.
  if (label && event->type() == QEvent::MouseButtonPress) {
    click(*label);
    return true;
  }
  if (label && event->type() == QEvent::MouseButtonDblClick) {
    // A double-click arrives after its first press, so click has already run once; doubleClick
    // runs it again before emitting activated().
    doubleClick(*label);
    return true;
  }
  // All other events, and events on non-label objects, pass on unchanged.
  return QObject::eventFilter(watched, event);
}

}  // namespace tavo::creator
