#pragma once

#include <string>
#include <string_view>

// The external pages the shell links to. The addresses are settings: the app layer may replace
// the defaults (from its settings file or flags) before the first scene is built.
namespace shell {

/// Where the shell's links lead.
struct LinkSettings {
  /// Scheme and host of the publisher's site, which serves the user agreement and privacy policy.
  std::string publisherBase = "https://publisher.example.com";
  /// The app store page that lists the maker's games.
  std::string appStorePage = "https://apps.example.com/developer/hoops";
};

inline constexpr std::string_view kUserAgreementPath = "/Index/userProtocol";
inline constexpr std::string_view kPrivacyPolicyPath = "/Index/userConceal";

/// The settings in force (the defaults until setLinkSettings).
const LinkSettings& linkSettings();
/// Replaces the settings for every later link.
void setLinkSettings(LinkSettings settings);

/// The user-agreement page: the publisher base followed by its path (one slash between).
std::string userAgreementUrl();
/// The privacy-policy page.
std::string privacyPolicyUrl();

}  // namespace shell
