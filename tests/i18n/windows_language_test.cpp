#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "i18n/catalogue.hpp"
#include "i18n/messages.hpp"
// Last, as in the program: its macros would otherwise reach the standard headers.
#include <libintl.h>

namespace {

// With no language in the environment, the messages follow Windows' display language even where
// the regional format says otherwise (a Japanese Windows with a US format, say). The test runs
// with wine's display language Japanese (ctest gives wine LC_ALL=ja_JP.UTF-8, which the test then
// drops from its own environment) and sets an English format on its thread.
TEST(WindowsLanguage, FollowsTheDisplayLanguageNotTheRegionalFormat) {
  ASSERT_EQ(PRIMARYLANGID(::GetUserDefaultUILanguage()), LANG_JAPANESE)
      << "wine's display language is not Japanese: is the locale ja_JP.UTF-8 there?";
  for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}) ::_putenv_s(name, "");
  ASSERT_TRUE(
      ::SetThreadLocale(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT)));

  i18n::use_environment_language();
  // The test program does not stand beside the build's catalogues, as prism.exe does.
  wbindtextdomain("prism", PRISM_BUILD_LOCALEDIR);
  EXPECT_STREQ(_("prism: unknown option '%s'; see prism --help"),
               "prism: 不明なオプション '%s' です。prism --help を参照してください");
}

}  // namespace
