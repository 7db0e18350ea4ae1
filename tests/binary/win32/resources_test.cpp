// tav.exe as Windows sees it before running it: its version resource and its manifest, read back
// from the built file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "text/utf16.h"
#include "version.h"

namespace tav {
namespace {

const std::wstring kTavExe = Utf8ToWide(TAV_BINARY);

// Gives the file's whole version resource as raw bytes, or an empty block when the file has none
// or the read fails. VerQueryValueW later hands out pointers into this block rather than copies,
// so the block must outlive every value looked up in it.
std::vector<char> VersionInfo() {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(kTavExe.c_str(), &ignored);
  std::vector<char> block(size);
  if (size == 0 || !GetFileVersionInfoW(kTavExe.c_str(), 0, size, block.data())) block.clear();
  return block;
}

// Looks up one named string in the single string table the path spells out; a string that is
// absent there comes back empty, so the comparison in the test fails with the name's expected
// value shown.
std::string VersionString(std::vector<char>& block, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return {};
  // For a string value the length counts characters with the terminating null, so one is taken
  // off. The test for zero above keeps this unsigned subtraction from wrapping round.
  return WideToUtf8(std::wstring_view(static_cast<const wchar_t*>(value), length - 1));
}

std::string DottedVersion(DWORD high, DWORD low) {
  return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
         std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
}

TEST(TavExeResourcesTest, TheVersionResourceGivesTheProjectsVersionAndWhatTavIs) {
  std::vector<char> block = VersionInfo();
  ASSERT_FALSE(block.empty()) << "no version resource in " << TAV_BINARY;
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
  const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));
  // DottedVersion yields four numbers, so kVersion has to hold three for the comparison to
  // succeed; the string values further down carry kVersion without the added part.
  const std::string version = std::string(kVersion) + ".0";
  EXPECT_EQ(DottedVersion(fixed.dwFileVersionMS, fixed.dwFileVersionLS), version);
  EXPECT_EQ(DottedVersion(fixed.dwProductVersionMS, fixed.dwProductVersionLS), version);
  EXPECT_EQ(VersionString(block, L"FileVersion"), kVersion);
  EXPECT_EQ(VersionString(block, L"ProductVersion"), kVersion);
  EXPECT_EQ(VersionString(block, L"ProductName"), "tav");
  EXPECT_EQ(VersionString(block, L"OriginalFilename"), "tav.exe");
  EXPECT_EQ(VersionString(block, L"FileDescription"), "tav, a DOS-style directory lister");
}

std::string Manifest() {
  // Loading as a data file maps the resources without running the program's code.
  const HMODULE exe = LoadLibraryExW(kTavExe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!exe) return {};
  std::string text;
  if (const HRSRC found = FindResourceW(exe, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
    const HGLOBAL loaded = LoadResource(exe, found);
    const char* bytes = static_cast<const char*>(LockResource(loaded));
    // The resource is not null-terminated, so its length comes from SizeofResource, and the copy
    // must be made before FreeLibrary unmaps the bytes.
    if (bytes) text.assign(bytes, SizeofResource(exe, found));
  }
  FreeLibrary(exe);
  return text;
}

TEST(TavExeResourcesTest, TheManifestDeclaresTheWindowsVersionsAndLongPaths) {
  using ::testing::HasSubstr;
  const std::string manifest = Manifest();
  ASSERT_FALSE(manifest.empty()) << "no manifest in " << TAV_BINARY;
  EXPECT_THAT(manifest, HasSubstr("version=\"" + std::string(kVersion) + ".0\""));
  for (const char* windows : {"35138b9a-5d96-4fbd-8e2d-a2440225f93a",     // 7
                              "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",     // 8
                              "1f676c76-80e1-4239-95bb-83d0f6d0da78",     // 8.1
                              "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}) {  // 10 and 11
    // These are plain substring matches, so the manifest's spacing, quotes and letter case count:
    // the same element written with a blank before "/>" would not match.
    EXPECT_THAT(manifest, HasSubstr("<supportedOS Id=\"{" + std::string(windows) + "}\"/>"));
  }
  EXPECT_THAT(manifest, HasSubstr("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                                  "WindowsSettings\">true</longPathAware>"));
  // The expected text stops before the closing bracket, which leaves room for further attributes
  // after the level.
  EXPECT_THAT(manifest, HasSubstr("<requestedExecutionLevel level=\"asInvoker\""));
}

}  // namespace
}  // namespace tav
