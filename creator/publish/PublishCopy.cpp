#include "creator/publish/PublishCopy.h"

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "sfx/package/ArchiveWriter.h"
#include "sfx/package/PlayerFiles.h"

namespace tavo::creator {

namespace {

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

// The file operation's progress window without its replace questions.
class ReplacingUi : public platform::FileOperationUi {
 public:
  explicit ReplacingUi(platform::FileOperationUi& inner) : inner_(inner) {}
  void begin(const QString& title) override { inner_.begin(title); }
  bool progress(const QString& entryName) override { return inner_.progress(entryName); }
  void end() override { inner_.end(); }
  Answer confirmReplace(const QString&) override { return Answer::YesToAll; }
  Answer confirmDelete(const QString& path) override { return inner_.confirmDelete(path); }

 private:
  platform::FileOperationUi& inner_;
};

}  // namespace

bool copyPresentationInto(platform::FileOperationUi& ui, const std::string& presentationFolder,
                          const std::string& target) {
  ReplacingUi replacing(ui);
  platform::TFileOperation operation(&replacing);
  operation.ShowProgress = true;
  operation.RenameOnCollision = false;
  operation.ShowWin32Errors = false;
  operation.ProgressTitle = "Copying presentation to " + q(target);
  return operation.copy(q(withoutTrailingSeparator(presentationFolder)), q(target));
}

std::string copyPlayerFilesInto(const std::string& creatorFolder, const std::string& target) {
  const std::vector<sfx::PlayerFile> files = sfx::playerFilesIn(creatorFolder);
  if (!isFile(files.front().source))
    return "The player " + files.front().source + " is missing, so it was not copied to " + target + ".";
  platform::TFileOperation operation;
  operation.ShowProgress = false;
  operation.RenameOnCollision = false;
  operation.ShowWin32Errors = false;
  for (const sfx::PlayerFile& file : files)
    if (!operation.copy(q(file.source), q(withTrailingSeparator(target) + file.name)))
      return std::string(sfx::kPlayerEntryName) + " could not be copied to " + target + " completely: " + file.name +
             " is missing there.";
  return {};
}

}  // namespace tavo::creator
