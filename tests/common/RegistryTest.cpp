// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/FileText.h"
#include "common/Registry.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace tavo {
namespace {

using test::TempFolder;
using Type = RegistryValue::Type;

// The key most tests use, spelt with backslashes; other tests reach the same store with forward
// slashes, lower case, or doubled separators.
constexpr const char* kKey = "Software\\Corvenna\\TavoPlayer\\Viewing Options";

using test::ScopedEnv;

// The file holding a key's values is ".values" inside the folder that openKey returns. Creation is
// off and the optional is dereferenced unchecked, so the key must already exist, as it does after
// a successful write.
std::string valuesFile(const Registry& r, std::string_view key) { return *r.openKey(key, false) + "/.values"; }

// The store as "name:type:value" lines, in order.
std::string dump(const Registry& r, std::string_view key) {
  // Flattens a key into one comparable string: one line per value, in the order values() returns,
  // as name, a type tag "sz" or "dword", and the value. For example, the text "Top" named "Ticker
  // Position" gives "Ticker Position:sz:Top\n". A key with no readable values gives "".
  std::string out;
  for (const auto& v : r.values(key))
    out += v.name + (v.type == Type::Text ? ":sz:" + v.text : ":dword:" + std::to_string(v.number)) + "\n";
  return out;
}

// Each test gets a fresh temporary folder and a store rooted at its "user" subfolder. t is
// declared first, so it is built before store reads its path.
class RegistryTest : public ::testing::Test {
 protected:
  TempFolder t;
  Registry store{t / "user"};
};

TEST_F(RegistryTest, TypedValuesRoundTripInFirstWrittenOrder) {
  // 13 bytes of "=", backslashes and CR/LF, then 6 more that begin with a NUL and end in two high
  // bytes. The explicit lengths keep the NUL, which a plain C string would stop at, so the value
  // must survive every byte the line format could misread.
  const std::string awkward = std::string("a=b\\c\r\nd\re\nf\\", 13) + std::string("\0nul\xe9\xff", 6);
  ASSERT_TRUE(store.writeText(kKey, "Ticker Position", "Top"));
  ASSERT_TRUE(store.writeInteger(kKey, "Ticker Data Speed", 6));
  ASSERT_TRUE(store.writeText(kKey, "Empty", ""));
  ASSERT_TRUE(store.writeText(kKey, "Awkward", awkward));
  // The two int64 extremes check that numbers keep their full range when written out and read
  // back.
  ASSERT_TRUE(store.writeInteger(kKey, "Min", std::numeric_limits<std::int64_t>::min()));
  ASSERT_TRUE(store.writeInteger(kKey, "Max", std::numeric_limits<std::int64_t>::max()));
  // Names match without regard to case, so this replaces "Ticker Data Speed". The dump still shows
  // the first spelling, in second place, with the new value -1.
  ASSERT_TRUE(store.writeInteger(kKey, "TICKER data SPEED", -1));  // same value: keeps place and name
  // A change of type keeps the value's place: "Min" stays fifth as text instead of moving to the
  // end.
  ASSERT_TRUE(store.writeText(kKey, "Min", "now text"));           // another type replaces it in place

  EXPECT_EQ(dump(store, kKey), "Ticker Position:sz:Top\nTicker Data Speed:dword:-1\nEmpty:sz:\nAwkward:sz:" + awkward +
                                   "\nMin:sz:now text\nMax:dword:9223372036854775807\n");
  EXPECT_EQ(store.valueNames(kKey),
            (std::vector<std::string>{"Ticker Position", "Ticker Data Speed", "Empty", "Awkward", "Min", "Max"}));
  // The lower-case lookup finds "Awkward", with the NUL and high bytes intact.
  const auto v = store.value(kKey, "awkward");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->text, awkward);
  EXPECT_FALSE(store.value(kKey, "Nothing"));

  // Deletion also ignores case; six names less one leaves five.
  ASSERT_TRUE(store.deleteValue(kKey, "EMPTY"));
  EXPECT_FALSE(store.value(kKey, "Empty"));
  EXPECT_EQ(store.valueNames(kKey).size(), 5u);
}

TEST_F(RegistryTest, NamesWithSeparatorsAndLineEndsStayOneValueEach) {
  // Each name carries something the line format uses: "=", a backslash, CR or LF. The last one
  // imitates a second stored line, "dword:y=2", after a line end.
  const std::string names[] = {"a=b", "=", "back\\slash", "line\nend", "cr\rend", "trailing\\", "x=1\ndword:y=2"};
  for (const auto& n : names) ASSERT_TRUE(store.writeText(kKey, n, "v=" + n));
  std::size_t lines = 0;
  // Counts raw lines in the file: seven names must give exactly seven lines, so every line end
  // inside a name or value is escaped.
  forEachLine(*readFileBytes(valuesFile(store, kKey)), [&](std::string_view) { ++lines; });
  EXPECT_EQ(lines, std::size(names));
  for (const auto& n : names) {
    const auto v = store.value(kKey, n);
    ASSERT_TRUE(v) << n;
    EXPECT_EQ(v->name, n);
    EXPECT_EQ(v->text, "v=" + n);
  }
  EXPECT_FALSE(store.value(kKey, "y")) << "a line end in a name does not start another value";
  EXPECT_FALSE(store.writeText(kKey, "", "x")) << "a value needs a name";
}

TEST_F(RegistryTest, KeyPathsMatchWithoutRegardToCaseWithEitherSeparator) {
  ASSERT_TRUE(store.writeInteger("Software\\Corvenna\\TavoPlayer\\General", "SlideDisplayMethod", 2));
  // Three spellings of one key: all lower case with slashes; leading and trailing separators of
  // both kinds; doubled slashes and a "." component.
  for (const char* path : {"software/corvenna/tavoplayer/general", "\\SOFTWARE\\Corvenna/TavoPlayer\\General\\",
                           "//Software//Corvenna/./TavoPlayer/General"}) {
    const auto v = store.value(path, "slidedisplaymethod");
    ASSERT_TRUE(v) << path;
    EXPECT_EQ(v->number, 2);
  }
  // A write under another spelling adds to the existing key. subKeys lists a single child, under
  // the spelling first written.
  ASSERT_TRUE(store.writeInteger("software/corvenna/tavoplayer/GENERAL", "ThumbDisplayMethod", 1));
  EXPECT_EQ(store.subKeys("Software/Corvenna/TavoPlayer"), std::vector<std::string>{"General"}) << "no second key";
  EXPECT_EQ(store.valueNames("Software/Corvenna/TavoPlayer/General").size(), 2u);

  // ".." cannot leave the root.
  ASSERT_TRUE(store.writeText("..\\..\\Outside", "x", "1"));
  // ".." components cannot climb above the root, so "..\\..\\Outside" lands at user/Outside.
  EXPECT_FALSE(fs::exists(t / "Outside"));
  EXPECT_TRUE(fs::exists(t / "user/Outside/.values"));
  // keyExists reports false for a missing key and creates no folder, unlike openKey with creation
  // on.
  EXPECT_FALSE(store.keyExists("Software/Nobody"));
  EXPECT_FALSE(fs::exists(t / "user/Software/Nobody")) << "looking does not create";
}

TEST_F(RegistryTest, UserReadersWriteTheDefaultBackWhenMissingOrOfAnotherType) {
  // Each row gives an optional stored text or number, the reader to run, the result as a string,
  // and the dump afterwards.
  struct Case {
    const char* what;
    std::optional<std::string> storedText;
    std::optional<std::int64_t> storedNumber;
    const char* reader;  // "int", "text", "bool"
    const char* expected;
    const char* storedAfter;
  };
  const Case cases[] = {
      {"missing integer", {}, {}, "int", "6", "V:dword:6\n"},
      {"integer present", {}, 9, "int", "9", "V:dword:9\n"},
      {"text where an integer belongs", "fast", {}, "int", "6", "V:dword:6\n"},
      {"missing text", {}, {}, "text", "Top", "V:sz:Top\n"},
      {"empty text is a value", "", {}, "text", "", "V:sz:\n"},
      {"integer where a text belongs", {}, 1, "text", "Top", "V:sz:Top\n"},
      {"missing yes/no", {}, {}, "bool", "1", "V:dword:1\n"},
      {"yes/no stored 0", {}, 0, "bool", "0", "V:dword:0\n"},
      {"yes/no stored 7 is yes", {}, 7, "bool", "1", "V:dword:7\n"},
      {"text where a yes/no belongs", "yes", {}, "bool", "1", "V:dword:1\n"},
  };
  // Each case gets its own folder and store, so values from one row never reach the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder run;
    const Registry user(run / "user");
    // In the table, at most one of storedText and storedNumber is set per row.
    if (c.storedText) user.writeText(kKey, "V", *c.storedText);
    if (c.storedNumber) user.writeInteger(kKey, "V", *c.storedNumber);
    std::string got;
    // The defaults are 6, "Top" and true. In "text where an integer belongs", "fast" is text, so
    // readUserInteger returns 6 and writes dword 6 over it. A stored 7 reads as yes but stays 7:
    // only a missing value or one of the wrong type is written back.
    if (std::string(c.reader) == "int") got = std::to_string(readUserInteger(user, kKey, "V", 6));
    if (std::string(c.reader) == "text") got = readUserText(user, kKey, "V", "Top");
    if (std::string(c.reader) == "bool") got = readUserBool(user, kKey, "V", true) ? "1" : "0";
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(dump(user, kKey), c.storedAfter);
  }
}

// A root that cannot be created: its parent is a file. (Write protection
// does not stop root, so this works for every user.)
std::string blockedRoot(const TempFolder& t) {
  // Creating "machine" under a regular file fails for every user, root included, which permission
  // bits cannot guarantee.
  t.write("blocker", "a file");
  return t / "blocker/machine";
}

TEST_F(RegistryTest, AKeyThatCannotBeOpenedGivesTheDefaultAndWritesNothing) {
  // With a root that cannot be created, every reader returns its default, and each writer fails
  // without an error reaching the test.
  const Registry blocked(blockedRoot(t));
  EXPECT_EQ(readUserInteger(blocked, kKey, "Speed", 6), 6);
  EXPECT_EQ(readUserText(blocked, kKey, "Position", "Top"), "Top");
  EXPECT_TRUE(readUserBool(blocked, kKey, "Sound", true));
  EXPECT_EQ(readMachineText(blocked, "Software/Corvenna/TavoPlayer", "ActiveProject", "x"), "x");
  EXPECT_TRUE(readMachineBool(blocked, "Software/Corvenna/TavoPlayer", "SortSubscriber", true));
  writeUserInteger(blocked, kKey, "Speed", 1);  // silent
  writeMachineText(blocked, kKey, "x", "y");
  writeBool(blocked, kKey, "b", true);
  // The blocker still holds its original bytes, so no write went through it.
  EXPECT_EQ(test::readFile(t / "blocker"), "a file");
}

TEST_F(RegistryTest, AWriteProtectedMachineRootGivesDefaultsWithoutWritingButKeepsWhatIsThere) {
  // Root ignores permission bits, so this test is skipped for root; the blocked-root test covers
  // that case.
  if (::geteuid() == 0) GTEST_SKIP() << "write protection does not hold for root (see the blocked-root test)";
  const Registry machine(t / "machine");
  const char* key = "Software/Corvenna/TavoPlayer";
  fs::create_directories(t / "machine");
  // The machine folder is read-and-search only, so no key can be created. The readers return their
  // defaults and the folder stays empty.
  fs::permissions(t / "machine", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(readMachineText(machine, key, "ActiveProject", "Presentation1"), "Presentation1");
  EXPECT_TRUE(readMachineBool(machine, key, "SortSubscriber", true));
  EXPECT_TRUE(fs::is_empty(t / "machine"));

  // Installed presentations recorded by someone who may write stay readable.
  fs::permissions(t / "machine", fs::perms::owner_all);
  // With writing allowed again, one value is stored; then only the key's folder is made read-only.
  machine.writeText(key, "ActiveProject", "Presentation2");
  const std::string keyFolder = *machine.openKey(key, false);
  // The existing .values file stays readable, but no new file can appear in the folder. The
  // write-backs of the readers and of writeMachineText therefore fail, leaving one value.
  fs::permissions(keyFolder, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(readMachineText(machine, key, "ActiveProject", "Presentation1"), "Presentation2");
  EXPECT_FALSE(readMachineBool(machine, key, "SortSubscriber", false));
  writeMachineText(machine, key, "ActiveSubscriber", "Town News");  // fails silently
  EXPECT_EQ(dump(machine, key), "ActiveProject:sz:Presentation2\n");
}

TEST_F(RegistryTest, MachineTextFollowsItsTableExactly) {
  struct Case {
    const char* what;
    std::optional<std::string> stored;  // "#" stores an integer
    const char* fallback;
    const char* expected;
    const char* storedAfter;
  };
  // In the last row, integer 3 is stored and the default is empty: "" is returned and the integer
  // stays, because an empty default is never written.
  const Case cases[] = {
      {"missing, default not empty: written", {}, "Presentation1", "Presentation1", "V:sz:Presentation1\n"},
      {"missing, default empty: nothing written", {}, "", "", ""},
      {"empty, default not empty: default written", "", "Presentation1", "Presentation1", "V:sz:Presentation1\n"},
      {"empty, default empty: stays", "", "", "", "V:sz:\n"},
      {"present: kept", "Presentation2", "Presentation1", "Presentation2", "V:sz:Presentation2\n"},
      {"an integer counts as missing", "#", "Presentation1", "Presentation1", "V:sz:Presentation1\n"},
      {"an integer, default empty: left alone", "#", "", "", "V:dword:3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder run;
    const Registry machine(run / "machine");
    const char* key = "Software\\Corvenna\\TavoPlayer";
    // The marker "#" in the table means integer 3 is stored instead of a text.
    if (c.stored && *c.stored == "#")
      machine.writeInteger(key, "V", 3);
    else if (c.stored)
      machine.writeText(key, "V", *c.stored);
    EXPECT_EQ(readMachineText(machine, key, "V", c.fallback), c.expected);
    EXPECT_EQ(dump(machine, key), c.storedAfter);
    // Even in rows where nothing is written, the read opened the key with creation on, so its
    // folder exists.
    EXPECT_TRUE(machine.keyExists(key)) << "the key is opened with creation allowed";
  }
}

TEST_F(RegistryTest, MachineYesNoWritesTheDefaultWhenMissing) {
  const Registry machine(t / "machine");
  const char* key = "Software\\Corvenna\\TavoPlayer";
  EXPECT_TRUE(readMachineBool(machine, key, "SortSubscriber", true));
  // A missing yes/no gets its default written as dword 1.
  EXPECT_EQ(dump(machine, key), "SortSubscriber:dword:1\n");
  writeBool(machine, key, "SortSubscriber", false);
  EXPECT_FALSE(readMachineBool(machine, key, "sortsubscriber", true));
  machine.writeText(key, "Flag", "yes");
  EXPECT_FALSE(readMachineBool(machine, key, "Flag", false)) << "a text counts as missing";
  // Text "yes" under "Flag" counts as missing, so the default false is returned and stored as
  // dword 0, in Flag's own place after SortSubscriber.
  EXPECT_EQ(dump(machine, key), "SortSubscriber:dword:0\nFlag:dword:0\n");
  writeMachineText(machine, key, "ActiveSubscriber", "Town News");
  EXPECT_EQ(readMachineText(machine, key, "ActiveSubscriber", ""), "Town News");
}

TEST_F(RegistryTest, ACorruptValuesFileGivesDefaultsAndIsReplacedOnTheNextWrite) {
  // A fixed seed of 7 makes the 64 KiB of binary garbage the same on every run.
  std::mt19937 random(7);
  std::string binary(64 * 1024, '\0');
  for (char& c : binary) c = static_cast<char>(random());
  struct Case {
    const char* what;
    std::string content;
    const char* readable;  // what survives the damage
  };
  // readable is what dump still sees in the damaged file. In "truncated lines", only the last line
  // is whole. The others lack "=", end in a dangling backslash, hold non-digits, overflow int64,
  // or have an empty name.
  const Case cases[] = {
      {"text garbage", "[Viewing Options]\nTicker Data Speed=9\nhello\n", ""},
      {"binary", binary, ""},
      {"NUL bytes", std::string(4096, '\0'), ""},
      {"truncated lines",
       "dword:Ticker Data Speed=\ndword:Ticker Data Speed\nsz:Ticker Position\nsz:Broken=ab\\\ndword:n=12abc\n"
       "dword:n=99999999999999999999999\ndword:=3\nsz:Kept=yes",
       "Kept:sz:yes\n"},
      {"one good line among garbage", binary + "\nsz:Kept=yes\n" + binary, "Kept:sz:yes\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder run;
    const Registry user(run / "user");
    // openKey with creation makes the key's folder, so the damaged file is put exactly where the
    // store reads.
    ASSERT_TRUE(user.openKey(kKey, true));
    ASSERT_TRUE(writeFileAtomic(valuesFile(user, kKey), c.content));
    EXPECT_EQ(dump(user, kKey), c.readable);
    // The reader returns the default 6, and its write-back rewrites the file.
    EXPECT_EQ(readUserInteger(user, kKey, "Ticker Data Speed", 6), 6);
    // The reader's write-back replaced the file by a sound one.
    const std::string expected = std::string(c.readable) + "Ticker Data Speed:dword:6\n";
    EXPECT_EQ(dump(user, kKey), expected);
    const std::string rewritten = *readFileBytes(valuesFile(user, kKey));
    // The raw file now holds only sound "type:name=value" lines: the surviving value first, then
    // the written default.
    EXPECT_EQ(rewritten, std::string(*c.readable ? "sz:Kept=yes\n" : "") + "dword:Ticker Data Speed=6\n");
  }
}

TEST_F(RegistryTest, StoringTheStoredValueAgainLeavesTheFileAloneUnlessItIsDamaged) {
  // A write puts a new file in place, so a changed inode number shows that one happened, and an
  // unchanged one shows that nothing was written.
  const auto inode = [&] {
    struct stat st {};
    EXPECT_EQ(::stat(valuesFile(store, kKey).c_str(), &st), 0);
    return st.st_ino;
  };
  ASSERT_TRUE(store.writeInteger(kKey, "Sound", 1));
  ASSERT_TRUE(store.writeText(kKey, "Ticker Position", "Top"));
  const ino_t before = inode();
  // The same values again, a name spelt in another case included: nothing is written.
  EXPECT_TRUE(store.writeInteger(kKey, "sound", 1));
  EXPECT_TRUE(store.writeText(kKey, "Ticker Position", "Top"));
  EXPECT_TRUE(store.deleteValue(kKey, "Never Stored"));
  EXPECT_EQ(inode(), before);
  // Another value, or the same number stored as text, is written.
  EXPECT_TRUE(store.writeText(kKey, "Ticker Position", "Bottom"));
  EXPECT_NE(inode(), before);
  // Text "1" differs in type from dword 1, so it is written, replacing "Sound" in its place.
  EXPECT_TRUE(store.writeText(kKey, "Sound", "1"));
  EXPECT_EQ(dump(store, kKey), "Sound:sz:1\nTicker Position:sz:Bottom\n");
  // A file with a damaged line is rewritten whole even when the value is unchanged.
  ASSERT_TRUE(writeFileAtomic(valuesFile(store, kKey), "sz:Sound=1\ngarbage\n"));
  EXPECT_TRUE(store.writeText(kKey, "Sound", "1"));
  EXPECT_EQ(*readFileBytes(valuesFile(store, kKey)), "sz:Sound=1\n");
}

TEST_F(RegistryTest, AHugeValuesFileGivesDefaultsWithoutHanging) {
  ASSERT_TRUE(store.openKey(kKey, true));
  std::string huge;
  // Builds 100 MiB (100 << 20 bytes) of repeated garbage. Each piece holds a broken escape and a
  // non-numeric dword, and the pieces run together without clean line ends.
  huge.reserve(100u << 20);
  const std::string garbage = "sz:Ticker Position\\x\ndword:Speed=abc\n\xff\xfe\x00\x01 no line end here ";
  while (huge.size() < (100u << 20)) huge += garbage;
  ASSERT_TRUE(writeFileAtomic(valuesFile(store, kKey), huge));
  // Releasing the buffer before the read keeps the test's memory low.
  huge.clear();
  huge.shrink_to_fit();
  // The default is returned, and the write-back replaces the whole file with that single line.
  EXPECT_EQ(readUserText(store, kKey, "Ticker Position", "Top"), "Top");
  EXPECT_EQ(*readFileBytes(valuesFile(store, kKey)), "sz:Ticker Position=Top\n");
}

TEST_F(RegistryTest, AKeyWithVeryManyValuesReadsInLinearTime) {
  // Damage or a runaway writer can leave very many distinct values; reading
  // them must not compare every name with every other.
  ASSERT_TRUE(store.openKey(kKey, true));
  std::string many;
  // 300000 distinct names, Value0 to Value299999, each holding its own index as a dword.
  for (int i = 0; i < 300000; ++i) many += "dword:Value" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  // VALUE7 differs from Value7 only in case. The earlier line wins, so Value7 reads 7 and the name
  // count stays 300000.
  many += "dword:VALUE7=-7\n";  // a later duplicate does not count
  ASSERT_TRUE(writeFileAtomic(valuesFile(store, kKey), many));
  EXPECT_EQ(readUserInteger(store, kKey, "value299999", 0), 299999);
  EXPECT_EQ(readUserInteger(store, kKey, "Value7", 0), 7);
  EXPECT_EQ(store.valueNames(kKey).size(), 300000u);
}

// A program killed while it wrote a key leaves the temporary file of that
// write; the next write of the key clears such files away, and only them.
TEST_F(RegistryTest, TheNextWriteOfAKeyRemovesTheTemporariesOfWritesThatNeverFinished) {
  ASSERT_TRUE(store.writeInteger(kKey, "Sound", 1));
  // The folder of this key, plus a second key's folder made with creation on, whose temporaries
  // must be left alone.
  const std::string folder = *store.openKey(kKey, false) + "/";
  const std::string other = *store.openKey("Software\\Corvenna\\TavoPlayer\\General", true) + "/";
  // Leftovers are ".values.tmp" followed by digits only. t.write takes a path inside the temporary
  // folder, so the folder's prefix is cut off.
  for (const char* leftover : {".values.tmp123456", ".values.tmp7", ".values.tmp000001"})
    t.write(folder.substr(t.path().size()) + leftover, "dword:Sound=0\n");
  // Not temporaries of this key's writes: they stay.
  const std::vector<std::string> kept = {folder + ".values.tmp", folder + ".values.tmpx12", folder + "notes.tmp12",
                                         folder + ".values.tmp12.bak", other + ".values.tmp555"};
  // None of these is a leftover of this key. One has no digits, one has letters after the prefix,
  // one uses another prefix, one has a suffix after the digits, and one lies in another key.
  for (const std::string& f : kept) t.write(f.substr(t.path().size()), "x");
  fs::create_directory(folder + ".values.tmp99");  // a folder is not a file of the store

  // A write in progress in another process: it holds its temporary's lock.
  const std::string live = folder + ".values.tmp424242";
  // A half-written temporary standing for a write still in progress.
  t.write(live.substr(t.path().size()), "dword:Sound=");
  // The pipe makes the parent wait until the child holds the lock, so the store's next write finds
  // it locked.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // The child locks the file exclusively with flock, reports 'y' or 'n' through the pipe, then
    // waits in pause until it is killed.
    const int fd = ::open(live.c_str(), O_RDONLY);
    const char ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
    if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');

  // Storing the value already there writes nothing, yet clears the leftovers.
  EXPECT_TRUE(store.writeInteger(kKey, "Sound", 1));
  // Entries of the key's folder starting with ".values.tmp", sorted so the check does not depend
  // on directory order.
  auto temporaries = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename().string().rfind(".values.tmp", 0) == 0) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  EXPECT_EQ(temporaries(), (std::vector<std::string>{".values.tmp", ".values.tmp12.bak", ".values.tmp424242",
                                                     ".values.tmp99", ".values.tmpx12"}));
  for (const std::string& f : kept) EXPECT_EQ(tavo::test::readFile(f), "x") << f;
  EXPECT_EQ(tavo::test::readFile(live), "dword:Sound=");
  EXPECT_EQ(dump(store, kKey), "Sound:dword:1\n");

  // The writer is killed before its rename: its file is now a leftover too.
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // Killing the child released its lock, so this real write also removes .values.tmp424242.
  EXPECT_TRUE(store.writeText(kKey, "Ticker Position", "Bottom"));
  EXPECT_EQ(temporaries(), (std::vector<std::string>{".values.tmp", ".values.tmp12.bak", ".values.tmp99", ".values.tmpx12"}));
  EXPECT_EQ(dump(store, kKey), "Sound:dword:1\nTicker Position:sz:Bottom\n");
  // The other key's temporary survives: clearing is limited to the key being written.
  EXPECT_EQ(tavo::test::readFile(other + ".values.tmp555"), "x");
}

TEST(RegistryRoots, FromEnvironmentHonoursTheSettingsFolderAndTheXdgFolders) {
  TempFolder t;
  {
    // TAVO_SETTINGS_DIR takes precedence: both roots sit under it, and the settings folder is
    // returned without its trailing slash.
    ScopedEnv settings("TAVO_SETTINGS_DIR", t / "portable/");
    ScopedEnv config("XDG_CONFIG_HOME", t / "config");
    const RegistryRoots roots = RegistryRoots::fromEnvironment();
    EXPECT_EQ(roots.user.rootFolder(), t / "portable/user");
    EXPECT_EQ(roots.machine.rootFolder(), t / "portable/machine");
    EXPECT_EQ(RegistryRoots::settingsFolderFromEnvironment(), t / "portable");
  }
  {
    // With it unset, the user root sits under XDG_CONFIG_HOME/tavo and the machine root under
    // XDG_DATA_HOME/tavo.
    ScopedEnv settings("TAVO_SETTINGS_DIR", std::nullopt);
    ScopedEnv config("XDG_CONFIG_HOME", t / "config");
    ScopedEnv data("XDG_DATA_HOME", t / "data/");
    const RegistryRoots roots = RegistryRoots::fromEnvironment();
    EXPECT_EQ(roots.user.rootFolder(), t / "config/tavo/user");
    EXPECT_EQ(roots.machine.rootFolder(), t / "data/tavo/machine");
  }
  {
    // An empty TAVO_SETTINGS_DIR counts as unset here. With XDG_CONFIG_HOME unset and
    // XDG_DATA_HOME relative, both roots fall back to HOME's .config and .local/share.
    ScopedEnv settings("TAVO_SETTINGS_DIR", "");
    ScopedEnv home("HOME", t / "home");
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv data("XDG_DATA_HOME", "relative/data");  // not valid: counts as unset
    const RegistryRoots roots = RegistryRoots::fromEnvironment();
    EXPECT_EQ(roots.user.rootFolder(), t / "home/.config/tavo/user");
    EXPECT_EQ(roots.machine.rootFolder(), t / "home/.local/share/tavo/machine");
  }
}

// A ".values" file that is there but cannot be read: a write to its key
// fails and leaves the file as it was, instead of replacing it with a file
// that holds only the new value.
TEST(RegistryUnreadable, AWriteToAValuesFileThatCannotBeReadFailsAndKeepsIt) {
  TempFolder t;
  const Registry store(t / "root");
  // Two values are stored first, so a write that replaced the file with only the new value would
  // show.
  ASSERT_TRUE(store.writeText(kKey, "First", "one"));
  ASSERT_TRUE(store.writeInteger(kKey, "Second", 2));
  const std::string file = valuesFile(store, kKey);
  const std::string before = test::readFile(file);
  // Only the file is unreadable; the folders stay open and writable, as the
  // atomic write needs them.
  for (fs::path p = fs::path(file).parent_path(); p.string().size() + 1 >= t.path().size(); p = p.parent_path())
    ::chmod(p.c_str(), 0777);
  // Mode 0200 makes the file write-only for its owner, so reading fails while the folder still
  // allows it to be replaced.
  ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
  EXPECT_EXIT(
      {
        // Permissions do not hold for root: the store is used as "nobody".
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                                 ::setresuid(65534, 65534, 65534) != 0))
          std::_Exit(2);
        const bool wrote = store.writeText(kKey, "Third", "three");
        const bool erased = store.deleteValue(kKey, "Second");
        const bool seen = store.value(kKey, "First").has_value();
        std::_Exit(!wrote && !erased && !seen ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod(file.c_str(), 0600);
  // Once readable again, the file is byte for byte as before: the refused write and delete left it
  // alone.
  EXPECT_EQ(test::readFile(file), before);
}

TEST(RegistryUnreadable, AValuesFilePastTheSizeLimitIsDamageAndIsNotRead) {
  TempFolder t;
  const Registry store(t / "root");
  ASSERT_TRUE(store.writeText(kKey, "First", "one"));
  const std::string file = valuesFile(store, kKey);
  // Truncating up to exactly kMaxValuesFileBytes pads the file with zero bytes; it is still read,
  // and "First" is found.
  ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(kMaxValuesFileBytes)), 0);  // at the limit: read
  EXPECT_EQ(store.value(kKey, "First")->text, "one");
  // One byte more counts as damage: nothing is read, so "First" is not found.
  ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(kMaxValuesFileBytes + 1)), 0);  // sparse
  EXPECT_FALSE(store.value(kKey, "First"));
  // A write heals it, as it heals any damaged file.
  EXPECT_TRUE(store.writeText(kKey, "Second", "two"));
  // The healing write holds only the new value; "First" is gone because the oversized file was
  // never read.
  EXPECT_EQ(test::readFile(file), "sz:Second=two\n");
}

}  // namespace
}  // namespace tavo
