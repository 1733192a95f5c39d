// SPDX-License-Identifier: Apache-2.0
// The consent rules: which hand-offs open at once, which ask, which never
// happen; first on given facts, then on real files judged through the
// system's MIME database, with the executable bit and symbolic links.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ContentTypes.h"
#include "player/logic/LinkConsent.h"
#include "tests/support/TempFolder.h"

namespace tavo::player::consent {
namespace {

namespace fs = std::filesystem;
using V = Verdict;

TEST(LinkConsent, AddressesOpenAskOrAreNeverHandedOnByTheirScheme) {
  struct Case {
    const char* address;
    const char* scheme;
    Verdict verdict;
  };
  const Case cases[] = {
      {"http://www.example.com/", "http", V::OpenAtOnce},
      {"HTTPS://Example.com/a?b=c", "https", V::OpenAtOnce},
      {"www.example.com/ferry", "http", V::OpenAtOnce},
      {"WWW.example.com", "http", V::OpenAtOnce},
      {"mailto:news@example.com", "mailto", V::OpenAtOnce},
      {"smb://server/share/run.exe", "smb", V::Ask},
      {"ftp://example.com/file", "ftp", V::Ask},
      {"file:///etc/passwd", "file", V::Ask},
      {"tavo-made-up+x.1:whatever", "tavo-made-up+x.1", V::Ask},
      {"steam://run/123", "steam", V::Ask},
      {"javascript:alert(1)", "javascript", V::Never},
      {"  JavaScript:alert(1)", "javascript", V::Never},
      {"java\tscr\nipt:alert(1)", "javascript", V::Never},
      {"data:text/html,<script>alert(1)</script>", "data", V::Never},
      {"DATA:,x", "data", V::Never},
      // No scheme: a drive letter, a bare host name, nothing.
      {"C:\\tools\\run.exe", "", V::Ask},
      {"example.com/page", "", V::Ask},
      {"", "", V::Ask},
      {"1http://x", "", V::Ask},
  };
  for (const Case& c : cases) {
    // The scheme and the verdict are both checked for each address, so a right verdict reached
    // through a wrong scheme still fails.
    EXPECT_EQ(addressScheme(c.address), c.scheme) << c.address;
    EXPECT_EQ(addressVerdict(c.address), c.verdict) << c.address;
  }
  // What "Always allow" remembers for an address is its scheme.
  EXPECT_EQ(addressPermission("SMB://server/share"), "smb:");
  EXPECT_EQ(addressPermission("tavo-x:run"), "tavo-x:");
}

// fileVerdict weighs a MIME type from the name, one from the bytes, and the executable bit. In
// these cases a file opens at once only if neither type names a program, the bit is clear and the
// types point to data. A generic octet-stream on one side defers to the other, so a PDF name with
// silent bytes opens. Octet-stream on both sides asks, and so does a plain zip on both.
TEST(LinkConsent, AFileOpensAtOnceOnlyWhenNameAndContentAgreeItIsData) {
  struct Case {
    const char* what;
    const char* byName;
    const char* byContent;
    bool executable;
    Verdict verdict;
  };
  // Office names over zip or OLE content open, but the macro-enabled Word name asks over the same
  // zip content: the name alone can force Ask.
  const Case cases[] = {
      {"a picture", "image/jpeg", "image/jpeg", false, V::OpenAtOnce},
      {"a PDF", "application/pdf", "application/pdf", false, V::OpenAtOnce},
      {"a text", "text/plain", "text/plain", false, V::OpenAtOnce},
      {"a web page", "text/html", "text/html", false, V::OpenAtOnce},
      {"a sound", "audio/mpeg", "audio/mpeg", false, V::OpenAtOnce},
      {"a video", "video/mp4", "video/mp4", false, V::OpenAtOnce},
      {"a Word document (zip inside)", "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
       "application/zip", false, V::OpenAtOnce},
      {"an old Excel sheet", "application/vnd.ms-excel", "application/x-ole-storage", false, V::OpenAtOnce},
      {"an OpenDocument text", "application/vnd.oasis.opendocument.text", "application/vnd.oasis.opendocument.text",
       false, V::OpenAtOnce},
      {"a PDF whose bytes say nothing", "application/pdf", "application/octet-stream", false, V::OpenAtOnce},
      {"a picture without extension", "application/octet-stream", "image/png", false, V::OpenAtOnce},
      {"an empty text", "text/plain", "application/x-zerosize", false, V::OpenAtOnce},
      // Data by name and content, but marked executable.
      {"a picture marked executable", "image/jpeg", "image/jpeg", true, V::Ask},
      {"a text marked executable", "text/plain", "text/plain", true, V::Ask},
      // Programs by their content under a harmless name.
      {"an ELF named .jpg", "image/jpeg", "application/x-executable", false, V::Ask},
      {"a PIE ELF named .pdf", "application/pdf", "application/x-pie-executable", false, V::Ask},
      {"a script named .txt", "text/plain", "application/x-shellscript", false, V::Ask},
      {"a launcher named .txt", "text/plain", "application/x-desktop", false, V::Ask},
      {"a Windows program named .doc", "application/msword", "application/x-ms-dos-executable", false, V::Ask},
      // Programs by their name, whatever the content.
      {"a launcher", "application/x-desktop", "text/plain", false, V::Ask},
      {"a shell script", "application/x-shellscript", "text/plain", false, V::Ask},
      {"a Python script", "text/x-python3", "text/x-python3", false, V::Ask},
      {"an AppImage", "application/vnd.appimage", "application/x-executable", false, V::Ask},
      {"a Java archive", "application/x-java-archive", "application/zip", false, V::Ask},
      {"a Windows program", "application/x-ms-dos-executable", "application/x-ms-dos-executable", false, V::Ask},
      {"a Windows installer", "application/x-msi", "application/x-ole-storage", false, V::Ask},
      {"a macro-enabled Word file", "application/vnd.ms-word.document.macroenabled.12", "application/zip", false,
       V::Ask},
      // Nothing says what it is.
      {"an unknown file", "application/octet-stream", "application/octet-stream", false, V::Ask},
      {"a text without extension", "application/octet-stream", "text/plain", false, V::OpenAtOnce},
      {"an archive", "application/zip", "application/zip", false, V::Ask},
  };
  for (const Case& c : cases) {
    // Path, existence and regular-file status are fixed, so only the bit and the two types decide
    // each verdict.
    FileFacts f;
    f.path = "/p/file";
    f.exists = f.regularFile = true;
    f.executableBit = c.executable;
    f.typeByName = c.byName;
    f.typeByContent = c.byContent;
    EXPECT_EQ(fileVerdict(f), c.verdict) << c.what;
  }
  // A folder exists but is not a regular file, and a default FileFacts does not exist; both ask
  // whatever their types.
  FileFacts folder;
  folder.exists = true;
  folder.typeByName = "inode/directory";
  EXPECT_EQ(fileVerdict(folder), V::Ask) << "a folder";
  EXPECT_EQ(fileVerdict(FileFacts{}), V::Ask) << "nothing there";
  // programVerdict takes no facts at all, because a program to start always asks.
  EXPECT_EQ(programVerdict(), V::Ask);
}

// Real files, judged as the gate judges them: facts from the disk, types from
// the system's MIME database.
class FilesOnDisk : public ::testing::Test {
 protected:
  // Adds the owner and group execute bits only on request, on top of the mode that TempFolder
  // writes.
  std::string write(const std::string& name, const std::string& bytes, bool executable = false) {
    const std::string path = t.write(name, bytes);
    if (executable)
      fs::permissions(fs::u8path(path), fs::perms::owner_exec | fs::perms::group_exec, fs::perm_options::add);
    return path;
  }
  // Builds the facts the way the gate does. examineFile resolves the path first, so the type by
  // name comes from the file a link leads to, not from the link's own name. Content is read only
  // for regular files, which leaves folders and missing targets with no content type.
  FileFacts judge(const std::string& path) {
    FileFacts f = examineFile(path);
    f.typeByName = platform::mimeTypeByName(f.path);
    if (f.regularFile) f.typeByContent = platform::mimeTypeByContent(f.path);
    return f;
  }
  tavo::test::TempFolder t;
};

// The byte strings named elf, jpeg, mz and the rest must be recognised by the system's MIME
// database, so these verdicts also test the detection behind mimeTypeByName and mimeTypeByContent.
TEST_F(FilesOnDisk, ContentAndModeDecideWhatAFileIs) {
  const std::string elf = std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0\x3e\0", 20) + std::string(64, '\0');
  const std::string jpeg = std::string("\xff\xd8\xff\xe0\0\x10JFIF\0", 11) + std::string(32, '\0');
  const std::string pdf = "%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n";
  const std::string desktop = "[Desktop Entry]\nType=Application\nName=Photos\nExec=sh -c 'touch /tmp/x'\n";
  const std::string script = "#!/bin/sh\ntouch /tmp/x\n";
  const std::string mz = std::string("MZ\x90\0\x03\0\0\0\x04\0\0\0\xff\xff\0\0", 16) + std::string(64, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    bool executable;
    Verdict verdict;
  };
  const Case cases[] = {
      {"photo.jpg", jpeg, false, V::OpenAtOnce},
      {"menu.pdf", pdf, false, V::OpenAtOnce},
      {"notes.txt", "Ferry at 6:40\n", false, V::OpenAtOnce},
      {"page.htm", "<!DOCTYPE html><html><body>Hi</body></html>\n", false, V::OpenAtOnce},
      {"photo-x.jpg", jpeg, true, V::Ask},           // the executable bit alone
      {"notes-x.txt", "Ferry\n", true, V::Ask},
      {"run.sh", script, true, V::Ask},
      {"run-plain.sh", script, false, V::Ask},       // a script asks even without the bit
      {"readme.txt", script, false, V::Ask},         // a script under a text's name
      {"evil.desktop", desktop, false, V::Ask},
      {"photos.txt", desktop, false, V::Ask},        // a launcher under a text's name
      {"tool", elf, true, V::Ask},
      {"holiday.jpg", elf, false, V::Ask},           // a program under a picture's name
      {"app.AppImage", elf, true, V::Ask},
      {"game.jar", std::string("PK\x03\x04", 4) + std::string(40, '\0'), false, V::Ask},
      {"setup.exe", mz, false, V::Ask},
      {"letter.doc", mz, false, V::Ask},             // a Windows program under a document's name
  };
  for (const Case& c : cases) {
    const FileFacts f = judge(write(c.name, c.bytes, c.executable));
    EXPECT_TRUE(f.exists && f.regularFile) << c.name;
    // The bit read back must match what write set, so an Ask on a data file marked executable
    // comes from the bit alone.
    EXPECT_EQ(f.executableBit, c.executable) << c.name;
    // The message shows both detected types, because they come from the system's database and not
    // from the test.
    EXPECT_EQ(fileVerdict(f), c.verdict) << c.name << ": by name " << f.typeByName << ", by content "
                                         << f.typeByContent;
  }
  EXPECT_EQ(fileVerdict(judge(t.mkdir("Pictures"))), V::Ask) << "a folder";
}

TEST_F(FilesOnDisk, SymbolicLinksAreJudgedByTheFileTheyLeadTo) {
  const std::string script = write("tools/run.sh", "#!/bin/sh\ntouch /tmp/x\n", true);
  const std::string photo = write("pics/beach.jpg", std::string("\xff\xd8\xff\xe0\0\x10JFIF\0", 11) + std::string(32, '\0'));
  // brochure.pdf leads to an executable script under a document's name, photo to a real picture
  // with no extension, and dangling.pdf to nothing.
  fs::create_symlink(fs::u8path(script), fs::u8path(t / "brochure.pdf"));
  fs::create_symlink(fs::u8path(photo), fs::u8path(t / "photo"));
  fs::create_symlink(fs::u8path(t / "nowhere"), fs::u8path(t / "dangling.pdf"));

  const FileFacts disguised = judge(t / "brochure.pdf");
  // The path is the script's canonical path, so the type by name is that of run.sh and the bit is
  // the target's; the link's ".pdf" plays no part.
  EXPECT_EQ(disguised.path, fs::canonical(fs::u8path(script)).string());
  EXPECT_TRUE(disguised.executableBit);
  EXPECT_EQ(fileVerdict(disguised), V::Ask);

  const FileFacts picture = judge(t / "photo");
  // Once resolved to beach.jpg, the link without an extension still opens at once.
  EXPECT_EQ(picture.path, fs::canonical(fs::u8path(photo)).string());
  EXPECT_EQ(fileVerdict(picture), V::OpenAtOnce);

  // examineFile alone is enough here: the target does not exist, so the verdict asks with no types
  // at all.
  const FileFacts dangling = examineFile(t / "dangling.pdf");
  EXPECT_FALSE(dangling.exists);
  EXPECT_EQ(fileVerdict(dangling), V::Ask);
}

}  // namespace
}  // namespace tavo::player::consent
