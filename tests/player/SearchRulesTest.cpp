// SPDX-License-Identifier: Apache-2.0
// The search address, what "GO" does, and when the browser window navigates.

#include <gtest/gtest.h>

#include "player/logic/BrowserNavigation.h"
#include "player/logic/SearchAddress.h"

namespace tavo::player {
namespace {

// Tests the search bar's address rules and when the browser window loads a page.
// percentEncodeWords turns each byte outside letters, digits and "-_.~" into %XX of its UTF-8
// bytes. searchQueryAddress appends "=" and that encoding to the engine's address unchanged.
// goAction maps the number of search engines to what GO does. BrowserNavigation keeps the address
// asked for; its onActivate returns that address only when it differs from the page last shown,
// and userNavigated records a page the user reached by a link.
TEST(SearchAddressTest, WordsArePercentEncodedAsUtf8AndTheAddressIsKeptAsWritten) {
  const struct {
    const char* words;
    const char* encoded;
  } cases[] = {
      {"harbour", "harbour"},
      {"harbour town", "harbour%20town"},
      {"fish & chips", "fish%20%26%20chips"},
      {"room #5", "room%20%235"},
      {"1+1", "1%2B1"},
      {"100%", "100%25"},
      {"why?", "why%3F"},
      {"a=b", "a%3Db"},
      {"caf\xC3\xA9", "caf%C3%A9"},                    // é
      {"\xE2\x82\xAC" "5", "%E2%82%AC5"},              // €5
      {"  two  blanks ", "%20%20two%20%20blanks%20"},  // blanks as typed, none dropped
      {"a/b\\c", "a%2Fb%5Cc"},
      {"Keep-This_one.~", "Keep-This_one.~"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(percentEncodeWords(c.words), c.encoded);
    // The engine address already ends in "&q", so only "=" is added, and its own "?" and "&" stay
    // unencoded.
    EXPECT_EQ(searchQueryAddress("https://find.example/search?lang=en&q", c.words),
              std::string("https://find.example/search?lang=en&q=") + c.encoded);
  }
}

TEST(SearchAddressTest, GoSearchesAtOnceWithOneEngineAndOffersTheMenuWithSeveral) {
  EXPECT_EQ(goAction(0), GoAction::Nothing);
  EXPECT_EQ(goAction(1), GoAction::SearchAtOnce);
  EXPECT_EQ(goAction(2), GoAction::ShowMenu);
  EXPECT_EQ(goAction(10), GoAction::ShowMenu);
}

TEST(BrowserNavigationTest, ActivatingAgainDoesNotReloadThePage) {
  BrowserNavigation nav;
  // Before any setAddress there is nothing to load.
  EXPECT_EQ(nav.onActivate(), std::nullopt) << "nothing asked for yet";
  nav.setAddress("file:///help/index.html");
  EXPECT_EQ(nav.onActivate(), "file:///help/index.html");
  // The user clicks into another window and back: the page stays as it is.
  EXPECT_EQ(nav.onActivate(), std::nullopt);
  EXPECT_EQ(nav.onActivate(), std::nullopt);
}

TEST(BrowserNavigationTest, ANewAddressNavigatesTheSameAddressAgainDoesNot) {
  BrowserNavigation nav;
  nav.setAddress("a");
  EXPECT_EQ(nav.onActivate(), "a");
  nav.setAddress("a");
  EXPECT_EQ(nav.onActivate(), std::nullopt) << "the page shown is the one asked for";
  nav.setAddress("b");
  EXPECT_EQ(nav.onActivate(), "b");
}

TEST(BrowserNavigationTest, AfterTheUserFollowedALinkTheBarsAddressNavigatesBack) {
  BrowserNavigation nav;
  nav.setAddress("a");
  ASSERT_EQ(nav.onActivate(), "a");
  nav.userNavigated("a/other");
  // userNavigated only records the page now shown; it is onActivate that would navigate.
  EXPECT_EQ(nav.onActivate(), std::nullopt) << "activation alone never navigates";
  nav.setAddress("a");
  // The bar's address now differs from the followed link "a/other", so the same "a" loads again.
  EXPECT_EQ(nav.onActivate(), "a");
}

TEST(BrowserNavigationTest, AnEmptyAddressNavigatesNowhere) {
  BrowserNavigation nav;
  nav.setAddress("");
  // An empty address is never returned, not even on the first activation.
  EXPECT_EQ(nav.onActivate(), std::nullopt);
}

}  // namespace
}  // namespace tavo::player
