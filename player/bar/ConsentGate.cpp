// SPDX-License-Identifier: Apache-2.0
#include "player/bar/ConsentGate.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/OpenOrSay.h"
#include "common/QxMisc.h"
#include "platform/ContentTypes.h"
#include "platform/QtText.h"

namespace tavo::player {

namespace {

// A folder as it is, symbolic links resolved, without a trailing separator:
// the form permissions and the author's test run are compared in.
std::string folderKey(const std::string& folder) {
  // An empty folder gives an empty key, and mayGoAhead checks for that, so a link with no known
  // presentation never counts as the author's test or matches a kept permission.
  if (folder.empty()) return {};
  // The separator is stripped both before and after resolving, so "/media/show/" and "/media/show"
  // give the same key.
  return withoutTrailingSeparator(consent::examineFile(withoutTrailingSeparator(folder)).path);
}

// This is the folder's last component. With no '/', find_last_of returns npos, npos + 1 wraps to 0
// and the whole name is kept; "/media/show/" gives "show".
QString lastPart(const std::string& folder) {
  const std::string plain = withoutTrailingSeparator(folder);
  return platform::fromPath(plain.substr(plain.find_last_of('/') + 1));
}

}  // namespace

ConsentGate::ConsentGate(platform::Platform& platform, PlayerSettings settings, std::function<Source()> source)
    : platform_(platform), settings_(std::move(settings)), source_(std::move(source)) {}

// It is stored in the same key form as the source's folder, so the comparison in mayGoAhead is
// exact. An empty folder clears it.
void ConsentGate::setAuthorTest(const std::string& folder) { authorTest_ = folderKey(folder); }

// The checks run in a fixed order: a fixed verdict, then the author's test run, then a kept
// permission, and only then the question.
bool ConsentGate::mayGoAhead(consent::Verdict verdict, const QString& target, const std::string& remembered,
                             const QString& action) {
  if (verdict == consent::Verdict::Never) return false;
  if (verdict == consent::Verdict::OpenAtOnce) return true;
  // Without a source function, the presentation is empty, so no kept permission applies and the
  // viewer is asked.
  const Source source = source_ ? source_() : Source{};
  const std::string presentation = folderKey(source.presentationFolder);
  if (!authorTest_.empty() && presentation == authorTest_) return true;
  const LinkPermission permission{presentation, remembered};
  if (!presentation.empty() && settings_.isLinkPermitted(permission)) return true;
  // One question at a time: whatever asks while one is open (a timer's item)
  // does not go ahead unasked.
  if (asking_) return false;
  // A request that arrives while askConsent is still open finds asking_ set and is refused above.
  asking_ = true;
  const platform::ConsentAnswer answer = platform_.messages.askConsent(
      {lastPart(presentation), platform::fromPath(presentation), platform::fromFileText(source.channel), target,
       action});
  asking_ = false;
  // A DontAllow answer, or any other one, ends in refusal.
  switch (answer) {
    case platform::ConsentAnswer::AlwaysAllow:
      settings_.addLinkPermission(permission);  // when it cannot be kept, it is allowed this once
      return true;
    case platform::ConsentAnswer::AllowOnce:
      return true;
    case platform::ConsentAnswer::DontAllow:
      break;
  }
  return false;
}

bool ConsentGate::openDocument(const QString& pathOrAddress) {
  if (pathOrAddress.isEmpty()) return false;
  const QFileInfo file(pathOrAddress);
  // exists() follows links, so isSymLink also catches a link whose target is gone. Such a link is
  // judged as a file and refused, not taken for an address.
  if (file.exists() || file.isSymLink()) {
    consent::FileFacts facts = consent::examineFile(platform::toPath(file.absoluteFilePath()));
    if (!facts.exists) return false;  // a link that leads nowhere
    facts.typeByName = platform::mimeTypeByName(facts.path);
    // Only a regular file's content is read for its type.
    if (facts.regularFile) facts.typeByContent = platform::mimeTypeByContent(facts.path);
    const QString path = platform::fromPath(facts.path);
    const QString action =
        facts.regularFile && !facts.executableBit
            ? "The desktop will open this file with the program it chooses for it, which may run it as a program."
            : "The desktop will open this with the program it chooses for it; it is marked as a program and may run.";
    // The kept permission is keyed by the resolved path, not by the name the link gave.
    if (!mayGoAhead(consent::fileVerdict(facts), path, facts.path, action)) return false;
    // What was judged is what is opened: the file the links lead to.
    return platform::openDocumentOrSay(platform_.shell, platform_.messages, path);
  }
  // A full path that does not exist is refused rather than read as an address.
  if (file.isAbsolute()) return false;  // names nothing
  const std::string address = platform::toFileText(pathOrAddress.trimmed());
  const std::string scheme = consent::addressScheme(address);
  // With no scheme, the question says "such:" addresses.
  const QString action = "The desktop will hand this address to the program it has for \u201C" +
                         QString::fromStdString(scheme.empty() ? std::string("such") : scheme) +
                         ":\u201D addresses, which may start it.";
  if (!mayGoAhead(consent::addressVerdict(address), pathOrAddress.trimmed(), consent::addressPermission(address),
                  action))
    return false;
  return platform::openDocumentOrSay(platform_.shell, platform_.messages, pathOrAddress);
}

bool ConsentGate::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder,
                               const QStringList& environment) {
  // It is cleared first, so a caller reads only this call's error.
  lastStartError_.clear();
  if (program.isEmpty()) return false;
  // A bare name is the program the PATH finds: the question names that one.
  QString full = program;
  // findExecutable returns an empty string when the PATH holds no such program, and that is
  // reported just below.
  if (!program.contains('/')) full = QStandardPaths::findExecutable(program);
  // A relative path with a '/', such as "bin/run", is refused because it is not absolute.
  if (full.isEmpty() || !QDir::isAbsolutePath(full)) {
    lastStartError_ = "No program " + program + " was found.";
    return false;
  }
  // The resolved path from this is the one named in the question and the one started.
  const consent::FileFacts facts = consent::examineFile(platform::toPath(full));
  if (!facts.exists) {
    lastStartError_ = "No program " + full + " was found.";
    return false;
  }
  const QString path = platform::fromPath(facts.path);
  if (!mayGoAhead(consent::programVerdict(), path, facts.path,
                  "This program will start and run with your rights: it can read, change and send your files."))
    return false;
  if (platform_.shell.startProgram(path, arguments, workingFolder, environment)) return true;
  // When the shell fails, its own error text becomes this gate's error.
  lastStartError_ = platform_.shell.lastStartError();
  return false;
}

}  // namespace tavo::player
