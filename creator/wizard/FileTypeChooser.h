// SPDX-License-Identifier: Apache-2.0
#pragma once
// The file-type labels of the editors that link to files (thumbnails,
// playlists, buttons): the groups of file types with their extensions as
// clickable captions, and the "Change" caption beside them. A click chooses
// what the page's browse offers and shows the choice in the highlight colour;
// a double-click chooses and asks the page to browse.
//
// The group captions and the extension captions sit in two panels that each
// page places where its form has room (apart, side by side, or overlapping),
// so the chooser owns panels in the page's content rather than one rectangle.

#include <QLabel>
#include <QObject>
#include <QString>
#include <vector>

#include "creator/logic/PageRules.h"

namespace tavo::creator {

// The colour of a chosen file-type label.
inline constexpr const char* kHighlightColour = "maroon";

class FileTypeChooser : public QObject {
  Q_OBJECT

 public:
  // An extension caption and its tag (the group's own tag unless given).
  struct Extension {
    Extension(const char* caption, int tag = -1) : caption(caption), tag(tag) {}  // NOLINT: tables list captions
    const char* caption;
    int tag;
  };
  struct Group {
    const char* caption;
    int tag;  // 1 to 7
    std::vector<Extension> extensions;
    bool clickable = true;  // false: the group caption only heads its extensions
  };
  enum class Layout {
    Apart,   // the groups in a column; the extensions flow in one run, a gap between groups
    Beside,  // each group's extensions flow beside it
    Below,   // each group's extensions flow on the lines below it; the two panels overlap
  };
  struct Options {
    Layout layout = Layout::Beside;
    int extensionWidth = 0;         // where the extensions' lines end
    bool framedChange = true;       // a framed "Change" that clicks "Provider,"; else a plain caption
  };

  // Builds the panels and the "Change" caption in `parent` (the page's content).
  FileTypeChooser(QWidget* parent, const std::vector<Group>& groups, const Options& options);

  QWidget* PnTypes;       // the group captions
  QWidget* PnExtensions;  // the extension captions
  QLabel* LbChange;

  // The clickable label showing `caption`, or nullptr.
  QLabel* labelNamed(const QString& caption) const;
  // A click: a group or an extension is chosen ("Change" chooses "Provider,").
  void click(QLabel& label);
  // A double-click: the click's choice, then activated().
  void doubleClick(QLabel& label);

  // The captions with their tags, as the open dialog's filter is built from them.
  std::vector<TypeLabel> groupLabels() const;
  std::vector<TypeLabel> extensionLabels() const;

  // Places a label at `at`, as wide as its text and a gap (at least as wide as
  // the label asks); a label that would end past `right` starts a new line at
  // `indent`, `lineHeight` lower. Returns where the next label of the line goes.
  static QPoint flowLabel(QLabel& label, QPoint at, int indent, int right, int lineHeight);

 signals:
  void groupChosen(int tag);
  void extensionChosen(const QString& caption, int tag);
  // A label was double-clicked: the page browses for its current row.
  void activated();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void highlight(QLabel& chosen, bool provider);

  Options options_;
  std::vector<QLabel*> clickable_;
};

}  // namespace tavo::creator
