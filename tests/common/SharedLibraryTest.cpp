// SPDX-License-Identifier: Apache-2.0
// Opening a system library at run time: what the FTP upload and the archive
// writer rely on to say why they cannot work instead of crashing.
#include <gtest/gtest.h>

#include <cstring>

#include "common/SharedLibrary.h"

namespace tavo {
namespace {

TEST(SharedLibrary, AMissingLibraryBindsNothingAndSaysWhich) {
  SharedLibrary lib("libnothing", "libtavo-no-such-library.so.1");
  std::size_t (*length)(const char*) = &std::strlen;
  lib.bind(length, "strlen");
  EXPECT_EQ(length, nullptr);
  EXPECT_FALSE(lib.usable());
  EXPECT_EQ(lib.error().rfind("libnothing cannot be loaded: ", 0), 0u) << lib.error();
  EXPECT_NE(lib.error().find("libtavo-no-such-library.so.1"), std::string::npos) << lib.error();
}

TEST(SharedLibrary, BindsWhatTheLibraryHasAndNamesTheFirstFunctionItLacks) {
  SharedLibrary lib("libc", "libc.so.6");
  decltype(&std::strlen) length = nullptr;
  lib.bind(length, "strlen");
  ASSERT_TRUE(lib.usable()) << lib.error();
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("harbour"), 7u);

  void (*missing)() = nullptr;
  void (*alsoMissing)() = nullptr;
  lib.bind(missing, "tavo_no_such_function");
  lib.bind(alsoMissing, "tavo_nor_this_one");
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(alsoMissing, nullptr);
  EXPECT_FALSE(lib.usable());
  EXPECT_EQ(lib.error(), "libc lacks tavo_no_such_function, which this program needs.");
}

}  // namespace
}  // namespace tavo
