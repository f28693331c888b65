#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

/// The font that draws every interface text.
inline constexpr std::string_view kInterfaceFontFamily = "WenQuanYi Micro Hei";
/// The Debian package that ships it, named in the error when it is missing.
inline constexpr std::string_view kInterfaceFontPackage = "fonts-wqy-microhei";

struct FontFile {
  std::filesystem::path path;
  int faceIndex = 0;  ///< face inside a collection (.ttc)
};

/// The language the interface texts are written in, as fontconfig names it.
inline constexpr std::string_view kInterfaceLanguage = "zh-cn";

/// Asks fontconfig for a font whose family is exactly `family` (fontconfig's nearest
/// substitute does not count). On failure returns nothing and sets `error` to a message that
/// names the package to install and the --font override.
std::optional<FontFile> locateFont(std::string_view family, std::string& error);

/// The interface font: `kInterfaceFontFamily` if installed, else the best font fontconfig
/// finds for `kInterfaceLanguage` that also has the digits and Latin letters the labels use
/// (logged as a warning, naming the font). Nothing with `error` set when neither exists.
std::optional<FontFile> locateInterfaceFont(std::string& error);

}  // namespace frontend
