/*
 * Turns a font family or a language into a font file and face index by asking fontconfig.
 * locateInterfaceFont first tries the preferred family through locateFont, which accepts an exact
 * name only, and then walks fontconfig's sorted list for a font that covers the interface language
 * and printable ASCII. Each lookup loads its own configuration, and the results are copied out of
 * fontconfig's patterns before those are released.
 */
#include "frontend/text/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/events/log.h"

namespace frontend {

namespace {

// Compares byte by byte without regard to case, so "wenquanyi micro hei" equals "WenQuanYi Micro
// Hei". The cast matters: tolower is undefined for negative values, which a plain char can hold in
// UTF-8 names.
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

std::string notFound(std::string_view what) {
  return std::string(what) + " not found through fontconfig: install the Debian package " +
         std::string(kInterfaceFontPackage) + " (or pass --font FILE)";
}

// The file string belongs to the pattern, so it is copied into the path here and the result
// outlives the pattern. A pattern without an index means face 0; one without a file gives nothing.
std::optional<FontFile> fileOf(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  return FontFile{reinterpret_cast<const char*>(file), index};
}

}  // namespace

std::optional<FontFile> locateFont(std::string_view family, std::string& error) {
  const std::string name(family);
  auto fail = [&] {
    error = notFound("font '" + name + "'");
    return std::nullopt;
  };
  Config config(FcInitLoadConfigAndFonts());
  if (!config) return fail();
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  // Both substitutions must run before the match: they apply the configured rules and fill in the
  // defaults that FcFontMatch relies on.
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config.get(), pattern.get(), &result));
  if (!match || result != FcResultMatch) return fail();

  // fontconfig always answers with something; only an exact family is the font we asked for.
  bool found = false;
  FcChar8* value = nullptr;
  // A font can list several family names, for example one per language, so each is tried until
  // fontconfig reports no more.
  for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (sameFamily(reinterpret_cast<const char*>(value), family)) found = true;
  }
  if (!found) return fail();
  auto file = fileOf(match.get());
  if (!file) return fail();
  return file;
}

std::optional<FontFile> locateInterfaceFont(std::string& error) {
  // Kept apart from error, so a successful fallback leaves the caller's string untouched.
  std::string familyError;
  if (auto font = locateFont(kInterfaceFontFamily, familyError)) return font;

  Config config(FcInitLoadConfigAndFonts());
  if (!config) {
    error = familyError;
    return std::nullopt;
  }
  const std::string language(kInterfaceLanguage);
  Pattern pattern(FcPatternCreate());
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language.c_str()));
  FcPatternAddLangSet(pattern.get(), FC_LANG, languages);
  // The pattern holds its own copy of the set, so ours can go at once.
  FcLangSetDestroy(languages);
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  // Labels mix Chinese with digits and Latin letters ("00:45", "x3", "+ 10").
  FcCharSet* needed = FcCharSetCreate();
  // Space to tilde, 95 characters; a font that lacks even one is passed over.
  for (FcChar32 c = 0x20; c < 0x7f; ++c) FcCharSetAddChar(needed, c);
  FcResult result = FcResultNoMatch;
  // With trimming off, the list keeps fonts that add no new characters to those before them. They
  // come best match first, so the first to pass the tests below is the one to take.
  FcFontSet* sorted = FcFontSort(config.get(), pattern.get(), FcFalse, nullptr, &result);
  std::optional<FontFile> chosen;
  std::string family;
  for (int i = 0; sorted && i < sorted->nfont && !chosen; ++i) {
    FcPattern* font = sorted->fonts[i];
    FcLangSet* has = nullptr;
    FcCharSet* chars = nullptr;
    // FcLangEqual demands the same territory too: a font that covers only zh-tw is skipped. The
    // language and character sets still belong to the font's pattern and are not freed here.
    if (FcPatternGetLangSet(font, FC_LANG, 0, &has) != FcResultMatch ||
        FcLangSetHasLang(has, reinterpret_cast<const FcChar8*>(language.c_str())) != FcLangEqual ||
        FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch ||
        FcCharSetSubtractCount(needed, chars) != 0) {
      continue;
    }
    chosen = fileOf(font);
    FcChar8* name = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch)
      family = reinterpret_cast<const char*>(name);
  }
  // Releases the patterns the loop looked at; chosen and family are copies by now.
  if (sorted) FcFontSetDestroy(sorted);
  FcCharSetDestroy(needed);
  if (!chosen) {
    error = notFound("font '" + std::string(kInterfaceFontFamily) +
                     "' or another Simplified Chinese font");
    return std::nullopt;
  }
  engine::log::warning(std::string(kInterfaceFontFamily) +
                       " is not installed; drawing the texts with " + family + " (" +
                       chosen->path.string() + ")");
  return chosen;
}

}  // namespace frontend
