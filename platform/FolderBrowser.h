// SPDX-License-Identifier: Apache-2.0
#pragma once
// The system's choosers of folders and files.

#include <QString>
#include <QStringList>

namespace tavo::platform {

// What an open-file dialog offers.
struct OpenFileRequest {
  QStringList nameFilters;  // "JPG files (*.jpg *.jpeg)", ...
  int selectedFilter = 0;   // 1-based entry of nameFilters shown first; 0 for the first
  QString initialFolder;
  QString selectedFile;     // a file name to preselect, or empty
};

class FolderBrowser {
 public:
  virtual ~FolderBrowser() = default;
  // The system's folder chooser with `prompt` as title. Returns the chosen
  // folder with a trailing separator, or empty when the user cancels.
  virtual QString browseForFolder(const QString& prompt) = 0;
  // The modal open-file dialog for one existing file. Returns its path, or
  // empty when the user cancels.
  virtual QString openFile(const OpenFileRequest& request) = 0;
};

}  // namespace tavo::platform
