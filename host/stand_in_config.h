#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

/// How a rewarded video ends at the stand-in host.
enum class VideoOutcome {
  Ok,     ///< plays for its length, then answers 0 (reward earned) and 3 (closed)
  Fail4,  ///< answers 4 at once (no ad to show)
  Fail5,  ///< answers 5 at once (the ad failed)
};

/// The stand-in host's answers, as the settings and the runner's flags choose them.
struct StandInHostConfig {
  std::string channelId = "hoops-desktop";
  double videoSeconds = 3;
  VideoOutcome videoOutcome = VideoOutcome::Ok;
  /// False (`--host manual`): the host answers nothing by itself; answers come from answer().
  bool automatic = true;
  /// True headless: the login sheet and the exit confirmation confirm themselves after
  /// `sheetSeconds`. False on the desktop: they wait for the player.
  bool autoConfirm = true;
  double sheetSeconds = 0.5;
  /// The page the more-games request opens.
  std::string moreGamesUrl = "https://www.example.com/hoops/more-games";
  /// Where the player's account id is kept; empty: a fixed guest id.
  std::filesystem::path dataDir;
};

/// Parses the outcome names "ok", "fail4" and "fail5"; false for anything else.
bool parseVideoOutcome(std::string_view text, VideoOutcome& out);

}  // namespace host
