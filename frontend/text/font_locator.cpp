#include "frontend/text/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace frontend {

namespace {

bool sameFamily(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
// A configuration of our own, released after the lookup: fontconfig's process-wide one keeps
// caches that are never freed.
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

}  // namespace

std::optional<FontFile> locateFont(std::string_view family, std::string& error) {
  const std::string name(family);
  auto fail = [&] {
    error = "font '" + name + "' not found through fontconfig: install the Debian package " +
            std::string(kInterfaceFontPackage) + " (or pass --font FILE)";
    return std::nullopt;
  };
  Config config(FcInitLoadConfigAndFonts());
  if (!config) return fail();
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config.get(), pattern.get(), &result));
  if (!match || result != FcResultMatch) return fail();

  // fontconfig always answers with something; only an exact family is the font we asked for.
  bool found = false;
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (sameFamily(reinterpret_cast<const char*>(value), family)) found = true;
  }
  FcChar8* file = nullptr;
  if (!found || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return fail();
  int index = 0;
  if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  return FontFile{reinterpret_cast<const char*>(file), index};
}

}  // namespace frontend
