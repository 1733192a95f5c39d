// SPDX-License-Identifier: Apache-2.0
#pragma once
// The base of the wizard's step pages: the step title, the instructions, the
// help buttons, the content-provider selector, and the services the step
// editors share (file import, the remembered dialog folder, link targets,
// file-type filters, row numbers, the step sound).

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "creator/logic/PageRules.h"
#include "creator/logic/SetLibrary.h"
#include "creator/wizard/FileTypeChooser.h"
#include "creator/wizard/TFmEmbedded.h"

namespace tavo {
class TQxGrid;
}

namespace tavo::creator {

class CreatorContext;

class TFmCustWizardPage : public TFmEmbedded {
  Q_OBJECT

 public:
  TFmCustWizardPage(CreatorContext& context, QWidget* panel);

  void FormShow() override;
  // Writes OverwritePrompt and InitialDir back and stops the step sound.
  void closePage() override;

  // The grid that Print reports; pages without one return nullptr.
  virtual TQxGrid* reportGrid() { return nullptr; }
  // Item Up / Item Down move the current row of that grid.
  void moveItemUp() override;
  void moveItemDown() override;

  // ---- fields ----------------------------------------------------------------------------
  std::string programFolder;
  std::string providerFolder;  // no trailing separator; empty when there is no provider
  bool showProviderSelector = true;
  int stepNumber = 0;
  bool overwritePrompt = false;
  std::string initialDir;
  LinkKind linkKind = LinkKind::File;

  // ---- the content-provider selector ---------------------------------------------------------
  // Pages that keep data per provider replace these: save, run the base, load.
  virtual void CBxProvidersChange();
  virtual void BtnNextProviderClick();
  virtual void BtnPriorProviderClick();

  // ---- services -------------------------------------------------------------------------------
  // Writes the row numbers into `column` of rows 1 to the last.
  static void numberRows(TQxGrid& grid, int column);
  bool importFile(const std::string& source, const std::string& folder);
  bool copyHtmlFolder(const std::string& source, const std::string& folder);
  void rememberFolder(const std::string& file);
  // Copies every "*.jpg" of a chosen folder into `folder` and lists it in
  // `column` from row 1 on; a picture that cannot be copied is left out and named.
  void importFolderImages(TQxGrid& grid, int column, const std::string& folder, const QString& words);
  // importFile with the outcome told apart: copied, the folder's own file of
  // that name kept (No to overwriting), failed.
  CopyOutcome importChosenFile(const std::string& source, const std::string& folder);
  // The Enter key: next column, or the first editable column of the next row
  // (a new row at the end when on the last one). `columns`: how many columns
  // count, for grids with hidden columns at the end; 0 for all.
  static void nextCell(TQxGrid& grid, int columns = 0);
  std::string chooseLinkTarget(LinkKind kind);
  // The target of a picked link kind (linkKind), chosen from its list; a
  // library set is copied into the provider's folder first (see
  // copySetToProvider). Empty when nothing may be linked.
  std::string pickLinkTarget();
  // Copies the library set `name` (a slideshow or a thumbnail set) into
  // the provider's folder. A set of that name there that differs from the
  // library's is replaced only when the author agrees; kept, it is still
  // linked. False when the link must not be written (no provider); a failed
  // copy throws to the error handler.
  bool copySetToProvider(LinkKind kind, const std::string& name);
  // The file-type labels, built in PnContent for the pages that link to
  // files: a click sets linkKind and the open dialog; the page connects
  // activated() to its browse.
  FileTypeChooser* addFileTypes(const std::vector<FileTypeChooser::Group>& groups,
                                const FileTypeChooser::Options& options);
  // What a chosen extension label means: its link kind and the open dialog.
  void chooseExtension(const std::string& caption, int tag);
  // A chosen group of file types: the browse offers files of every group, the
  // chosen one selected.
  void chooseFileGroup(int tag, const std::vector<TypeLabel>& groups, const std::vector<TypeLabel>& extensions);
  // A masked "mm:ss" field: checked when it loses the focus (the mask sends no
  // editingFinished for a half-typed time); pages call mendTimeField before
  // they save. An incomplete time gets the warning and the field "00:05";
  // mendTimeField returns false then.
  void watchTimeField(QLineEdit& field);
  bool mendTimeField(QLineEdit& field);
  // Warns of an incomplete time, once `reset` has set the field or cell the
  // author was typing into to the reset value. The time cells' delegate calls it.
  void reportInvalidTime(std::function<void(const std::string&)> reset);
  void playStepSound(const std::string& name);
  void stopStepSound();

  // The open dialog's set-up, as the file-type labels left it.
  DialogChoice OpenDialog;
  // Shows the open dialog (on `startFile` when given); the chosen file, or empty.
  QString executeOpenDialog(const QString& startFile = QString());

  // ---- controls ----------------------------------------------------------------------------
  QLabel* LbTitle;
  QPlainTextEdit* MemoInstructions;
  QWidget* PnHelp;
  QPushButton* BtnMoreInfo;
  QPushButton* BtnSamples;
  QWidget* PnProviders;
  QLabel* LbProviders;
  QComboBox* CBxProviders;
  QPushButton* BtnPriorProvider;
  QPushButton* BtnNextProvider;
  // Where a step page puts its own controls.
  QWidget* PnContent;
  // The file-type labels (pages that link to files), or nullptr.
  FileTypeChooser* FileTypes = nullptr;

  void BtnMoreInfoClick();
  void BtnSamplesClick();

 protected:
  CreatorContext& context_;
};

}  // namespace tavo::creator
