// SPDX-License-Identifier: Apache-2.0
#include "creator/publish/PublishCopy.h"
#include "creator/app/QtStrings.h"

#include <QElapsedTimer>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/FileText.h"
#include "format/ProjectFile.h"
#include "sfx/package/ArchiveWriter.h"
#include "sfx/package/PlayerFiles.h"

namespace tavo::creator {

namespace {


// The file operation's progress window without its replace questions (the
// route asked once, before copying), updated at most every 40 ms: redrawing
// it for each of thousands of small files would take longer than copying
// them. A click on Cancel is seen at the next update.
class PublishCopyUi : public platform::FileOperationUi {
 public:
  explicit PublishCopyUi(platform::FileOperationUi& inner) : inner_(inner) {}
  void begin(const QString& title) override {
    inner_.begin(title);
    clock_.start();
  }
  // The first call always goes through, since `updated_` starts false. After that, a call within
  // 40 ms of the last forwarded one returns true without touching the window. For example, calls
  // at 0, 10 and 45 ms: the first and third are forwarded, the second is skipped.
  bool progress(const QString& entryName) override {
    if (updated_ && clock_.elapsed() < 40) return true;
    updated_ = true;
    clock_.restart();
    return inner_.progress(entryName);
  }
  void end() override { inner_.end(); }
  // Every replace question is answered YesToAll, and the user sees nothing.
  Answer confirmReplace(const QString&) override { return Answer::YesToAll; }
  Answer confirmDelete(const QString& path) override { return inner_.confirmDelete(path); }

 private:
  platform::FileOperationUi& inner_;
  QElapsedTimer clock_;
  bool updated_ = false;
};

}  // namespace

bool copyPresentationInto(platform::FileOperationUi& ui, const std::string& presentationFolder,
                          const std::string& target) {
  // `operation` holds the address of `copyUi`, so `copyUi` is declared first. Locals are destroyed
  // in reverse order, so `copyUi` outlives `operation`.
  PublishCopyUi copyUi(ui);
  platform::TFileOperation operation(&copyUi);
  operation.ShowProgress = true;
  operation.RenameOnCollision = false;
  operation.ShowWin32Errors = false;
  operation.ProgressTitle = "Copying presentation to " + q(target);
  if (!operation.copy(q(withoutTrailingSeparator(presentationFolder)), q(target))) return false;
  // The copy is looked for inside `target` under the presentation folder's last name. Its project
  // file is written there.
  const std::string copy = withTrailingSeparator(target) + lastPathName(presentationFolder);
  // The copy's project file is rewritten only when publishedProjectText yields a text, and then
  // the atomic write's result is returned. Without a text, the plain copy stands and the result is
  // true.
  if (const std::optional<std::string> text = project::publishedProjectText(project::projectFilePath(presentationFolder)))
    return writeFileAtomic(project::projectFilePath(copy), *text);
  return true;
}

std::string copyPlayerFilesInto(const std::string& creatorFolder, const std::string& target, bool withBrowser) {
  const std::vector<sfx::PlayerFile> files = sfx::playerFilesIn(creatorFolder, withBrowser);
  // The first entry is the one checked before anything is copied. If it is missing, nothing goes
  // to `target` and the message names its source.
  if (!isFile(files.front().source))
    return "The player " + files.front().source + " is missing, so it was not copied to " + target + ".";
  platform::TFileOperation operation;
  operation.ShowProgress = false;
  operation.RenameOnCollision = false;
  operation.ShowWin32Errors = false;
  // Copying stops at the first file that fails. Files copied before it stay in `target`, and the
  // message names the failed file.
  for (const sfx::PlayerFile& file : files)
    if (!operation.copy(q(file.source), q(withTrailingSeparator(target) + file.name)))
      return std::string(sfx::kPlayerEntryName) + " could not be copied to " + target + " completely: " + file.name +
             " is missing there.";
  // An empty string means success; copyPlayerFiles only shows a non-empty one.
  return {};
}

}  // namespace tavo::creator
