// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/QtServices.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

namespace tavo::platform {
namespace {

using test::TempFolder;

using test::ScopedEnv;

// A string value of a desktop entry without its escapes.
QString unescapeValue(const QString& value) {
  // A backslash before s, n, t or r gives blank, newline, tab or carriage return, and before any
  // other character gives that character itself, so "\\\\" yields one backslash. A backslash at
  // the very end is kept as it is.
  QString out;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const QChar e = value[++i];
      out += e == 's' ? QChar(' ') : e == 'n' ? QChar('\n') : e == 't' ? QChar('\t') : e == 'r' ? QChar('\r') : e;
    } else {
      out += value[i];
    }
  }
  return out;
}

// The arguments of an Exec value as a launcher reads them: the value's own
// escapes first, then the quoting of arguments, then "%%" as "%".
QStringList parseExec(const QString& value) {
  // Value escapes are undone before quoting is read, because the file stores the quoted command
  // line as an escaped string value.
  const QString unescaped = unescapeValue(value);
  QStringList args;
  QString current;
  bool quoted = false, any = false;
  for (qsizetype i = 0; i < unescaped.size(); ++i) {
    const QChar c = unescaped[i];
    if (quoted) {
      // Inside quotes, a backslash escapes only ", `, $ and itself. Any other backslash is kept,
      // so C:\dir stays as written.
      if (c == '\\' && i + 1 < unescaped.size() && QString("\"`$\\").contains(unescaped[i + 1])) {
        current += unescaped[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        current += c;
      }
    } else if (c == '"') {
      // The opening quote sets `any`, so that "" still yields one empty argument.
      quoted = any = true;
    } else if (c == ' ') {
      // A blank outside quotes ends an argument. Repeated blanks yield no empty arguments because
      // `any` is then false.
      if (any) args << current;
      current.clear();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  // An unclosed quote fails the test.
  EXPECT_FALSE(quoted) << "unbalanced quotes in " << value.toStdString();
  if (any) args << current;
  for (QString& a : args) {
    for (qsizetype i = 0; i < a.size(); ++i) {
      if (a[i] != '%') continue;
      // Every '%' must be doubled, since a single one would be a field code that a launcher
      // substitutes. Removing the first of the pair leaves i on the second, which ++i then skips,
      // so "50%%" becomes "50%".
      EXPECT_TRUE(i + 1 < a.size() && a[i + 1] == '%') << "a field code in " << value.toStdString();
      a.remove(i, 1);
    }
  }
  return args;
}

// The keys of a desktop entry file, checked against the format as it goes.
std::map<QString, QString> readDesktopEntry(const QString& path) {
  std::map<QString, QString> keys;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  const QString text = QString::fromUtf8(file.readAll());
  // Because the text ends in '\n', the split leaves a last empty line, which the isEmpty check
  // skips.
  const QStringList lines = text.split('\n');
  EXPECT_EQ(lines.value(0), "[Desktop Entry]");
  EXPECT_TRUE(text.endsWith('\n'));
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (line.isEmpty() || line.startsWith('#')) continue;
    const qsizetype eq = line.indexOf('=');
    // eq > 0 rejects both a line without '=' (indexOf gives -1) and a line with an empty key.
    EXPECT_GT(eq, 0) << line.toStdString();
    const QString key = line.left(eq);
    // Only letters, digits and '-' are allowed, which rejects blanks around '=' and bracketed
    // locale keys.
    for (const QChar c : key) EXPECT_TRUE(c.isLetterOrNumber() || c == '-') << key.toStdString();
    EXPECT_EQ(keys.count(key), 0u) << "repeated key " << key.toStdString();
    keys[key] = line.mid(eq + 1);
  }
  // operator[] inserts an empty value for an absent key, so a missing Type, Name or Exec fails
  // these checks.
  EXPECT_EQ(keys["Type"], "Application");
  EXPECT_FALSE(keys["Name"].isEmpty());
  EXPECT_FALSE(keys["Exec"].isEmpty());
  EXPECT_TRUE(QFileInfo(path).isExecutable()) << "desktops start only launchers marked executable";
  return keys;
}

// Each test gets a new temporary folder, with the desktop, data, config and home locations all
// pointed inside it. Members are built in declaration order, so t must come first. The variables
// are also set before `shortcuts` is constructed.
class DesktopFileShortcutsTest : public ::testing::Test {
 protected:
  // t / rel yields a std::string path below the temporary folder.
  QString folder(std::string_view rel) const { return QString::fromStdString(t / rel); }

  TempFolder t;
  ScopedEnv desktop{"XDG_DESKTOP_DIR", t / "Desktop"};
  ScopedEnv data{"XDG_DATA_HOME", t / "data"};
  ScopedEnv config{"XDG_CONFIG_HOME", t / "config"};
  ScopedEnv home{"HOME", t / "home"};
  DesktopFileShortcuts shortcuts;
  // The target file is never created, and the tests pass without it.
  const QString player = folder("Tavo Player/TavoPlayer");
};

// The place "Desktop" is matched in any case, and the ".lnk" suffix becomes ".desktop".
TEST_F(DesktopFileShortcutsTest, DesktopInAnyCaseIsTheDesktopFolder) {
  for (const QString place : {"Desktop", "desktop", "DESKTOP"}) {
    ASSERT_TRUE(shortcuts.createShortcut("Tavo Player - " + place + ".lnk", place, player, ""));
    EXPECT_TRUE(QFileInfo::exists(folder("Desktop/Tavo Player - ") + place + ".desktop"));
  }
}

TEST_F(DesktopFileShortcutsTest, DesktopFolderComesFromTheUserDirsFileWithoutTheVariable) {
  // With the variable unset, the desktop folder falls back to $HOME/Desktop. A user-dirs entry is
  // used once $HOME is expanded, but a relative entry falls back again.
  ScopedEnv noDesktop("XDG_DESKTOP_DIR", std::nullopt);
  EXPECT_EQ(DesktopFileShortcuts::desktopFolder(), folder("home/Desktop")) << "no user-dirs file";
  t.write("config/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  EXPECT_EQ(DesktopFileShortcuts::desktopFolder(), folder("home/Schreibtisch"));
  t.write("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"relative/Desk\"\n");
  EXPECT_EQ(DesktopFileShortcuts::desktopFolder(), folder("home/Desktop")) << "a relative entry is not valid";
}

TEST_F(DesktopFileShortcutsTest, OtherPlacesAreFoldersOfTheApplicationsMenuCreatedWhenMissing) {
  struct Case {
    QString place;
    const char* expectedFolder;
  };
  // Backslashes act as separators, and ".." parts are dropped, so "..\\..\\Elsewhere" stays inside
  // the applications folder. An empty place means the applications folder itself.
  const Case cases[] = {
      {"Programs\\Tavo Player", "data/applications/Programs/Tavo Player/"},
      {"Programs/Tavo Player", "data/applications/Programs/Tavo Player/"},
      {"", "data/applications/"},
      {"..\\..\\Elsewhere", "data/applications/Elsewhere/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place.toStdString());
    ASSERT_TRUE(shortcuts.createShortcut("Tavo Player - Demo.lnk", c.place, player, ""));
    EXPECT_TRUE(QFileInfo::exists(folder(c.expectedFolder) + "Tavo Player - Demo.desktop"));
  }
}

TEST_F(DesktopFileShortcutsTest, TheLinkFileNameKeepsItsTextWithTheLauncherSuffix) {
  struct Case {
    QString link, file, name;
  };
  // ".lnk" is removed in any case, and a name without it or with ".desktop" gets exactly one
  // ".desktop". A '/' becomes '_' in the file name, while Name keeps it.
  const Case cases[] = {
      {"Tavo Player - Harbour Town.lnk", "Tavo Player - Harbour Town.desktop", "Tavo Player - Harbour Town"},
      {"SHOUT.LNK", "SHOUT.desktop", "SHOUT"},
      {"Plain", "Plain.desktop", "Plain"},
      {"Again.desktop", "Again.desktop", "Again"},
      {"Caf\u00e9 & Co.lnk", "Caf\u00e9 & Co.desktop", "Caf\u00e9 & Co"},
      {"News/Weather.lnk", "News_Weather.desktop", "News/Weather"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link.toStdString());
    ASSERT_TRUE(shortcuts.createShortcut(c.link, "Desktop", player, ""));
    const auto keys = readDesktopEntry(folder("Desktop/") + c.file);
    EXPECT_EQ(keys.at("Name"), c.name);
  }
}

TEST_F(DesktopFileShortcutsTest, ExecStartsTheTargetWithItsArgumentsInTheTargetsFolder) {
  struct Case {
    QString target, arguments;
    QStringList expected;  // after the target
  };
  // Targets hold blanks, %, $, quotes, backticks and backslashes. In the arguments, quotes group
  // words and \" gives a quote. Before a closing quote, two backslashes give one. A tab separates
  // arguments. Single quotes and $PATH stay literal.
  const Case cases[] = {
      {folder("Tavo Player/TavoPlayer"), "", {}},
      {folder("plain/TavoPlayer"), "Path=\"/home/u/My Show/\"", {"Path=/home/u/My Show/"}},
      {folder("100% $HOME/Tavo"), "a  b \"c d\"", {"a", "b", "c d"}},
      {folder("it's `odd` \"here\"/T\\p"), "say \\\"hi\\\" 50% $PATH 'x'", {"say", "\"hi\"", "50%", "$PATH", "'x'"}},
      {folder("w/T"), "C:\\dir\\ \"C:\\end\\\\\"", {"C:\\dir\\", "C:\\end\\"}},
      {folder("w/T"), "tab\there;& *?", {"tab", "here;&", "*?"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.target + " " + c.arguments).toStdString());
    ASSERT_TRUE(shortcuts.createShortcut("Launcher.lnk", "Desktop", c.target, c.arguments));
    const auto keys = readDesktopEntry(folder("Desktop/Launcher.desktop"));
    EXPECT_EQ(parseExec(keys.at("Exec")), QStringList{c.target} + c.expected) << keys.at("Exec").toStdString();
    // Path is the target's folder, read back with the value escapes undone.
    EXPECT_EQ(unescapeValue(keys.at("Path")), QFileInfo(c.target).absolutePath());
    EXPECT_EQ(keys.at("Terminal"), "false");
  }
}

TEST_F(DesktopFileShortcutsTest, AnIconBesideTheTargetIsUsed) {
  t.write("Tavo Player/TavoPlayer.png", "png");
  ASSERT_TRUE(shortcuts.createShortcut("Tavo.lnk", "Desktop", player, ""));
  // A .png named like the target and lying beside it becomes the Icon.
  EXPECT_EQ(readDesktopEntry(folder("Desktop/Tavo.desktop")).at("Icon"), folder("Tavo Player/TavoPlayer.png"));
}

TEST_F(DesktopFileShortcutsTest, NothingIsWrittenWithoutNamesOrAWritablePlace) {
  EXPECT_FALSE(shortcuts.createShortcut("", "Desktop", player, ""));
  EXPECT_FALSE(shortcuts.createShortcut("Tavo.lnk", "Desktop", "", ""));
  EXPECT_FALSE(shortcuts.createShortcut(".lnk", "Desktop", player, ""));
  // None of the failures above created even the desktop folder.
  EXPECT_FALSE(QFileInfo::exists(folder("Desktop")));
  // A plain file stands where a parent folder would have to be, so the desktop folder cannot be
  // created there.
  t.write("blocked", "a file");
  ScopedEnv blocked("XDG_DESKTOP_DIR", t / "blocked/Desktop");
  EXPECT_FALSE(shortcuts.createShortcut("Tavo.lnk", "Desktop", player, ""));
}

// The log-in launcher: written into $XDG_CONFIG_HOME/autostart (~/.config
// without the variable), replaced when written again, removed when switched
// off, and never outside that folder.
TEST_F(DesktopFileShortcutsTest, TheLogInLauncherIsWrittenReplacedAndRemoved) {
  t.write("Tavo Player/TavoPlayer.png", "png");
  EXPECT_FALSE(shortcuts.startsAtLogin("TavoPlayer"));
  ASSERT_TRUE(shortcuts.setStartAtLogin("TavoPlayer", player, "", true));
  const QString entry = folder("config/autostart/TavoPlayer.desktop");
  auto keys = readDesktopEntry(entry);
  EXPECT_EQ(parseExec(keys.at("Exec")), QStringList{player});
  EXPECT_EQ(keys.at("Icon"), folder("Tavo Player/TavoPlayer.png"));
  EXPECT_TRUE(shortcuts.startsAtLogin("TavoPlayer"));

  const QString other = folder("elsewhere/TavoPlayer");
  // The quoted argument string becomes a single argument, blank included.
  ASSERT_TRUE(shortcuts.setStartAtLogin("TavoPlayer", other, "\"Path=/srv/My Show/\"", true));
  keys = readDesktopEntry(entry);
  EXPECT_EQ(parseExec(keys.at("Exec")), (QStringList{other, "Path=/srv/My Show/"}));
  // Rewriting replaces the whole entry: no .png lies beside the new target, so no Icon key is
  // left.
  EXPECT_EQ(keys.count("Icon"), 0u);

  EXPECT_TRUE(shortcuts.setStartAtLogin("TavoPlayer", QString(), QString(), false));
  EXPECT_FALSE(QFileInfo::exists(entry));
  EXPECT_FALSE(shortcuts.startsAtLogin("TavoPlayer"));
  // Removing what is not there is no failure.
  EXPECT_TRUE(shortcuts.setStartAtLogin("TavoPlayer", QString(), QString(), false));

  {
    // With XDG_CONFIG_HOME unset, the entry goes to $HOME/.config/autostart.
    ScopedEnv noConfig("XDG_CONFIG_HOME", std::nullopt);
    ASSERT_TRUE(shortcuts.setStartAtLogin("TavoPlayer", player, "", true));
    EXPECT_TRUE(QFileInfo::exists(folder("home/.config/autostart/TavoPlayer.desktop")));
    EXPECT_TRUE(shortcuts.setStartAtLogin("TavoPlayer", player, "", false));
    EXPECT_FALSE(QFileInfo::exists(folder("home/.config/autostart/TavoPlayer.desktop")));
  }

  // A name that leaves the folder, an empty name, and switching on without a target all fail.
  EXPECT_FALSE(shortcuts.setStartAtLogin("../TavoPlayer", player, "", true));
  EXPECT_FALSE(shortcuts.setStartAtLogin("", player, "", true));
  EXPECT_FALSE(shortcuts.setStartAtLogin("TavoPlayer", "", "", true));
  // "../TavoPlayer" resolved against config/autostart would have landed here.
  EXPECT_FALSE(QFileInfo::exists(folder("config/TavoPlayer.desktop")));
}

}  // namespace
}  // namespace tavo::platform
